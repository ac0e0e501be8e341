#pragma once

#include "scene/root/SceneWorld.h"
#include "terrain/ocean/OceanServices.h"

namespace VornEngine
{

class COceanManager;
class CSceneObject;

// Puts the process-wide ocean into the engine object's ocean slot and makes it the engine
// settings' ocean target.
void RegisterEngineOcean();

// Joins the scene root and the ocean: the scene frame reaches the ocean through its
// ISceneOcean slot, the ocean reaches the scene's camera, lists and colours through its
// IOceanScene slot. Registers itself in both while it lives.
class CEngineOcean : public ISceneOcean, public IOceanScene
{
public:
    CEngineOcean(CSceneObject& scene, COceanManager& ocean);
    ~CEngineOcean() override;
    CEngineOcean(const CEngineOcean&) = delete;
    CEngineOcean& operator=(const CEngineOcean&) = delete;

    // ISceneOcean.
    bool IsDrawn() override;
    float GetWaterLevel() override;
    bool IsPointUnderWater(const Vector3& point) override;
    int GetRenderTechnique() override;
    void FrameMove(float dt) override;
    void Render(SceneState* state) override;
    void RenderReflectionTexture() override;

    // IOceanScene.
    void SetReflectionRefresh(float value) override;
    bool GetCamera(OceanCamera& camera) override;
    void UpdateFrustum() override;
    bool CullPoints(const Vector3* points, int count) override;
    Vector3 GetRenderOrigin() override;
    LinearColor GetBackgroundColor() override;
    bool IsSceneEnabled() override;
    void RenderSelection(int passes) override;

private:
    CSceneObject& m_scene;
    COceanManager& m_ocean;
};

} // namespace VornEngine
