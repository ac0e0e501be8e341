#pragma once

#include <string>

namespace VornInfoCenter
{

class CICRecordSet;
class DBEntity;

// True for a table or column name a caller may choose: [A-Za-z_][A-Za-z0-9_]*. Such a name is
// pasted into SQL only as "[name]".
bool IsSqlIdentifier(const std::string& name);

// The entity while the registry holds it open under the name; null once it was closed or
// deleted (CICDBManager::Finalize), so that a provider never touches a dead entity.
DBEntity* LiveEntity(DBEntity* db, const char* name);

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

// A prepared statement used for one call: handed back to the entity's pool when it goes.
class CScopedRecordSet
{
public:
    CScopedRecordSet(DBEntity* db, const char* sql);
    ~CScopedRecordSet();
    CScopedRecordSet(const CScopedRecordSet&) = delete;
    CScopedRecordSet& operator=(const CScopedRecordSet&) = delete;

    // Null when there is no database; otherwise test IsValid.
    CICRecordSet* Get() const { return m_recordSet; }
    CICRecordSet* operator->() const { return m_recordSet; }
    bool IsValid() const;

private:
    DBEntity* m_db;
    CICRecordSet* m_recordSet = nullptr;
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

} // namespace VornInfoCenter
