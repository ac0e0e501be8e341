/*
 * Ties one database connection to a set of table stores and converts between their records and
 * record text. Public calls reach a store through GetTable, which first runs DB so that a
 * connection closed elsewhere is dropped by the stores too. The text results live in member
 * buffers that the next call of the same kind overwrites.
 */
#include "infocenter/providers/WelmDBProvider.h"

#include "infocenter/db/DBEntity.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{

// No statement slots are asked for here; the stores prepare their own statements.
CWelmDBProvider::CWelmDBProvider() : m_db("Welm", 0)
{
    for (int i = 0; i < static_cast<int>(WelmTable::Count); ++i)
        m_tables[i] = std::make_unique<WelmTableStore>(static_cast<WelmTable>(i));
}

CWelmDBProvider::~CWelmDBProvider() = default;

DBEntity* CWelmDBProvider::DB()
{
    DBEntity* db = m_db.Get();
    if (db == nullptr)
    {
        for (auto& table : m_tables)
            table->ForgetDB();
    }
    return db;
}

void CWelmDBProvider::SetDBPath(const char* path)
{
    const std::string canonical = m_db.PathToOpen(path);
    if (canonical.empty())
        return;
    // The stores must give back their statements while the old entity is still open, so this comes
    // before Open, which closes it.
    Cleanup();
    m_db.Open(canonical);
    // After a failed open Get answers null, and the stores are left without a database.
    for (auto& table : m_tables)
        table->SetDB(m_db.Get());
}

void CWelmDBProvider::Cleanup()
{
    if (DB() != nullptr)
    {
        for (auto& table : m_tables)
            table->SetDB(nullptr);
    }
    m_db.Close();
}

const char* CWelmDBProvider::SelectRecordToString(WelmTable table, std::int64_t id)
{
    m_result.clear();
    WelmRecord record(table);
    if (GetTable(table).Select(record, id) && !record.ToText(m_result))
        VornEngine::OutputLog("error: %s record %lld holds '#' in a text and is not written\r\n",
                              record.Info().name, static_cast<long long>(id));
    // Cuts the text to 65535 bytes, which leaves room for the terminating null within
    // ResultCapacity.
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
    // GetString writes the text only on success, so the cleared buffer gives "" for an unknown ID.
    GetStringTable().GetString(m_string, id);
    return m_string.c_str();
}

} // namespace VornInfoCenter
