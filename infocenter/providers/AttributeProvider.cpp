#include "infocenter/providers/AttributeProvider.h"

#include "core/log/OutputLog.h"
#include "infocenter/db/DBEntity.h"
#include "infocenter/db/DatabasePath.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/db/ICSQLException.h"
#include "infocenter/providers/ProviderSql.h"
#include "infocenter/recordset/ICRecordSet.h"

namespace VornInfoCenter
{
namespace
{
using VornEngine::OutputLog;

// Each statement with "[%s]" for the table name.
constexpr const char* kStatements[] = {
    "SELECT  COUNT(*)\tFROM [%s] WHERE     (Name = @Name)",
    "SELECT  [Type], [Value], [Desc], [Schematics]\tFROM [%s] WHERE     (Name = @Name)",
    "UPDATE [%s] SET [Value] = @Value WHERE [Name] = @Name",
    "INSERT INTO [%s] ([Name], [Type], [Value], [Desc], [Schematics]) \t\t\t\t\t\t\t\t\t\t\t\t"
    "\t  VALUES(@Name, @Type, @Value, @Desc, @Schematics)",
    "DELETE FROM [%s] WHERE [Name] = @Name",
};

const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

DBEntity* AttributeProvider::DB()
{
    if (m_db != nullptr && LiveEntity(m_db, "attribute") == nullptr)
    {
        m_db = nullptr;
        for (CICRecordSet*& rs : m_recordSets)
            rs = nullptr;
    }
    return m_db;
}

void AttributeProvider::SetDBPath(const char* path)
{
    if (path == nullptr)
        return;
    const std::string canonical = CanonicalDatabasePath(path);
    if (DB() != nullptr && m_db->GetConnectionString() == canonical)
        return;
    Cleanup();
    m_db = CICDBManager::OpenDBEntity("attribute", canonical.c_str());
    if (m_db == nullptr || !m_db->IsValid())
        OutputLog("failed open database file %s", canonical.c_str());
}

bool AttributeProvider::SetTableName(const char* name)
{
    if (name == nullptr || !IsSqlIdentifier(name))
    {
        OutputLog("error: attribute table name \"%.64s\" is refused: a table name is letters, "
                  "digits and '_', not starting with a digit\r\n",
                  Text(name));
        return false;
    }
    if (m_tableName == name)
        return true;
    m_tableName = name;
    ResetRecordSets();
    if (!CreateTable())
    {
        OutputLog("error creating table %s\r\n", m_tableName.c_str());
        return false;
    }
    return true;
}

bool AttributeProvider::CreateTable()
{
    if (DB() == nullptr || !IsSqlIdentifier(m_tableName))
        return false;
    return m_db->ExecuteSqlStringFormated(
               "CREATE TABLE IF NOT EXISTS [%s](\t\t[Name] [nchar](30) UNIQUE NOT NULL,\t\t[Type] "
               "[int] NOT NULL DEFAULT ((0)),\t\t[Value] [nvarchar](255) NOT NULL,\t\t[Desc] "
               "[nvarchar](512) NOT NULL,\t\t[Schematics] [nvarchar](255) NOT NULL);",
               m_tableName.c_str()) == 101;
}

CICRecordSet* AttributeProvider::GetRecordSet(Statement statement)
{
    if (DB() == nullptr || !m_db->IsValid() || !IsSqlIdentifier(m_tableName))
        return nullptr;
    CICRecordSet*& slot = m_recordSets[statement];
    if (slot == nullptr)
        slot = m_db->CreateRecordSet(kStatements[statement], m_tableName.c_str());
    if (slot != nullptr && !slot->IsValid())
    {
        // Not kept: a later call prepares it again.
        m_db->DeleteRecordSet(slot);
        slot = nullptr;
    }
    return slot;
}

bool AttributeProvider::DoesAttributeExist(const char* name)
{
    CICRecordSet* rs = GetRecordSet(Count);
    if (rs == nullptr || name == nullptr)
        return false;
    CRecordSetRun run(rs);
    try
    {
        rs->DataBinding("@Name", name);
        return rs->NextRow() == 0 && (*rs)[0].GetInt() > 0;
    }
    catch (const CICSQLException& e)
    {
        VornEngine::WriteLogText(e.message.c_str());
    }
    return false;
}

bool AttributeProvider::SelectAttributeRecord(AttributeDBItem& record)
{
    CICRecordSet* rs = GetRecordSet(Select);
    if (rs == nullptr)
        return false;
    CRecordSetRun run(rs);
    try
    {
        rs->DataBinding("@Name", record.name.c_str());
        if (rs->NextRow() != 0)
            return false;
        record.type = (*rs)[0].GetInt();
        record.value = (*rs)[1].GetText();
        record.description = (*rs)[2].GetText();
        record.schematics = (*rs)[3].GetText();
        return true;
    }
    catch (const CICSQLException& e)
    {
        VornEngine::WriteLogText(e.message.c_str());
    }
    return false;
}

bool AttributeProvider::GetAttribute(const char* name, std::string& value)
{
    AttributeDBItem record;
    record.name = Text(name);
    if (!SelectAttributeRecord(record))
        return false;
    value = record.value;
    return true;
}

bool AttributeProvider::InsertAttributeRecord(const AttributeDBItem& record)
{
    CICRecordSet* rs = GetRecordSet(Insert);
    if (rs == nullptr)
        return false;
    CRecordSetRun run(rs);
    try
    {
        rs->DataBinding("@Name", record.name.c_str());
        rs->DataBinding("@Type", record.type);
        rs->DataBinding("@Value", record.value.c_str());
        rs->DataBinding("@Desc", record.description.c_str());
        rs->DataBinding("@Schematics", record.schematics.c_str());
        return !rs->ExecuteOnce();
    }
    catch (const CICSQLException& e)
    {
        VornEngine::WriteLogText(e.message.c_str());
    }
    return false;
}

bool AttributeProvider::InsertAttribute(const char* name, const char* value)
{
    AttributeDBItem record;
    record.name = Text(name);
    record.value = Text(value);
    return InsertAttributeRecord(record);
}

bool AttributeProvider::UpdateAttribute(const char* name, const char* value)
{
    if (!DoesAttributeExist(name))
        return InsertAttribute(name, value);
    CICRecordSet* rs = GetRecordSet(Update);
    if (rs == nullptr)
        return false;
    CRecordSetRun run(rs);
    try
    {
        rs->DataBinding("@Value", Text(value));
        rs->DataBinding("@Name", Text(name));
        return !rs->ExecuteOnce();
    }
    catch (const CICSQLException& e)
    {
        VornEngine::WriteLogText(e.message.c_str());
    }
    return false;
}

bool AttributeProvider::DeleteAttribute(const char* name)
{
    CICRecordSet* rs = GetRecordSet(Delete);
    if (rs == nullptr)
        return false;
    CRecordSetRun run(rs);
    try
    {
        rs->DataBinding("@Name", Text(name));
        return !rs->ExecuteOnce();
    }
    catch (const CICSQLException& e)
    {
        VornEngine::WriteLogText(e.message.c_str());
    }
    return false;
}

void AttributeProvider::ResetRecordSets()
{
    DB();
    for (CICRecordSet*& rs : m_recordSets)
    {
        if (rs != nullptr && m_db != nullptr)
            m_db->DeleteRecordSet(rs);
        rs = nullptr;
    }
}

void AttributeProvider::Cleanup()
{
    m_tableName.clear();
    ResetRecordSets();
    if (m_db != nullptr)
        m_db->Release();
    m_db = nullptr;
}

} // namespace VornInfoCenter
