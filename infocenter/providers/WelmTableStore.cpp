/*
 * Reads and writes the rows of one content table, with the SQL built from the table's column
 * description. A string reference column stores just an ID; the text itself is a row of
 * StringTable_DB, so a record with such columns spans several rows. Insert, Update and DeleteByID
 * therefore group their steps in a savepoint that rolls back unless it is committed. Most
 * statements are prepared for one call, while GetString keeps one per language. Without a database
 * the scoped statement is null and RunStatement answers false.
 */
#include "infocenter/providers/WelmTableStore.h"

#include "core/settings/VornEngineSettings.h"
#include "infocenter/db/DBEntity.h"
#include "infocenter/providers/ProviderSql.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{
namespace
{
using K = WelmColumnKind;

// Update and the DeleteByID inside it open savepoints of this same name. SQLite matches a name to
// the most recent savepoint, so the inner one is released or rolled back first and the outer one
// stays.
constexpr const char* kSavepoint = "welm_record";
// The order counts: SelectString reads results by position, and the reserved columns are reached
// as index 2 + i in both InsertString and SelectString.
constexpr const char* kStringColumns[] = {
    "StringEnglish", "StringSimplifiedChinese", "Reserved1", "Reserved2", "Reserved3", "Reserved4",
    "Reserved5"};
// Indexed by the engine's language number: 0 reads the English column, 1 the simplified Chinese
// one.
constexpr const char* kLookups[2] = {
    "SELECT StringTable_DB.StringEnglish\t\t\t\t\t\t\t\t\t\t\t   FROM StringTable_DB\t\t\t\t\t"
    "\t\t\t\t\t\t   WHERE StringTable_DB.ID = @ID",
    "SELECT StringTable_DB.StringSimplifiedChinese\t\t\t\t\t\t\t\t\t\t\t   FROM "
    "StringTable_DB\t\t\t\t\t\t\t\t\t\t\t   WHERE StringTable_DB.ID = @ID"};

// Gives "[A], [B]" for columns A and B. ReadRow relies on this order, since it reads result column
// i into value i.
std::string ColumnList(const WelmTableInfo& info)
{
    std::string list;
    for (const WelmColumn& column : info.columns)
    {
        if (!list.empty())
            list += ", ";
        list += std::string("[") + column.name + "]";
    }
    return list;
}

std::string Parameter(const char* column)
{
    return std::string("@") + column;
}

void BindValue(CICRecordSet* rs, const WelmColumn& column, const WelmValue& v)
{
    const std::string name = Parameter(column.name);
    switch (column.kind)
    {
    case K::Int:
    case K::Bool:
        rs->DataBinding(name.c_str(), static_cast<int>(v.integer));
        break;
    case K::Int64:
        rs->DataBinding(name.c_str(), static_cast<std::int64_t>(v.integer));
        break;
    // Only the ID goes into the row, so the string itself must have been inserted before this
    // binding.
    case K::StringRef:
        rs->DataBinding(name.c_str(), static_cast<std::int64_t>(v.string.id));
        break;
    case K::Real:
        rs->DataBinding(name.c_str(), v.real);
        break;
    case K::Text:
        rs->DataBinding(name.c_str(), v.text.c_str());
        break;
    case K::IdList:
        rs->DataBinding(name.c_str(), JoinIDs(v.ids).c_str());
        break;
    }
}

void ReadValue(CICRecordSetItem& item, const WelmColumn& column, WelmValue& v)
{
    switch (column.kind)
    {
    case K::Int:
        v.integer = item.GetInt();
        break;
    case K::Bool:
        v.integer = item.GetInt() != 0 ? 1 : 0;
        break;
    case K::Int64:
        v.integer = item.GetInt64();
        break;
    case K::StringRef:
        // Drops texts left from an earlier read, so that old words are not paired with the new ID.
        // Select fills in the texts afterwards.
        v.string = WelmString();
        v.string.id = item.GetInt64();
        break;
    case K::Real:
        v.real = item.GetDouble();
        break;
    case K::Text:
        v.text = item.GetText();
        break;
    case K::IdList:
        v.ids = SplitIDs(item.GetText());
        break;
    }
}

// The ID is not among the selected columns, which makes result column 0 the table's first
// described column.
std::string SelectColumnsSql(const WelmTableInfo& info)
{
    return "SELECT " + ColumnList(info) + " FROM [" + info.name + "] WHERE [ID] = @ID";
}
} // namespace

WelmTableStore::~WelmTableStore() = default;

// The kept lookups belong to the old entity and have to be handed back to it before m_db changes.
void WelmTableStore::SetDB(DBEntity* db)
{
    for (CICRecordSet*& rs : m_lookups)
    {
        if (rs != nullptr && m_db != nullptr)
            m_db->DeleteRecordSet(rs);
        rs = nullptr;
    }
    m_db = db;
}

