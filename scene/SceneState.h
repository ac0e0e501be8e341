#pragma once

#include "platform/render/RenderTypes.h"

#include <cstdint>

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
    };

    // Null in the no-device mode.
    IRenderDevice* device = nullptr;
    // The object being animated or drawn.
    CBaseObject* currentObject = nullptr;
    // The frame's elapsed time in seconds.
    double elapsedTime = 0;
    uint8_t flags = 0;
    MaterialDesc material;

    bool IsLightingEnabled() const { return (flags & FLAG_LIGHTING) != 0; }
};

} // namespace VornEngine
