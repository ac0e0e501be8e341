#pragma once

#include <cstdint>
#include <string>

#include "infocenter/providers/WelmRecord.h"

namespace VornInfoCenter
{

class CICRecordSet;
class DBEntity;

// The records of one game-record table. Every change runs in one transaction: a failed step
// leaves the table and the string table as they were.
class WelmTableStore
{
public:
    explicit WelmTableStore(WelmTable table) : m_table(table) {}
    ~WelmTableStore();
    WelmTableStore(const WelmTableStore&) = delete;
    WelmTableStore& operator=(const WelmTableStore&) = delete;

    WelmTable GetTable() const { return m_table; }
    // Releases the cached lookups and takes the new database (or none).
    void SetDB(DBEntity* db);
    // Drops the database and the cached lookups without touching them (the entity is gone).
    void ForgetDB() { m_db = nullptr, m_lookups[0] = m_lookups[1] = nullptr; }

    // Inserts each string record into StringTable_DB, then the row with a new ID, which the
    // record then carries (and its string references theirs).
    bool Insert(WelmRecord& record);
    // Deletes the row and its string records. A row with string references that does not
    // exist gives false and deletes nothing.
    bool DeleteByID(std::int64_t id);
    // Replaces the row of the record's ID: the old row and strings go, new strings are made
    // and the row is inserted again under its own ID. False when the ID has no row.
    bool Update(WelmRecord& record);
    // The row with its string records; true only when the row and every string exist.
    bool Select(WelmRecord& record, std::int64_t id);

    bool InsertString(WelmString& string);
    bool DeleteString(std::int64_t id);
    bool SelectString(WelmString& string, std::int64_t id);
    // The text of a string in the engine's language (0 English, 1 Simplified Chinese).
    bool GetString(std::string& text, std::int64_t id);

private:
    bool InsertStrings(WelmRecord& record);
    bool InsertRow(WelmRecord& record, bool keepID);
    bool ReadRow(WelmRecord& record, std::int64_t id);
    bool DeleteRow(std::int64_t id);
    bool RowExists(std::int64_t id);
    bool HasStringRefs() const;

    WelmTable m_table;
    DBEntity* m_db = nullptr;
    CICRecordSet* m_lookups[2] = {};
};

} // namespace VornInfoCenter
