// The lattice's tile cache, paging round the eye, and its queries.
#include "terrain/lattice/TerrainLattice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "terrain/lattice/TerrainLatticeLoader.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/world/TileKey.h"
#include "terrain/world/WorldInfo.h"

namespace VornEngine
{
namespace
{
// (di, dj) of the direction codes 0..7.
constexpr int kDirections[8][2] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                   {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// A tile index of a world coordinate, truncated toward zero; false when it is not finite or
// too far out.
bool TileIndex(float coordinate, float tileSize, int& index)
{
    // The range test has to come before the cast, since converting an out-of-range double to int
    // is undefined. A tile size of zero gives an infinity or NaN and is refused here as well.
    const double q = static_cast<double>(coordinate) / tileSize;
    if (!std::isfinite(q) || std::fabs(q) > kMaxTileIndexSum)
        return false;
    index = static_cast<int>(q);
    return true;
}
} // namespace

// The loader is used at once and again for later loads and saves, so it must not be null and must
// outlive the lattice. The tile size is copied once.
TerrainLattice::TerrainLattice(TerrainLatticeLoader* loader)
    : m_loader(loader), m_tileWidth(loader->GetTileWidth()), m_tileHeight(loader->GetTileHeight())
{
}

// Defined here because the header only forward-declares CTerrain, and destroying the cache's
// unique_ptrs needs the complete type.
TerrainLattice::~TerrainLattice() = default;

// Rebuilds the 3 x 3 window, loads what is missing from it, then ages the cache and evicts at most
// one tile. A refused position leaves the previous window in place. Eviction destroys the tile, so
// raw CTerrain pointers obtained earlier must not be kept across this call.
void TerrainLattice::SetEyePosition(float x, float z)
{
    // The bound of 2e9 keeps the casts to int below in range.
    if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > 2e9f || std::fabs(z) > 2e9f)
        return;
    // Whole units, and at least 1 so that the integer divisions cannot divide by zero.
    const int w = std::max(1, static_cast<int>(m_tileWidth));
    const int h = std::max(1, static_cast<int>(m_tileHeight));
    const int i = static_cast<int>(x) / w, j = static_cast<int>(z) / h;
    // The diagonal neighbours add one to each index, so 2 is reserved before any key is encoded.
    if (std::llabs(i) + std::llabs(j) + 2 > kMaxTileIndexSum)
        return;
    for (int d = 0; d < 8; ++d)
        m_window[d] = EncodeTileKey(i + kDirections[d][0], j + kDirections[d][1]);
    // The centre goes last; GetNeighbour depends on finding it in slot 8.
    m_window[8] = EncodeTileKey(i, j);
    m_hasWindow = true;
    for (int32_t key : m_window)
    {
        // Marking cached tiles fresh before the ageing pass keeps the window out of the eviction
        // below. A tile that fails to load leaves no entry and is tried again on the next call.
        auto it = m_cache.find(key);
        if (it != m_cache.end())
            it->second.usage |= kFreshUsage;
        else
            LoadTerrain(key);
    }
    if (static_cast<int>(m_cache.size()) <= m_cacheLimit)
        return;
    // Only usage below this value can be evicted. A fresh tile has 0x80000000; passes that find
    // the cache over its limit halve it to 0x40000000, then to 0x20000000, so it becomes a
    // candidate on the third such pass at the earliest.
    uint32_t lowest = 0x3FFFFFFF;
    auto candidate = m_cache.end();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
    {
        uint32_t& usage = it->second.usage;
        // Compared before this entry is aged, so the choice rests on the values left by the
        // previous pass.
        if (usage < lowest)
        {
            lowest = usage;
            candidate = it;
        }
        // Halves large values and counts small ones down by one, stopping at 0 so that the
        // unsigned value cannot wrap round to fresh.
        usage = usage >= 0xFFFF ? usage / 2 : (usage > 0 ? usage - 1 : 0);
    }
    // There may be no candidate when all entries are still recent; the cache then stays over its
    // limit until a later call.
    if (candidate != m_cache.end())
        m_cache.erase(candidate);
}

// Loads the tile of a key and takes ownership of it, replacing and destroying a tile already held
// under that key. Returns null, with the cache unchanged, when the key does not decode or the
// loader has nothing.
CTerrain* TerrainLattice::LoadTerrain(int32_t key)
{
    int i = 0, j = 0;
    if (!DecodeTileKey(key, i, j))
        return nullptr;
    std::unique_ptr<CTerrain> tile(m_loader->LoadTerrainAt(nullptr, i, j));
    if (tile == nullptr)
        return nullptr;
    // The slot is created only after a successful load, so the cache never holds a null tile;
    // IsModified and SaveTerrain dereference entries without checking.
    CachedTile& slot = m_cache[key];
    if (slot.tile != nullptr)
        DebugTrace("replacing old tile, this is really unexpected\n");
    slot.tile = std::move(tile);
    slot.usage = kFreshUsage;
    // Called once the tile is in its slot, so a lookup of this key already finds it.
    slot.tile->OnLoad();
    return slot.tile.get();
}

// Returns the cached tile or loads it. A hit does not renew its usage, and a load may push the
// cache past its limit until SetEyePosition trims it. Indices are checked before encoding, in 64
// bits so that the sum cannot overflow.
CTerrain* TerrainLattice::GetTerrain(int i, int j)
{
    if (std::llabs(i) + std::llabs(j) > kMaxTileIndexSum)
        return nullptr;
    const int32_t key = EncodeTileKey(i, j);
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return it->second.tile.get();
    return LoadTerrain(key);
}

CTerrain* TerrainLattice::GetTerrainAtPoint(float x, float z)
{
    int i = 0, j = 0;
    if (!TileIndex(x, m_tileWidth, i) || !TileIndex(z, m_tileHeight, j))
        return nullptr;
    return GetTerrain(i, j);
}

// The limit is measured from the window's centre and not from the given tile. With the centre at
// (5, 5), tile (6, 5) has no neighbour at di = 1, since 7 is two steps away. Linking window tiles
// therefore never pages in tiles beyond the window.
CTerrain* TerrainLattice::GetNeighbour(CTerrain* tile, int di, int dj)
{
    if (tile == nullptr || di < -1 || di > 1 || dj < -1 || dj > 1 || !m_hasWindow)
        return nullptr;
    auto centre = m_cache.find(m_window[8]);
    if (centre == m_cache.end())
        return nullptr;
    int ti = 0, tj = 0, ci = 0, cj = 0;
    tile->GetTileIndex(ti, tj);
    centre->second.tile->GetTileIndex(ci, cj);
    const int ni = ti + di, nj = tj + dj;
    if (std::abs(ni - ci) > m_reachI || std::abs(nj - cj) > m_reachJ || ni < 0 || nj < 0)
        return nullptr;
    return GetTerrain(ni, nj);
}

CTerrain* TerrainLattice::GetNeighbour(CTerrain* tile, int direction)
{
    if (direction < 0 || direction >= 8)
        return nullptr;
    return GetNeighbour(tile, kDirections[direction][0], kDirections[direction][1]);
}

// A pure lookup: null for a slot whose tile is not cached, without trying to load it.
CTerrain* TerrainLattice::GetWindowTile(int slot) const
{
    if (!m_hasWindow || slot < 0 || slot >= 9)
        return nullptr;
    auto it = m_cache.find(m_window[slot]);
    return it != m_cache.end() ? it->second.tile.get() : nullptr;
}

void TerrainLattice::Update()
{
    m_lowestHeight = 1e9f;
    m_box.SetEmpty();
    for (int slot = 0; slot < 9; ++slot)
    {
        CTerrain* tile = GetWindowTile(slot);
        if (tile == nullptr)
            continue;
        // Tiles without vertices add nothing to the box.
        if (tile->GetVertexCount() > 0)
        {
            const CShapeBox box = tile->GetBoundingBox();
            if (box.IsValid())
                m_box.Extend(box);
        }
    }
    // Remembers each slot's links for the edge phase below; directions without a neighbour stay
    // null and are passed on as null.
    std::array<std::array<CTerrain*, 8>, 9> neighbours{};
    for (int slot = 0; slot < 9; ++slot)
    {
        CTerrain* tile = GetWindowTile(slot);
        if (tile == nullptr)
            continue;
        for (int d = 0; d < 8; ++d)
        {
            if (CTerrain* neighbour = GetNeighbour(tile, d))
            {
                neighbours[slot][d] = neighbour;
                tile->SetNeighbour(d, neighbour);
                // The opposite direction lies four codes on: 1 is (1, 1) and 5 is (-1, -1).
                // Linking both ways keeps the pair consistent.
                neighbour->SetNeighbour((d + 4) % 8, tile);
            }
        }
    }
    // Tessellation in phases, so that a tile's fans see the vertices its neighbours enabled
    // along their shared edges: decisions everywhere, edge flags both ways, then fans.
    // The lowest height drawn is this view's: the ocean reads it while the view stays.
    for (int slot = 0; slot < 9; ++slot)
        if (CTerrain* tile = GetWindowTile(slot))
        {
            tile->DecideBlocks();
            m_lowestHeight = std::min(m_lowestHeight, tile->GetLowestVisibleElevation());
        }
    for (int slot = 0; slot < 9; ++slot)
        if (CTerrain* tile = GetWindowTile(slot))
            for (int d = 0; d < 8; ++d)
                tile->SetEdgeFromNeighbour(neighbours[slot][d], d);
    for (int slot = 0; slot < 9; ++slot)
    {
        if (CTerrain* tile = GetWindowTile(slot))
        {
            tile->BuildFans();
            tile->RebuildBuffer();
        }
    }
}

void TerrainLattice::Render()
{
    for (int slot = 0; slot < 9; ++slot)
        if (CTerrain* tile = GetWindowTile(slot))
            tile->Render();
}

void TerrainLattice::GetBoundingBoxes(std::vector<CShapeAABB>& boxes, const Matrix4* transform,
                                      const CShapeFrustum& frustum, size_t maxCount,
                                      int minBlockSize) const
{
    for (int slot = 0; slot < 9; ++slot)
        if (const CTerrain* tile = GetWindowTile(slot))
            tile->GetBoundingBoxes(boxes, transform, frustum, maxCount, minBlockSize);
}

// May load the tile under the point; 0 also stands for no tile there.
float TerrainLattice::GetElevation(float x, float z)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    return tile != nullptr ? tile->GetElevation(x, z) : 0.0f;
}

