#include "infocenter/providers/WelmDBProvider.h"

#include "core/log/OutputLog.h"
#include "infocenter/db/DBEntity.h"
#include "infocenter/db/DatabasePath.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/ProviderSql.h"

namespace VornInfoCenter
{

CWelmDBProvider::CWelmDBProvider()
{
    for (int i = 0; i < static_cast<int>(WelmTable::Count); ++i)
        m_tables[i] = std::make_unique<WelmTableStore>(static_cast<WelmTable>(i));
}

CWelmDBProvider::~CWelmDBProvider() = default;

DBEntity* CWelmDBProvider::DB()
{
    if (m_db != nullptr && LiveEntity(m_db, "Welm") == nullptr)
    {
        m_db = nullptr;
        for (auto& table : m_tables)
            table->ForgetDB();
    }
    return m_db;
}

void CWelmDBProvider::SetDBPath(const char* path)
{
    if (path == nullptr)
        return;
    const std::string canonical = CanonicalDatabasePath(path);
    if (DB() != nullptr && m_db->GetConnectionString() == canonical)
        return;
    Cleanup();
    m_db = CICDBManager::OpenDBEntity("Welm", canonical.c_str());
    for (auto& table : m_tables)
        table->SetDB(m_db);
    if (m_db == nullptr || !m_db->IsValid())
        VornEngine::OutputLog("failed open database file %s", canonical.c_str());
}

void CWelmDBProvider::Cleanup()
{
    DB();
    for (auto& table : m_tables)
        table->SetDB(nullptr);
    if (m_db != nullptr)
        m_db->Release();
    m_db = nullptr;
}

const char* CWelmDBProvider::SelectRecordToString(WelmTable table, std::int64_t id)
{
    m_result.clear();
    WelmRecord record(table);
    if (GetTable(table).Select(record, id) && !record.ToText(m_result))
        VornEngine::OutputLog("error: %s record %lld holds '#' in a text and is not written\r\n",
                              record.Info().name, static_cast<long long>(id));
    if (m_result.size() >= ResultCapacity)
        m_result.resize(ResultCapacity - 1);
    return m_result.c_str();
}

bool CWelmDBProvider::InsertRecordFromString(WelmTable table, const char* text)
{
    if (text == nullptr || table == WelmTable::String)
        return false;
    WelmRecord record(table);
    return record.FromText(text) && GetTable(table).Insert(record);
}

bool CWelmDBProvider::UpdateRecordFromString(WelmTable table, const char* text)
{
    if (text == nullptr || table == WelmTable::String)
        return false;
    WelmRecord record(table);
    return record.FromText(text) && GetTable(table).Update(record);
}

const char* CWelmDBProvider::GetStringByID(std::int64_t id)
{
    m_string.clear();
    GetStringTable().GetString(m_string, id);
    return m_string.c_str();
}

} // namespace VornInfoCenter
