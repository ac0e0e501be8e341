/*
 * Keeps a tile's detail textures in a vector whose positions match the index stored in each
 * texture, while layers refer to the entries by raw pointer. Replace and RemoveUnused therefore
 * take the cells as well: one redirects the layers before the old texture dies, the other drops
 * only textures that no remaining layer uses.
 */
#include "terrain/texture/TextureCell.h"

#include <algorithm>

namespace VornEngine
{

// The texture must not be null. Growing the vector moves only the owning pointers, so layers that
// already point at a texture stay valid.
int TextureSet::Add(std::unique_ptr<TerrainTexture> texture)
{
    const int index = static_cast<int>(m_textures.size());
    texture->SetIndex(index);
    m_textures.push_back(std::move(texture));
    return index;
}

int TextureSet::Find(const TextureEntity* asset) const
{
    // Without this test a null asset would match an entry that has no asset.
    if (asset == nullptr)
        return -1;
    for (size_t i = 0; i < m_textures.size(); ++i)
        if (m_textures[i]->GetAsset() == asset)
            return static_cast<int>(i);
    return -1;
}

int TextureSet::FindByName(const std::string& fileName) const
{
    for (size_t i = 0; i < m_textures.size(); ++i)
        if (m_textures[i]->GetFileName() == fileName)
            return static_cast<int>(i);
    return -1;
}

TerrainTexture* TextureSet::Get(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_textures[index].get();
}

bool TextureSet::Replace(int index, std::unique_ptr<TerrainTexture> texture,
                         std::vector<TextureCell*>& cells)
{
    TerrainTexture* old = Get(index);
    if (old == nullptr || texture == nullptr)
        return false;
    texture->SetIndex(index);
    // This has to precede the assignment below, which destroys the old texture. A layer in a cell
    // left out of the list would keep a dangling pointer.
    for (TextureCell* cell : cells)
        for (auto& layer : cell->layers)
            if (layer->detail == old)
                layer->detail = texture.get();
    m_textures[index] = std::move(texture);
    return true;
}

void TextureSet::RemoveUnused(std::vector<TextureCell*>& cells)
{
    std::vector<bool> used(m_textures.size(), false);
    for (TextureCell* cell : cells)
    {
        auto& layers = cell->layers;
        // Layers that show nothing go first, so they do not keep their texture in use. A mask
        // without pixels counts as all zero here and is removed too.
        layers.erase(std::remove_if(layers.begin(), layers.end(),
                                    [](const std::unique_ptr<DetailLayer>& layer)
                                    {
                                        if (layer->mask == nullptr || layer->detail == nullptr)
                                            return true;
                                        const auto& p = layer->mask->GetPixels();
                                        return std::all_of(p.begin(), p.end(),
                                                           [](uint8_t v) { return v == 0; });
                                    }),
                     layers.end());
        for (auto& layer : layers)
            if (layer->detail != nullptr && layer->detail->GetIndex() >= 0 &&
                layer->detail->GetIndex() < GetCount())
                used[layer->detail->GetIndex()] = true;
    }
    std::vector<std::unique_ptr<TerrainTexture>> kept;
    for (size_t i = 0; i < m_textures.size(); ++i)
    {
        if (!used[i])
            continue;
        // With entries 0 and 2 of three in use, 2 becomes 1. The texture objects themselves do not
        // move, so the layers' pointers need no update.
        m_textures[i]->SetIndex(static_cast<int>(kept.size()));
        kept.push_back(std::move(m_textures[i]));
    }
    // The assignment destroys the textures left behind, which releases their asset references.
    m_textures = std::move(kept);
}

} // namespace VornEngine
