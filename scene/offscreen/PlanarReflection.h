#pragma once

#include "platform/math/Matrix4.h"
#include "platform/render/IRenderDevice.h"
#include "scene/root/SceneWorld.h"

namespace VornEngine
{

class CSceneObject;

// The scene's planar reflection target: objects with reflective surfaces ask for a horizontal
// plane below the eye while the scene culls; the frame then draws the sky, the player, the
// opaque and the transparent lists mirrored at that plane into a texture effects bind for
// reflection mapping. Requests last one frame.
class CPlanarReflection : public ISceneOffscreenView
{
public:
    explicit CPlanarReflection(CSceneObject& scene) : m_scene(scene) {}
    ~CPlanarReflection() override = default;

    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool IsEnabled() const override { return m_enabled; }
    // The frame's update: draws when asked for and the eye is at or above the plane; the
    // request is cleared either way, also by SkipFrame.
    void Render(SceneState* state) override;
    void SkipFrame() override { m_requested = false; }
    void InvalidateDeviceObjects() override;

    // Ignored unless height is below the eye. With keepHighest the highest plane below the eye
    // asked for this frame wins; otherwise the last request does.
    void RequestReflection(int value, float height, int value2, bool keepHighest);
    bool IsRequested() const { return m_requested; }
    float GetPlaneHeight() const { return m_height; }
    bool IsRenderingReflection() const { return m_rendering; }
    IRenderTexture* GetTexture() const { return m_texture.Get(); }
    // Draws the request now (the frame's step without its conditions); false when nothing
    // was drawn.
    bool RenderReflection(SceneState* state);

private:
    bool Prepare(IRenderDevice* device);
    // The view while reflecting: the camera mirrored at the plane about the render origin.
    void SetReflectionView(bool push, bool popFirst);

    CSceneObject& m_scene;
    bool m_enabled = true;
    bool m_requested = false;
    bool m_rendering = false;
    bool m_noFog = false;
    int m_value = 0, m_value2 = 0;
    float m_height = 0;
    float m_fovScale = 1;
    RefPtr<IRenderTexture> m_texture;
    RefPtr<IRenderSurface> m_surface;
    RefPtr<IRenderSurface> m_depth;
};

} // namespace VornEngine
