// The fixed-function emulation against the pipeline's formulas computed on the CPU.
#include <gtest/gtest.h>

#include "platform/render/RenderStateTable.h"
#include "tests/platform/render_gl/GLTestDevice.h"

#include <algorithm>
#include <cmath>

using namespace VornEngine;
using VornTest::GLTestDevice;
using VornTest::kScreenFormat;
using VornTest::PixelNear;
using VornTest::ScreenQuad;
using VornTest::ScreenVertex;

namespace
{
// The order of the members has to follow kLitFormat: position, normal, one pair of texture
// coordinates. The draws pass sizeof as the stride, 32 bytes.
struct LitVertex
{
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
// There is no colour in this format, so with lighting on the material supplies the diffuse and
// ambient colours.
constexpr uint32_t kLitFormat = VF_XYZ | VF_NORMAL | VF_TEX1;

// Left-handed orthographic projection of a w x h volume, depth near..far to 0..1.
RenderMatrix Ortho(float w, float h, float zn, float zf)
{
    RenderMatrix m;
    // Only the entries that differ from the identity are written; a default-constructed
    // RenderMatrix already is one.
    m.m[0][0] = 2.0f / w;
    m.m[1][1] = 2.0f / h;
    // The depth result is (z - zn) / (zf - zn). With 0 to 20, z = 6 gives 0.3. The offset sits in
    // row 3 because positions are row vectors multiplied from the left.
    m.m[2][2] = 1.0f / (zf - zn);
    m.m[3][2] = -zn / (zf - zn);
    return m;
}

struct Color3
{
    float r, g, b;
};

class FixedFunctionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!dev.Valid())
            GTEST_SKIP() << "no GL 3.3 device";
        // Tests start inside an open scene with a cleared target. Those that read pixels end the
        // scene first and begin another one afterwards, so that the EndScene in TearDown has a
        // partner.
        dev->BeginScene();
        dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    }
    // GoogleTest calls TearDown even when SetUp skipped the test, so the device has to be checked
    // here as well.
    void TearDown() override
    {
        if (dev.Valid())
            dev->EndScene();
    }
    GLTestDevice dev{64, 64};
};
} // namespace

