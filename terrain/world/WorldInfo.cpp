/*
 * Splits a world path into folder and name, then joins the two into the file names of the world's
 * layout. SplitWorldPath fills both strings and the getters only concatenate them, without
 * touching the disk. Each name built here leaves through CheckedPath, so an empty result means the
 * path was too long.
 */
#include "terrain/world/WorldInfo.h"

#include <string>

namespace VornEngine
{
namespace
{
size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

bool HasExtension(const std::string& path)
{
    const size_t slash = LastSeparator(path);
    const size_t dot = path.find_last_of('.');
    // A dot counts only behind the last separator and with text after it, so "maps.v2/isle" and
    // "isle." both pass as folders.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           dot + 1 < path.size();
}
} // namespace

std::string CheckedPath(std::string path)
{
    if (path.size() > WorldInfo::kMaxPathLength)
        return std::string();
    return path;
}

void WorldInfo::SplitWorldPath(const std::string& path, std::string& directory, std::string& name)
{
    // The output is cleared before path is read, so the two must not be the same string.
    directory.clear();
    if (HasExtension(path))
    {
        const size_t slash = LastSeparator(path);
        directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        // A lone "/" stays, which keeps the root folder from turning into an empty one.
        if (directory.size() > 1)
            directory.pop_back();
    }
    else
    {
        directory = path;
    }
    while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
        directory.pop_back();
    const size_t slash = LastSeparator(directory);
    name = slash == std::string::npos ? directory : directory.substr(slash + 1);
}

void WorldInfo::SetWorldConfigFile(const std::string& path)
{
    SplitWorldPath(path, m_directory, m_name);
}

std::string WorldInfo::GetWorldConfigFile() const
{
    return CheckedPath(m_directory + "/" + m_name + ".worldconfig.txt");
}

std::string WorldInfo::TileFile(const char* folder, int i, int j, const char* suffix) const
{
    // With folder "w/isle", tile (3, -1) of "elev" gives "w/isle/elev/isle_3_-1.raw".
    return CheckedPath(m_directory + "/" + folder + "/" + m_name + "_" + std::to_string(i) + "_" +
                       std::to_string(j) + suffix);
}

std::string WorldInfo::GetTerrainConfigFile(int i, int j) const
{
    return TileFile("config", i, j, ".config.txt");
}

std::string WorldInfo::GetTerrainElevFile(int i, int j) const
{
    return TileFile("elev", i, j, ".raw");
}

std::string WorldInfo::GetTerrainOnloadFile(int i, int j) const
{
    return TileFile("script", i, j, ".onload.lua");
}

std::string WorldInfo::GetTerrainMaskFile(int i, int j) const
{
    return TileFile("config", i, j, ".mask");
}

std::string WorldInfo::GetWorldCharacterDirectory() const
{
    return CheckedPath(m_directory + "/character/");
}

std::string MaskFileForConfig(const std::string& configFile)
{
    static const std::string kConfigSuffix = ".config.txt";
    std::string base = configFile;
    const size_t slash = LastSeparator(base);
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A name that is nothing but the suffix takes the other branch: "w/.config.txt" becomes
    // "w/.config.mask".
    if (base.size() - nameStart > kConfigSuffix.size() &&
        base.compare(base.size() - kConfigSuffix.size(), kConfigSuffix.size(), kConfigSuffix) == 0)
    {
        base.resize(base.size() - kConfigSuffix.size());
    }
    else
    {
        const size_t dot = base.find_last_of('.');
        // A leading dot or one in a folder is no extension.
        if (dot != std::string::npos && dot > nameStart)
            base.resize(dot);
    }
    return CheckedPath(base + ".mask");
}

} // namespace VornEngine
