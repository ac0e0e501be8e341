#pragma once

#include <string>
#include <vector>

#include "infocenter/db/ICSQLException.h"

namespace VornInfoCenter
{

class CICRecordSet;
class DBEntity;

// True for a table or column name a caller may choose: [A-Za-z_][A-Za-z0-9_]*. Such a name is
// pasted into SQL only as "[name]".
bool IsSqlIdentifier(const std::string& name);

void LogSqlError(const CICSQLException& error);

// Resets a record set when the statement's run ends, whatever way it ends.
class CRecordSetRun
{
public:
    explicit CRecordSetRun(CICRecordSet* recordSet) : m_recordSet(recordSet) {}
    ~CRecordSetRun();
    CRecordSetRun(const CRecordSetRun&) = delete;
    CRecordSetRun& operator=(const CRecordSetRun&) = delete;

private:
    CICRecordSet* m_recordSet;
};

// One run of a prepared statement: the body binds, steps and reads; the record set is reset
// afterwards and an SQL error is logged. The fallback stands for a missing statement or an
// error.
template <typename T, typename Body> T RunStatement(CICRecordSet* rs, T fallback, Body body)
{
    if (rs == nullptr)
        return fallback;
    CRecordSetRun run(rs);
    try
    {
        return body(*rs);
    }
    catch (const CICSQLException& error)
    {
        LogSqlError(error);
    }
    return fallback;
}

// A prepared statement used for one call: handed back to the entity's pool when it goes.
class CScopedRecordSet
{
public:
    CScopedRecordSet(DBEntity* db, const std::string& sql);
    ~CScopedRecordSet();
    CScopedRecordSet(const CScopedRecordSet&) = delete;
    CScopedRecordSet& operator=(const CScopedRecordSet&) = delete;

    // Null without a database or when the statement does not prepare.
    CICRecordSet* Get() const { return m_valid ? m_recordSet : nullptr; }

private:
    DBEntity* m_db;
    CICRecordSet* m_recordSet = nullptr;
    bool m_valid = false;
};

// A nested transaction: what ran inside it is undone unless Commit is called.
class CSavepoint
{
public:
    CSavepoint(DBEntity* db, const char* name);
    ~CSavepoint();
    CSavepoint(const CSavepoint&) = delete;
    CSavepoint& operator=(const CSavepoint&) = delete;

    bool IsOpen() const { return m_open; }
    bool Commit();

private:
    DBEntity* m_db;
    std::string m_name;
    bool m_open = false;
};

// The database of a provider, registered under the provider's entity name, with the
// statements the provider prepares once and keeps. When the registry closes or deletes the
// entity, the provider forgets it (and its statements) without touching it.
class CProviderDB
{
public:
    CProviderDB(const char* entityName, int statementCount);
    CProviderDB(const CProviderDB&) = delete;
    CProviderDB& operator=(const CProviderDB&) = delete;

    // The open entity, or null.
    DBEntity* Get();
    // The canonical form of a path to open; "" for null or for the database already open.
    std::string PathToOpen(const char* path);
    // Closes the old database and opens the path (a missing file is created); logs
    // "failed open database file %s" when that fails and then keeps no database. Answers
    // whether it is open.
    bool Open(const std::string& canonicalPath);
    // Releases the statements and the entity.
    void Close();

    // The statement of that slot, prepared from the text on first use; null without a
    // database or when it does not prepare (then it is prepared again next time).
    CICRecordSet* Statement(int slot, const std::string& sql);
    void ReleaseStatements();

private:
    std::string m_name;
    DBEntity* m_db = nullptr;
    std::vector<CICRecordSet*> m_statements;
};

} // namespace VornInfoCenter
