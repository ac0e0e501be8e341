/*
 * Fits the frame size to the device, creates the texture, then checks that the device really gave
 * X8R8G8B8, since the frame copy writes that layout directly. After a failed creation or format
 * check the caller's reference is null.
 */
#include "media/video/FrameTexture.h"

namespace VornEngine
{
namespace
{
uint32_t PowerOfTwoAtLeast(uint32_t value)
{
    uint32_t size = 2;
    // 640 gives 1024, 480 gives 512, 0 and 1 give 2. The cap stops the shift from overflowing to 0
    // and looping forever.
    while (size < value && size < (1u << 30))
        size <<= 1;
    return size;
}
} // namespace

RenderResult CreateFrameTexture(IRenderDevice* device, uint32_t width, uint32_t height,
                                bool& dynamic, RefPtr<IRenderTexture>& texture)
{
    if (!device)
        return RENDER_FAIL;
    const DeviceCaps& caps = device->GetCaps();
    const bool pow2 = (caps.textureCaps & TEXTURECAPS_POW2) &&
                      !(caps.textureCaps & TEXTURECAPS_NONPOW2CONDITIONAL);
    if (pow2)
    {
        width = PowerOfTwoAtLeast(width);
        height = PowerOfTwoAtLeast(height);
    }
    // Checked after rounding: 1100 becomes 2048 and may pass the limit.
    if (width == 0 || height == 0 || width > caps.maxTextureWidth || height > caps.maxTextureHeight)
        return RENDER_INVALID_CALL;
    dynamic = true;
    RenderResult result = device->CreateTexture(
        width, height, 1, USAGE_DYNAMIC, PixelFormat::X8R8G8B8, ResourcePool::Default, texture);
    if (RenderFailed(result))
    {
        dynamic = false;
        texture = nullptr;
        return result;
    }
    SurfaceDesc desc;
    if (RenderFailed(texture->GetLevelDesc(0, desc)) || desc.format != PixelFormat::X8R8G8B8)
    {
        texture = nullptr;
        return kVideoTypeNotAccepted;
    }
    return RENDER_OK;
}

} // namespace VornEngine
