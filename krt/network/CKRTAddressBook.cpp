// The two databases of the network layer.
#include "krt/network/CKRTAddressBook.h"

#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "core/files/CVornFile.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "krt/network/CKRTLoginChecker.h"
#include "krt/network/KRTNetLog.h"

namespace VornEngine
{
namespace
{
using VornInfoCenter::CICRecordSet;
using VornInfoCenter::DBEntity;

// Opens the file with the registry, creating its folder and clearing a read-only mode first.
DBEntity* OpenDatabase(const std::string& path, const char* createSql)
{
    // SQLite can create a missing file but not a missing folder.
    CVornFile::MakeDirectoryFromFilePath(path.c_str());
    // A file that doesn't exist yet fails stat and skips the mode change.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
        ::chmod(path.c_str(), st.st_mode | S_IWUSR);
    DBEntity* db = VornInfoCenter::CICDBManager::OpenDBEntity(path.c_str(), path.c_str());
    if (db == nullptr || !db->IsValid())
    {
        NetLog("Can't open database: %s\n", db != nullptr && db->GetConnection() != nullptr
                                                ? sqlite3_errmsg(db->GetConnection())
                                                : path.c_str());
        return nullptr;
    }
    // The script says IF NOT EXISTS, so running it against a file that already has the table keeps
    // its rows.
    db->ExecuteSqlScript(createSql, true);
    return db;
}

// The registry owns the entity and may close it at clean-up: ask it again on every use, and
// set the table up whenever the entity is a new one.
DBEntity* UseDatabase(DBEntity* known, const std::string& path, const char* createSql)
{
    if (known != nullptr)
    {
        DBEntity* db = VornInfoCenter::CICDBManager::OpenDBEntity(path.c_str(), path.c_str());
        // The same valid entity already had its table set up; anything else falls through to
        // OpenDatabase, which runs the script again.
        if (db == known && db->IsValid())
            return db;
    }
    return OpenDatabase(path, createSql);
}

// Needs a non-null db. SQLite keeps only the latest error of a connection, so call this before
// anything else uses the connection.
void LogSqlError(DBEntity* db)
{
    NetLog("SQL error: %s\n",
           db->GetConnection() != nullptr ? sqlite3_errmsg(db->GetConnection()) : "no connection");
}

// One prepared statement for one call; handed back to the pool on every path.
class Statement
{
public:
    // db must be non-null and stay open as long as the Statement lives, because the destructor
    // hands the record set back through it.
    Statement(DBEntity* db, const char* sql) : m_db(db), m_set(db->CreateRecordSet1(sql)) {}
    ~Statement() { m_db->DeleteRecordSet(m_set); }
    CICRecordSet* operator->() { return m_set; }
    VornInfoCenter::CICRecordSetItem& Column(int index) { return (*m_set)[index]; }
    // Ask this before using operator-> or Column, which don't check for a null record set
    // themselves.
    bool IsValid() const { return m_set != nullptr && m_set->IsValid(); }

private:
    DBEntity* m_db;
    CICRecordSet* m_set;
};

// ID is an alias of SQLite's rowid, so the last insert row id is the ID of the new row. The name
// isn't UNIQUE: adding it twice gives two rows, and the lookup has to choose between them.
const char* const kBindingTable =
    "CREATE TABLE IF NOT EXISTS NerveCenterAddrBinding_Table ([ID] INTEGER PRIMARY KEY, "
    "NerveCenterName TEXT, IP TEXT, Port INTEGER, Reserved1 TEXT, Reserved2 TEXT, "
    "Reserved3 TEXT, Reserved4 TEXT, Reserved5 TEXT);";
// AccountName isn't UNIQUE either, which is why the digests of a name are read as a list.
const char* const kAccountTable =
    "CREATE TABLE IF NOT EXISTS Account_Table ([ID] INTEGER PRIMARY KEY, AccountName TEXT, "
    "Password TEXT, IP TEXT, Port INTEGER, IsOnline INTEGER, OfflineMsg TEXT, Reserved1 TEXT, "
    "Reserved2 TEXT, Reserved3 TEXT, Reserved4 TEXT, Reserved5 TEXT);";
} // namespace

// Only keeps the path; the file is first touched by the call that needs it.
CKRTAddressBook::CKRTAddressBook(std::string path) : m_path(std::move(path)) {}

// Runs at the start of each operation, since the entity kept from the last one may have been
// closed meanwhile.
bool CKRTAddressBook::Open()
{
    m_db = UseDatabase(m_db, m_path, kBindingTable);
    return m_db != nullptr;
}

// The name is stored as given. Pass it without a leading '@', because lookup and removal strip one
// before they compare.
int CKRTAddressBook::AddCenterAddressBinding(const char* name, const char* ip, int port)
{
    if (name == nullptr || ip == nullptr || !Open())
        return -1;
    Statement s(m_db, "INSERT INTO NerveCenterAddrBinding_Table (NerveCenterName, IP, Port, "
                      "Reserved1, Reserved2, Reserved3, Reserved4, Reserved5) VALUES (@name, "
                      "@ip, @port, 'R1', 'R2', 'R3', 'R4', 'R5')");
    // The chain stops at the first step that fails; both DataBinding and ExecuteOnce report
    // failure with a nonzero result.
    if (!s.IsValid() || s->DataBinding("@name", name) != 0 || s->DataBinding("@ip", ip) != 0 ||
        s->DataBinding("@port", port) != 0 || s->ExecuteOnce())
    {
        LogSqlError(m_db);
        return -1;
    }
    return static_cast<int>(m_db->GetLastInsertRowID());
}

// Walks the rows in ID order and lets each readable one replace the one before, so the newest
// decides. Ports 5000 and then 0 give false, although address now holds the second row: go by the
// result, not by address.
bool CKRTAddressBook::GetCenterAddressBinding(const char* name, KRTNetAddress& address)
{
    if (name == nullptr || !Open())
        return false;
    if (name[0] == '@')
        ++name;
    Statement s(m_db, "SELECT IP, Port FROM NerveCenterAddrBinding_Table WHERE "
                      "NerveCenterName = @name ORDER BY [ID]");
    if (!s.IsValid() || s->DataBinding("@name", name) != 0)
    {
        LogSqlError(m_db);
        return false;
    }
    bool found = false;
    while (s->NextRow() == 0)
    {
        KRTNetAddress row;
        const char* ip = s.Column(0).GetText();
        row.port = static_cast<uint16_t>(s.Column(1).GetInt());
        // A row whose IP is NULL or can't be parsed is passed over, and what an earlier row gave
        // still stands.
        if (ip == nullptr || !ParseIPv4(ip, row.binaryAddress))
            continue;
        address = row;
        found = row.port != 0;
    }
    return found;
}

// Deletes all rows of the name, so that an older binding doesn't come back into effect once the
// newest is gone.
bool CKRTAddressBook::RemoveCenterAddressBinding(const char* name)
{
    if (name == nullptr || !Open())
        return false;
    if (name[0] == '@')
        ++name;
    Statement s(m_db, "DELETE FROM NerveCenterAddrBinding_Table WHERE NerveCenterName = @name");
    if (!s.IsValid() || s->DataBinding("@name", name) != 0 || s->ExecuteOnce())
    {
        LogSqlError(m_db);
        return false;
    }
    return true;
}

CKRTAccountStore::CKRTAccountStore(std::string path) : m_path(std::move(path)) {}

bool CKRTAccountStore::Open()
{
    // sodium_init may be called repeatedly: it returns 1 when the library is already set up and a
    // negative value only on failure.
    if (sodium_init() < 0)
        return false;
    m_db = UseDatabase(m_db, m_path, kAccountTable);
    return m_db != nullptr;
}

// Hashes on the calling thread, which is slow by design. Each call draws a new salt, so the same
// password gives a different digest each time and can't be looked up by comparing text in SQL.
int CKRTAccountStore::AddAccount(const KRTAccountRecord& record)
{
    if (!Open())
        return 0;
    // Receives a NUL-terminated string that carries its own salt and cost settings, so the one
    // Password column is enough to verify against later.
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(digest, record.password.data(), record.password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    {
        NetLog("SQL error: %s\n", "out of memory while hashing a password");
        return 0;
    }
    Statement s(m_db, "INSERT INTO Account_Table (AccountName, Password, IP, Port, IsOnline, "
                      "OfflineMsg, Reserved1, Reserved2, Reserved3, Reserved4, Reserved5) VALUES "
                      "(@name, @digest, @ip, @port, @online, @offline, 'R1', 'R2', 'R3', 'R4', "
                      "'R5')");
    if (!s.IsValid() || s->DataBinding("@name", record.accountName.c_str()) != 0 ||
        s->DataBinding("@digest", digest) != 0 || s->DataBinding("@ip", record.ip.c_str()) != 0 ||
        s->DataBinding("@port", record.port) != 0 ||
        s->DataBinding("@online", record.isOnline ? 1 : 0) != 0 ||
        s->DataBinding("@offline", record.offlineMessage.c_str()) != 0 || s->ExecuteOnce())
    {
        LogSqlError(m_db);
        return 0;
    }
    return static_cast<int>(m_db->GetLastInsertRowID());
}

// The list is emptied first, so a failed call leaves no digests of an earlier name. True with an
// empty list means that the name has no digest; false means that the question couldn't be
// answered.
bool CKRTAccountStore::GetPasswordDigests(const char* name, std::vector<std::string>& digests)
{
    digests.clear();
    if (name == nullptr || !Open())
        return false;
    Statement s(m_db, "SELECT Password FROM Account_Table WHERE AccountName = @name");
    if (!s.IsValid() || s->DataBinding("@name", name) != 0)
    {
        LogSqlError(m_db);
        return false;
    }
    while (s->NextRow() == 0)
        if (const char* digest = s.Column(0).GetText())
            digests.emplace_back(digest);
    return true;
}

// The accept-all switch comes first, so with it on neither the arguments nor the database are
// looked at. Otherwise the hash runs on the calling thread.
bool CKRTAccountStore::CheckAccountLogin(const char* name, const char* password)
{
    if (m_acceptAll)
        return true;
    std::vector<std::string> digests;
    if (password == nullptr || !GetPasswordDigests(name, digests))
        return false;
    // An empty list is passed on as well: Verify then spends about the time of a real check, so
    // that the delay doesn't tell whether the name exists.
    return CKRTLoginChecker::Verify(digests, password);
}

} // namespace VornEngine
