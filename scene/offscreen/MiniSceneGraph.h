#pragma once

#include "scene/SceneState.h"
#include "scene/camera/MiniSceneCamera.h"
#include "scene/objects/BaseObject.h"
#include "scene/offscreen/OffscreenTarget.h"

#include <functional>
#include <memory>
#include <string>

namespace VornEngine
{

class TextureEntity;

// A small scene of its own: its children, an orbit camera and a render target that GUI
// textures show (portraits, previews). The scene root owns the graphs by name and draws, before
// the main scene, those whose camera is on that render actively or whose texture was asked for
// since their last draw.
class CMiniSceneGraph : public CBaseObject
{
public:
    CMiniSceneGraph();
    ~CMiniSceneGraph() override;

    int GetType() override { return TYPE_MINI_SCENE_GRAPH; }
    // Reset, then the device objects, the mask and the target go.
    void Cleanup() override;
    // Camera off, no actor, the children released (the graph owns them), the lists emptied.
    void Reset() override;

    void EnableCamera(bool enable) { m_cameraEnabled = enable; }
    bool IsCameraEnabled() const { return m_cameraEnabled; }
    void SetActor(CBaseObject* actor) { m_actor = actor; }
    CBaseObject* GetActor() const { return m_actor; }
    void EnableActiveRendering(bool enable) { m_activeRendering = enable; }
    bool IsActiveRenderingEnabled() const { return m_activeRendering; }
    void SetRenderTargetSize(int width, int height) { m_target.SetSize(width, height); }
    int GetRenderTargetWidth() const { return m_target.GetWidth(); }
    int GetRenderTargetHeight() const { return m_target.GetHeight(); }
    void SetMaskTexture(TextureEntity* mask) { m_target.SetMask(mask); }
    void SetName(const std::string& name) { SetIdentifier(name); }
    const std::string& GetName() const { return GetIdentifier(); }

    CMiniSceneCamera& GetCamera() { return *m_camera; }
    void CameraZoom(float factor) { m_camera->Zoom(factor); }
    void CameraZoomSphere(const Vector3& center, float radius)
    {
        m_camera->ZoomSphere(center, radius);
    }
    void CameraRotate(float x, float y, float z) { m_camera->Rotate(x, y, z); }
    void CameraPan(float x, float y) { m_camera->Elevate(x, y); }
    void CameraSetLookAtPos(float x, float y, float z) { m_camera->SetLookAtPos(x, y, z); }
    void CameraSetEyePos(float yaw, float lift, float distance)
    {
        m_camera->SetEyePosition(yaw, lift, distance);
    }

    // The child of that name, else (recursive) searched in each child's children.
    CBaseObject* GetObject(const std::string& name, bool recursive = true);
    // Destroy or detach by name, first at the top level, then one level down; the count done.
    int DestroyObject(const std::string& name);
    int RemoveObject(const std::string& name);
    int RemoveObjectByPointer(CBaseObject* object);
    // The first child within |dx| + |dy| + |dz| < 0.01 of the point.
    CBaseObject* GetObjectAt(float x, float y, float z);
    // Clears plain pointers to an object the scene deletes.
    void ForgetObject(CBaseObject* object);

    // Draws the children into the target; false when nothing was drawn.
    bool draw(float elapsed);
    // Saves the target as an image (COffscreenTarget::SaveToFile); false when nothing was
    // written.
    bool SaveToFile(const std::string& fileName, int size);
    // The object under pixel (x, y) of the target within maxDistance that the filter (may be
    // empty) accepts, picked as the main scene picks, about the render origin of the last draw.
    bool MousePick(int x, int y, CBaseObject** out, float maxDistance,
                   const std::function<bool(CBaseObject*)>& filter);
    // The render-target texture; the graph draws in the next frame.
    TextureEntity* GetTexture();
    // Whether the scene frame draws it: camera on and active or asked for.
    bool WantsFrameDraw() const { return m_cameraEnabled && (m_activeRendering || m_requested); }
    const SceneState& GetSceneState() const { return m_state; }

    void InvalidateDeviceObjects() { m_target.Invalidate(); }

private:
    void Cull(float elapsed);

    std::unique_ptr<CMiniSceneCamera> m_camera;
    COffscreenTarget m_target;
    CBaseObject* m_actor = nullptr;
    bool m_cameraEnabled = false;
    bool m_activeRendering = false;
    bool m_requested = false;
    SceneState m_state;
    Vector3 m_renderOrigin;
};

} // namespace VornEngine
