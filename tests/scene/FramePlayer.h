#pragma once

// The current player a scene frame needs to draw: a global character that draws nothing,
// standing where it is put; and a scene made ready to draw frames with one.

#include "core/effects/EffectLibrary.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/BaseObject.h"
#include "scene/objects/GameObject.h"
#include "scene/root/SceneObject.h"

namespace VornTest
{

class CFramePlayer : public VornEngine::CBaseObject, public VornEngine::IGameObject
{
public:
    explicit CFramePlayer(const VornEngine::Vector3& position) : m_position(position)
    {
        SetIdentifier("player");
        SetMyType(CATEGORY_FIRST_GLOBAL);
        SetRadius(0.5f);
    }
    int GetType() override { return TYPE_RPG_CHARACTER; }
    void GetPosition(VornEngine::Vector3& out) override { out = m_position; }
    VornEngine::IGameObject* QueryIGameObject() override { return this; }
    void UpdateTileContainer() override {}
    void On_LoadIfGlobal() override {}
    void MakeSentient(bool) override {}

private:
    VornEngine::Vector3 m_position;
};

// The scene as the effects' source, its device objects restored at size x size, the scene on,
// the free camera from eye to at and a player at the given point.
inline void StartFrameScene(VornEngine::CSceneObject& scene, VornEngine::EffectLibrary& effects,
                            VornEngine::IRenderDevice* device, int size,
                            const VornEngine::Vector3& eye, const VornEngine::Vector3& at,
                            const VornEngine::Vector3& player)
{
    effects.SetSceneSource(scene.GetEffectSource());
    scene.RestoreDeviceObjects(device, size, size);
    scene.EnableScene(true);
    VornEngine::CAutoCamera* camera = scene.GetCamera();
    camera->FreeCameraMode();
    camera->SetViewParams(&eye, &at);
    auto* standing = new CFramePlayer(player);
    scene.AttachObject(standing);
    scene.SetCurrentPlayer(standing);
}

} // namespace VornTest