void TerrainLattice::GetNormal(float x, float z, float& nx, float& ny, float& nz)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    if (tile == nullptr)
    {
        nx = nz = 0;
        ny = 1;
        return;
    }
    // The tile works with the height axis last, so its second and third components are exchanged
    // for the world's y-up order.
    float a = 0, b = 0, c = 1;
    tile->GetNormal(x, z, a, b, c);
    nx = a;
    ny = c;
    nz = b;
}

// Tests cached window tiles only and keeps the nearest hit. A negative distance from a tile counts
// as a miss, and hit is left untouched when no tile is struck.
float TerrainLattice::IntersectRay(const Vector3& origin, const Vector3& direction, Vector3& hit)
{
    float best = 1e9f;
    for (int slot = 0; slot < 9; ++slot)
    {
        CTerrain* tile = GetWindowTile(slot);
        if (tile == nullptr)
            continue;
        Vector3 point;
        const float distance = tile->IntersectRay(origin, direction, point);
        if (distance >= 0 && distance < best)
        {
            best = distance;
            hit = point;
        }
    }
    return best;
}

// Rounds to the nearest multiple of the spacing: 5.3 with spacing 2 becomes 6. The result may fall
// on the border with the next tile. On failure x and z are unchanged.
bool TerrainLattice::SnapPointToVertexGrid(float& x, float& z)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    if (tile == nullptr || tile->IsEmpty())
        return false;
    const float s = tile->GetVertexSpacing();
    x = s * std::round(x / s);
    z = s * std::round(z / s);
    return true;
}

