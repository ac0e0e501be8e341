/*
 * Stores and finds NPC records in a database table, with the SQL text, the parameter binding and
 * the row reading all generated from the list in NpcColumns. Each operation gets its prepared
 * statement from GetRecordSet, binds by parameter name and runs it through RunStatement. SetDBPath
 * has to open a database before the operations can succeed, and it creates the table when the file
 * is new. CreateNPCTable can also be called alone, and it drops the prepared statements first.
 */
#include "infocenter/providers/NpcDbProvider.h"

#include <string>

#include "core/files/CVornFile.h"
#include "infocenter/db/DBEntity.h"
#include "infocenter/providers/NpcColumns.h"
#include "infocenter/providers/ProviderSql.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{
namespace
{
using VornEngine::OutputLog;

// Merges several lambdas into one visitor, so std::visit picks the lambda for the column's member
// type. A type added to NpcColumn::Member without a matching lambda does not compile.
template <typename... F> struct Overloaded : F...
{
    using F::operator()...;
};
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

// The region query reads Facing before SnapToTerrain and Radius.
std::vector<const NpcColumn*> SelectColumns()
{
    // The named columns come first, then the rest in table order, each once. Each name must exist
    // in GetNpcColumns, since the null from a failed lookup would be dereferenced by the users of
    // this list.
    std::vector<const NpcColumn*> order;
    for (const char* name :
         {"Name", "AssetName", "IsGlobal", "Facing", "SnapToTerrain", "Radius", "Scaling"})
        order.push_back(FindNpcColumn(name));
    for (const NpcColumn& column : GetNpcColumns())
    {
        bool taken = false;
        // Comparing addresses is enough, because both pointers lead into the same static list.
        for (const NpcColumn* c : order)
            taken = taken || c == &column;
        if (!taken)
            order.push_back(&column);
    }
    return order;
}

std::string InsertSql()
{
    // The text becomes INSERT INTO NPC ([ID], [Name], ...) VALUES (NULL, @Name, ...). The record's
    // own ID is not used; InsertNPC looks up the stored one afterwards.
    std::string names = "[ID]";
    std::string values = "NULL";
    for (const NpcColumn& column : GetNpcColumns())
    {
        names += std::string(", [") + column.name + "]";
        values += std::string(", @") + column.name;
    }
    return "INSERT INTO NPC (" + names + ") VALUES (" + values + ")";
}

std::string UpdateSql()
{
    std::string sets;
    for (const NpcColumn& column : GetNpcColumns())
    {
        if (!sets.empty())
            sets += ", ";
        sets += std::string("[") + column.name + "] = @" + column.name;
    }
    // @Name serves both as the new value and as a key, so one binding covers both places. @ID is
    // not among the columns and is bound by UpdateNPC itself.
    return "UPDATE NPC SET " + sets + " WHERE     ([ID] = @ID) OR ([Name] = @Name)";
}

std::string SelectRegionSql()
{
    std::string names = "[ID]";
    for (const NpcColumn* column : SelectColumns())
        names += std::string(", [") + column->name + "]";
    // The lower bounds are included and the upper ones are not, so an NPC at posX 100 belongs to
    // the region 100 to 200 and not to 0 to 100. Neighbouring regions thus do not both return it.
    // Height, posY, plays no part.
    return "SELECT " + names +
           " FROM NPC WHERE     (posX >= @MinX) AND (posZ >= @MinZ) AND (posX < @MaxX) AND "
           "(posZ < @MaxZ)";
}

std::string StatementSql(int statement)
{
    // The numbers are the values of NpcDbProvider::Statement, so reordering that enum means
    // renumbering these cases.
    switch (statement)
    {
    case 0:
        return InsertSql();
    case 1:
        return SelectRegionSql();
    case 2:
        return "SELECT     [ID] FROM         NPC WHERE     ([Name] = @Name)";
    case 3:
        return "DELETE FROM NPC\tWHERE     ([ID] = @ID)";
    case 4:
        return UpdateSql();
    default:
        return "SELECT     count(*) FROM         NPC";
    }
}

void BindColumns(CICRecordSet* rs, const NPCDBItem& record)
{
    for (const NpcColumn& column : GetNpcColumns())
    {
        const std::string parameter = std::string("@") + column.name;
        const char* p = parameter.c_str();
        std::visit(
            Overloaded{
                [&](std::string NPCDBItem::*m) { rs->DataBinding(p, (record.*m).c_str()); },
                [&](bool NPCDBItem::*m) { rs->DataBinding(p, (record.*m) ? 1 : 0); },
                [&](float NPCDBItem::*m) { rs->DataBinding(p, static_cast<double>(record.*m)); },
                [&](int NPCDBItem::*m)
                {
                    // True for GroupID: a value of 3 is bound as 3.0, while ReadColumn still
                    // fetches it as an integer.
                    if (column.bindAsReal)
                        rs->DataBinding(p, static_cast<double>(record.*m));
                    else
                        rs->DataBinding(p, record.*m);
                },
                [&](std::vector<std::uint8_t> NPCDBItem::*m)
                {
                    const std::vector<std::uint8_t>& bytes = record.*m;
                    // An empty appearance is bound as a null pointer with length 0, which
                    // ReadColumn turns back into an empty vector.
                    rs->DataBinding(p, bytes.empty() ? nullptr : bytes.data(),
                                    static_cast<int>(bytes.size()));
                },
            },
            column.member);
    }
}

void ReadColumn(CICRecordSetItem& item, const NpcColumn& column, NPCDBItem& record)
{
    std::visit(
        Overloaded{
            [&](std::string NPCDBItem::*m) { record.*m = item.GetText(); },
            [&](bool NPCDBItem::*m) { record.*m = item.GetInt() != 0; },
            [&](float NPCDBItem::*m) { record.*m = static_cast<float>(item.GetDouble()); },
            [&](int NPCDBItem::*m) { record.*m = item.GetInt(); },
            [&](std::vector<std::uint8_t> NPCDBItem::*m)
            {
                const auto* bytes = static_cast<const std::uint8_t*>(item.GetBlob());
                if (bytes != nullptr && item.GetDataLength() > 0)
                    (record.*m).assign(bytes, bytes + item.GetDataLength());
                else
                    (record.*m).clear();
            },
        },
        column.member);
}
} // namespace

