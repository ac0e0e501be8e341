/*
 * Builds a GL device for tests and gives them ways to draw simple shapes and look at the resulting
 * pixels. The constructor registers the backend, creates the render system and then the device; a
 * failure leaves the device null, which callers must check before anything else. Pixels travel
 * from a surface through a system-memory copy in Read to a byte vector, from which At picks one
 * and PixelNear compares it. SolidTexture and ScreenQuad supply the input side.
 */
#include <gtest/gtest.h>

#include "tests/platform/render_gl/GLTestDevice.h"

#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>
#include <cstring>

using namespace VornEngine;

namespace VornTest
{

GLTestDevice::GLTestDevice(uint32_t width, uint32_t height) : m_width(width), m_height(height)
{
    // Headless runs draw offscreen with the software rasteriser.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    // The name is looked up among the registered backends, so the registration above must come
    // first. Without a render system the constructor stops here with a null device.
    m_system = CreateRenderSystem("gl");
    if (!m_system)
        return;
    PresentParameters params;
    params.backBufferWidth = width;
    params.backBufferHeight = height;
    params.backBufferFormat = PixelFormat::A8R8G8B8;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = PixelFormat::D24S8;
    // With the immediate interval Present does not wait for the display's refresh.
    params.presentInterval = PRESENT_INTERVAL_IMMEDIATE;
    if (RenderFailed(m_system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING,
                                            params, m_device)))
        m_device = nullptr;
}

GLTestDevice::~GLTestDevice()
{
    // Lets go of the device explicitly while the render system that created it still exists.
    m_device = nullptr;
}

std::vector<uint8_t> GLTestDevice::Read(IRenderSurface* surface)
{
    // A null surface leaves this handle empty, and the back buffer is fetched instead.
    RefPtr<IRenderSurface> source(surface);
    if (!source)
        m_device->GetBackBuffer(source);
    const SurfaceDesc d = source->GetDesc();
    RefPtr<IRenderSurface> memory;
    // The copy is made with the source's own size and format, as GetRenderTargetData needs a
    // matching pair. The code below counts 4 bytes per pixel, so only 32-bit formats fit.
    EXPECT_EQ(RENDER_OK, m_device->CreateOffscreenPlainSurface(d.width, d.height, d.format,
                                                               ResourcePool::SystemMem, memory));
    EXPECT_EQ(RENDER_OK, m_device->GetRenderTargetData(source.Get(), memory.Get()));
    LockedRect locked;
    EXPECT_EQ(RENDER_OK, memory->LockRect(locked, nullptr, LOCK_READONLY));
    std::vector<uint8_t> image(static_cast<size_t>(d.width) * d.height * 4);
    // Rows are copied one by one because the locked pitch may be larger than width * 4; the result
    // is tightly packed.
    for (uint32_t y = 0; y < d.height; ++y)
        std::memcpy(image.data() + y * d.width * 4,
                    static_cast<uint8_t*>(locked.bits) + y * locked.pitch, d.width * 4);
    memory->UnlockRect();
    return image;
}

Pixel GLTestDevice::At(const std::vector<uint8_t>& image, int x, int y) const
{
    // The width is worked out from the byte count and the height given at construction, so the
    // image must have that height: 16384 / 4 / 64 = 64. Coordinates are not checked against the
    // image.
    const size_t width = image.size() / 4 / m_height;
    const uint8_t* p = image.data() + (static_cast<size_t>(y) * width + x) * 4;
    return Pixel{p[2], p[1], p[0], p[3]};
}

RefPtr<IRenderTexture> GLTestDevice::SolidTexture(uint32_t argb, uint32_t size)
{
    RefPtr<IRenderTexture> texture;
    EXPECT_EQ(RENDER_OK, m_device->CreateTexture(size, size, 1, 0, PixelFormat::A8R8G8B8,
                                                 ResourcePool::Managed, texture));
    LockedRect locked;
    EXPECT_EQ(RENDER_OK, texture->LockRect(0, locked, nullptr, 0));
    // The colour is copied as a whole 32-bit value, which on a little-endian machine lays the
    // bytes out as B, G, R, A.
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &argb, 4);
    texture->UnlockRect(0);
    return texture;
}

::testing::AssertionResult PixelNear(const Pixel& p, int r, int g, int b, int tolerance)
{
    // Alpha is not compared; a wrong alpha goes unnoticed here.
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
        std::abs(p.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") expected (" << r << ", " << g
           << ", " << b << ") within " << tolerance;
}

void ScreenQuad(VornEngine::IRenderDevice* d, float x0, float y0, float x1, float y1,
                uint32_t color, float z)
{
    // The order makes a strip whose first triangle is clockwise on screen, the front face. An rhw
    // of 1 means no perspective, so the texture coordinates run evenly across the quad.
    const ScreenVertex v[4] = {{x0, y0, z, 1, color, 0, 0},
                               {x1, y0, z, 1, color, 1, 0},
                               {x0, y1, z, 1, color, 0, 1},
                               {x1, y1, z, 1, color, 1, 1}};
    d->SetVertexFormat(kScreenFormat);
    EXPECT_EQ(VornEngine::RENDER_OK,
              d->DrawPrimitiveUP(VornEngine::PrimitiveType::TriangleStrip, 2, v, sizeof(v[0])));
}

} // namespace VornTest
