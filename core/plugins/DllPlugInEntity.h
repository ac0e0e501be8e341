#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/assets/AssetEntity.h"
#include "core/plugins/PluginInterface.h"
#include "platform/library/DynamicLibrary.h"

namespace VornEngine
{

// One plug-in library, kept by the plug-in manager. It is created without a library; LoadDll
// either leaves the library loaded (the valid bit) or not, and a plug-in that failed stays
// failed.
class DllPlugInEntity : public AssetEntity
{
public:
    explicit DllPlugInEntity(const AssetKey& key);
    ~DllPlugInEntity() override;

    AssetType GetType() const override { return AssetType::DllPlugIn; }

    // Loads the library (a name given as ".dll" is loaded as ".so") and reads its exports,
    // logging each one that is missing.
    void LoadDll(const std::string& fileName);
    void UnloadDll();

    bool IsLibraryLoaded() const { return IsValid() && m_library.IsLoaded(); }
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetDescription() const { return m_description; }
    uint32_t GetVersion() const { return m_version; }

    int GetNumberOfClasses() const { return static_cast<int>(m_classes.size()); }
    // Null when the library is not loaded or the index is out of range.
    ClassDescriptor* GetClassDescAt(int index) const;
    // E_FAIL when the library is not loaded or has no "LibActivate".
    int Activate(int type, void* parameters);

private:
    std::string m_fileName;
    std::vector<ClassDescriptor*> m_classes;
    std::string m_description;
    uint32_t m_version = 0;
    LibActivateFunction m_activate = nullptr;
    CDynamicLibrary m_library;
};

} // namespace VornEngine
