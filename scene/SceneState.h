#pragma once

#include "platform/math/Matrix4.h"
#include "platform/render/RenderTypes.h"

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
        FLAG_LISTS_BUILT = 0x2,
        FLAG_VIEW_CHANGED = 0x4,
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
    // The rotation about Y that turns a quad to the eye.
    Matrix4 billboardMatrix = Matrix4::Identity();
    // Meshes draw their transparent subsets in this pass.
    bool drawTransparent = true;
    // Objects drawn in the batch pass (floors), in the order they joined.
    std::vector<CBaseObject*> batchList;

    bool IsLightingEnabled() const { return (flags & FLAG_LIGHTING) != 0; }
};

} // namespace VornEngine
