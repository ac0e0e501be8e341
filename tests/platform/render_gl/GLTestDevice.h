#pragma once

// A GL device on an offscreen window for the backend's tests, with helpers to draw and read
// back pixels.

#include <gtest/gtest.h>

#include "platform/render/IRenderDevice.h"
#include "platform/render/IRenderSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VornTest
{

struct Pixel
{
    int r, g, b, a;
};

class GLTestDevice
{
public:
    // A device with a width x height back buffer and a D24S8 depth buffer. Valid() is false
    // when the machine has no GL 3.3 (the tests then skip).
    GLTestDevice(uint32_t width = 64, uint32_t height = 64);
    ~GLTestDevice();
    bool Valid() const { return m_device != nullptr; }
    VornEngine::IRenderDevice* operator->() const { return m_device.Get(); }
    VornEngine::IRenderDevice* Get() const { return m_device.Get(); }

    // Reads a render-target surface (the back buffer when null) into B, G, R, A bytes.
    std::vector<uint8_t> Read(VornEngine::IRenderSurface* surface = nullptr);
    Pixel At(const std::vector<uint8_t>& image, int x, int y) const;
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }

    // A texture of one colour (A8R8G8B8), managed pool.
    VornEngine::RefPtr<VornEngine::IRenderTexture> SolidTexture(uint32_t argb, uint32_t size = 4);

private:
    std::unique_ptr<VornEngine::IRenderSystem> m_system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> m_device;
    uint32_t m_width, m_height;
};

// A pre-transformed, coloured and textured vertex, and a quad of them from (x0, y0) to
// (x1, y1) in pixels at depth z, with texture coordinates 0..1 across it.
struct ScreenVertex
{
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kScreenFormat =
    VornEngine::VF_XYZRHW | VornEngine::VF_DIFFUSE | VornEngine::VF_TEX1;
void ScreenQuad(VornEngine::IRenderDevice* d, float x0, float y0, float x1, float y1,
                uint32_t color, float z = 0.5f);

// Tolerance comparison of a pixel with expected 0..255 channel values.
::testing::AssertionResult PixelNear(const Pixel& p, int r, int g, int b, int tolerance);

} // namespace VornTest
