#pragma once

#include <sqlite3.h>
#include <string>

namespace VornInfoCenter
{

// Opens a database file the way every engine connection opens one: ":memory:" as it is; any
// other name only where the file layer allows writing (inside the working directory, no link
// that leads out, never a link at the file itself, no ':' in the name), never as a URI. The
// connection's authorizer holds ATTACH and VACUUM INTO to the same rule. A refusal is logged
// with the security alert; the SQLite result code comes back and why receives the reason.
int OpenConfinedDatabase(const std::string& file, sqlite3** connection, std::string& why);

// Whether a database name passes those rules (logging the alert when not).
bool IsDatabaseNameAllowed(const char* file, const char* operation, std::string* diskPath);

} // namespace VornInfoCenter
