// Render targets beyond the plain 2D texture: a cube face drawn into and sampled by
// direction, and a depth texture standing in as the depth buffer.
#include <gtest/gtest.h>

#include "tests/platform/render_gl/GLTestDevice.h"

using namespace VornEngine;
using VornTest::GLTestDevice;
using VornTest::PixelNear;

namespace
{
// Raw memory for the XYZRHW and diffuse format: position, rhw, then the packed ARGB colour. The
// order of the members is the layout the draw reads, with sizeof as the stride.
struct ColorVertex
{
    float x, y, z, rhw;
    uint32_t color;
};

// The third texture coordinate makes u, v, w a direction into the cube rather than a place on a
// flat image.
struct CubeVertex
{
    float x, y, z, rhw;
    float u, v, w;
};

void ColorQuad(IRenderDevice* d, float size, uint32_t color, float z)
{
    // Strip order: top left, top right, bottom left, bottom right, so two triangles fill the
    // square. With rhw at 1 the positions are already in pixels.
    const ColorVertex v[4] = {{0, 0, z, 1, color},
                              {size, 0, z, 1, color},
                              {0, size, z, 1, color},
                              {size, size, z, 1, color}};
    d->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE);
    // Only the vertex colour reaches the target. These stage states stay on the device after the
    // draw, so the cube test later has to change ColorArg1 but can keep ColorOp.
    d->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, TA_DIFFUSE);
    EXPECT_EQ(RENDER_OK, d->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(v[0])));
}
} // namespace

TEST(TargetKindsTest, CubeFacesAreDrawnIntoAndSampledByDirection)
{
    GLTestDevice dev(16, 16);
    if (!dev.Valid())
        GTEST_SKIP() << "no GL 3.3 device";
    RefPtr<IRenderCubeTexture> cube;
    ASSERT_EQ(RENDER_OK, dev->CreateCubeTexture(8, 1, USAGE_RENDERTARGET, PixelFormat::A8R8G8B8,
                                                ResourcePool::Default, cube));
    RefPtr<IRenderSurface> back;
    dev->GetBackBuffer(back);
    const uint32_t colors[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    dev->BeginScene();
    for (uint32_t face = 0; face < 6; ++face)
    {
        RefPtr<IRenderSurface> surface;
        ASSERT_EQ(RENDER_OK, cube->GetCubeMapSurface(static_cast<CubeFace>(face), 0, surface));
        ASSERT_EQ(RENDER_OK, dev->SetRenderTarget(0, surface.Get()));
        // A face whose quad fails to draw stays at zero and so cannot pass for its expected
        // colour. The depth goes back to 1 for the quad at 0.5.
        dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
        ColorQuad(dev.Get(), 8, colors[face], 0.5f);
    }
    // GL leaves sampling a texture undefined while the same image is the render target, so the
    // last face is unbound before the cube is read.
    dev->SetRenderTarget(0, back.Get());
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
    dev->SetTexture(0, cube.Get());
    dev->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    // Texture coordinates have two components unless told otherwise; the size flag makes set 0
    // take all three floats of CubeVertex.
    dev->SetVertexFormat(VF_XYZRHW | VF_TEX1 | VertexFormatTexCoordSize3(0));
    // Six columns, each looking down one axis.
    const float dirs[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face)
    {
        // Each column is two pixels wide: face 2 covers x from 4 up to 6. The six take 12 of the
        // 16 pixels.
        const float x0 = static_cast<float>(face * 2), x1 = x0 + 2;
        const float* d = dirs[face];
        // All four corners carry the same direction, so the whole column shows the centre of one
        // face.
        const CubeVertex v[4] = {{x0, 0, 0.5f, 1, d[0], d[1], d[2]},
                                 {x1, 0, 0.5f, 1, d[0], d[1], d[2]},
                                 {x0, 16, 0.5f, 1, d[0], d[1], d[2]},
                                 {x1, 16, 0.5f, 1, d[0], d[1], d[2]}};
        ASSERT_EQ(RENDER_OK,
                  dev->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(v[0])));
    }
    dev->EndScene();
    const auto image = dev.Read();
    for (int face = 0; face < 6; ++face)
    {
        const uint32_t c = colors[face];
        // The packed colour is split into channels: 0xFFFFFF00 of face 3 is expected as 255, 255,
        // 0.
        EXPECT_TRUE(
            PixelNear(dev.At(image, face * 2, 8), (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0))
            << "face " << face;
    }
}

TEST(TargetKindsTest, ADepthTextureServesAsTheDepthBuffer)
{
    GLTestDevice dev(16, 16);
    if (!dev.Valid())
        GTEST_SKIP() << "no GL 3.3 device";
    RefPtr<IRenderTexture> depth;
    ASSERT_EQ(RENDER_OK, dev->CreateTexture(16, 16, 1, USAGE_DEPTHSTENCIL, PixelFormat::D24S8,
                                            ResourcePool::Default, depth));
    RefPtr<IRenderSurface> surface;
    ASSERT_EQ(RENDER_OK, depth->GetSurfaceLevel(0, surface));
    // Level 0 has the 16 by 16 size of the back buffer it is paired with.
    ASSERT_EQ(RENDER_OK, dev->SetDepthStencilSurface(surface.Get()));
    dev->BeginScene();
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ColorQuad(dev.Get(), 16, 0xFF00FF00, 0.2f); // near
    ColorQuad(dev.Get(), 16, 0xFFFF0000, 0.8f); // far: fails the depth test
    dev->EndScene();
    const auto image = dev.Read();
    // Both quads cover this pixel and red is drawn second, so without a depth test it would be
    // red.
    EXPECT_TRUE(PixelNear(dev.At(image, 8, 8), 0, 255, 0, 0));
}
