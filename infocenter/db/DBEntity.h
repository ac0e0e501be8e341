#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "infocenter/db/SqlFormat.h"

struct sqlite3;
struct sqlite3_stmt;

namespace VornInfoCenter
{

class CICRecordSet;

// One SQLite connection, shared by every user of its name through CICDBManager. Statements
// run through pooled record sets (CreateRecordSet) or through the statement-at-a-time and
// script operations below. Created and deleted only by CICDBManager.
class DBEntity
{
public:
    DBEntity();
    ~DBEntity();
    DBEntity(const DBEntity&) = delete;
    DBEntity& operator=(const DBEntity&) = delete;

    bool IsValid() const { return m_isOpen; }
    // The path given to the last open.
    const std::string& GetConnectionString() const { return m_path; }
    // The registry key.
    const std::u16string& GetName() const { return m_name; }
    // The SQLite connection, or null while closed. For bindings that drive SQLite directly.
    sqlite3* GetConnection() const { return m_connection; }
    // The absolute name of the file SQLite has open (a copy, for a database from an archive);
    // empty for ":memory:" or while closed.
    const std::string& GetOpenedFile() const { return m_openedFile; }

    // Reopens the stored path the way it was last opened; nothing when open.
    void OpenDB();
    // Closes the connection. A connection with unfinalized statements stays open (a warning is
    // logged): finalize them and close again.
    void CloseDB();
    // Releases every pooled record set, then closes.
    void Release();

    // Statement at a time: prepare the first statement of the formatted text, step it, finalize.
    // sql_prepare and sql_step throw CICSQLException on SQL errors.
    int sql_prepare(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int sql_step();
    int sql_finalize();

    // Runs every statement of a script that ends with ";". Returns the last step's result
    // (101 done, 100 a row) or 1 on error; errors are logged.
    int ExecuteSqlScript(const char* sql, bool breakOnError);
    // Formats one statement and runs it; 101/100 or 1 on error (logged).
    int ExecuteSqlStringFormated(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int64_t GetLastInsertRowID() const;

    // Record sets come from the entity's pool and are never null; test CICRecordSet::IsValid.
    CICRecordSet* CreateRecordSet();
    CICRecordSet* CreateRecordSet1(const char* sql);
    CICRecordSet* CreateRecordSet1(const char16_t* sql);
    CICRecordSet* CreateRecordSet(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A UTF-16 format: "%s" takes UTF-16 text, the other conversions as in printf.
    CICRecordSet* CreateRecordSet(const char16_t* format, ...);
    // Hands the record set back to the pool (it is released, not deleted).
    void DeleteRecordSet(CICRecordSet* recordSet);

private:
    friend class CICDBManager;

    void SetName(const std::u16string& name) { m_name = name; }
    // A record set from the pool initialized with the text, or released (invalid) for null.
    template <typename Char> CICRecordSet* CreateFromText(const Char* sql);
    // The connection of the entity and of every pooled record set.
    void SetConnection(sqlite3* connection);
    void ReleaseRecordSets();
    // An entity object handed out again while its last close was refused (busy) still holds
    // that connection: it is let go before the entity opens another database.
    void DropConnection();
    void OpenDBFile(const char* path);
    void OpenDBFile16(const char16_t* path);
    void OpenConnected(sqlite3* connection, const std::string& file);
    void PrepareAtTail();
    int sql_exec_step();
    // Runs the first statement of the text, or with wholeScript every one ended by ";".
    int RunStatements(const char* sql, bool wholeScript);
    [[noreturn]] void ThrowError(int code);

    sqlite3* m_connection = nullptr;
    std::vector<std::pair<std::unique_ptr<CICRecordSet>, bool>> m_recordSets;
    std::u16string m_name;
    std::string m_path;
    std::string m_openedFile;
    bool m_isOpen = false;
    bool m_narrowRoute = true;
    char m_sql[kSqlBufferSize] = {};
    const char* m_tail = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace VornInfoCenter
