#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Disk access with the engine's naming rules: '\\' and '/' both separate, and a name that is
// absent in its exact case is matched ignoring ASCII case, as on the engine's first platform.

namespace VornEngine
{
namespace DiskFiles
{

// Every '\\' turned into '/'.
std::string ToSlashes(const std::string& path);

// A relative path in canonical form: '/' separators, no empty or "." parts, each ".." taking
// away the part before it, a trailing '/' kept. False when a ".." climbs above the start.
bool CanonicalRelativePath(const std::string& path, std::string& out);

// The engine's name for a path: '/' separators; an absolute path inside the working
// directory made relative; any other leading separator dropped (engine names are relative
// to the working directory), except an absolute path that exists when reading, or any
// absolute path when writing (the write check then refuses it). Relative names are cut to
// 259 characters.
std::string EngineName(const std::string& path, bool forWrite);

// The disk path of an existing file or directory, trying the exact name first and then a
// case-insensitive match of each component. False when nothing matches.
bool Resolve(const std::string& path, std::string& resolved);

// For a path about to be created: the existing leading components resolved as above, the
// rest kept as given.
std::string ResolveForCreate(const std::string& path);

bool IsDirectory(const std::string& resolvedPath);
bool IsRegularFile(const std::string& resolvedPath);

// Reads a whole disk file in one read into a new[] buffer of size + 1 bytes, NUL-terminated,
// that the caller owns. False when it cannot be opened or read.
bool ReadWhole(const std::string& path, char*& buffer, size_t& size);

// A disk file opened for writing (through OpenConfined), created when missing and not
// truncated; fd receives the descriptor. Close ignores -1.
bool OpenForWrite(const std::string& path, int32_t& fd);
void Close(int32_t& fd);
// Writes the whole buffer to a new or replaced disk file (through OpenConfined).
bool WriteWhole(const std::string& path, const char* data, size_t size);
// Writes up to size bytes to fd, again after an interrupted write; the count written.
size_t WriteAll(int fd, const char* data, size_t size);
// Reads up to count bytes of fd from offset on, again after an interrupted read; the count read.
size_t ReadAllAt(int fd, char* out, size_t count, uint64_t offset);

// Windows-style wildcard match ignoring case: '*' any run, '?' one character, "*.*" every
// name, and a pattern ending in '.' only names without an extension.
bool MatchWildcard(const std::string& name, const std::string& pattern);

// Names in a directory (no "." or ".."), matching the pattern, in sorted order.
std::vector<std::string> List(const std::string& directory, const std::string& pattern,
                              bool directoriesOnly);

// Creates every missing directory of the directory part of the path (up to its last
// separator). False when a creation fails.
bool MakeParentDirectories(const std::string& path);

// Every writer stays inside the working directory: an absolute path outside it, a path that
// climbs out with "..", or one that leads out through a link is refused with a
// "Security Alert:" log line. The check resolves the deepest existing folder of the path with
// realpath and takes the rest as written; diskPath receives the resolved path.
bool ConfineWritePath(const std::string& path, const char* operation, std::string& diskPath);
bool IsWritePathAllowed(const std::string& path, const char* operation);

// open(2) of a path that passes ConfineWritePath, never following a link at the final
// component (refused with the alert line). -1 on refusal or failure.
int OpenConfined(const std::string& path, int flags, const char* operation);
// The same as a stream for writing: truncated, or appended to.
std::FILE* OpenConfinedStream(const std::string& path, bool append, const char* operation);

} // namespace DiskFiles
} // namespace VornEngine
