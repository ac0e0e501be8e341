#pragma once

#include "platform/math/Matrix4.h"
#include "platform/render/RenderTypes.h"
#include "scene/frame/RenderItems.h"

#include <cstdint>
#include <vector>

namespace VornEngine
{

class IRenderDevice;
class CBaseObject;

// The per-frame render state every draw call receives. The scene frame fills it before it
// animates and draws; objects read the device and material from it and record themselves as
// the current object while they animate or draw.
struct SceneState
{
    enum Flags : uint8_t
    {
        FLAG_LIGHTING = 0x1,
        // Set by the main frame while it draws its solid and far lists: floors then join the
        // batch list instead of drawing.
        FLAG_COLLECT_BATCH = 0x8,
        // Set while the batch list draws, its buffer, texture and layout bound.
        FLAG_BATCH_PASS = 0x10,
    };

    // Null in the no-device mode.
    IRenderDevice* device = nullptr;
    // The object being animated or drawn.
    CBaseObject* currentObject = nullptr;
    // The frame's elapsed time in seconds.
    double elapsedTime = 0;
    uint8_t flags = 0;
    MaterialDesc material;
    // Meshes draw their transparent subsets in this pass.
    bool drawTransparent = true;

    bool IsLightingEnabled() const { return (flags & FLAG_LIGHTING) != 0; }

    // The frame's view: set by the scene frame before it culls.
    enum FrameFlags : uint8_t
    {
        FRAME_LISTS_BUILT = 0x2,
        FRAME_VIEW_CHANGED = 0x4,
    };
    // The blending alpha of the object being drawn.
    float alpha = 1.0f;
    Matrix4 viewMatrix = Matrix4::Identity();
    Matrix4 projectionMatrix = Matrix4::Identity();
    Vector3 eye, lookAt;
    // The rotation about Y that turns a quad to the eye.
    Matrix4 billboard = Matrix4::Identity();
    float viewFacing = 0;
    // The culling radius of last resort and the default picking distance.
    float viewRadius = 20.0f;
    int currentEffect = -1;
    uint32_t frameCounter = 0;
    // The render pass being drawn.
    int pass = 0;
    SceneRenderLists lists;

    // Empties the lists and returns the view to identity.
    void ResetFrame()
    {
        lists.Clear();
        flags &= static_cast<uint8_t>(~FRAME_LISTS_BUILT);
        alpha = 1.0f;
        frameCounter = 0;
        viewMatrix = projectionMatrix = billboard = Matrix4::Identity();
        eye = lookAt = Vector3();
        currentEffect = -1;
    }
};

} // namespace VornEngine
