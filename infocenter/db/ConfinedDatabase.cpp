/*
 * Opens SQLite connections to files that pass a name check, and holds later ATTACH commands on the
 * connection to that same check. OpenConfinedDatabase resolves the name through
 * IsDatabaseNameAllowed, opens the resolved path and then installs Authorize, which SQLite calls
 * back while it compiles statements.
 */
#include "infocenter/db/ConfinedDatabase.h"

#include <cstring>

#include "core/files/DiskFiles.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{
namespace
{
int Authorize(void*, int action, const char* file, const char*, const char*, const char*)
{
    // Other actions pass, so ordinary statements compile as usual; a denial makes the prepare call
    // fail with SQLITE_AUTH.
    if (action != SQLITE_ATTACH)
        return SQLITE_OK;
    // An empty name is a private temporary database; ATTACH of a computed name gives none.
    if (file != nullptr && file[0] == '\0')
        return SQLITE_OK;
    if (file == nullptr)
    {
        VornEngine::OutputLog("Security Alert: database attach refused: the file name is not "
                              "a plain text\r\n");
        return SQLITE_DENY;
    }
    return IsDatabaseNameAllowed(file, "database attach", nullptr) ? SQLITE_OK : SQLITE_DENY;
}
} // namespace

bool IsDatabaseNameAllowed(const char* file, const char* operation, std::string* diskPath)
{
    // This test has to come before the one for ':', which would refuse ":memory:" as well.
    if (std::strcmp(file, ":memory:") == 0)
    {
        if (diskPath != nullptr)
            *diskPath = file;
        return true;
    }
    // For example "file:a.db?mode=ro" is refused here, before the file layer sees it.
    if (std::strchr(file, ':') != nullptr)
    {
        VornEngine::OutputLog("Security Alert: %s refused for %s: the name holds ':'\r\n",
                              operation, file);
        return false;
    }
    std::string resolved;
    if (!VornEngine::DiskFiles::ConfineWritePath(file, operation, resolved))
        return false;
    if (diskPath != nullptr)
        *diskPath = resolved;
    return true;
}

int OpenConfinedDatabase(const std::string& file, sqlite3** connection, std::string& why)
{
    *connection = nullptr;
    std::string diskPath;
    if (!IsDatabaseNameAllowed(file.c_str(), "database open", &diskPath))
    {
        why = "the name is not allowed (see the security alert)";
        return SQLITE_CANTOPEN;
    }
    // A disk path is absolute here, so it can never read as a "file:" URI.
    const int rc =
        sqlite3_open_v2(diskPath.c_str(), connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK)
    {
        // SQLite can hand back a connection even when the open fails; its message must be read
        // before the close below frees it.
        why = *connection != nullptr ? sqlite3_errmsg(*connection) : sqlite3_errstr(rc);
        if (rc == SQLITE_CANTOPEN && file.find('/') != std::string::npos)
            why += " (does its folder exist?)";
        sqlite3_close(*connection);
        *connection = nullptr;
        return rc;
    }
    sqlite3_set_authorizer(*connection, Authorize, nullptr);
    return SQLITE_OK;
}

} // namespace VornInfoCenter
