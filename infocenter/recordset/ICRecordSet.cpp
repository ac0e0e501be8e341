/*
 * Runs one SQLite statement at a time and tracks which call is allowed next. Initialize compiles
 * the SQL and opens the binding phase, the first NextRow closes it, and Reset opens it again.
 * Values come through one item per column, created on first access and told by NextRow when the
 * row changes. A failed step in NextRow makes the set invalid until the next Initialize, whereas
 * one in ExecuteOnce does not.
 */
#include "infocenter/recordset/ICRecordSet.h"

#include <sqlite3.h>

#include "infocenter/db/ICSQLException.h"
#include "platform/log/OutputLog.h"

using VornEngine::OutputLog;

namespace VornInfoCenter
{

CICRecordSet::CICRecordSet() = default;

CICRecordSet::~CICRecordSet()
{
    Release();
}

// Throws and catches on the spot, so the log gets the exception's message and the caller sees no
// exception. The connection's text describes its latest failed call, so this must run before
// another call replaces it.
void CICRecordSet::LogError(int code)
{
    try
    {
        throw CICSQLException(code, m_connection != nullptr ? sqlite3_errmsg(m_connection)
                                                            : sqlite3_errstr(code));
    }
    catch (const CICSQLException& e)
    {
        OutputLog("%s\r\n", e.message.c_str());
    }
}

template <typename Char, typename Preparer>
void CICRecordSet::Prepare(const Char* sql, Preparer prepare)
{
    if (sql == nullptr || m_connection == nullptr)
        return;
    // The old statement goes before the new SQL is compiled, so a failed Prepare leaves an invalid
    // set and not the previous query.
    Release();
    sqlite3_stmt* statement = nullptr;
    const int rc = prepare(m_connection, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        LogError(rc);
        return;
    }
    // SQL that is empty or just a comment compiles to a null statement with SQLITE_OK; Initialize
    // then returns at once and the set stays invalid.
    Initialize(statement);
}

void CICRecordSet::Initialize(const char* sql)
{
    Prepare(sql, sqlite3_prepare_v2);
}

void CICRecordSet::Initialize(const char16_t* sql)
{
    Prepare(static_cast<const void*>(sql), sqlite3_prepare16_v2);
}

// Takes ownership: Release finalizes the statement later. Without a connection it returns before
// taking it, and the statement remains the caller's.
void CICRecordSet::Initialize(sqlite3_stmt* statement)
{
    if (statement == nullptr || m_connection == nullptr)
        return;
    Release();
    m_statement = statement;
    m_columnCount = sqlite3_column_count(statement);
    m_bindingAllowed = true;
    m_valid = true;
    m_items.clear();
    m_items.resize(static_cast<size_t>(m_columnCount));
    m_noMoreRows = m_columnCount == 0;
}

// 0 can mean failure because SQLite numbers parameters from 1. The name must include its prefix,
// as in "@ID".
int CICRecordSet::BindIndex(const char* name, bool blob)
{
    const int index = m_statement != nullptr && name != nullptr
                          ? sqlite3_bind_parameter_index(m_statement, name)
                          : 0;
    if (index <= 0)
    {
        if (blob)
            OutputLog("unknown SQL parameter name %s, ", name != nullptr ? name : "(null)");
        else
            OutputLog("unknown SQL parameter name %s\r\n", name != nullptr ? name : "(null)");
        return 0;
    }
    // SQLite refuses to bind to a statement that has been stepped and not reset; the flag catches
    // this first.
    if (!m_valid || !m_bindingAllowed)
    {
        OutputLog("DataBinding should be called after initializing a SQL string and before the "
                  "NextRow()");
        return 0;
    }
    return index;
}

int CICRecordSet::DataBinding(const char* name, const char* text)
{
    const int index = BindIndex(name, false);
    if (index == 0)
        return 1;
    if (text == nullptr)
        return sqlite3_bind_null(m_statement, index);
    return sqlite3_bind_text(m_statement, index, text, -1, SQLITE_TRANSIENT);
}

int CICRecordSet::DataBinding(const char* name, double value)
{
    const int index = BindIndex(name, false);
    return index == 0 ? 1 : sqlite3_bind_double(m_statement, index, value);
}

int CICRecordSet::DataBinding(const char* name, int value)
{
    const int index = BindIndex(name, false);
    return index == 0 ? 1 : sqlite3_bind_int(m_statement, index, value);
}

int CICRecordSet::DataBinding(const char* name, int64_t value)
{
    const int index = BindIndex(name, false);
    return index == 0 ? 1 : sqlite3_bind_int64(m_statement, index, value);
}

int CICRecordSet::DataBinding(const char* name, const void* blob, int length)
{
    const int index = BindIndex(name, true);
    if (index == 0)
        return 1;
    // A non-null pointer with length 0 still binds an empty blob, which SQL tells apart from NULL.
    if (blob == nullptr || length < 0)
        return sqlite3_bind_null(m_statement, index);
    return sqlite3_bind_blob(m_statement, index, blob, length, SQLITE_TRANSIENT);
}

int CICRecordSet::NextRow()
{
    // A statement without result columns is never run here: that is ExecuteOnce's job.
    if (m_noMoreRows || !m_valid || m_columnCount == 0)
    {
        m_noMoreRows = true;
        return -1;
    }
    const int rc = sqlite3_step(m_statement);
    m_bindingAllowed = false;
    if (rc == SQLITE_ROW)
    {
        // The previous row's values go; the item objects serve the new row.
        for (auto& item : m_items)
        {
            if (item)
                item->NextRow();
        }
        return 0;
    }
    if (rc == SQLITE_DONE)
    {
        m_noMoreRows = true;
        m_finished = true;
        return -1;
    }
    // Anything but a row or done is a failure.
    m_valid = false;
    LogError(rc);
    return 1;
}

CICRecordSetItem& CICRecordSet::operator[](int index)
{
    // There is no current row before the first NextRow, after the last row or after Reset, so
    // these cases get the placeholder just as a bad index does.
    if (m_valid && !m_noMoreRows && !m_bindingAllowed && index >= 0 && index < m_columnCount)
    {
        auto& item = m_items[static_cast<size_t>(index)];
        if (!item)
            item = std::make_unique<CICRecordSetItem>(index, m_statement);
        return *item;
    }
    if (!m_placeholder)
        m_placeholder = std::make_unique<CICRecordSetItem>();
    return *m_placeholder;
}

int CICRecordSet::Reset()
{
    m_bindingAllowed = true;
    m_finished = false;
    if (!m_valid)
    {
        m_noMoreRows = true;
        return -1;
    }
    m_noMoreRows = false;
    // sqlite3_reset repeats the error of a failed last step, so a nonzero result need not mean
    // that the rewind failed.
    return sqlite3_reset(m_statement);
}

// An invalid set counts as failed. A statement that yields a row counts as successful, but the row
// is dropped by the reset.
bool CICRecordSet::ExecuteOnce()
{
    if (!m_valid)
        return true;
    const int rc = sqlite3_step(m_statement);
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    // Logged before the reset, while the connection still holds the message of this step.
    if (failed)
        LogError(rc);
    Reset();
    return failed;
}

void CICRecordSet::Release()
{
    if (m_statement != nullptr)
    {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_placeholder.reset();
    // The items hold the pointer of the statement just finalized, so they must go with it.
    // References obtained from operator[] end here.
    for (auto& item : m_items)
        item.reset();
    m_valid = false;
    m_noMoreRows = true;
    m_bindingAllowed = false;
    m_finished = false;
}

const char* CICRecordSet::GetColumnName(int index) const
{
    if (!m_valid)
        return nullptr;
    return sqlite3_column_name(m_statement, index);
}

const char16_t* CICRecordSet::GetColumnName16(int index) const
{
    if (!m_valid)
        return nullptr;
    return static_cast<const char16_t*>(sqlite3_column_name16(m_statement, index));
}

// The ID belongs to the connection, so an insert through another record set on it replaces the
// value; read it right after the insert it is meant for.
int64_t CICRecordSet::GetLastInsertRowID() const
{
    return m_connection != nullptr ? sqlite3_last_insert_rowid(m_connection) : 0;
}

} // namespace VornInfoCenter
