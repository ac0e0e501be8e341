// Path helpers and the working-directory slots of CVornFile; none of these touch the disk,
// except the slots (the current directory, read once) and the root finder.
#include <algorithm>
#include <climits>
#include <unistd.h>

#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"

namespace VornEngine
{

// The slots are filled on the first call with a valid index and then kept, so a later change of
// the working directory does not alter them. With a working directory of /home/x, slot 1 is
// "/home/x/script/". An index past the table returns a reference to an empty string.
const std::string& CVornFile::GetCurDirectory(unsigned long index)
{
    static const char* const kSubPaths[] = {
        "",       "script/",  "xmodels/",      "model/",  "shaders/", "database/", "temp/",
        "users/", "_backup/", "Screen Shots/", "plugin/", "config/",  "character/"};
    constexpr unsigned long kCount = sizeof(kSubPaths) / sizeof(kSubPaths[0]);
    static std::string slots[kCount];
    static const std::string empty;
    static bool computed = false;
    if (index >= kCount)
        return empty;
    if (!computed)
    {
        char cwd[PATH_MAX];
        std::string work = ::getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : ".";
        // The root directory "/" already ends in a slash. If getcwd fails the base is ".", and the
        // slots become relative, such as "./script/".
        if (work.back() != '/')
            work += '/';
        for (unsigned long i = 0; i < kCount; ++i)
            slots[i] = work + kSubPaths[i];
        computed = true;
    }
    return slots[index];
}

// Removes one leading slash, makes all separators alike and cuts the result to 259 characters.
// "/a\b" becomes "a/b", or "a\b" when backslashes are asked for.
std::string CVornFile::ToCanonicalFilePath(const std::string& path, bool backslashes)
{
    std::string s = path;
    if (!s.empty() && (s[0] == '/' || s[0] == '\\'))
        s.erase(0, 1);
    if (backslashes)
        std::replace(s.begin(), s.end(), '/', '\\');
    else
        std::replace(s.begin(), s.end(), '\\', '/');
    if (s.size() > 259)
        s.resize(259);
    return s;
}

// Counts separators from the end and keeps the one it stops at. For "a/b/c.txt" level 0 gives
// "a/b/", level 1 gives "a/" and level 2 an empty string. A trailing slash counts too, so level 0
// of "a/b/" is "a/b/" itself.
std::string CVornFile::GetParentDirectoryFromPath(const std::string& path, int levelsUp)
{
    int seen = 0;
    for (size_t i = path.size(); i-- > 0;)
    {
        if (path[i] == '/' || path[i] == '\\')
        {
            if (seen++ == levelsUp)
                return path.substr(0, i + 1);
        }
    }
    return std::string();
}

// ext is given without its dot, because the dot in the path is kept. A path without a dot comes
// back unchanged.
std::string CVornFile::ChangeFileExtension(const std::string& path, const std::string& ext)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    return path.substr(0, dot + 1) + ext;
}

std::string CVornFile::GetFileExtension(const std::string& path)
{
    for (size_t i = path.size(); i-- > 0;)
    {
        // Stopping at a separator keeps a dot in a directory name from being taken for an
        // extension: "dir.v2/readme" has none.
        if (path[i] == '/' || path[i] == '\\')
            break;
        if (path[i] == '.')
            return path.substr(i + 1);
    }
    return std::string();
}

// Plain concatenation, so root has to bring its own trailing separator.
std::string CVornFile::GetAbsolutePath(const std::string& relative, const std::string& root)
{
    return root + relative;
}

// Returns absolute unchanged unless it is longer than root and begins with it. With the root
// "c:/game/" the path "C:\Game\a.txt" becomes "a.txt".
std::string CVornFile::GetRelativePath(const std::string& absolute, const std::string& root)
{
    if (root.empty() || root.size() >= absolute.size())
        return absolute;
    for (size_t i = 0; i < root.size(); ++i)
    {
        const char a = absolute[i], b = root[i];
        const bool slashes = (a == '/' || a == '\\') && (b == '/' || b == '\\');
        // Upper and lower case of an ASCII letter differ by 32 ('A' is 65, 'a' is 97), and either
        // slash matches the other.
        if (a != b && !slashes && std::abs(a - b) != 32)
            return absolute;
    }
    return absolute.substr(root.size());
}

std::string CVornFile::GetFileName(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool CVornFile::IsFileName(const std::string& path)
{
    return path.find_first_of("/\\") == std::string::npos;
}

std::string CVornFile::AutoFindVornEngineRootPath(const std::string& path)
{
    std::string dir = GetParentDirectoryFromPath(path, 0);
    while (!dir.empty())
    {
        std::string found;
        if (DiskFiles::Resolve(dir + "VornEngine.sig", found) && DiskFiles::IsRegularFile(found))
            return dir;
        // The trailing slash is removed before asking for the parent. Otherwise the same directory
        // would come back each time and the loop would not end. From "/a/b/" the search goes to
        // "/a/", then "/", then the empty string that stops it.
        dir = GetParentDirectoryFromPath(dir.substr(0, dir.size() - 1), 0);
    }
    return std::string();
}

} // namespace VornEngine
