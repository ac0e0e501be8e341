#pragma once

#include "scene/root/SceneWorld.h"
#include "terrain/TerrainServices.h"

namespace VornEngine
{

class CGlobalTerrain;
class CSceneObject;

// Joins the scene root and the global terrain: the scene reaches the terrain through its
// ISceneTerrain slot (the frame's update and draw, picking, heights and normals), the terrain
// reaches the scene through its ITerrainScene slot (the current camera, the render origin,
// the quad tree). Registers itself in each while it lives.
class CEngineTerrain : public ISceneTerrain, public ITerrainScene
{
public:
    CEngineTerrain(CSceneObject& scene, CGlobalTerrain& terrain);
    ~CEngineTerrain() override;
    CEngineTerrain(const CEngineTerrain&) = delete;
    CEngineTerrain& operator=(const CEngineTerrain&) = delete;

    // Device loss and device deletion: the tiles drop their buffers and cell textures.
    void InvalidateDeviceObjects();

    // ISceneTerrain.
    bool IsLoaded() const override;
    float IntersectRay(const Vector3& origin, const Vector3& direction, Vector3* point) override;
    bool GetElevation(float x, float z, float& height) override;
    bool GetNormal(float x, float z, Vector3& normal) override;
    void SetCameraPosition(float x, float z) override;
    void Update() override;
    void Render(SceneState* state) override;
    void Cleanup() override;
    float GetLowestVisibleHeight() override;
    void GetShadowReceiverBoxes(std::vector<CShapeAABB>& out, const Matrix4& m,
                                const CShapeFrustum& frustum, int maximum, int stride) override;
    bool GetDrawnBox(CShapeAABB& box) override;

    // ITerrainScene.
    void OnTerrainTileLoaded(const CShapeBox& area) override;
    bool WriteTileOnloadScript(CVornFile& file, const std::string& fileName, const Vector3& centre,
                               const Vector3& halfExtents) override;
    int SaveLocalCharacters() override;
    bool IsSceneModified() override;
    void SetSceneName(const std::string& name) override;
    void InitQuadTree(float halfSize, int depth) override;
    Vector3 GetRenderOrigin() override;
    bool GetCurrentCamera(TerrainCamera& camera) override;

private:
    CSceneObject& m_scene;
    CGlobalTerrain& m_terrain;
};

} // namespace VornEngine
