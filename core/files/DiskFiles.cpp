/*
 * Maps paths written with either slash and in any letter case onto a case-sensitive disk, and
 * confines the writes opened here to the working directory. Lookups go through ResolvePrefix,
 * which corrects a path one component at a time; Resolve demands that every component exists,
 * while ResolveForCreate keeps the rest as written. Writes are opened by OpenConfined, after
 * ConfineWritePath has applied textual rules and compared real paths. Relative paths start at the
 * process's current directory while the boundary is CVornFile::GetCurDirectory(0), so the code
 * counts on both being the same place. MakeParentDirectories does no confinement, so callers check
 * the path first.
 */
#include "core/files/DiskFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/CVornFile.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace DiskFiles
{
namespace
{
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// The empty path stands for the current directory. stat follows links, so a link whose target is
// gone counts as absent.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// Empty components vanish: "/a//b/" gives "a" and "b". Leading and trailing slashes are lost too,
// so callers that need them look at the path itself.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Finds the entry of dir whose name equals part ignoring case; the exact name wins.
bool FindNoCase(const std::string& dir, const std::string& part, std::string& found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr)
        return false;
    bool ok = false;
    std::string best;
    while (dirent* e = ::readdir(d))
    {
        if (EqualsNoCase(e->d_name, part))
        {
            // Several case variants: take the smallest, so the choice does not depend on
            // the directory's order.
            if (!ok || std::strcmp(e->d_name, best.c_str()) < 0)
                best = e->d_name;
            ok = true;
        }
    }
    ::closedir(d);
    if (ok)
        found = best;
    return ok;
}

// Resolves components in turn; stops at the first that does not exist. Returns how many
// components were resolved.
size_t ResolvePrefix(const std::string& path, std::string& out)
{
    const std::string p = ToSlashes(path);
    const bool absolute = !p.empty() && p[0] == '/';
    const std::vector<std::string> parts = Split(p);
    out = absolute ? "/" : "";
    size_t i = 0;
    // With "data/maps" on disk, "Data/Maps/x.bin" first becomes "data/", then "data/maps/"; if
    // x.bin is missing, the loop stops and 2 is returned, with that slash still at the end of out.
    for (; i < parts.size(); ++i)
    {
        const std::string& part = parts[i];
        std::string candidate = out + part;
        if (part == "." || part == ".." || Exists(candidate))
        {
            out = candidate;
        }
        else
        {
            std::string found;
            if (!FindNoCase(out, part, found))
                break;
            out += found;
        }
        if (i + 1 < parts.size())
            out += '/';
    }
    return i;
}
} // namespace

// Works on the text alone, without touching the disk. "a\b\..\c\" becomes "a/c/", while
// "a/../../b" fails because the second ".." finds nothing left to remove; out is then unchanged.
// path and out must be different strings, since path's last character is read after out has been
// rebuilt.
bool CanonicalRelativePath(const std::string& path, std::string& out)
{
    std::vector<std::string> parts;
    for (const std::string& part : Split(ToSlashes(path)))
    {
        if (part == "..")
        {
            if (parts.empty())
                return false;
            parts.pop_back();
        }
        else if (part != ".")
            parts.push_back(part);
    }
    out.clear();
    for (const std::string& part : parts)
        out += (out.empty() ? "" : "/") + part;
    const char last = path.empty() ? '\0' : path.back();
    if (!out.empty() && (last == '/' || last == '\\'))
        out += '/';
    return true;
}

