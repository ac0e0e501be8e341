/*
 * Stores named attributes in one SQLite table and reads, inserts, updates and deletes them by
 * name. SetDBPath comes first and SetTableName second, because changing the database clears the
 * table name. Each operation asks GetRecordSet for a statement with the current table name filled
 * in, then binds its values and runs it in a callback given to RunStatement. A change of table
 * releases the statements, since their text contains the old name.
 */
#include "infocenter/providers/AttributeProvider.h"

#include "infocenter/db/DBEntity.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{
namespace
{
using VornEngine::OutputLog;

// Each statement with "[{table}]" for the table name.
constexpr const char* kStatements[] = {
    "SELECT  COUNT(*)\tFROM [{table}] WHERE     (Name = @Name)",
    "SELECT  [Type], [Value], [Desc], [Schematics]\tFROM [{table}] WHERE     (Name = @Name)",
    "UPDATE [{table}] SET [Value] = @Value WHERE [Name] = @Name",
    ("INSERT INTO [{table}] ([Name], [Type], [Value], [Desc], [Schematics]) "
     "\t\t\t\t\t\t\t\t\t\t\t\t\t  VALUES(@Name, @Type, @Value, @Desc, @Schematics)"),
    "DELETE FROM [{table}] WHERE [Name] = @Name",
};

// Turns null into empty text, so that it can be assigned to a std::string or bound.
const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

void AttributeProvider::SetDBPath(const char* path)
{
    const std::string canonical = m_db.PathToOpen(path);
    // An empty result leaves the current database and table name as they are.
    if (canonical.empty())
        return;
    // This also forgets the table name, so SetTableName must be called again after a switch.
    Cleanup();
    m_db.Open(canonical);
}

bool AttributeProvider::SetTableName(const char* name)
{
    // SQL cannot bind a table name as a parameter. It is written into the statement text, so only
    // plain identifiers are let through.
    if (name == nullptr || !IsSqlIdentifier(name))
    {
        OutputLog("error: attribute table name \"%.64s\" is refused: a table name is letters, "
                  "digits and '_', not starting with a digit\r\n",
                  Text(name));
        return false;
    }
    if (m_tableName == name)
        return true;
    // Set before CreateTable, which reads the name from this member.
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
    DBEntity* db = m_db.Get();
    if (db == nullptr || !IsSqlIdentifier(m_tableName))
        return false;
    // An existing table is kept with its rows, so this can run on each start.
    return db->ExecuteSqlStringFormated(
               "CREATE TABLE IF NOT EXISTS [%s](\t\t[Name] [nchar](30) UNIQUE NOT NULL,\t\t[Type] "
               "[int] NOT NULL DEFAULT ((0)),\t\t[Value] [nvarchar](255) NOT NULL,\t\t[Desc] "
               "[nvarchar](512) NOT NULL,\t\t[Schematics] [nvarchar](255) NOT NULL);",
               m_tableName.c_str()) == 101;
}

CICRecordSet* AttributeProvider::GetRecordSet(Statement statement)
{
    if (!IsSqlIdentifier(m_tableName))
        return nullptr;
    // The enum value is the array index, so kStatements must stay in the order of the enum.
    std::string sql = kStatements[statement];
    // The 7 is the length of "{table}". The square brackets stay, so the table Items gives
    // "[Items]". Each statement contains the mark once.
    sql.replace(sql.find("{table}"), 7, m_tableName);
    return m_db.Statement(statement, sql);
}

bool AttributeProvider::DoesAttributeExist(const char* name)
{
    if (name == nullptr)
        return false;
    return RunStatement(GetRecordSet(Count), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@Name", name);
                            // COUNT(*) gives one row even when nothing matches, so the number
                            // decides and not the presence of a row.
                            return rs.NextRow() == 0 && rs[0].GetInt() > 0;
                        });
}

bool AttributeProvider::SelectAttributeRecord(AttributeDBItem& record)
{
    return RunStatement(GetRecordSet(Select), false,
                        [&](CICRecordSet& rs)
                        {
                            // The name is the input; the other fields are filled only when a row
                            // is found.
                            rs.DataBinding("@Name", record.name.c_str());
                            if (rs.NextRow() != 0)
                                return false;
                            // The indexes follow the column order of the SELECT text, so the two
                            // must change together.
                            record.type = rs[0].GetInt();
                            record.value = rs[1].GetText();
                            record.description = rs[2].GetText();
                            record.schematics = rs[3].GetText();
                            return true;
                        });
}

bool AttributeProvider::GetAttribute(const char* name, std::string& value)
{
    AttributeDBItem record;
    record.name = Text(name);
    if (!SelectAttributeRecord(record))
        return false;
    // Reached only on success, so a missing attribute leaves the caller's value untouched.
    value = record.value;
    return true;
}

bool AttributeProvider::InsertAttributeRecord(const AttributeDBItem& record)
{
    return RunStatement(GetRecordSet(Insert), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@Name", record.name.c_str());
                            rs.DataBinding("@Type", record.type);
                            rs.DataBinding("@Value", record.value.c_str());
                            rs.DataBinding("@Desc", record.description.c_str());
                            rs.DataBinding("@Schematics", record.schematics.c_str());
                            // The result is inverted: ExecuteOnce returning false or zero counts
                            // as success.
                            return !rs.ExecuteOnce();
                        });
}

bool AttributeProvider::InsertAttribute(const char* name, const char* value)
{
    // Description and schematics stay empty strings and not NULL, which their columns would
    // refuse.
    AttributeDBItem record;
    record.name = Text(name);
    record.value = Text(value);
    return InsertAttributeRecord(record);
}

bool AttributeProvider::UpdateAttribute(const char* name, const char* value)
{
    // An UPDATE that matches no row is no error in SQL, so a missing attribute has to be detected
    // first. For an existing one only the value changes; its type, description and schematics are
    // kept.
    if (!DoesAttributeExist(name))
        return InsertAttribute(name, value);
    return RunStatement(GetRecordSet(Update), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@Value", Text(value));
                            rs.DataBinding("@Name", Text(name));
                            return !rs.ExecuteOnce();
                        });
}

bool AttributeProvider::DeleteAttribute(const char* name)
{
    // Deleting a name that is not in the table is no error in SQL either, so success does not
    // prove that a row was removed.
    return RunStatement(GetRecordSet(Delete), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@Name", Text(name));
                            return !rs.ExecuteOnce();
                        });
}

void AttributeProvider::ResetRecordSets()
{
    m_db.ReleaseStatements();
}

void AttributeProvider::Cleanup()
{
    // The next operation needs both a new path and a new table name.
    m_tableName.clear();
    m_db.Close();
}

} // namespace VornInfoCenter