// Draws one triangle through lighting, texturing and fog, then recomputes the same pixels on the
// CPU and compares. The inputs are shared variables where possible; the constants written twice,
// such as the ambient, fog and texel colours, must be changed in both places.
TEST_F(FixedFunctionTest, LitFoggedTexturedTriangleMatchesTheFormulas)
{
    const MaterialDesc material{{0.8f, 0.7f, 0.6f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {}, {}, 0};
    // Must equal the Ambient render state set below, 0xFF202020, which is about 0.125 per channel.
    const Color3 globalAmbient{0x20 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f};
    LightDesc sun;
    sun.type = LightType::Directional;
    sun.diffuse = {0.6f, 0.6f, 0.6f, 1};
    sun.ambient = {0.1f, 0.1f, 0.1f, 1};
    // The vector points the way the light travels and has length 1 (0.36 + 0.64). Against the
    // normal (0, 0, -1) its reverse gives the 0.8.
    sun.direction = {0.0f, -0.6f, 0.8f}; // N.L = 0.8 for a normal facing the eye
    LightDesc lamp;
    lamp.type = LightType::Point;
    lamp.diffuse = {0.5f, 0.4f, 0.3f, 1};
    lamp.position = {-0.5f, 0.5f, 3.0f};
    // The farthest vertex is about 3.3 units from the lamp, so the range never cuts the light off
    // and the formula below can leave it out.
    lamp.range = 100;
    lamp.attenuation0 = 0.5f;
    lamp.attenuation1 = 0.25f;
    // These give a fog factor of (12 - 6) / (12 - 2) = 0.6, so 60 percent of the surface colour
    // and 40 percent of the fog colour reach the screen.
    const float fogStart = 2.0f, fogEnd = 12.0f, depth = 6.0f;
    const RenderColor fogColor = 0xFF4080C0;
    const uint32_t texel = 0xFFC89664; // (200, 150, 100)

    // The right angle is at vertex 0 and the edges run along the axes, which keeps the barycentric
    // weights below simple. All three vertices share one depth, so the fog is the same over the
    // whole triangle.
    const LitVertex tri[3] = {{-0.9f, 0.9f, depth, 0, 0, -1, 0, 0},
                              {0.9f, 0.9f, depth, 0, 0, -1, 1, 0},
                              {-0.9f, -0.9f, depth, 0, 0, -1, 0, 1}};
    // With a 2 x 2 volume x and y pass through unchanged, so vertex positions are also normalised
    // screen coordinates. World and view are not set, which leaves the eye at the origin looking
    // along +z.
    dev->SetTransform(TransformKind::Projection, Ortho(2, 2, 0, 20));
    dev->SetRenderState(RenderState::Lighting, 1);
    dev->SetRenderState(RenderState::Ambient, 0xFF202020);
    dev->SetMaterial(material);
    dev->SetLight(0, sun);
    dev->LightEnable(0, true);
    dev->SetLight(1, lamp);
    dev->LightEnable(1, true);
    dev->SetRenderState(RenderState::FogEnable, 1);
    dev->SetRenderState(RenderState::FogVertexMode, FOG_LINEAR);
    dev->SetRenderState(RenderState::FogColor, fogColor);
    // Render states are 32-bit integers, so a float is handed over by its bit pattern. A plain
    // conversion of 2.0f would store the integer 2, which is not the pattern of 2.0f.
    dev->SetRenderState(RenderState::FogStart, FloatToStateBits(fogStart));
    dev->SetRenderState(RenderState::FogEnd, FloatToStateBits(fogEnd));
    auto texture = dev.SolidTexture(texel);
    dev->SetTexture(0, texture.Get());
    dev->SetSamplerState(0, SamplerState::MinFilter, FILTER_POINT);
    dev->SetSamplerState(0, SamplerState::MagFilter, FILTER_POINT);
    dev->SetVertexFormat(kLitFormat);
    ASSERT_EQ(RENDER_OK, dev->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof(tri[0])));
    dev->EndScene();
    const auto image = dev.Read();
    dev->BeginScene();

    // Per-vertex lighting as the pipeline defines it, then Gouraud interpolation.
    Color3 lit[3];
    for (int i = 0; i < 3; ++i)
    {
        const float sunNL = 0.8f;
        const float dx = lamp.position.x - tri[i].x, dy = lamp.position.y - tri[i].y,
                    dz = lamp.position.z - tri[i].z;
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The dot product of the normal (0, 0, -1) with the direction to the lamp reduces to -dz /
        // dist. For vertex 0 the distance is about 3.05, giving 0.98.
        const float lampNL = std::max(0.0f, -dz / dist);
        // For vertex 0 this is 1 / (0.5 + 0.25 * 3.05), about 0.79. There is no quadratic term, as
        // only the first two attenuation factors are set.
        const float att = 1.0f / (lamp.attenuation0 + lamp.attenuation1 * dist);
        auto channel = [&](float matD, float matA, float sunD, float sunA, float lampD, float ga)
        {
            // The global ambient and the sun's ambient go through the material's ambient colour,
            // and both diffuse lights through its diffuse colour. The clamp has to happen here,
            // per vertex, and not after interpolation.
            const float c = matA * (ga + sunA) + matD * (sunD * sunNL + att * lampNL * lampD);
            return std::clamp(c, 0.0f, 1.0f);
        };
        lit[i] = {channel(material.diffuse.r, material.ambient.r, sun.diffuse.r, sun.ambient.r,
                          lamp.diffuse.r, globalAmbient.r),
                  channel(material.diffuse.g, material.ambient.g, sun.diffuse.g, sun.ambient.g,
                          lamp.diffuse.g, globalAmbient.g),
                  channel(material.diffuse.b, material.ambient.b, sun.diffuse.b, sun.ambient.b,
                          lamp.diffuse.b, globalAmbient.b)};
    }
    const float f = (fogEnd - depth) / (fogEnd - fogStart);
    const Color3 fog{0x40 / 255.0f, 0x80 / 255.0f, 0xC0 / 255.0f};
    const Color3 tex{200 / 255.0f, 150 / 255.0f, 100 / 255.0f};
    const int samples[][2] = {{10, 10}, {30, 12}, {12, 30}, {20, 20}};
    for (const auto& s : samples)
    {
        // Barycentric weights of the pixel centre in normalised coordinates.
        const float px = (s[0] + 0.5f) / 32.0f - 1.0f, py = 1.0f - (s[1] + 0.5f) / 32.0f;
        // Each weight is the distance along one edge as a share of its length. Pixel 10 has px =
        // 10.5 / 32 - 1 = -0.672, so w1 = 0.228 / 1.8 = 0.127, and by symmetry w2 is the same at
        // (10, 10).
        const float w1 = (px - tri[0].x) / (tri[1].x - tri[0].x);
        const float w2 = (py - tri[0].y) / (tri[2].y - tri[0].y);
        const float w0 = 1.0f - w1 - w2;
        // Guards the sample list: a point beyond the long edge would compare the formula with a
        // pixel the triangle does not cover.
        ASSERT_GT(w0, 0.0f);
        auto final = [&](float a, float b, float c, float t, float fc)
        {
            // The order matters: the lit colour is interpolated, multiplied by the texel, and only
            // then mixed with the fog, so the fog colour is not tinted by the texture.
            const float c0 = w0 * a + w1 * b + w2 * c;
            return static_cast<int>(std::lround(255.0f * (f * (c0 * t) + (1 - f) * fc)));
        };
        // A tolerance of 3 allows for 8-bit rounding and the limited precision of the
        // interpolation on the GPU.
        EXPECT_TRUE(PixelNear(dev.At(image, s[0], s[1]),
                              final(lit[0].r, lit[1].r, lit[2].r, tex.r, fog.r),
                              final(lit[0].g, lit[1].g, lit[2].g, tex.g, fog.g),
                              final(lit[0].b, lit[1].b, lit[2].b, tex.b, fog.b), 3))
            << "at " << s[0] << ", " << s[1];
    }
    // Outside the triangle only the clear colour.
    EXPECT_TRUE(PixelNear(dev.At(image, 60, 60), 0, 0, 0, 0));
}