bool TerrainLattice::IsModified() const
{
    for (const auto& entry : m_cache)
        if (entry.second.tile->IsModified())
            return true;
    return false;
}

// Saves modified tiles across the whole cache, not just the window. An empty tile has nothing
// written and only loses its flag.
void TerrainLattice::SaveTerrain()
{
    WorldInfo* world = EngineGlobals::GetWorldInfo();
    for (auto& entry : m_cache)
    {
        CTerrain* tile = entry.second.tile.get();
        if (!tile->IsModified())
            continue;
        if (!tile->IsEmpty())
        {
            int i = 0, j = 0;
            tile->GetTileIndex(i, j);
            const std::string standard = world->GetTerrainConfigFile(i, j);
            // A tile that uses another config file is moved to the standard one for its index. The
            // mask and elevation path are marked modified before SaveToFile runs, and the config
            // file is saved first.
            if (!standard.empty() && tile->GetConfigFile() != standard)
            {
                tile->SetConfigFile(standard);
                tile->SetContentModified(true, CTerrain::kModifiedMask |
                                                   CTerrain::kModifiedElevationPath);
                m_loader->SaveConfigFile(i, j);
            }
            tile->SaveToFile(nullptr);
        }
        tile->SetModified(false);
    }
}

} // namespace VornEngine
