/*
 * Gives database providers their shared SQLite plumbing: a connection tracked by entity name,
 * prepared statements that are kept or used for one call, and savepoints. CProviderDB holds a raw
 * entity pointer that the registry can invalidate, so it goes through Get before using it; Get
 * compares the pointer with the registry's and empties the statement slots when they differ. The
 * scope classes do their cleanup in destructors, which covers early returns and exceptions alike.
 */
#include "infocenter/providers/ProviderSql.h"

#include "infocenter/db/DBEntity.h"
#include "infocenter/db/DatabasePath.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"

namespace VornInfoCenter
{
namespace
{
constexpr int kSqliteDone = 101;
constexpr int kSqliteRow = 100;

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool Ran(int result)
{
    return result == kSqliteDone || result == kSqliteRow;
}
} // namespace

bool IsSqlIdentifier(const std::string& name)
{
    // The first character may not be a digit, though later ones may: "Items_2" passes, "2Items"
    // and "" do not.
    if (name.empty() || !IsLetter(name[0]))
        return false;
    for (char c : name)
    {
        if (!IsLetter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

void LogSqlError(const CICSQLException& error)
{
    VornEngine::WriteLogText(error.message.c_str());
}

CRecordSetRun::~CRecordSetRun()
{
    if (m_recordSet != nullptr)
        m_recordSet->Reset();
}

CScopedRecordSet::CScopedRecordSet(DBEntity* db, const std::string& sql) : m_db(db)
{
    if (m_db == nullptr || !m_db->IsValid())
        return;
    // The pointer is kept even when the statement is not valid, because the destructor still has
    // to hand it back to the entity.
    m_recordSet = m_db->CreateRecordSet1(sql.c_str());
    m_valid = m_recordSet != nullptr && m_recordSet->IsValid();
}

CScopedRecordSet::~CScopedRecordSet()
{
    if (m_recordSet != nullptr)
        m_db->DeleteRecordSet(m_recordSet);
}

CSavepoint::CSavepoint(DBEntity* db, const char* name) : m_db(db), m_name(name)
{
    if (m_db != nullptr && m_db->IsValid())
        m_open = Ran(m_db->ExecuteSqlStringFormated("SAVEPOINT %s;", m_name.c_str()));
}

CSavepoint::~CSavepoint()
{
    if (!m_open)
        return;
    // In SQLite, ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the RELEASE
    // after it takes it off.
    m_db->ExecuteSqlStringFormated("ROLLBACK TO %s;", m_name.c_str());
    m_db->ExecuteSqlStringFormated("RELEASE %s;", m_name.c_str());
}

bool CSavepoint::Commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return Ran(m_db->ExecuteSqlStringFormated("RELEASE %s;", m_name.c_str()));
}

CProviderDB::CProviderDB(const char* entityName, int statementCount)
    : m_name(entityName), m_statements(static_cast<size_t>(statementCount), nullptr)
{
}

DBEntity* CProviderDB::Get()
{
    // Only the pointer values are compared, so an entity that the registry has already deleted is
    // not dereferenced here.
    if (m_db != nullptr && CICDBManager::GetDB(VornEngine::Utf8ToUtf16(m_name).c_str()) != m_db)
    {
        m_db = nullptr;
        for (CICRecordSet*& rs : m_statements)
            rs = nullptr;
    }
    return m_db;
}

std::string CProviderDB::PathToOpen(const char* path)
{
    if (path == nullptr)
        return std::string();
    std::string canonical = CanonicalDatabasePath(path);
    if (Get() != nullptr && m_db->GetConnectionString() == canonical)
        return std::string();
    return canonical;
}

bool CProviderDB::Open(const std::string& canonicalPath)
{
    Close();
    DBEntity* db = CICDBManager::OpenDBEntity(m_name.c_str(), canonicalPath.c_str());
    if (db != nullptr && db->IsValid())
    {
        m_db = db;
        return true;
    }
    // A database that did not open is not kept: the provider has none and can open again.
    VornEngine::OutputLog("failed open database file %s", canonicalPath.c_str());
    return false;
}

void CProviderDB::Close()
{
    // Statements go back before their entity is released. This call also runs Get, which may set
    // m_db to null, hence the test after it.
    ReleaseStatements();
    if (m_db != nullptr)
        m_db->Release();
    m_db = nullptr;
}

CICRecordSet* CProviderDB::Statement(int slot, const std::string& sql)
{
    if (Get() == nullptr || !m_db->IsValid() || slot < 0 ||
        slot >= static_cast<int>(m_statements.size()))
        return nullptr;
    // The SQL text matters only while the slot is empty; later calls get the kept statement
    // whatever text they pass, so a slot must stand for one text.
    CICRecordSet*& rs = m_statements[static_cast<size_t>(slot)];
    if (rs == nullptr)
        rs = m_db->CreateRecordSet1(sql.c_str());
    if (rs != nullptr && !rs->IsValid())
    {
        m_db->DeleteRecordSet(rs);
        rs = nullptr;
    }
    return rs;
}

void CProviderDB::ReleaseStatements()
{
    if (Get() != nullptr)
    {
        for (CICRecordSet* rs : m_statements)
        {
            if (rs != nullptr)
                m_db->DeleteRecordSet(rs);
        }
    }
    // The slots are emptied even when the entity is gone, since their pointers died with it.
    for (CICRecordSet*& rs : m_statements)
        rs = nullptr;
}

} // namespace VornInfoCenter
