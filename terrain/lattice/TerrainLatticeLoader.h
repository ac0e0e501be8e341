#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace VornEngine
{

class CTerrain;

// Reads and rewrites a world configuration file ("type = lattice", "TileSize = ..." and one
// "(i,j) = tile configuration" line per tile with content) and makes the lattice's tiles.
class TerrainLatticeLoader
{
public:
    struct Entry
    {
        std::string file;
        bool present = true; // false once its configuration failed: not tried again
    };

    TerrainLatticeLoader() = default;
    explicit TerrainLatticeLoader(const std::string& worldConfigFile);
    virtual ~TerrainLatticeLoader() = default;

    // The tile at (i, j): existing (cleared) or a new one, loaded from its configuration when
    // the table lists one; an empty tile otherwise. Throws what tile loading throws.
    virtual CTerrain* LoadTerrainAt(CTerrain* existing, int i, int j);
    virtual void UnloadTerrainAt(CTerrain* /*tile*/, int /*i*/, int /*j*/) {}
    virtual float GetTileWidth() const { return m_tileSize; }
    virtual float GetTileHeight() const { return m_tileSize; }
    // Rewrites the world configuration with (i, j) naming the world's standard tile
    // configuration; false when it cannot be written.
    virtual bool SaveConfigFile(int i, int j);

    // Reads the file (a missing one gives an empty table).
    void ReadConfigFile(const std::string& file);
    // Reads world configuration text; false when it is not a lattice or is malformed.
    bool ParseConfigText(const std::string& fileName, const char* text, size_t size);
    float GetTileSize() const { return m_tileSize; }
    const std::map<int32_t, Entry>& GetEntries() const { return m_entries; }
    const std::string& GetWorldConfigFile() const { return m_configFile; }

private:
    std::map<int32_t, Entry> m_entries;
    float m_tileSize = 533.3333f;
    std::string m_configFile;
};

} // namespace VornEngine
