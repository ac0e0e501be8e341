#pragma once

// A GL device on an offscreen window for tests above the render layer, and reading its back
// buffer.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/IRenderDevice.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"

namespace VornTest
{

// A device with a size x size A8R8G8B8 back buffer and a D24S8 depth buffer, offscreen
// without a display; false when the machine has no OpenGL 3.3.
inline bool CreateOffscreenGLDevice(uint32_t size,
                                    std::unique_ptr<VornEngine::IRenderSystem>& system,
                                    VornEngine::PresentParameters& params,
                                    VornEngine::RefPtr<VornEngine::IRenderDevice>& device)
{
    using namespace VornEngine;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    system = CreateRenderSystem("gl");
    params.backBufferWidth = params.backBufferHeight = size;
    params.backBufferFormat = PixelFormat::A8R8G8B8;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = PixelFormat::D24S8;
    return system && !RenderFailed(system->CreateDevice(
                         0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device));
}

// The back buffer (width x height, A8R8G8B8) as B, G, R, A bytes, rows top first.
inline std::vector<uint8_t> ReadBackBuffer(VornEngine::IRenderDevice* device, uint32_t width,
                                           uint32_t height)
{
    using namespace VornEngine;
    RefPtr<IRenderSurface> back, memory;
    device->GetBackBuffer(back);
    device->CreateOffscreenPlainSurface(width, height, PixelFormat::A8R8G8B8,
                                        ResourcePool::SystemMem, memory);
    device->GetRenderTargetData(back.Get(), memory.Get());
    LockedRect locked;
    memory->LockRect(locked, nullptr, LOCK_READONLY);
    std::vector<uint8_t> image(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&image[size_t(y) * width * 4],
                    static_cast<uint8_t*>(locked.bits) + size_t(y) * locked.pitch, width * 4);
    memory->UnlockRect();
    return image;
}

} // namespace VornTest