bool WelmTableStore::HasStringRefs() const
{
    for (const WelmColumn& column : GetWelmTableInfo(m_table).columns)
    {
        if (column.kind == K::StringRef)
            return true;
    }
    return false;
}

// Each inserted string gets its new ID written into the record, where InsertRow picks it up. When
// one fails, those before it are already in the table, and it is the caller's savepoint that takes
// them out again.
bool WelmTableStore::InsertStrings(WelmRecord& record)
{
    const std::vector<WelmColumn>& columns = GetWelmTableInfo(m_table).columns;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        if (columns[i].kind == K::StringRef && !InsertString(record.values[i].string))
            return false;
    }
    return true;
}

bool WelmTableStore::InsertRow(WelmRecord& record, bool keepID)
{
    const WelmTableInfo& info = GetWelmTableInfo(m_table);
    std::string values = "@ID";
    for (const WelmColumn& column : info.columns)
        values += ", " + Parameter(column.name);
    // For a table T with columns A and B this reads INSERT INTO [T] ([ID], [A], [B]) VALUES (@ID,
    // @A, @B).
    CScopedRecordSet rs(m_db, std::string("INSERT INTO [") + info.name + "] ([ID], " +
                                  ColumnList(info) + ") VALUES (" + values + ")");
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            // Update keeps the ID so that the row stays reachable under it; Insert
                            // binds null and leaves the choice to the database.
                            if (keepID)
                                r.DataBinding("@ID", static_cast<std::int64_t>(record.id));
                            else
                                r.DataBinding("@ID", static_cast<const char*>(nullptr));
                            for (size_t i = 0; i < info.columns.size(); ++i)
                                BindValue(&r, info.columns[i], record.values[i]);
                            // Mind the sense: a true answer from ExecuteOnce is treated as failure
                            // throughout this code.
                            if (r.ExecuteOnce())
                                return false;
                            // Read at once, because the next insert on this connection would
                            // replace the value.
                            record.id = m_db->GetLastInsertRowID();
                            return true;
                        });
}

bool WelmTableStore::ReadRow(WelmRecord& record, std::int64_t id)
{
    const WelmTableInfo& info = GetWelmTableInfo(m_table);
    CScopedRecordSet rs(m_db, SelectColumnsSql(info));
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@ID", id);
                            // A result of 0 from NextRow means that a row is ready. Otherwise the
                            // record is left as it was.
                            if (r.NextRow() != 0)
                                return false;
                            record.id = id;
                            for (size_t i = 0; i < info.columns.size(); ++i)
                                ReadValue(r[static_cast<int>(i)], info.columns[i],
                                          record.values[i]);
                            return true;
                        });
}

bool WelmTableStore::Insert(WelmRecord& record)
{
    if (record.table != m_table)
        return false;
    CSavepoint transaction(m_db, kSavepoint);
    // The order is binding: the strings need their IDs before the row can refer to them. A step
    // that fails stops the chain, and the savepoint's destructor undoes the rows written, though
    // the record in memory may already carry new IDs.
    return transaction.IsOpen() && InsertStrings(record) && InsertRow(record, false) &&
           transaction.Commit();
}

bool WelmTableStore::RowExists(std::int64_t id)
{
    CScopedRecordSet rs(m_db, std::string("SELECT [ID] FROM [") + GetWelmTableInfo(m_table).name +
                                  "] WHERE [ID] = @ID");
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@ID", id);
                            return r.NextRow() == 0;
                        });
}

// A DELETE that matches no row is no error in SQLite, so true does not prove that a row was there.
bool WelmTableStore::DeleteRow(std::int64_t id)
{
    CScopedRecordSet rs(m_db, std::string("DELETE FROM [") + GetWelmTableInfo(m_table).name +
                                  "]  WHERE  ([ID] = @ID)");
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@ID", id);
                            return !r.ExecuteOnce();
                        });
}

bool WelmTableStore::DeleteByID(std::int64_t id)
{
    // Without string references there is just one statement to run, which needs no savepoint of
    // its own.
    if (!HasStringRefs())
        return DeleteRow(id);
    CSavepoint transaction(m_db, kSavepoint);
    WelmRecord record(m_table);
    // The row has to be read first, because it holds the IDs of the strings to delete. For a table
    // with string references, a missing row therefore makes the call fail.
    if (!transaction.IsOpen() || !ReadRow(record, id))
        return false;
    const std::vector<WelmColumn>& columns = record.Info().columns;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        // The answer of DeleteString is not tested; the result rests on the row's own delete and
        // the commit.
        if (columns[i].kind == K::StringRef)
            DeleteString(record.values[i].string.id);
    }
    return DeleteRow(id) && transaction.Commit();
}

