#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/attributes/AttributeFields.h"
#include "core/effects/EffectTargets.h"
#include "platform/math/ShapeBox.h"

namespace VornEngine
{

class CTerrain;
struct CShapeAABB;
struct CShapeFrustum;
struct Matrix4;
class HeightField;
class TerrainLattice;
class TerrainLatticeLoader;
class TextureEntity;

// The one terrain of the scene: a single tile (mode 0) or a lattice of paged tiles (mode 1).
// Every terrain request of the engine and the scripts comes here and is forwarded to
// whichever is present; without terrain each query gives its documented default.
class CGlobalTerrain : public IAttributeFields, public ITerrainLightingTarget
{
public:
    CGlobalTerrain();
    ~CGlobalTerrain() override;

    int GetAttributeClassID() override { return 10; }
    const char* GetAttributeClassName() override { return "CGlobalTerrain"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    bool IsModified() override;

    // Creation: a world ("type = lattice") or tile configuration file, or one tile from
    // explicit values. Failures leave no terrain.
    void CreateTerrain(const std::string& configFile);
    void CreateSingleTerrain(const std::string& heightmapFile, float size, float elevScale,
                             int swapVertical, const std::string& mainTextureFile,
                             const std::string& commonTextureFile, int maxBlockSize,
                             float detailThreshold);
    void Cleanup();

    int GetMode() const { return m_mode; }
    bool HasTerrain() const;
    CTerrain* GetSingleTile() const { return m_tile.get(); }
    TerrainLattice* GetLattice() const { return m_lattice.get(); }
    TerrainLatticeLoader* GetLatticeLoader() const { return m_loader.get(); }
    float GetDefaultHeight() const { return m_defaultHeight; }
    void SetDefaultHeight(float height) { m_defaultHeight = height; }
    bool IsRenderTerrain() const { return m_renderTerrain; }
    void SetRenderTerrain(bool render) { m_renderTerrain = render; }

    void SetEyePosition(float x, float z);
    // The per-frame step: the view of the scene's current camera into TerrainView, then the
    // lattice's window and tessellation or the tile's. Without force it does nothing while the
    // camera and render origin stay as they were; without a scene it uses TerrainView as it is.
    void Update(bool force);
    // Draws the lattice's window tiles or the tile, with an identity world transform.
    void Render();
    // Shadow-receiver block boxes of the lattice's window or the tile; none while
    // "RenderTerrain" is off.
    void GetBoundingBoxes(std::vector<CShapeAABB>& boxes, const Matrix4* transform,
                          const CShapeFrustum& frustum, size_t maxCount, int minBlockSize) const;
    // Tiles make their device objects when first drawn, so this has nothing to do.
    void InitDeviceObjects() {}
    void InvalidateDeviceObjects();
    void DeleteDeviceObjects();

    // Queries in world coordinates (y up).
    float GetElevation(float x, float z);
    void GetNormal(float x, float z, float& nx, float& ny, float& nz);
    float IntersectRay(float ox, float oy, float oz, float dx, float dy, float dz, float& hx,
                       float& hy, float& hz);
    float GetLowestVisibleHeight();
    // The box of the drawn blocks; box is left as it is while "RenderTerrain" is off.
    void GetBoundingBox(CShapeBox& box);
    float GetVertexSpacing();
    // Snaps in both modes; without terrain the point comes back unchanged.
    void SnapPointToVertexGrid(float x, float z, float& sx, float& sz);
    CTerrain* GetTerrainAtPoint(float x, float z);
    int GetTextureCount(float x, float z);
    // index >= 0 a detail texture, -1 the main and -2 the common texture; no reference kept.
    TextureEntity* GetTexture(float x, float z, int index);
    bool ReplaceTexture(float x, float z, int index, TextureEntity* texture);
    std::string GetTerrainElevFile(float x, float z);
    std::string GetTerrainOnloadScript(float x, float z);
    void SetContentModified(float x, float z, bool on, unsigned mask);
    // Vertex normals in the tiles' buffers; the buffers and textures are made again.
    void EnableLighting(bool enable) override;
    bool IsLightingEnabled() const override;
    void SetMaxTileCacheSize(int n);
    void SaveTerrain(bool flag1, bool flag2);

    // Editing (the filters act on a lattice only).
    void Paint(TextureEntity* texture, float radius, float factor, float intensity, bool erase,
               float x, float z);
    void DigCircleFlat(float x, float z, float radius, float flatPercentage, float proportion);
    void GaussianHill(float x, float z, float radius, float height, float sharpness,
                      float smoothFactor);
    void RadialScale(float x, float z, float scaleHeight, float innerRadius, float outerRadius,
                     float smoothFactor, int repeats);
    void Roughen_Smooth(float x, float z, float radius, bool roughen, bool bigGrid, float factor);
    void AddHeightField(float x, float z, const std::string& heightmapFile, int smoothPixels);
    bool GetHeightField(HeightField* hf, float x, float z, float size);
    bool SetHeightField(float x, float z, float size, HeightField* hf);

private:
    // Half the tile width of the present terrain; 0 without terrain.
    float HalfTileWidth() const;

    std::unique_ptr<CTerrain> m_tile;
    std::unique_ptr<TerrainLattice> m_lattice;
    std::unique_ptr<TerrainLatticeLoader> m_loader;
    int m_mode = 0;
    float m_defaultHeight = 0.0f;
    bool m_renderTerrain = true;
    bool m_tessellated = false;
};

} // namespace VornEngine
