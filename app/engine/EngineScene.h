#pragma once

#include "app/engine/EngineSubsystems.h"

#include <memory>

namespace VornEngine
{

class CPhysicsWorld;
class COffscreenViews;
class CEngineOcean;
class CEngineTerrain;
class CSceneObject;

// The scene slot filled by the scene root: the engine object's frame, device and settings
// steps passed on to CSceneObject.
class CEngineScene : public IEngineScene
{
public:
    CEngineScene();
    ~CEngineScene() override;

    CSceneObject& GetScene() { return *m_scene; }

    void InitApp(CAISimulator* simulator, WorldAssetManager* assets) override;
    bool IsEnabled() const override;
    int GetNetworkRole() const override;
    uint32_t GetClearColor() const override;
    void Animate(float step) override;
    void HandleInput(float guiStep) override;
    void GetViewProjection(RenderMatrix& viewProjection, float lightDir[4]) const override;
    void Render(float step) override;
    bool WillGenerateReport() const override;
    void Cleanup() override;

    RenderResult InitDeviceObjects(IRenderDevice* device) override;
    RenderResult RestoreDeviceObjects(IRenderDevice* device) override;
    RenderResult InvalidateDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

private:
    class GuiScene;
    // The physics world lives as long as the scene that reaches it.
    std::unique_ptr<CPhysicsWorld> m_physics;
    std::unique_ptr<CSceneObject> m_scene;
    std::unique_ptr<COffscreenViews> m_offscreenViews;
    // The scene's terrain slot and the terrain's scene slot; goes before the scene.
    std::unique_ptr<CEngineTerrain> m_terrain;
    std::unique_ptr<CEngineOcean> m_ocean;
    std::unique_ptr<GuiScene> m_gui;
};

} // namespace VornEngine
