#pragma once

// A GL device of size x size on SDL's offscreen driver (when there is no display), held by the
// render-device wrapper, with the back buffer read back as B, G, R, A bytes.

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace VornTest
{

struct GLOffscreenDevice
{
    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
    uint32_t size = 0;

    // False when the machine has no OpenGL 3.3.
    bool Create(uint32_t edge)
    {
        using namespace VornEngine;
        size = edge;
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGLRenderBackend();
        system = CreateRenderSystem("gl");
        PresentParameters params;
        params.backBufferWidth = params.backBufferHeight = edge;
        params.backBufferFormat = PixelFormat::A8R8G8B8;
        params.enableAutoDepthStencil = true;
        params.autoDepthStencilFormat = PixelFormat::D24S8;
        if (!system || RenderFailed(system->CreateDevice(
                           0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device)))
            return false;
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
        return true;
    }
    void Clear()
    {
        device->Clear(0, nullptr, VornEngine::CLEAR_TARGET | VornEngine::CLEAR_ZBUFFER, 0xFF000000,
                      1, 0);
    }
    std::vector<uint8_t> Read()
    {
        using namespace VornEngine;
        RefPtr<IRenderSurface> back, memory;
        device->GetBackBuffer(back);
        device->CreateOffscreenPlainSurface(size, size, PixelFormat::A8R8G8B8,
                                            ResourcePool::SystemMem, memory);
        device->GetRenderTargetData(back.Get(), memory.Get());
        LockedRect locked;
        memory->LockRect(locked, nullptr, LOCK_READONLY);
        std::vector<uint8_t> image(size_t(size) * size * 4);
        for (uint32_t y = 0; y < size; ++y)
            std::memcpy(&image[size_t(y) * size * 4],
                        static_cast<uint8_t*>(locked.bits) + y * locked.pitch, size * 4);
        memory->UnlockRect();
        return image;
    }
    // An asset manager made the global one, its device objects made and restored on this
    // device.
    std::unique_ptr<VornEngine::WorldAssetManager> CreateAssets()
    {
        using namespace VornEngine;
        auto assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
        assets->InitDeviceObjects(device.Get());
        assets->RestoreDeviceObjects(device.Get());
        return assets;
    }
    // Ends a test that drew through an asset manager: its device objects and store go, then
    // the wrapper's, and the matrix stacks are emptied.
    static void ReleaseAssets(std::unique_ptr<VornEngine::WorldAssetManager>& assets)
    {
        using namespace VornEngine;
        assets->InvalidateDeviceObjects();
        assets->DeleteDeviceObjects();
        assets->Cleanup();
        EngineGlobals::SetAssetManager(nullptr);
        assets.reset();
        ReleaseWrapper();
    }
    // The wrapper's device objects go and the matrix stacks are emptied.
    static void ReleaseWrapper()
    {
        using namespace VornEngine;
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
        EngineGlobals::GetWorldMatrixStack()->Clear();
        EngineGlobals::GetViewMatrixStack()->Clear();
        EngineGlobals::GetProjectionMatrixStack()->Clear();
    }
    // Channel c (0 blue, 1 green, 2 red, 3 alpha) of pixel (x, y).
    int Channel(const std::vector<uint8_t>& image, int x, int y, int c) const
    {
        return image[(size_t(y) * size + size_t(x)) * 4 + size_t(c)];
    }
};

} // namespace VornTest
