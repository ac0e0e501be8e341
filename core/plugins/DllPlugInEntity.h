#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/plugins/PluginInterface.h"
#include "platform/library/DynamicLibrary.h"

namespace VornEngine
{

// One plug-in library, kept by the plug-in manager (asset type 11). It is created not loaded;
// LoadDll either leaves it loaded (valid) or not, and a plug-in that failed stays failed.
class DllPlugInEntity
{
public:
    static constexpr int kAssetType = 11;
    enum Flags : uint8_t
    {
        kDeviceObjectsLoaded = 1,
        kValid = 2, // also: the library is loaded
    };

    explicit DllPlugInEntity(const std::string& key);
    ~DllPlugInEntity();
    DllPlugInEntity(const DllPlugInEntity&) = delete;
    DllPlugInEntity& operator=(const DllPlugInEntity&) = delete;

    int GetType() const { return kAssetType; }
    const std::string& GetKey() const { return m_key; }

    // Loads the library (a name given as ".dll" is loaded as ".so") and reads its exports,
    // logging each one that is missing.
    void LoadDll(const std::string& fileName);
    void UnloadDll();

    bool IsValid() const { return (m_flags & kValid) != 0; }
    bool IsLoaded() const { return IsValid() && m_library.IsLoaded(); }
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetDescription() const { return m_description; }
    uint32_t GetVersion() const { return m_version; }

    int GetNumberOfClasses() const { return static_cast<int>(m_classes.size()); }
    // Null when the library is not loaded or the index is out of range.
    ClassDescriptor* GetClassDescAt(int index) const;
    // E_FAIL when the library is not loaded or has no "LibActivate".
    int Activate(int type, void* parameters);

    int AddRef() { return ++m_refCount; }
    int GetRefCount() const { return m_refCount; }
    // One reference less; the new count.
    int DecreaseRef() { return --m_refCount; }

private:
    int m_refCount = 0;
    std::string m_key;
    uint8_t m_flags = kValid;
    std::string m_fileName;
    std::vector<ClassDescriptor*> m_classes;
    std::string m_description;
    uint32_t m_version = 0;
    LibActivateFunction m_activate = nullptr;
    CDynamicLibrary m_library;
};

} // namespace VornEngine