// Replaces by deleting and inserting again. Take row 7 that refers to string 40: both are deleted,
// the text is inserted under a new ID, say 58, and row 7 is written again with 58. The record is
// changed to match, and string IDs held elsewhere from before the call no longer apply.
bool WelmTableStore::Update(WelmRecord& record)
{
    if (record.table != m_table)
        return false;
    CSavepoint transaction(m_db, kSavepoint);
    // RowExists is needed because DeleteByID also succeeds for a missing row when the table has no
    // string references; the update would then turn into an insert.
    return transaction.IsOpen() && RowExists(record.id) && DeleteByID(record.id) &&
           InsertStrings(record) && InsertRow(record, true) && transaction.Commit();
}

bool WelmTableStore::Select(WelmRecord& record, std::int64_t id)
{
    if (record.table != m_table || !ReadRow(record, id))
        return false;
    const std::vector<WelmColumn>& columns = GetWelmTableInfo(m_table).columns;
    bool all = true;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        if (columns[i].kind == K::StringRef)
        {
            WelmString& string = record.values[i].string;
            // SelectString stands before all, so the remaining strings are still read after one is
            // missing. The answer is then false, but the record holds whatever was found.
            all = SelectString(string, string.id) && all;
        }
    }
    return all;
}

bool WelmTableStore::InsertString(WelmString& string)
{
    std::string names = "[ID]";
    // A literal NULL lets the database choose the ID, so an ID already in the string is ignored
    // and replaced after the insert.
    std::string values = "NULL";
    for (const char* column : kStringColumns)
    {
        names += std::string(", [") + column + "]";
        values += ", " + Parameter(column);
    }
    CScopedRecordSet rs(m_db, "INSERT INTO StringTable_DB (" + names + ") VALUES (" + values + ")");
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@StringEnglish", string.english.c_str());
                            r.DataBinding("@StringSimplifiedChinese", string.chinese.c_str());
                            for (int i = 0; i < 5; ++i)
                                r.DataBinding(Parameter(kStringColumns[2 + i]).c_str(),
                                              string.reserved[i].c_str());
                            if (r.ExecuteOnce())
                                return false;
                            string.id = m_db->GetLastInsertRowID();
                            return true;
                        });
}

bool WelmTableStore::DeleteString(std::int64_t id)
{
    CScopedRecordSet rs(m_db, "DELETE FROM StringTable_DB  WHERE  ([ID] = @ID)");
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@ID", id);
                            return !r.ExecuteOnce();
                        });
}

bool WelmTableStore::SelectString(WelmString& string, std::int64_t id)
{
    std::string names;
    for (const char* column : kStringColumns)
        names += std::string(names.empty() ? "[" : ", [") + column + "]";
    CScopedRecordSet rs(m_db, "SELECT " + names + " FROM StringTable_DB WHERE [ID] = @ID");
    return RunStatement(rs.Get(), false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@ID", id);
                            // Leaves the string untouched when there is no such row, including the
                            // ID the caller looked for.
                            if (r.NextRow() != 0)
                                return false;
                            string.id = id;
                            string.english = r[0].GetText();
                            string.chinese = r[1].GetText();
                            for (int i = 0; i < 5; ++i)
                                string.reserved[i] = r[2 + i].GetText();
                            return true;
                        });
}

bool WelmTableStore::GetString(std::string& text, std::int64_t id)
{
    const int language = VornEngine::VornEngineSettings::GetInstance().GetLanguage();
    // The language is used as an index into two-element arrays below, so other values must stop
    // here.
    if (language != 0 && language != 1)
    {
        VornEngine::OutputLog("Unsupported local language.\r\n");
        return false;
    }
    if (m_db == nullptr || !m_db->IsValid())
        return false;
    // A reference to the slot, so that a statement prepared or dropped below is remembered for the
    // next call.
    CICRecordSet*& rs = m_lookups[language];
    if (rs == nullptr)
        rs = m_db->CreateRecordSet1(kLookups[language]);
    // A statement that did not prepare is given back and its slot emptied; RunStatement then
    // answers false for null, and the next call tries again.
    if (rs != nullptr && !rs->IsValid())
    {
        m_db->DeleteRecordSet(rs);
        rs = nullptr;
    }
    // RunStatement resets the kept statement after each run, which SQLite requires before a new ID
    // can be bound to it.
    return RunStatement(rs, false,
                        [&](CICRecordSet& r)
                        {
                            r.DataBinding("@ID", id);
                            if (r.NextRow() != 0)
                                return false;
                            text = r[0].GetText();
                            return true;
                        });
}

} // namespace VornInfoCenter
