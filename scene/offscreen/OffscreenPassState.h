#pragma once

#include "core/globals/MatrixStack.h"
#include "platform/math/Vector.h"
#include "platform/render/IRenderDevice.h"

namespace VornEngine
{

class CBaseCamera;
class CSceneObject;

// Off-screen cameras build their view about the main scene's render origin, as the objects
// place themselves about it.
void SetOffscreenCameraScene(CBaseCamera& camera);
// Pushes an identity world and the camera's view and projection on the matrix stacks and sets
// them as the device transforms (the pass state pops them).
void PushOffscreenView(IRenderDevice* device, const CBaseCamera& camera);

// What an off-screen pass changes, recorded when it starts and put back when the object goes:
// render target 0, the depth surface, the viewport, the three matrix stacks and the device
// transforms, the scene's render origin and its fog switch. A pass that returns early, even
// halfway, leaves the device and the scene as it found them.
class COffscreenPassState
{
public:
    // Either may be null.
    COffscreenPassState(IRenderDevice* device, CSceneObject* scene);
    ~COffscreenPassState();
    COffscreenPassState(const COffscreenPassState&) = delete;
    COffscreenPassState& operator=(const COffscreenPassState&) = delete;

    // False when the depth surface could not be read.
    bool HasDepthSurface() const { return m_hasDepth; }
    const Vector3& GetRenderOrigin() const { return m_origin; }

private:
    IRenderDevice* m_device;
    CSceneObject* m_scene;
    RefPtr<IRenderSurface> m_target;
    RefPtr<IRenderSurface> m_depth;
    bool m_hasDepth = false;
    RenderViewport m_viewport{};
    MatrixStack m_stacks[3];
    RenderMatrix m_transforms[3]{};
    Vector3 m_origin;
    bool m_fog = false;
    uint32_t m_deviceFog = 0;
};

} // namespace VornEngine
