#pragma once

// The X8R8G8B8 texture that video and Flash frames are copied into: one level, dynamic in the
// default pool, power-of-two sizes (from 2 upward) when the device needs them.

#include "platform/render/IRenderDevice.h"

namespace VornEngine
{

constexpr int32_t kVideoTypeNotAccepted = static_cast<int32_t>(0x8004022Au);

// Sizes past the device maximum are refused (RENDER_INVALID_CALL); a failed creation clears
// dynamic; a texture of another format gives kVideoTypeNotAccepted.
RenderResult CreateFrameTexture(IRenderDevice* device, uint32_t width, uint32_t height,
                                bool& dynamic, RefPtr<IRenderTexture>& texture);

} // namespace VornEngine
