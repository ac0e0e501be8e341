#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "infocenter/recordset/ICRecordSetItem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace VornInfoCenter
{

// One prepared statement of a DBEntity with parameters bound by name ("@Name") and a
// forward-only row cursor. Prepare once, then for every run: DataBinding for each parameter,
// NextRow and operator[] (queries) or ExecuteOnce (changes), and Reset. Errors are logged and
// reported through IsValid and the result codes; nothing is thrown to the caller.
class CICRecordSet
{
public:
    CICRecordSet();
    virtual ~CICRecordSet();
    CICRecordSet(const CICRecordSet&) = delete;
    CICRecordSet& operator=(const CICRecordSet&) = delete;

    // Set by the entity's pool when the record set is handed out.
    void SetConnection(sqlite3* connection) { m_connection = connection; }

    void Initialize(const char* sql);
    void Initialize(const char16_t* sql);
    void Initialize(sqlite3_stmt* statement);

    // 0 on success, 1 for an unknown parameter or a binding after NextRow (before Reset),
    // else SQLite's result. Values are copied, so the caller's buffers may go at once.
    int DataBinding(const char* name, const char* text);
    int DataBinding(const char* name, double value);
    int DataBinding(const char* name, int value);
    int DataBinding(const char* name, int64_t value);
    int DataBinding(const char* name, const void* blob, int length);

    // 0 when a row is ready, -1 at the end or when invalid, 1 after an SQL error.
    int NextRow();
    // The item of a column of the current row, or the placeholder (empty, 0).
    CICRecordSetItem& operator[](int index);
    // Rewinds for another run; bindings stay. SQLite's result, -1 when invalid.
    int Reset();
    // Runs a statement once and resets it; true when it failed.
    bool ExecuteOnce();
    // Finalizes the statement; the record set becomes invalid.
    void Release();

    bool IsValid() const { return m_valid; }
    // NextRow has stepped to the end and no Reset followed: a one-shot query its user is done
    // with, which the pool may take back.
    bool IsFinished() const { return m_finished; }
    const char* GetColumnName(int index) const;
    const char16_t* GetColumnName16(int index) const;
    int ColumnCount() const { return m_columnCount; }
    int64_t GetLastInsertRowID() const;
    sqlite3_stmt* GetStatement() const { return m_statement; }

private:
    template <typename Char, typename Preparer> void Prepare(const Char* sql, Preparer prepare);
    int BindIndex(const char* name, bool blob);
    void LogError(int code);

    sqlite3_stmt* m_statement = nullptr;
    sqlite3* m_connection = nullptr;
    bool m_valid = false;
    bool m_noMoreRows = true;
    bool m_bindingAllowed = false;
    bool m_finished = false;
    int m_columnCount = 0;
    std::vector<std::unique_ptr<CICRecordSetItem>> m_items;
    std::unique_ptr<CICRecordSetItem> m_placeholder;
};

} // namespace VornInfoCenter