std::string ToSlashes(const std::string& path)
{
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// With "/srv/game/" as working directory, "/srv/game/data/a.txt" becomes "data/a.txt". Another
// absolute path is kept for writing or when it exists; otherwise its leading slash is dropped, so
// "/data/a.txt" is looked for as "data/a.txt". Results longer than 259 bytes are cut.
std::string EngineName(const std::string& path, bool forWrite)
{
    std::string s = ToSlashes(path);
    if (!s.empty() && s[0] == '/')
    {
        const std::string& work = CVornFile::GetCurDirectory(0);
        if (s.compare(0, work.size(), work) == 0)
            s.erase(0, work.size());
        else if (forWrite || Exists(s))
            return s;
        else
            s.erase(0, 1);
    }
    if (s.size() > 259)
        s.resize(259);
    return s;
}

// An exact hit returns the path with any trailing slash it had; the case-insensitive route drops
// that slash, so "Data/" comes back as "data". On failure resolved is left alone.
bool Resolve(const std::string& path, std::string& resolved)
{
    const std::string p = ToSlashes(path);
    if (p.empty())
        return false;
    if (Exists(p))
    {
        resolved = p;
        return true;
    }
    std::string out;
    if (ResolvePrefix(p, out) != Split(p).size())
        return false;
    resolved = out;
    return true;
}

// Existing components take the spelling found on disk, so "Data/New/a.txt" becomes
// "data/New/a.txt" when only "data" exists, and no second folder differing in case is made.
std::string ResolveForCreate(const std::string& path)
{
    const std::string p = ToSlashes(path);
    if (Exists(p))
        return p;
    std::string out;
    const size_t done = ResolvePrefix(p, out);
    const std::vector<std::string> parts = Split(p);
    for (size_t i = done; i < parts.size(); ++i)
    {
        if (!out.empty() && out.back() != '/')
            out += '/';
        out += parts[i];
    }
    if (!p.empty() && p.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

bool IsDirectory(const std::string& resolvedPath)
{
    struct stat st;
    return ::stat(resolvedPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& resolvedPath)
{
    struct stat st;
    return ::stat(resolvedPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// On success the caller owns buffer and frees it with delete[]. It has room for a terminating zero
// after the data, so an empty file still yields a non-null buffer; size is the count actually
// read.
bool ReadWhole(const std::string& path, char*& buffer, size_t& size)
{
    buffer = nullptr;
    size = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 0x7fffffff)
    {
        ::close(fd);
        return false;
    }
    const size_t want = static_cast<size_t>(st.st_size);
    buffer = new (std::nothrow) char[want + 1];
    if (buffer == nullptr)
    {
        ::close(fd);
        return false;
    }
    size = ReadAllAt(fd, buffer, want, 0);
    ::close(fd);
    buffer[size] = '\0';
    return true;
}

// Without O_TRUNC an existing file keeps its contents, in contrast to WriteWhole. The caller owns
// fd and ends it with Close, which sets it to -1 so that a second Close does nothing.
bool OpenForWrite(const std::string& path, int32_t& fd)
{
    fd = OpenConfined(path, O_WRONLY | O_CREAT, "writing");
    return fd >= 0;
}

void Close(int32_t& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool WriteWhole(const std::string& path, const char* data, size_t size)
{
    const int fd = OpenConfined(path, O_WRONLY | O_CREAT | O_TRUNC, "writing");
    if (fd < 0)
        return false;
    const size_t done = WriteAll(fd, data, size);
    // close runs before the byte count is compared, so the descriptor is released after a short
    // write too; its result counts because some file systems report write errors only then.
    return ::close(fd) == 0 && done == size;
}

// write may take only part of the data, so the loop continues from done, and an interrupted call
// is repeated. A result below size means failure.
size_t WriteAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// pread leaves the descriptor's own position alone. A result below count means the end of the file
// or an error.
size_t ReadAllAt(int fd, char* out, size_t count, uint64_t offset)
{
    size_t done = 0;
    while (done < count)
    {
        const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

bool MatchWildcard(const std::string& name, const std::string& pattern)
{
    if (pattern == "*" || pattern == "*.*")
        return true;
    std::string pat = pattern;
    if (!pat.empty() && pat.back() == '.')
    {
        // "*." and "name." select names without an extension.
        if (name.find('.') != std::string::npos)
            return false;
        pat.pop_back();
    }
    // Iterative glob with one back-tracking point.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    // After a mismatch the last '*' absorbs one more character and matching resumes behind it. For
    // "*b" and "abb" it takes "a", then "ab" once the first 'b' leaves a character over, and the
    // second 'b' completes the match. '*' also runs across '.' and '/'.
    while (n < name.size())
    {
        if (p < pat.size() && (pat[p] == '?' || Lower(pat[p]) == Lower(name[n])))
        {
            ++n;
            ++p;
        }
        else if (p < pat.size() && pat[p] == '*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::string::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*')
        ++p;
    // "a.*" also matches "a", as the original platform's search does.
    if (p + 2 == pat.size() && pat[p] == '.' && pat[p + 1] == '*')
        return true;
    return p == pat.size();
}

std::vector<std::string> List(const std::string& directory, const std::string& pattern,
                              bool directoriesOnly)
{
    std::vector<std::string> names;
    std::string dir;
    if (directory.empty())
        dir = ".";
    else if (!Resolve(directory, dir))
        return names;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return names;
    // A pattern without wildcards is compared as a plain name. The empty test comes before back(),
    // which must not be called on an empty string.
    const bool wild = pattern.find_first_of("*?") != std::string::npos || pattern.empty() ||
                      pattern.back() == '.';
    for (;;)
    {
        // readdir answers null at the end and on an error; errno tells them apart.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (e == nullptr)
        {
            if (errno != 0)
                OutputLog("FindNextFile error. Error is %u\n", static_cast<unsigned>(errno));
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        if (wild ? !MatchWildcard(name, pattern) : !EqualsNoCase(name, pattern))
            continue;
        if (directoriesOnly && !IsDirectory(dir + "/" + name))
            continue;
        names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// For "save/new/a.txt" the loop visits "save" and "save/new"; the part after the last slash is not
// created. The search starts at index 1 to skip the root slash of an absolute path. Existing
// folders count towards the limit of 50 as well.
bool MakeParentDirectories(const std::string& path)
{
    const std::string p = ToSlashes(path);
    const size_t last = p.rfind('/');
    if (last == std::string::npos)
        return true;
    const std::string dirPart = ResolveForCreate(p.substr(0, last + 1));
    int levels = 0;
    for (size_t pos = dirPart.find('/', 1); pos != std::string::npos;
         pos = dirPart.find('/', pos + 1))
    {
        if (++levels > 50)
            return false;
        const std::string prefix = dirPart.substr(0, pos);
        if (prefix.empty() || IsDirectory(prefix))
            continue;
        // EEXIST is accepted because the folder may have appeared since the IsDirectory call.
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

namespace
{
// The textual rules: an absolute path only inside the working directory, no ".." that climbs
// out. The path relative to the working directory in relative.
bool PassesTextRules(const std::string& path, const char* operation, std::string& relative)
{
    std::string p = ToSlashes(path);
    const std::string& work = CVornFile::GetCurDirectory(0);
    if (!p.empty() && p[0] == '/')
    {
        // An absolute path is allowed only inside the working directory (the directory
        // slots are absolute paths of that kind).
        if (p.compare(0, work.size(), work) != 0 && p + "/" != work)
        {
            OutputLog("Security Alert: %s refused for %s: path is outside the working "
                      "directory\r\n",
                      operation, path.c_str());
            return false;
        }
        // min covers the working directory written without its final slash: "/srv/game" is one
        // shorter than "/srv/game/", and substr would throw past the end.
        p = p.substr(std::min(work.size(), p.size()));
    }
    int depth = 0;
    for (const std::string& part : Split(p))
    {
        if (part == "..")
            --depth;
        else if (part != ".")
            ++depth;
        // The depth is tested after each component, so "a/../../b" is refused on reaching -1
        // although it would end at 0.
        if (depth < 0)
        {
            OutputLog("Security Alert: %s refused for %s: path climbs out of the working "
                      "directory\r\n",
                      operation, path.c_str());
            return false;
        }
    }
    relative = p;
    return true;
}

// Gives the absolute path with links resolved, or an empty string on failure, which
// ConfineWritePath takes as a refusal. realpath allocates its result with malloc, hence free.
std::string RealPath(const std::string& path)
{
    char* real = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
    std::string out = real != nullptr ? real : "";
    std::free(real);
    return out;
}

// The slash test keeps "/srv/game2" from counting as inside "/srv/game".
bool IsInside(const std::string& real, const std::string& root)
{
    return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                            (root.back() == '/' || real[root.size()] == '/'));
}
} // namespace

bool ConfineWritePath(const std::string& path, const char* operation, std::string& diskPath)
{
    std::string relative;
    if (!PassesTextRules(path, operation, relative))
        return false;
    // Links resolve from the deepest folder that exists; the components after it are made
    // by the writer itself, so they are taken as written.
    const std::vector<std::string> parts = Split(ResolveForCreate(relative));
    // The last component is left out and stays unresolved. If only "save" exists, "save/new/a.txt"
    // is tried as "save/new", then "save"; the real path of that, say "/srv/game/save", then gets
    // "new" and "a.txt" appended.
    size_t existing = parts.size() > 0 ? parts.size() - 1 : 0;
    std::string real;
    for (;; --existing)
    {
        std::string prefix;
        for (size_t i = 0; i < existing; ++i)
            prefix += (i > 0 ? "/" : "") + parts[i];
        if (IsDirectory(prefix.empty() ? "." : prefix))
        {
            real = RealPath(prefix);
            break;
        }
        if (existing == 0)
            break;
    }
    for (size_t i = existing; i < parts.size() && !real.empty(); ++i)
    {
        // The limit of 1 keeps the root slash: ".." turns "/srv" into "/", not into an empty
        // string.
        if (parts[i] == "..")
            real.erase(std::max<size_t>(real.rfind('/'), 1));
        else if (parts[i] != ".")
            real += (real.back() == '/' ? "" : "/") + parts[i];
    }
    const std::string root = RealPath(CVornFile::GetCurDirectory(0));
    if (real.empty() || root.empty() || !IsInside(real, root))
    {
        OutputLog("Security Alert: %s refused for %s: path leads outside the working "
                  "directory\r\n",
                  operation, path.c_str());
        return false;
    }
    diskPath = real;
    if (!ToSlashes(path).empty() && ToSlashes(path).back() == '/' && diskPath.back() != '/')
        diskPath += '/';
    return true;
}

bool IsWritePathAllowed(const std::string& path, const char* operation)
{
    std::string diskPath;
    return ConfineWritePath(path, operation, diskPath);
}

// Returns a descriptor owned by the caller, or -1. It opens the resolved diskPath rather than the
// path given; the mode 0644 matters only when the file is created.
int OpenConfined(const std::string& path, int flags, const char* operation)
{
    std::string diskPath;
    if (!ConfineWritePath(path, operation, diskPath))
        return -1;
    // The final component is never followed: a link there would take the write elsewhere.
    const int fd = ::open(diskPath.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP)
        OutputLog("Security Alert: %s refused for %s: the file is a link\r\n", operation,
                  path.c_str());
    return fd;
}

std::FILE* OpenConfinedStream(const std::string& path, bool append, const char* operation)
{
    const int fd =
        OpenConfined(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), operation);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose ends both; when fdopen fails, the
    // descriptor has to be closed here.
    std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

} // namespace DiskFiles
} // namespace VornEngine
