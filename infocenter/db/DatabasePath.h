#pragma once

#include <string>

namespace VornInfoCenter
{

// The file SQLite should open for a database path. ":memory:" and files on disk come back
// unchanged; a database found only in a loaded archive (or preferred there) is copied to
// "temp/tempdatabase/<file name>" and that copy is returned. Empty when nothing can be read.
std::string ResolveDatabasePath(const std::string& path);

// The absolute form of a file SQLite opened, to tell whether two connections share a file;
// empty for ":memory:".
std::string DatabaseFileKey(const std::string& file);

// The form database paths are compared and opened in.
std::string CanonicalDatabasePath(const std::string& path);

} // namespace VornInfoCenter
