/*
 * Turns the spellings of a plug-in name into one canonical form and decides from it whether the
 * name may be loaded. Both steps start from ToSlashes, so they see the same separators and no flag
 * prefix. The path for the loader is then built from a name that is already canonical.
 */
#include "core/plugins/PluginPaths.h"

#include <cctype>

#include "core/files/CVornFile.h"

namespace VornEngine
{
namespace
{
// Only text is lowered, so ending must be given in lower case: "A.DLL" matches ".dll" but not
// ".DLL".
bool EndsWithNoCase(const std::string& text, const char* ending)
{
    const std::string e(ending);
    if (text.size() < e.size())
        return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - e.size() + i])) != e[i])
            return false;
    return true;
}

// '/' separators, without a script flag prefix such as "(gl)".
std::string ToSlashes(std::string path)
{
    if (!path.empty() && path[0] == '(')
    {
        const size_t close = path.find(')');
        if (close != std::string::npos)
            path.erase(0, close + 1);
    }
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}
} // namespace

std::string PluginCanonicalName(const std::string& fileName)
{
    std::string name = ToSlashes(fileName);
    while (name.compare(0, 2, "./") == 0)
        name.erase(0, 2);
    name = CVornFile::ToCanonicalFilePath(name);
    if (EndsWithNoCase(name, ".dll"))
        name.replace(name.size() - 4, 4, ".so");
    return name;
}

bool IsPluginPathAllowed(const std::string& fileName)
{
    const std::string name = ToSlashes(fileName);
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':'))
        return false;
    // No part may be "..".
    size_t start = 0;
    // Checks the parts before the canonical form is made, so the result doesn't depend on how that
    // step treats "..". "plugin/../a.so" is refused, while "plugin/a..b.so" passes because only a
    // whole part counts.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    const std::string canonical = PluginCanonicalName(fileName);
    // The folder name alone, 7 characters, is not a plug-in.
    return canonical.compare(0, 7, "plugin/") == 0 && canonical.size() > 7;
}

std::string PluginLibraryPath(const std::string& canonicalName)
{
    return CVornFile::GetCurDirectory(0) + canonicalName;
}

} // namespace VornEngine