void NpcDbProvider::SetDBPath(const char* path)
{
    // An empty result means there is nothing to open, and the current database stays as it is.
    const std::string canonical = m_db.PathToOpen(path);
    if (canonical.empty())
        return;
    Cleanup();
    // Has to be asked before Open, which creates a missing file; afterwards a new database could
    // not be told from an old one, and its table would not be created.
    const bool existed = VornEngine::CVornFile::DoesFileExist(canonical.c_str(), true);
    if (m_db.Open(canonical) && !existed)
        CreateNPCTable();
}

void NpcDbProvider::CreateNPCTable()
{
    DBEntity* db = m_db.Get();
    if (db == nullptr || !db->IsValid())
        return;
    VornEngine::CVornFile script(":IDR_DB_NPC_TABLE");
    if (script.isEof() || script.getSize() == 0)
    {
        OutputLog("error: failed loading create NPC table SQL script\r\n");
        return;
    }
    // Statements prepared on the old table must be gone before the script changes it. GetRecordSet
    // prepares them anew on next use.
    m_db.ReleaseStatements();
    // Copied by size because the script runs from a C string, and the copy guarantees the
    // terminating zero.
    const std::string sql(script.getBuffer(), script.getSize());
    db->ExecuteSqlScript(sql.c_str(), false);
}

CICRecordSet* NpcDbProvider::GetRecordSet(Statement statement)
{
    return m_db.Statement(statement, StatementSql(statement));
}

int NpcDbProvider::GetNPCIDByName(const char* name)
{
    if (name == nullptr)
        return -1;
    return RunStatement(GetRecordSet(IdByName), -1,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@Name", name);
                            return rs.NextRow() == 0 ? rs[0].GetInt() : -1;
                        });
}

bool NpcDbProvider::InsertNPC(NPCDBItem& record)
{
    const bool inserted = RunStatement(GetRecordSet(Insert), false,
                                       [&](CICRecordSet& rs)
                                       {
                                           BindColumns(&rs, record);
                                           return !rs.ExecuteOnce();
                                       });
    // On failure record.ID keeps its former value. On success it becomes the ID found under the
    // record's name, or -1 if that lookup fails.
    if (inserted)
        record.ID = GetNPCIDByName(record.Name.c_str());
    return inserted;
}

bool NpcDbProvider::UpdateNPC(const NPCDBItem& record, int fieldMask)
{
    // Only whole-record updates exist, marked by -1; any other mask is refused before the database
    // is touched.
    if (fieldMask != -1)
        return false;
    return RunStatement(GetRecordSet(Update), false,
                        [&](CICRecordSet& rs)
                        {
                            BindColumns(&rs, record);
                            rs.DataBinding("@ID", record.ID);
                            return !rs.ExecuteOnce();
                        });
}

bool NpcDbProvider::DeleteNPCByID(int id)
{
    return RunStatement(GetRecordSet(Delete), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@ID", id);
                            return !rs.ExecuteOnce();
                        });
}

// Appends to list without clearing it, so a caller reusing a vector keeps its earlier entries. A
// region without NPCs is a success that adds nothing.
bool NpcDbProvider::SelectNPCListByRegion(std::vector<NPCDBItem>& list, float minX, float minZ,
                                          float maxX, float maxZ)
{
    // Must come from the same function as the column order in SelectRegionSql, because the rows
    // are read by position.
    static const std::vector<const NpcColumn*> columns = SelectColumns();
    return RunStatement(GetRecordSet(SelectRegion), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@MinX", static_cast<double>(minX));
                            rs.DataBinding("@MinZ", static_cast<double>(minZ));
                            rs.DataBinding("@MaxX", static_cast<double>(maxX));
                            rs.DataBinding("@MaxZ", static_cast<double>(maxZ));
                            int step = 0;
                            while ((step = rs.NextRow()) == 0)
                            {
                                NPCDBItem& record = list.emplace_back();
                                record.ID = rs[0].GetInt();
                                // Result column 0 is the ID, so entry i is read from column i + 1:
                                // Facing, entry 3, comes from column 4.
                                for (size_t i = 0; i < columns.size(); ++i)
                                    ReadColumn(rs[static_cast<int>(i) + 1], *columns[i], record);
                            }
                            // The loop ends on any non-zero step. Only -1 marks the regular end of
                            // the rows; another value gives false, though records read so far
                            // remain in list.
                            return step == -1;
                        });
}

// An empty table gives 0, while -1 means the count could not be obtained.
int NpcDbProvider::GetNPCCount()
{
    return RunStatement(GetRecordSet(Count), -1,
                        [&](CICRecordSet& rs) { return rs.NextRow() == 0 ? rs[0].GetInt() : -1; });
}

void NpcDbProvider::Cleanup()
{
    m_db.Close();
}

} // namespace VornInfoCenter
