// The tile object: construction, attribute fields, the vertex grid and its block quadtree.
#include "terrain/tile/CTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "core/attributes/AttributeAccessors.h"
#include "core/editor/EditorHelper.h"
#include "core/files/CVornFile.h"
#include "terrain/TerrainException.h"
#include "terrain/TerrainSettings.h"

namespace VornEngine
{
namespace
{
// The side of a grid of n samples: n itself for 2^k + 1, n + 1 for 2^k, else 0.
int GridSide(int n, bool& padded)
{
    padded = false;
    // 65 is returned as it is, 64 becomes 65 with padded set, and 66 gives 0 once p reaches 128.
    // The p + 1 test comes first, so 2 counts as 2^0 + 1 and is not padded. Zero and negative
    // sizes leave at the first step.
    for (int k = 0; k <= 30; ++k)
    {
        const int64_t p = int64_t(1) << k;
        if (n == p + 1)
            return n;
        if (n == p)
        {
            padded = true;
            return n + 1;
        }
        if (p > n)
            break;
    }
    return 0;
}

// The cast is unchecked: these accessors are registered only in CTerrain::RegisterFields and
// expect a CTerrain.
HRESULT SetIsModifiedField(IAttributeFields* obj, bool value)
{
    static_cast<CTerrain*>(obj)->SetModified(value);
    return S_OK;
}

HRESULT GetIsModifiedField(IAttributeFields* obj, bool* value)
{
    *value = obj->IsModified();
    return S_OK;
}

HRESULT SetBaseTextureField(IAttributeFields* obj, const char* value)
{
    static_cast<CTerrain*>(obj)->SetMainTextureFile(value != nullptr ? value : "");
    return S_OK;
}

HRESULT SetCommonTextureField(IAttributeFields* obj, const char* value)
{
    static_cast<CTerrain*>(obj)->SetCommonTextureFile(value != nullptr ? value : "");
    return S_OK;
}

HRESULT GetIsEmptyField(IAttributeFields* obj, bool* value)
{
    *value = static_cast<CTerrain*>(obj)->IsEmpty();
    return S_OK;
}
} // namespace

// A negative strip budget is clamped to 0 before the unsigned cast, which would otherwise turn it
// into a huge value. The stored budget is a quarter of the argument, so 1000 gives 250.
CTerrain::CTerrain(int stripBudget, float originX, float originZ)
    : m_highResRadius(TerrainSettings::GetInstance().defaultHighResRadius), m_originX(originX),
      m_originZ(originZ), m_stripBudget(static_cast<uint32_t>(std::max(0, stripBudget)) / 4)
{
}

CTerrain::~CTerrain()
{
    Cleanup();
}

// The base class registers its fields first. Only IsModified and the two texture paths pass a
// setter; the other fields added here have a getter alone. InvokeEditor compares against the names
// ConfigFile and OnloadScript, so renaming either field here means changing it there too.
void CTerrain::RegisterFields(CAttributeClass* c, bool override)
{
    using T = CTerrain;
    IAttributeFields::RegisterFields(c, override);
    c->AddField("ClassID", FieldType_Int, nullptr, &GetClassIDField, nullptr, nullptr, override);
    c->AddField("ClassName", FieldType_String, nullptr, &GetClassNameField, nullptr, nullptr,
                override);
    c->AddField("IsModified", FieldType_Bool, &SetIsModifiedField, &GetIsModifiedField, nullptr,
                nullptr, override);
    c->AddField("IsEmpty", FieldType_Bool, nullptr, &GetIsEmptyField, nullptr, nullptr, override);
    c->AddField("Size", FieldType_Float, nullptr, &GetByMethod<&T::GetSize>, nullptr, nullptr,
                override);
    c->AddField("OnloadScript", FieldType_String, nullptr, &GetByMethod<&T::GetOnloadScript>,
                ":script", nullptr, override);
    c->AddField("height map", FieldType_String, nullptr, &GetByMethod<&T::GetElevFile>, nullptr,
                nullptr, override);
    c->AddField("ConfigFile", FieldType_String, nullptr, &GetByMethod<&T::GetConfigFile>, ":script",
                nullptr, override);
    c->AddField("Base Texture", FieldType_String, &SetBaseTextureField,
                &GetByMethod<&T::GetMainTextureFile>, ":file", nullptr, override);
    c->AddField("CommonTexture", FieldType_String, &SetCommonTextureField,
                &GetByMethod<&T::GetCommonTextureFile>, ":file", nullptr, override);
}

// Resolves the index to a field name and opens the file that field holds. Any field other than the
// two script paths gives false, as does an empty path or a file that does not exist.
bool CTerrain::InvokeEditor(int fieldIndex, const std::string& /*parameters*/)
{
    CAttributeClass* c = GetAttributeClass();
    const CAttributeField* field = c != nullptr ? c->GetFieldByIndex(fieldIndex) : nullptr;
    if (field == nullptr)
        return false;
    const std::string name = field->GetName();
    std::string value;
    if (name == "ConfigFile")
        value = m_configFile;
    else if (name == "OnloadScript")
        value = m_onloadScript;
    else
        return false;
    if (value.empty() || !CVornFile::DoesFileExist(value.c_str(), false))
        return false;
    return CEditorHelper::OpenWithDefaultEditor(value.c_str(), false);
}

void CTerrain::SetMainTextureFile(const std::string& file)
{
    // Setting the same path again must not mark the tile as modified.
    if (file == m_mainTextureFile)
        return;
    m_mainTextureFile = file;
    m_modified |= kModifiedElevationPath;
}

void CTerrain::SetCommonTextureFile(const std::string& file)
{
    if (file == m_commonTextureFile)
        return;
    m_commonTextureFile = file;
    // Shares its bit with the main texture file, so the flag alone does not tell which path
    // changed.
    m_modified |= kModifiedElevationPath;
}

// Touches only the given bits; the other modification flags keep their state.
void CTerrain::SetContentModified(bool on, uint32_t bits)
{
    if (on)
        m_modified |= bits;
    else
        m_modified &= ~bits;
}

void CTerrain::SetTileIndex(int i, int j)
{
    m_tileI = i;
    m_tileJ = j;
}

void CTerrain::GetTileIndex(int& i, int& j) const
{
    i = m_tileI;
    j = m_tileJ;
}

void CTerrain::SetOrigin(float x, float z)
{
    m_originX = x;
    m_originZ = z;
}

void CTerrain::SetDetailThreshold(float threshold)
{
    // Only the upper end is limited: 80 becomes 50, while small or negative values pass through.
    m_detailThreshold = std::min(threshold, 50.0f);
}

// Sets this tile's side of the link only; the other tile needs its own call. A direction outside
// 0..7 is ignored here and reads as null in GetNeighbour.
void CTerrain::SetNeighbour(int direction, CTerrain* tile)
{
    if (direction >= 0 && direction < 8)
        m_neighbours[direction] = tile;
}

CTerrain* CTerrain::GetNeighbour(int direction) const
{
    return direction >= 0 && direction < 8 ? m_neighbours[direction] : nullptr;
}

std::string CTerrain::GetRenderStats() const
{
    // A tile that drew nothing reports an empty string; tile (2, 3) with 500 triangles reports
    // "(2,3)=500".
    if (m_triangleCount <= 0)
        return std::string();
    char text[64];
    std::snprintf(text, sizeof(text), "(%d,%d)=%d", m_tileI, m_tileJ, m_triangleCount);
    return text;
}

// Drops what lives on the device but keeps pixels, layers and grid, so GetDeviceTexture can make
// the textures again on the next draw. Grid entries may be null, and so may a cell's base texture,
// base layer and masks.
void CTerrain::InvalidateDeviceObjects()
{
    m_buffer = nullptr;
    m_bufferBytes = 0;
    if (m_commonTexture)
        m_commonTexture->ReleaseDeviceTexture();
    if (m_emptyMask)
        m_emptyMask->ReleaseDeviceTexture();
    for (auto& cell : m_cells)
    {
        if (!cell)
            continue;
        if (cell->baseTexture)
            cell->baseTexture->ReleaseDeviceTexture();
        if (cell->baseLayer && cell->baseLayer->mask)
            cell->baseLayer->mask->ReleaseDeviceTexture();
        for (auto& layer : cell->layers)
            if (layer->mask)
                layer->mask->ReleaseDeviceTexture();
    }
}

void CTerrain::FreeGrid()
{
    m_vertices.clear();
    m_enabled.clear();
    m_blocks.clear();
    // The root and the children pointers point into m_blocks, so the root must not outlive the
    // clear above.
    m_root = nullptr;
    m_normals.clear();
}

void CTerrain::Cleanup()
{
    // Cells go before the texture set, because their layers hold raw pointers to its entries.
    m_cells.clear();
    m_commonTexture.reset();
    FreeGrid();
    m_textureSet.Clear();
    m_holes.clear();
    m_holeColumns = m_holeRows = 0;
    m_pendingUpdates.clear();
    m_neighbours.fill(nullptr);
    m_width = m_height = 0;
    if (TerrainSettings::GetInstance().leakReport)
    {
        // The count covers the whole process, so textures other tiles still hold are reported as
        // well. It is read after the releases above so that the cells' textures are already gone.
        const int live = TerrainTexture::GetLiveTextureCount();
        if (live > 0)
            std::cout << "TERRAIN: Leaking " << live << " textures!" << std::endl;
        else
            std::cout << "TERRAIN: No texture leaks" << std::endl;
    }
}

// Expects SetTileIndex and SetOrigin to have been called, since the far edges are computed from
// both. The old grid is freed before the input is checked, so a throw leaves the tile without
// vertices or blocks.
void CTerrain::SetElevationData(const float* samples, int w, int h, float size, float scale)
{
    FreeGrid();
    bool paddedW = false, paddedH = false;
    const int W = GridSide(w, paddedW), H = GridSide(h, paddedH);
    if (W == 0 || H == 0 || w != h || samples == nullptr)
        throw TerrainException("The elevation data is NOT a power of 2 in both width and height. "
                               "Elevation data must be a power of 2 in both width and height.");
    // One or two samples a side give a grid side of 2, too small for a leaf block of stride 2.
    // Writing the test as !(size > 0) also rejects NaN.
    if (W < 3 || !(size > 0) || !std::isfinite(size) || !std::isfinite(scale))
        throw TerrainException("The elevation grid must have at least 3 vertices a side and a "
                               "positive size.");
    // w equals h at this point, so one flag serves both directions.
    const bool padded = paddedW;
    m_size = size;
    m_width = W;
    m_height = H;
    // W vertices span W - 1 intervals: 64 samples padded to 65 vertices over a size of 512 give a
    // spacing of 8.
    m_spacing = size / (W - 1);
    m_highest = -10000.0f;
    m_vertices.assign(static_cast<size_t>(W) * H * 3, 0.0f);
    float y = 0;
    for (int r = 0; r < H; ++r)
    {
        float x = 0;
        for (int c = 0; c < W; ++c)
        {
            // In a padded grid the extra column and row repeat the last samples, so column 64
            // reads sample 63.
            const int sc = padded ? std::min(c, w - 1) : c;
            const int sr = padded ? std::min(r, h - 1) : r;
            float* v = &m_vertices[(static_cast<size_t>(r) * W + c) * 3];
            v[0] = x;
            v[1] = y;
            // Elevation is the third component; the first two are the position within the tile.
            // The block ranges and m_highest rely on this layout.
            v[2] = scale * samples[static_cast<size_t>(sr) * w + sc];
            m_highest = std::max(m_highest, v[2]);
            x += m_spacing;
        }
        y += m_spacing;
    }
    // Adding m_spacing over and over gathers rounding error, so the last column and row are
    // overwritten with positions taken from the tile index. Tile 0 of size 512 with origin 0 ends
    // at exactly 512, where its neighbour begins.
    const float lastX = (m_tileI + 1) * size - m_originX;
    const float lastY = (m_tileJ + 1) * size - m_originZ;
    for (int k = 0; k < W; ++k)
    {
        m_vertices[(static_cast<size_t>(H - 1) * W + k) * 3 + 1] = lastY;
        m_vertices[(static_cast<size_t>(k) * W + (W - 1)) * 3] = lastX;
    }
    // Block ranges are read from the vertices, so the blocks come after all elevations are in
    // place.
    BuildBlocks();
    if (TerrainSettings::GetInstance().lighting)
        ComputeNormals(true);
}

// Fills the subtree depth first, halving the stride down to leaves of stride 2. next is the first
// free entry of m_blocks and is shared by the whole recursion.
void CTerrain::BuildBlock(TerrainBlock& block, int home, int stride, size_t& next)
{
    block.home = home;
    block.stride = static_cast<int16_t>(stride);
    if (stride <= 2)
    {
        ComputeBlockRange(block);
        return;
    }
    const int s = stride / 2;
    // The four entries are claimed before the recursion, which keeps siblings next to each other
    // while deeper levels take the entries after them.
    block.children = &m_blocks[next];
    next += 4;
    // The children run around the block: home corner, next in the row, diagonal, next in the
    // column. With 5 vertices a side and stride 4 the homes are 0, 2, 12 and 10.
    const int homes[4] = {home, home + s, home + s * (m_width + 1), home + s * m_width};
    // The range starts inverted, so the first child replaces both ends.
    block.minElevation = 1e30f;
    block.maxElevation = -1e30f;
    for (int k = 0; k < 4; ++k)
    {
        BuildBlock(block.children[k], homes[k], s, next);
        block.minElevation = std::min(block.minElevation, block.children[k].minElevation);
        block.maxElevation = std::max(block.maxElevation, block.children[k].maxElevation);
    }
}

void CTerrain::ComputeBlockRange(TerrainBlock& block)
{
    if (block.IsLeaf())
    {
        float lo = 1e30f, hi = -1e30f;
        // Both ends are included, so a leaf of stride 2 covers 3 x 3 vertices and shares its
        // border with the neighbouring leaves.
        for (int r = 0; r <= block.stride; ++r)
        {
            for (int c = 0; c <= block.stride; ++c)
            {
                const float e = m_vertices[(static_cast<size_t>(block.home) + c +
                                            static_cast<size_t>(r) * m_width) *
                                               3 +
                                           2];
                lo = std::min(lo, e);
                hi = std::max(hi, e);
            }
        }
        block.minElevation = lo;
        block.maxElevation = hi;
        return;
    }
    block.minElevation = 1e30f;
    block.maxElevation = -1e30f;
    for (int k = 0; k < 4; ++k)
    {
        TerrainBlock* child = block.Child(k);
        ComputeBlockRange(*child);
        block.minElevation = std::min(block.minElevation, child->minElevation);
        block.maxElevation = std::max(block.maxElevation, child->maxElevation);
    }
}

void CTerrain::BuildBlocks()
{
    // Leaves m_root null, which UpdateBlockElevation, UpdateHoles and RefreshGeometry take as a
    // signal to do nothing.
    if (TerrainSettings::GetInstance().noBlocks || m_width < 3)
        return;
    // Each level has four times the blocks of the one above. A side of 5 gives 1 + 4 = 5 blocks,
    // and 65 gives six levels with 1365 in all.
    size_t count = 0, level = 1;
    for (int stride = m_width - 1; stride >= 2; stride /= 2, level *= 4)
        count += level;
    // The vector gets its full size up front because blocks point at their children inside it;
    // growing it during the build would invalidate those pointers.
    m_blocks.assign(count, TerrainBlock());
    m_enabled.assign(static_cast<size_t>(m_width) * m_height, 0);
    if (TerrainSettings::GetInstance().verbose)
        std::cout << "TERRAIN: Building " << count << " blocks; please wait..." << std::endl;
    // Entry 0 is the root, so the first children start at 1.
    size_t next = 1;
    BuildBlock(m_blocks[0], 0, m_width - 1, next);
    m_root = &m_blocks[0];
    // The new blocks start without hole flags, so existing holes have to be applied again.
    if (!m_holes.empty())
        UpdateHoles();
}

void CTerrain::UpdateBlockElevation(int vertex)
{
    if (m_root == nullptr || vertex < 0 || vertex >= GetVertexCount())
        return;
    // With 65 vertices a side, vertex 200 is column 5 of row 3.
    UpdateBlockRangeAt(*m_root, vertex % m_width, vertex / m_width);
}

// Recomputes the ranges of the blocks that hold vertex (column, row), leaves first.
bool CTerrain::UpdateBlockRangeAt(TerrainBlock& block, int column, int row)
{
    const int c0 = block.home % m_width, r0 = block.home / m_width;
    // The far edges count as inside, because a vertex on a shared border belongs to each block
    // that touches it.
    if (column < c0 || row < r0 || column > c0 + block.stride || row > r0 + block.stride)
        return false;
    if (block.IsLeaf())
    {
        ComputeBlockRange(block);
        return true;
    }
    // All four children are tried even after one matches: in a 5 x 5 grid vertex 12 is a corner of
    // every leaf. Children outside return at once and keep their ranges, which the merge below
    // still needs.
    for (int k = 0; k < 4; ++k)
        UpdateBlockRangeAt(*block.Child(k), column, row);
    block.minElevation = 1e30f;
    block.maxElevation = -1e30f;
    for (int k = 0; k < 4; ++k)
    {
        block.minElevation = std::min(block.minElevation, block.Child(k)->minElevation);
        block.maxElevation = std::max(block.maxElevation, block.Child(k)->maxElevation);
    }
    return true;
}

void CTerrain::UpdateHoles()
{
    if (m_root != nullptr)
        UpdateHoles(*m_root);
}

void CTerrain::UpdateHoles(TerrainBlock& block)
{
    // Blocks no larger than kHoleScale are decided by their centre alone. The recursion stops
    // here, so the flags of any blocks below are not touched.
    if (block.stride <= kHoleScale || block.IsLeaf())
    {
        // Moves half a stride along both the column and the row: home 0 with stride 4 and 5
        // vertices a side gives 12, which is column 2, row 2. The position passed to IsHole is
        // relative to the tile, without its origin.
        const int centre = block.home + block.stride / 2 * (m_width + 1);
        const float x = (centre % m_width) * m_spacing, y = (centre / m_width) * m_spacing;
        if (IsHole(x, y))
            block.flags |= TerrainBlock::kHole;
        else
            block.flags &= ~TerrainBlock::kHole;
        return;
    }
    bool all = true;
    for (int k = 0; k < 4; ++k)
    {
        // The recursion runs before the flag is tested, so a child that is no hole does not keep
        // its later siblings from being updated.
        UpdateHoles(*block.Child(k));
        all = all && (block.Child(k)->flags & TerrainBlock::kHole);
    }
    // A parent is a hole only when all four children are, so its flag can stand for the entire
    // block.
    if (all)
        block.flags |= TerrainBlock::kHole;
    else
        block.flags &= ~TerrainBlock::kHole;
}

// Brings the values derived from the vertices up to date after elevations change over a wide area;
// UpdateBlockElevation handles the block ranges for a single vertex. Without blocks it returns
// before m_highest and the normals are touched.
void CTerrain::RefreshGeometry()
{
    if (m_root == nullptr)
        return;
    ComputeBlockRange(*m_root);
    m_highest = -10000.0f;
    // Starts at the first vertex's elevation and steps by the three floats of a vertex.
    for (size_t v = 2; v < m_vertices.size(); v += 3)
        m_highest = std::max(m_highest, m_vertices[v]);
    if (TerrainSettings::GetInstance().lighting)
        ComputeNormals(true);
}

} // namespace VornEngine