TEST_F(FixedFunctionTest, AlphaTestDiscardsByFunctionAndReference)
{
    struct Case
    {
        uint32_t func, ref;
        // The vertex alpha is 100 throughout and stands on the left of the comparison: 100 > 128
        // fails, 100 > 99 passes, 100 < 128 passes. Equal and not-equal use 100 itself to hit the
        // exact boundary.
        bool drawn;
    } cases[] = {{CMP_GREATER, 128, false}, {CMP_GREATER, 99, true},    {CMP_LESS, 128, true},
                 {CMP_EQUAL, 100, true},    {CMP_NOTEQUAL, 100, false}, {CMP_NEVER, 0, false}};
    dev->SetRenderState(RenderState::AlphaTestEnable, 1);
    dev->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    dev->SetTextureStageState(0, TextureStageState::ColorArg1, TA_DIFFUSE);
    // The alpha test looks at what the stages put out, so the alpha operation must pass the vertex
    // alpha on, just as the colour operation does with the colour.
    dev->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
    dev->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_DIFFUSE);
    for (const Case& c : cases)
    {
        // Only the colour is cleared between cases. The quads all lie at depth 0.5, so a later one
        // has to pass against an equal depth left by an earlier one.
        dev->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        dev->SetRenderState(RenderState::AlphaFunc, c.func);
        dev->SetRenderState(RenderState::AlphaRef, c.ref);
        ScreenQuad(dev.Get(), 0, 0, 64, 64, 0x64FFFFFF); // alpha 100
        dev->EndScene();
        const auto image = dev.Read();
        dev->BeginScene();
        // The quad is white on black, so one channel is enough to tell drawn from discarded.
        EXPECT_EQ(c.drawn ? 255 : 0, dev.At(image, 32, 32).r)
            << "function " << c.func << " reference " << c.ref;
    }
}

// The right half must survive and the left half vanish, then the left half must appear once the
// plane is off.
TEST_F(FixedFunctionTest, ClipPlaneRemovesHalfAQuad)
{
    const LitVertex quad[4] = {{-1, 1, 1, 0, 0, -1, 0, 0},
                               {1, 1, 1, 0, 0, -1, 1, 0},
                               {-1, -1, 1, 0, 0, -1, 0, 1},
                               {1, -1, 1, 0, 0, -1, 1, 1}};
    // The 2 x 2 projection puts world x = 0 at column 32, the middle of the picture, so pixels 16
    // and 48 lie on opposite sides of the plane.
    dev->SetTransform(TransformKind::Projection, Ortho(2, 2, 0, 10));
    dev->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    // A constant colour from the texture factor keeps lighting and textures out of the result.
    dev->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TFACTOR);
    dev->SetRenderState(RenderState::TextureFactor, 0xFF00FF00);
    // The four numbers are a, b, c, d, and a point stays where a*x + b*y + c*z + d >= 0. Pixel 16
    // has x = 16.5 / 32 - 1 = -0.48 and is cut; pixel 48 has x = 0.52 and stays.
    const float keepRight[4] = {1, 0, 0, 0}; // world x >= 0 stays
    dev->SetClipPlane(0, keepRight);
    // Setting a plane does not switch it on; this state is a bit mask of the planes in use.
    dev->SetRenderState(RenderState::ClipPlaneEnable, CLIPPLANE0);
    dev->SetVertexFormat(kLitFormat);
    ASSERT_EQ(RENDER_OK,
              dev->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(quad[0])));
    dev->EndScene();
    auto image = dev.Read();
    EXPECT_TRUE(PixelNear(dev.At(image, 16, 32), 0, 0, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(image, 48, 32), 0, 255, 0, 0));
    // Turned off, the whole quad draws.
    dev->BeginScene();
    // There is no clear in between. Pixel 16 was black in the first picture, so green there can
    // only come from the second draw.
    dev->SetRenderState(RenderState::ClipPlaneEnable, 0);
    dev->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(quad[0]));
    dev->EndScene();
    image = dev.Read();
    dev->BeginScene();
    EXPECT_TRUE(PixelNear(dev.At(image, 16, 32), 0, 255, 0, 0));
}

