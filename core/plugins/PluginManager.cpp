/*
 * Keeps one entity per plug-in library, so that different spellings of a file name share a single
 * load. LoadDLL checks the name, reduces it to its canonical form and finds or creates the entity
 * under that form. Lookup by file name uses the same form, and the folder scan passes each file it
 * finds to LoadDLL.
 */
#include "core/plugins/PluginManager.h"

#include "core/files/CFileManager.h"
#include "core/files/CSearchResult.h"
#include "core/files/CVornFile.h"
#include "core/plugins/PluginPaths.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

CPluginManager* CPluginManager::GetInstance()
{
    static CPluginManager manager;
    return &manager;
}

CPluginManager::~CPluginManager()
{
    KeepLogOnReopen();
    Cleanup();
}

DllPlugInEntity* CPluginManager::LoadDLL(const std::string& key, const std::string& fileName)
{
    if (!IsPluginPathAllowed(fileName))
    {
        OutputLog("Security Alert: refused loading plug-in %s: plug-ins load only from "
                  "plugin/\r\n",
                  fileName.c_str());
        return nullptr;
    }
    const std::string canonical = PluginCanonicalName(fileName);
    const auto [entity, created] = GetOrCreate(AssetKey(canonical), key);
    // Only a new entity is loaded, so a library that failed is not tried again while its entity
    // exists. Callers then get that entity, not null, and must check IsLibraryLoaded.
    if (created && entity != nullptr)
        entity->LoadDll(canonical);
    return entity;
}

DllPlugInEntity* CPluginManager::GetPluginEntity(const std::string& fileName) const
{
    return Find(AssetKey(PluginCanonicalName(fileName)));
}

int CPluginManager::LoadAllDLLinDir(const std::string& path)
{
    const std::string folder = CVornFile::GetParentDirectoryFromPath(path, 0);
    CSearchResult* result = CFileManager::GetInstance()->SearchFiles(folder, "*.so", "", 0, 50, 0);
    if (result == nullptr)
        return 0;
    const int count = result->GetNumOfResult();
    for (int i = 0; i < count; ++i)
        LoadDLL(std::string(), result->GetRootPath() + result->GetItem(i));
    // Files that were refused or failed to load are counted too.
    return count;
}

} // namespace VornEngine
