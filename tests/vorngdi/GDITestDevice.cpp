/*
 * Brings up a render device for drawing tests, lets a test read drawn pixels back and tears the
 * device down. Open has to succeed before MakeTarget or ReadBack, as both use objects it creates.
 * It leaves a scene begun, which the destructor ends. ReadBack fills picture and Pixel looks only
 * at that copy, so new drawing shows in Pixel after the next ReadBack.
 */
#include "tests/vorngdi/GDITestDevice.h"

#include "core/assets/TextureEntity.h"
#include "platform/image/Image.h"
#include "platform/render/TextureLoader.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>

using namespace VornEngine;

namespace VornTest
{

bool GDITestDevice::Open(const std::string& backend)
{
    if (backend == "gl")
    {
        // With neither display variable set, SDL is pointed at its offscreen driver; the final 0
        // keeps a value the environment already has.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGLRenderBackend();
    }
    system = CreateRenderSystem(backend.c_str());
    if (!system)
        return false;
    PresentParameters params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    params.backBufferFormat = PixelFormat::A8R8G8B8;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = PixelFormat::D24S8;
    if (RenderFailed(system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING,
                                          params, device)))
        return false;
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    wrapper.InitDevice(device.Get());
    wrapper.RestoreDeviceObjects();
    assets = std::make_unique<WorldAssetManager>();
    assets->InitDeviceObjects(device.Get());
    assets->RestoreDeviceObjects(device.Get());
    EngineGlobals::SetAssetManager(assets.get());
    // Drawings render inside the GUI's frame.
    device->BeginScene();
    return true;
}

GDITestDevice::~GDITestDevice()
{
    // Without a device no scene was begun and assets is still null, so the calls below would go
    // through null pointers.
    if (!device)
        return;
    device->EndScene();
    // The global pointer is cleared before its manager is destroyed, so it does not dangle.
    EngineGlobals::SetAssetManager(nullptr);
    assets->InvalidateDeviceObjects();
    assets->DeleteDeviceObjects();
    assets.reset();
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    wrapper.InvalidateDeviceObjects();
    wrapper.DeleteDeviceObjects();
}

TextureEntity* GDITestDevice::MakeTarget(const std::string& name, int width, int height)
{
    TextureEntity* target = assets->LoadTexture(name, name, TextureEntity::KIND_RENDER_TARGET);
    TextureInfo size;
    size.width = width;
    size.height = height;
    target->SetTextureInfo(size);
    return target;
}

bool GDITestDevice::ReadBack(TextureEntity* target)
{
    auto* texture = dynamic_cast<IRenderTexture*>(target->GetTexture());
    RefPtr<IRenderSurface> surface;
    return texture && !RenderFailed(texture->GetSurfaceLevel(0, surface)) &&
           !RenderFailed(ReadSurfaceImage(device.Get(), surface.Get(), picture));
}

uint32_t GDITestDevice::Pixel(int x, int y) const
{
    // The signs are tested before the casts, which would turn -1 into a huge number. The 0
    // returned here equals a transparent black pixel.
    if (picture.data.empty() || x < 0 || y < 0 || uint32_t(x) >= picture.width ||
        uint32_t(y) >= picture.height)
        return 0;
    // Four bytes a pixel, blue first: at width 64, pixel (3, 2) starts at (128 + 3) * 4 = 524, and
    // bytes 10 20 30 FF give 0xFF302010.
    const uint8_t* p = &picture.Level(0, 0)[(size_t(y) * picture.width + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

} // namespace VornTest
