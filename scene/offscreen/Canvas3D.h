#pragma once

#include "scene/camera/MiniSceneCamera.h"
#include "scene/canvas/Canvas3DSource.h"
#include "scene/objects/BaseObject.h"
#include "scene/offscreen/OffscreenTarget.h"
#include "scene/root/SceneWorld.h"

namespace VornEngine
{

// Renders one scene object (its actor) into a 256 x 256 texture for GUI previews: by default
// the first item of selection group 0. It draws only when something changed (a new actor, a
// camera move, a texture request) and leaves the actor where it found it.
class C3DCanvas : public CBaseObject, public ISceneOffscreenView, public I3DCanvas
{
public:
    explicit C3DCanvas(int index = 0);
    ~C3DCanvas() override;

    void Cleanup() override;

    // ISceneOffscreenView: the scene frame calls Render once per frame.
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool IsEnabled() const override { return m_enabled; }
    void Render(SceneState* state) override;

    // I3DCanvas.
    TextureEntity* GetTexture() override;
    int GetWidth() const override { return m_target.GetWidth(); }
    int GetHeight() const override { return m_target.GetHeight(); }
    void Zoom(float factor) override;
    void Rotate(float x, float y, float z) override;
    void Pan(float dx, float dy) override;

    void ZoomAll();
    void SetMaskTexture(TextureEntity* mask) { m_target.SetMask(mask); }
    // Below 0 the actor stays as set; otherwise the first object of that selection group.
    void SetGroup(int group) { m_group = group; }
    int GetGroup() const { return m_group; }
    void SetActor(CBaseObject* actor);
    // The actor, following the group: a new one refits the camera and marks the canvas dirty.
    CBaseObject* GetActor();
    // Clears the actor when the scene deletes it.
    void ForgetObject(CBaseObject* object) override;
    int GetIndex() const { return m_index; }
    bool IsDirty() const { return m_dirty; }
    CMiniSceneCamera& GetCamera() { return m_camera; }

    // Draws the actor when enabled and dirty; false when nothing was drawn.
    bool DrawCanvas(float elapsed);
    // Saves the target as an image (COffscreenTarget::SaveToFile); false when nothing was
    // written.
    bool SaveToFile(const std::string& fileName, int size);
    // The target goes; the canvas draws again once the device is back.
    void InvalidateDeviceObjects() override
    {
        m_target.Invalidate();
        m_dirty = true;
    }

private:
    void FitCamera(CBaseObject* actor, float distanceFactor);

    int m_index;
    CBaseObject* m_actor = nullptr;
    int m_group = 0;
    Vector3 m_position;
    float m_canvasFacing = 0;
    CMiniSceneCamera m_camera;
    COffscreenTarget m_target;
    bool m_autoRotate = false;
    bool m_dirty = true;
    bool m_enabled = true;
};

} // namespace VornEngine
