// The record-set pool of a database entity.
#include "infocenter/db/DBEntity.h"
#include "infocenter/db/SqlFormat.h"
#include "infocenter/recordset/ICRecordSet.h"

namespace VornInfoCenter
{

CICRecordSet* DBEntity::CreateRecordSet()
{
    for (auto& slot : m_recordSets)
    {
        if (!slot.second)
        {
            slot.second = true;
            slot.first->SetConnection(m_connection);
            return slot.first.get();
        }
    }
    // A record set that its user released, or whose rows were read to the end, is taken back.
    // A statement without result columns is never taken: its user runs it with ExecuteOnce.
    for (auto& slot : m_recordSets)
    {
        if (!slot.first->IsValid() || slot.first->IsFinished())
        {
            slot.first->Release();
            slot.first->SetConnection(m_connection);
            return slot.first.get();
        }
    }
    m_recordSets.emplace_back(std::make_unique<CICRecordSet>(), true);
    m_recordSets.back().first->SetConnection(m_connection);
    return m_recordSets.back().first.get();
}

template <typename Char> CICRecordSet* DBEntity::CreateFromText(const Char* sql)
{
    CICRecordSet* recordSet = CreateRecordSet();
    if (sql != nullptr)
        recordSet->Initialize(sql);
    else
        recordSet->Release();
    return recordSet;
}

CICRecordSet* DBEntity::CreateRecordSet1(const char* sql)
{
    return sql != nullptr ? CreateFromText(sql) : nullptr;
}

CICRecordSet* DBEntity::CreateRecordSet1(const char16_t* sql)
{
    return sql != nullptr ? CreateFromText(sql) : nullptr;
}

// Too long a text leaves the record set invalid rather than running a cut statement.
CICRecordSet* DBEntity::CreateRecordSet(const char* format, ...)
{
    if (format == nullptr)
        return nullptr;
    char sql[kSqlBufferSize];
    va_list args;
    va_start(args, format);
    const bool fits = FormatSqlText(sql, format, args);
    va_end(args);
    return CreateFromText(fits ? sql : nullptr);
}

CICRecordSet* DBEntity::CreateRecordSet(const char16_t* format, ...)
{
    if (format == nullptr)
        return nullptr;
    std::u16string sql;
    va_list args;
    va_start(args, format);
    const bool fits = FormatWideSqlText(sql, format, args);
    va_end(args);
    return CreateFromText(fits ? sql.c_str() : nullptr);
}

void DBEntity::DeleteRecordSet(CICRecordSet* recordSet)
{
    if (recordSet == nullptr)
        return;
    for (auto& slot : m_recordSets)
    {
        if (slot.second && slot.first.get() == recordSet)
        {
            recordSet->Release();
            slot.second = false;
            return;
        }
    }
}

} // namespace VornInfoCenter
