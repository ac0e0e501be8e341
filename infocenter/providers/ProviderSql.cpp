#include "infocenter/providers/ProviderSql.h"

#include "infocenter/db/DBEntity.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/recordset/ICRecordSet.h"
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
} // namespace

bool IsSqlIdentifier(const std::string& name)
{
    if (name.empty() || !IsLetter(name[0]))
        return false;
    for (char c : name)
    {
        if (!IsLetter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

DBEntity* LiveEntity(DBEntity* db, const char* name)
{
    if (db == nullptr || CICDBManager::GetDB(VornEngine::Utf8ToUtf16(name).c_str()) != db)
        return nullptr;
    return db;
}

CRecordSetRun::~CRecordSetRun()
{
    if (m_recordSet != nullptr)
        m_recordSet->Reset();
}

CScopedRecordSet::CScopedRecordSet(DBEntity* db, const char* sql) : m_db(db)
{
    if (m_db != nullptr && m_db->IsValid())
        m_recordSet = m_db->CreateRecordSet1(sql);
}

CScopedRecordSet::~CScopedRecordSet()
{
    if (m_recordSet != nullptr)
        m_db->DeleteRecordSet(m_recordSet);
}

bool CScopedRecordSet::IsValid() const
{
    return m_recordSet != nullptr && m_recordSet->IsValid();
}

CSavepoint::CSavepoint(DBEntity* db, const char* name) : m_db(db), m_name(name)
{
    if (m_db == nullptr || !m_db->IsValid())
        return;
    const int result = m_db->ExecuteSqlStringFormated("SAVEPOINT %s;", m_name.c_str());
    m_open = result == kSqliteDone || result == kSqliteRow;
}

CSavepoint::~CSavepoint()
{
    if (!m_open)
        return;
    m_db->ExecuteSqlStringFormated("ROLLBACK TO %s;", m_name.c_str());
    m_db->ExecuteSqlStringFormated("RELEASE %s;", m_name.c_str());
}

bool CSavepoint::Commit()
{
    if (!m_open)
        return false;
    const int result = m_db->ExecuteSqlStringFormated("RELEASE %s;", m_name.c_str());
    m_open = false;
    return result == kSqliteDone || result == kSqliteRow;
}

} // namespace VornInfoCenter
