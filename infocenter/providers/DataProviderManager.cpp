/*
 * Hands out the NPC, attribute and Welm providers, opening a default database for a provider that
 * has none when it is asked for. A path set beforehand through the manager therefore takes
 * precedence over the default. The provider objects live as long as the manager, and a path change
 * reuses the same object, so pointers already handed out stay valid.
 */
#include "infocenter/providers/DataProviderManager.h"

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/db/DBEntity.h"
#include "infocenter/db/ICDBManager.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{

DataProviderManager& DataProviderManager::GetInstance()
{
    static DataProviderManager instance;
    return instance;
}

} // namespace VornInfoCenter

// Defined between the two namespace blocks because a member of VornEngine::EngineGlobals cannot be
// defined inside VornInfoCenter. The caller does not own the result.
VornInfoCenter::DataProviderManager* VornEngine::EngineGlobals::GetDataProviderManager()
{
    return &VornInfoCenter::DataProviderManager::GetInstance();
}

namespace VornInfoCenter
{

DataProviderManager::DataProviderManager()
    : m_npc(std::make_unique<NpcDbProvider>()), m_attribute(std::make_unique<AttributeProvider>()),
      m_welm(std::make_unique<CWelmDBProvider>())
{
}

DataProviderManager::~DataProviderManager() = default;

NpcDbProvider* DataProviderManager::GetNpcDbProvider()
{
    // Runs again on each call while no database is open. The provider is returned even if opening
    // fails, so callers must not take a non-null pointer as proof of a database.
    if (!m_npc->HasDB())
    {
        VornEngine::CVornFile::MakeDirectoryFromFilePath(DefaultNpcDB);
        m_npc->SetDBPath(DefaultNpcDB);
        // SetDBPath creates the table only for a file that did not exist; this call also renews it
        // in a default file left from earlier.
        m_npc->CreateNPCTable();
        if (m_npc->HasDB())
            VornEngine::OutputLog("temp NPC database is created at %s\r\n",
                                  m_npc->GetDB()->GetConnectionString().c_str());
    }
    return m_npc.get();
}

AttributeProvider* DataProviderManager::GetAttributeProvider()
{
    if (!m_attribute->HasDB())
    {
        VornEngine::CVornFile::MakeDirectoryFromFilePath(DefaultAttributeDB);
        m_attribute->SetDBPath(DefaultAttributeDB);
        if (m_attribute->HasDB())
            VornEngine::OutputLog("temp attribute database is created at %s\r\n",
                                  m_attribute->GetDB()->GetConnectionString().c_str());
    }
    return m_attribute.get();
}

CWelmDBProvider* DataProviderManager::GetWelmDBProvider()
{
    if (!m_welm->HasDB())
    {
        VornEngine::CVornFile::MakeDirectoryFromFilePath(DefaultWelmDB);
        m_welm->SetDBPath(DefaultWelmDB);
        if (m_welm->HasDB())
            VornEngine::OutputLog("default Welm game database is loaded from %s\r\n",
                                  m_welm->GetDB()->GetConnectionString().c_str());
    }
    return m_welm.get();
}

} // namespace VornInfoCenter
