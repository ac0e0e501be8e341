#pragma once

#include <memory>
#include <vector>

#include "terrain/texture/TerrainTexture.h"

namespace VornEngine
{

// A detail texture of the tile's texture set shown through an alpha mask the brush paints.
struct DetailLayer
{
    std::unique_ptr<TerrainTexture> mask; // 1 byte a pixel; null: no mask yet
    TerrainTexture* detail = nullptr;     // entry of the texture set, not owned
};

// One cell of a tile's main texture grid: its base texture and its layers.
struct TextureCell
{
    int index = 0;
    std::unique_ptr<TerrainTexture> baseTexture;
    std::unique_ptr<DetailLayer> baseLayer;
    std::vector<std::unique_ptr<DetailLayer>> layers;
};

// The detail textures of one tile, each asset-backed; a texture's index is its position.
class TextureSet
{
public:
    int Add(std::unique_ptr<TerrainTexture> texture);
    // -1 when the asset is not in the set.
    int Find(const TextureEntity* asset) const;
    // The index of the texture of that file name; -1 when none.
    int FindByName(const std::string& fileName) const;
    // Null for an index outside the set.
    TerrainTexture* Get(int index) const;
    // Replaces entry index (false outside the set); layers that showed it show the new one.
    bool Replace(int index, std::unique_ptr<TerrainTexture> texture,
                 std::vector<TextureCell*>& cells);
    int GetCount() const { return static_cast<int>(m_textures.size()); }
    void Clear() { m_textures.clear(); }
    // Drops every texture no layer of the cells refers to and renumbers the rest from 0.
    void RemoveUnused(std::vector<TextureCell*>& cells);

private:
    std::vector<std::unique_ptr<TerrainTexture>> m_textures;
};

} // namespace VornEngine
