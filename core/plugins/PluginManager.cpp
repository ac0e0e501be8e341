#include "core/plugins/PluginManager.h"

#include "core/files/CFileManager.h"
#include "core/files/CSearchResult.h"
#include "core/files/CVornFile.h"
#include "core/log/OutputLog.h"
#include "core/plugins/PluginPaths.h"

namespace VornEngine
{

CPluginManager* CPluginManager::GetInstance()
{
    static CPluginManager manager;
    return &manager;
}

CPluginManager::~CPluginManager()
{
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
    auto it = m_entities.find(canonical);
    DllPlugInEntity* entity = nullptr;
    bool created = false;
    if (it != m_entities.end())
    {
        entity = it->second.get();
    }
    else
    {
        auto fresh = std::make_unique<DllPlugInEntity>(canonical);
        entity = fresh.get();
        m_entities.emplace(canonical, std::move(fresh));
        created = true;
    }
    if (!key.empty())
        m_names.emplace(key, entity); // keeps an existing binding
    if (created)
        entity->LoadDll(canonical);
    return entity;
}

DllPlugInEntity* CPluginManager::GetPluginEntity(const std::string& fileName) const
{
    auto it = m_entities.find(PluginCanonicalName(fileName));
    return it != m_entities.end() ? it->second.get() : nullptr;
}

DllPlugInEntity* CPluginManager::GetEntityByName(const std::string& key) const
{
    auto it = m_names.find(key);
    return it != m_names.end() ? it->second : nullptr;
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
    return count;
}

void CPluginManager::ReleaseEntity(DllPlugInEntity* entity)
{
    if (entity == nullptr || entity->DecreaseRef() >= 1)
        return;
    for (auto name = m_names.begin(); name != m_names.end();)
        name = name->second == entity ? m_names.erase(name) : std::next(name);
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it)
    {
        if (it->second.get() == entity)
        {
            m_entities.erase(it); // unloads the library
            return;
        }
    }
}

void CPluginManager::Cleanup()
{
    m_names.clear();
    m_entities.clear();
}

} // namespace VornEngine
