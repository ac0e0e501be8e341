#pragma once

#include <string>

namespace VornEngine
{

// The current world: its folder, its name, and every file name of the folder's layout (the
// world configuration, and per tile its configuration, elevation, on-load script and mask).
// A name longer than kMaxPathLength comes back empty: callers refuse it instead of cutting it.
class WorldInfo
{
public:
    static constexpr size_t kMaxPathLength = 259;

    explicit WorldInfo(const std::string& path = "empty") { SetWorldConfigFile(path); }

    // A path with a file extension names a file of the world folder; any other path is the
    // folder itself. The world name is the folder's last component.
    void SetWorldConfigFile(const std::string& path);

    const std::string& GetWorldName() const { return m_name; }
    // The folder followed by "/".
    std::string GetWorldDirectory() const { return m_directory + "/"; }

    // Null when no sandbox is set.
    const char* GetScriptSandBox() const { return m_sandBox.empty() ? nullptr : m_sandBox.c_str(); }
    void SetScriptSandBox(const char* name) { m_sandBox = name != nullptr ? name : ""; }

    std::string GetWorldConfigFile() const;
    std::string GetTerrainConfigFile(int i, int j) const;
    std::string GetTerrainElevFile(int i, int j) const;
    std::string GetTerrainOnloadFile(int i, int j) const;
    std::string GetTerrainMaskFile(int i, int j) const;
    std::string GetWorldCharacterDirectory() const;

    // The folder and the name a world path gives, by the rule of SetWorldConfigFile.
    static void SplitWorldPath(const std::string& path, std::string& directory, std::string& name);

private:
    std::string TileFile(const char* folder, int i, int j, const char* suffix) const;

    std::string m_directory;
    std::string m_name;
    std::string m_sandBox;
};

// A path no longer than WorldInfo::kMaxPathLength, or "" in its place.
std::string CheckedPath(std::string path);

// The mask file that goes with a tile configuration file: a trailing ".config.txt" (or else
// the last extension) becomes ".mask", so "w/config/w_1_2.config.txt" pairs with
// "w/config/w_1_2.mask" and a world name holding '.' keeps all of itself.
std::string MaskFileForConfig(const std::string& configFile);

} // namespace VornEngine