TEST_F(FixedFunctionTest, TwoStagesModulateAndSelect)
{
    // Stage 0 selects the texture, stage 1 modulates it with the texture factor.
    auto texture = dev.SolidTexture(0xFF808080);
    dev->SetTexture(0, texture.Get());
    dev->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    dev->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    // TA_CURRENT is the result of stage 0. Multiplied by the factor (255, 128, 0), the grey 128
    // becomes 128, 64 and 0.
    dev->SetTextureStageState(1, TextureStageState::ColorOp, TOP_MODULATE);
    dev->SetTextureStageState(1, TextureStageState::ColorArg1, TA_CURRENT);
    dev->SetTextureStageState(1, TextureStageState::ColorArg2, TA_TFACTOR);
    dev->SetTextureStageState(1, TextureStageState::AlphaOp, TOP_SELECTARG1);
    dev->SetTextureStageState(1, TextureStageState::AlphaArg1, TA_CURRENT);
    dev->SetRenderState(RenderState::TextureFactor, 0xFFFF8000);
    // The vertex colour is blue, which neither stage selects, so any blue in the first picture
    // would mean that a stage read the wrong argument.
    ScreenQuad(dev.Get(), 0, 0, 64, 64, 0xFF0000FF);
    dev->EndScene();
    auto image = dev.Read();
    EXPECT_TRUE(PixelNear(dev.At(image, 5, 5), 128, 64, 0, 1));
    // Stage 1 disabled: the texture alone; stage 0 disabled: the vertex colour.
    dev->BeginScene();
    // The first disabled stage ends the chain, so what stage 0 put out becomes the final colour.
    dev->SetTextureStageState(1, TextureStageState::ColorOp, TOP_DISABLE);
    ScreenQuad(dev.Get(), 0, 0, 32, 64, 0xFF0000FF);
    // With stage 0 disabled no stage is left and the vertex colour goes straight through, although
    // the texture is still bound.
    dev->SetTextureStageState(0, TextureStageState::ColorOp, TOP_DISABLE);
    ScreenQuad(dev.Get(), 32, 0, 64, 64, 0xFF0000FF);
    dev->EndScene();
    image = dev.Read();
    dev->BeginScene();
    EXPECT_TRUE(PixelNear(dev.At(image, 5, 5), 128, 128, 128, 1));
    EXPECT_TRUE(PixelNear(dev.At(image, 40, 5), 0, 0, 255, 0));
}

TEST_F(FixedFunctionTest, CullModesFollowScreenWinding)
{
    // Clockwise on screen (y down): the front face of the original pipeline.
    const ScreenVertex clockwise[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                       {64, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                       {0, 64, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    // The cull state names the winding that is removed, so CULL_CCW keeps this clockwise triangle
    // and CULL_CW drops it.
    const struct
    {
        uint32_t cull;
        bool drawn;
    } cases[] = {{CULL_NONE, true}, {CULL_CCW, true}, {CULL_CW, false}};
    dev->SetVertexFormat(kScreenFormat);
    for (const auto& c : cases)
    {
        dev->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        dev->SetRenderState(RenderState::CullMode, c.cull);
        dev->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, clockwise, sizeof(clockwise[0]));
        dev->EndScene();
        const auto image = dev.Read();
        dev->BeginScene();
        // Pixel (8, 8) is well inside the triangle, which covers the points where x + y is below
        // 64.
        EXPECT_EQ(c.drawn ? 255 : 0, dev.At(image, 8, 8).r) << "cull mode " << c.cull;
    }
}

TEST_F(FixedFunctionTest, PretransformedPixelsLandOnTheirCentres)
{
    // A quad from pixel 10 to 20 covers exactly pixels 10..19 in both directions, counted
    // from the top-left corner.
    ScreenQuad(dev.Get(), 10, 10, 20, 20, 0xFFFF0000);
    dev->EndScene();
    const auto image = dev.Read();
    dev->BeginScene();
    // The two opposite corner pixels must be covered. If the picture were upside down, the quad
    // would fill rows 44 to 53 and both checks would fail.
    EXPECT_EQ(255, dev.At(image, 10, 10).r);
    EXPECT_EQ(255, dev.At(image, 19, 19).r);
    // One pixel just outside each of the four edges. A shift by a whole pixel in any direction
    // would light one of them.
    EXPECT_EQ(0, dev.At(image, 9, 10).r);
    EXPECT_EQ(0, dev.At(image, 20, 19).r);
    EXPECT_EQ(0, dev.At(image, 15, 9).r);
    EXPECT_EQ(0, dev.At(image, 15, 20).r);
}
