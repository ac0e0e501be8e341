#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/ShapeBox.h"
#include "platform/math/Vector.h"
#include "terrain/heightfield/TerrainFilters.h"

namespace VornEngine
{

class CTerrain;
struct CShapeAABB;
struct CShapeFrustum;
struct Matrix4;
class HeightField;
class TerrainLatticeLoader;
class TextureEntity;

// A paged grid of terrain tiles: tile (i, j) covers x from i W to (i + 1) W and z from j H
// to (j + 1) H. The 3 x 3 tiles round the eye stay loaded; above the cache limit the least
// recently used other tile is evicted, one per SetEyePosition. Queries and edits at a point
// load the tile under it on demand.
class TerrainLattice
{
public:
    static constexpr uint32_t kFreshUsage = 0x80000000u;
    static constexpr int kDefaultCacheLimit = 18;

    struct CachedTile
    {
        std::unique_ptr<CTerrain> tile;
        uint32_t usage = kFreshUsage;
    };

    // The loader is not owned.
    explicit TerrainLattice(TerrainLatticeLoader* loader);
    ~TerrainLattice();
    TerrainLattice(const TerrainLattice&) = delete;
    TerrainLattice& operator=(const TerrainLattice&) = delete;

    void SetEyePosition(float x, float z);
    CTerrain* LoadTerrain(int32_t key);
    CTerrain* GetTerrain(int i, int j);
    // Null for coordinates that are not finite or far outside any world.
    CTerrain* GetTerrainAtPoint(float x, float z);
    // Only within one step of the window's centre and at non-negative indices.
    CTerrain* GetNeighbour(CTerrain* tile, int di, int dj);
    CTerrain* GetNeighbour(CTerrain* tile, int direction);

    // Box and lowest height of the window's tiles, their neighbour links, then their
    // tessellation.
    void Update();
    // Draws every cached window tile.
    void Render();
    // Each window tile's shadow-receiver boxes (see CTerrain::GetBoundingBoxes).
    void GetBoundingBoxes(std::vector<CShapeAABB>& boxes, const Matrix4* transform,
                          const CShapeFrustum& frustum, size_t maxCount, int minBlockSize) const;

    float GetElevation(float x, float z);
    // World axes (y up); up without a tile.
    void GetNormal(float x, float z, float& nx, float& ny, float& nz);
    // Horizontal coordinates first, the height last; 1e9 when no window tile is hit.
    float IntersectRay(const Vector3& origin, const Vector3& direction, Vector3& hit);
    bool SnapPointToVertexGrid(float& x, float& z);
    bool IsModified() const;
    void SaveTerrain();
    void SetMaxTileCacheSize(int n) { m_cacheLimit = n; }
    int GetMaxTileCacheSize() const { return m_cacheLimit; }

    // Editing.
    void SetVertexElevation(float x, float z, float height, bool updateBlocks);
    void Paint(TextureEntity* texture, float radius, float factor, float intensity, bool erase,
               float x, float z);
    bool GetHeightField(HeightField& hf, float x, float z, float radius, bool normalise);
    bool SetHeightField(HeightField& hf, float x, float z, bool refresh, bool denormalise);
    void RefreshArea(float x, float z, float radius);
    void GaussianHill(float x, float z, float radius, float height, float sharpness,
                      float smoothFactor);
    void Roughen_Smooth(float x, float z, float radius, bool roughen, bool bigGrid, float factor);
    void RadialScale(float x, float z, float scaleHeight, float innerRadius, float outerRadius,
                     float smoothFactor, int repeats);
    void DigCircleFlat(float x, float z, float radius, float flatPercentage, float proportion);

    float GetTileWidth() const { return m_tileWidth; }
    float GetTileHeight() const { return m_tileHeight; }
    float GetLowestHeight() const { return m_lowestHeight; }
    const CShapeBox& GetBoundingBox() const { return m_box; }
    const std::map<int32_t, CachedTile>& GetCache() const { return m_cache; }
    // The window's keys (centre last); empty before the first SetEyePosition.
    const std::array<int32_t, 9>& GetWindow() const { return m_window; }
    bool HasWindow() const { return m_hasWindow; }
    // The cached tile of a window slot, or null.
    CTerrain* GetWindowTile(int slot) const;

private:
    // The four corner tiles of a square of half side r round (x, z), each once.
    std::vector<CTerrain*> CornerTiles(float x, float z, float r);
    void WriteVertex(int i, int j, float x, float z, float height, bool updateBlocks);
    // Snaps and reads the field round the point; false when either fails.
    bool BeginFilter(float& x, float& z, float radius);
    void EndFilter(float x, float z);

    TerrainLatticeLoader* m_loader;
    int m_reachI = 1, m_reachJ = 1;
    float m_tileWidth, m_tileHeight;
    float m_lowestHeight = 1e9f;
    std::map<int32_t, CachedTile> m_cache;
    int m_cacheLimit = kDefaultCacheLimit;
    std::array<int32_t, 9> m_window{};
    bool m_hasWindow = false;
    CShapeBox m_box;
    TerrainFilters m_filters;
};

} // namespace VornEngine
