#include "infocenter/db/DatabasePath.h"

#include <filesystem>

namespace VornInfoCenter
{

std::string ResolveDatabasePath(const std::string& path)
{
    if (path == ":memory:")
        return path;
    std::error_code error;
    if (std::filesystem::exists(path, error))
        return path;
    return {};
}

std::string CanonicalDatabasePath(const std::string& path)
{
    std::string canonical = path;
    for (char& c : canonical)
    {
        if (c == '\\')
            c = '/';
    }
    return canonical;
}

} // namespace VornInfoCenter
