/*
 * Holds one SQLite connection with the pool of record sets that run on it, and runs SQL text
 * directly through a single current statement. The open routes drop the old connection, resolve
 * the path, open it and pass the result to OpenConnected. Direct SQL goes through PrepareAtTail,
 * sql_step and sql_finalize. These share m_statement, so starting new SQL ends the statement
 * before it.
 */
#include "infocenter/db/DBEntity.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

#include "infocenter/db/ConfinedDatabase.h"
#include "infocenter/db/DatabasePath.h"
#include "infocenter/db/ICSQLException.h"
#include "infocenter/db/SqlFormat.h"
#include "infocenter/db/TextConversion.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "platform/log/OutputLog.h"

using VornEngine::OutputLog;

namespace VornInfoCenter
{

DBEntity::DBEntity() = default;

DBEntity::~DBEntity()
{
    DropConnection();
    m_recordSets.clear();
}

// The objects are kept and marked free, so CreateRecordSet can hand them out again and a pointer a
// user kept still points to a live object.
void DBEntity::ReleaseRecordSets()
{
    for (auto& slot : m_recordSets)
    {
        slot.first->Release();
        slot.second = false;
    }
}

void DBEntity::SetConnection(sqlite3* connection)
{
    m_connection = connection;
    // Record sets their users keep across a close must not reach the closed connection.
    for (auto& slot : m_recordSets)
        slot.first->SetConnection(connection);
}

// Lets go of the connection even where CloseDB would be refused as busy, so the open routes can
// rely on m_connection being null afterwards.
void DBEntity::DropConnection()
{
    if (m_connection == nullptr)
        return;
    ReleaseRecordSets();
    if (m_statement != nullptr)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    // Statements that scripts still hold keep the connection alive until they are finalized.
    sqlite3_close_v2(m_connection);
    SetConnection(nullptr);
    m_openedFile.clear();
    m_isOpen = false;
}

void DBEntity::OpenDB()
{
    if (m_isOpen)
        return;
    const std::string path = m_path;
    if (m_narrowRoute)
        OpenDBFile(path.c_str());
    else
        OpenDBFile16(AnsiToWideString(path.c_str()).c_str());
}

void DBEntity::OpenConnected(sqlite3* connection, const std::string& file)
{
    SetConnection(connection);
    // Stored as DatabaseFileKey builds it, since CICDBManager::IsFileInUse compares this text with
    // a key built the same way.
    m_openedFile = DatabaseFileKey(file);
    m_isOpen = true;
    m_statement = nullptr;
}

void DBEntity::OpenDBFile(const char* path)
{
    if (path == nullptr)
        return;
    DropConnection();
    std::string chosen = ResolveDatabasePath(path);
    // Nothing readable was found on disk or in an archive: the given path is used, and the open
    // can create a new database there.
    if (chosen.empty())
        chosen = path;
    const std::string utf8 = WideStringToUtf8(AnsiToWideString(chosen.c_str()).c_str());
    if (utf8.empty())
    {
        OutputLog("Can not open database: %s\r\n", path);
        OutputLog("Error message is: %s\r\n", "the path is too long");
        return;
    }
    sqlite3* connection = nullptr;
    std::string why;
    if (OpenConfinedDatabase(utf8, &connection, why) != SQLITE_OK)
    {
        OutputLog("Can not open database: %s\r\n", path);
        OutputLog("Error message is: %s\r\n", why.c_str());
        return;
    }
    // Set only after success, so a failed open on this route leaves OpenDB with the earlier path
    // and route.
    m_path = path;
    m_narrowRoute = true;
    OpenConnected(connection, chosen);
}

void DBEntity::OpenDBFile16(const char16_t* path)
{
    if (path == nullptr)
        return;
    DropConnection();
    m_path = WideStringToAnsi(path);
    std::string chosen = ResolveDatabasePath(m_path);
    if (chosen.empty())
        chosen = m_path;
    const std::u16string wide = AnsiToWideString(chosen.c_str());
    if (wide.empty())
    {
        VornEngine::OutputLogW(u"Can not open database: %s\r\n", path);
        OutputLog("Error message is: %s\r\n", "the path is too long");
        return;
    }
    sqlite3* connection = nullptr;
    std::string why;
    if (OpenConfinedDatabase(WideStringToUtf8(wide.c_str()), &connection, why) != SQLITE_OK)
    {
        VornEngine::OutputLogW(u"Can not open database: %s\r\n", path);
        OutputLog("Error message is: %s\r\n", why.c_str());
        return;
    }
    // What sqlite3_open16 did: a new database stores its text as UTF-16 (an existing one
    // keeps its encoding).
    sqlite3_exec(connection, "PRAGMA encoding = 'UTF-16'", nullptr, nullptr, nullptr);
    m_narrowRoute = false;
    OpenConnected(connection, chosen);
}

void DBEntity::CloseDB()
{
    if (!m_isOpen)
        return;
    if (m_statement != nullptr)
    {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    if (m_connection == nullptr)
    {
        m_isOpen = false;
        return;
    }
    if (sqlite3_close(m_connection) == SQLITE_BUSY)
    {
        OutputLog("warning: Can't close database %s because the it is busy. \t\t\t\t\t   This is "
                  "usually caused by unclosed database object in the scripts.\r\n",
                  m_path.c_str());
        // m_isOpen and m_connection stay set, so the entity can still be used and a later CloseDB
        // can try again.
        return;
    }
    SetConnection(nullptr);
    m_openedFile.clear();
    m_isOpen = false;
}

void DBEntity::Release()
{
    // Record sets go first, as a statement one of them still holds would keep CloseDB from
    // closing.
    ReleaseRecordSets();
    CloseDB();
}

void DBEntity::ThrowError(int code)
{
    throw CICSQLException(code, m_connection != nullptr ? sqlite3_errmsg(m_connection)
                                                        : sqlite3_errstr(code));
}

// Returns 0 whether or not a statement was prepared; on a closed entity the difference shows in
// sql_step, which then returns 1.
int DBEntity::sql_prepare(const char* format, ...)
{
    if (!m_isOpen || m_connection == nullptr || format == nullptr)
        return 0;
    // A statement left from an earlier call is finalized rather than leaked.
    sql_finalize();
    va_list args;
    va_start(args, format);
    const bool fits = FormatSqlText(m_sql, format, args);
    va_end(args);
    if (!fits)
        throw CICSQLException(SQLITE_TOOBIG, "formatted SQL is too long");
    m_tail = m_sql;
    PrepareAtTail();
    return 0;
}

// Example: with m_tail at "A; B;" this compiles A and leaves m_tail at " B;". m_tail points into
// m_sql or the caller's text, so that text must outlive the run.
void DBEntity::PrepareAtTail()
{
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    const int rc = sqlite3_prepare_v2(m_connection, m_tail, -1, &statement, &rest);
    if (rc != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        m_tail = nullptr;
        ThrowError(rc);
    }
    m_statement = statement;
    m_tail = rest;
}

int DBEntity::sql_step()
{
    if (!m_isOpen || m_statement == nullptr)
        return 1;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    // Anything but a row or done is a failure (a constraint violation among them).
    CICSQLException error(rc, sqlite3_errmsg(m_connection));
    // The exception takes its text first, because finalizing can change the connection's error
    // message.
    sql_finalize();
    throw error;
}

int DBEntity::sql_finalize()
{
    if (!m_isOpen || m_statement == nullptr)
        return 0;
    const int rc = sqlite3_finalize(m_statement);
    m_statement = nullptr;
    return rc;
}

int DBEntity::sql_exec_step()
{
    // Blank text or a lone comment compiles without error to a null statement, which ends here
    // with 1.
    if (m_statement == nullptr)
        return 1;
    const int rc = sql_step();
    sql_finalize();
    return rc;
}

// With wholeScript the loop goes on while the remaining text holds a ';'. For "A; B; C" it runs A,
// then B, finds no ';' in " C" and stops, so C is not run. The last statement run gives the
// result.
int DBEntity::RunStatements(const char* sql, bool wholeScript)
{
    m_tail = sql;
    int result = 1;
    do
    {
        PrepareAtTail();
        result = sql_exec_step();
    } while (result == SQLITE_SCHEMA ||
             (wholeScript && m_tail != nullptr && std::strchr(m_tail, ';') != nullptr));
    return result;
}

// The first failing statement ends the run in either mode; for an SQL error breakOnError only
// decides whether the second log line is written. Errors come back as 1, not as exceptions.
int DBEntity::ExecuteSqlScript(const char* sql, bool breakOnError)
{
    if (!m_isOpen || m_connection == nullptr || sql == nullptr)
        return 1;
    sql_finalize();
    int result = 1;
    try
    {
        result = RunStatements(sql, true);
    }
    catch (const CICSQLException& e)
    {
        OutputLog("%s\r\n", e.message.c_str());
        if (!breakOnError)
            OutputLog("severe error: the rest of sql script are not executed, even with "
                      "BreakOnError set to false.\r\n");
        result = 1;
    }
    catch (...)
    {
        OutputLog("severe error: the rest of sql script are not executed, even with BreakOnError "
                  "set to false.\r\n");
        result = 1;
    }
    // m_tail points into the caller's text, which may be gone after the return.
    m_tail = nullptr;
    return result;
}

int DBEntity::ExecuteSqlStringFormated(const char* format, ...)
{
    if (!m_isOpen || m_connection == nullptr || format == nullptr)
        return 1;
    sql_finalize();
    va_list args;
    va_start(args, format);
    const bool fits = FormatSqlText(m_sql, format, args);
    va_end(args);
    // Text that does not fit is not run at all, rather than run as a cut statement.
    if (!fits)
        return 1;
    int result = 1;
    try
    {
        result = RunStatements(m_sql, false);
    }
    catch (const CICSQLException& e)
    {
        OutputLog("%s\r\n", e.message.c_str());
        result = 1;
    }
    m_tail = nullptr;
    return result;
}

int64_t DBEntity::GetLastInsertRowID() const
{
    return m_connection != nullptr ? sqlite3_last_insert_rowid(m_connection) : 0;
}

} // namespace VornInfoCenter
