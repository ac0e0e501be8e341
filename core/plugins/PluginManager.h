#pragma once

#include <string>

#include "core/assets/AssetManager.h"
#include "core/plugins/DllPlugInEntity.h"

namespace VornEngine
{

// The store of plug-in libraries: each library is loaded once, keyed by its canonical file
// name, and may be bound to further names.
class CPluginManager : public AssetManager<DllPlugInEntity>
{
public:
    static CPluginManager* GetInstance();
    // At exit: unloads every plug-in; what they log then goes after the session's log.
    ~CPluginManager() override;

    // The entity of the file, loading it on first use; a non-empty key is bound to it unless
    // that key is already bound. Null (with a "Security Alert:" log line) for a name outside
    // "plugin/", an absolute name or one with "..".
    DllPlugInEntity* LoadDLL(const std::string& key, const std::string& fileName);
    // The entity of a file name, or null.
    DllPlugInEntity* GetPluginEntity(const std::string& fileName) const;
    // The entity bound to a key, or null.
    DllPlugInEntity* GetEntityByName(const std::string& key) const { return GetEntity(key); }
    // Loads the first 50 plug-ins in the folder of path; the number found.
    int LoadAllDLLinDir(const std::string& path);
    // One reference less; with none left the entity is unloaded and removed.
    void ReleaseEntity(DllPlugInEntity* entity) { DeleteEntity(entity); }
    int GetEntityCount() const { return static_cast<int>(GetEntities().size()); }

private:
    CPluginManager() = default;
};

} // namespace VornEngine
