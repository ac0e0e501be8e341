// The effect library on the GL backend: a lit, fogged, textured cube through technique handle
// 3 matches the fixed-function path, clip plane 0 cuts an effect's quad, and the library's
// fixed-function fog follows the linear formula.
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/RenderStateTable.h"
#include "tests/support/GLOffscreenDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace VornEngine;

namespace
{
// The pixel positions in the tests below are chosen for this size and must move with it.
constexpr uint32_t kSize = 64;

// Eight floats, 32 bytes, in the order that VF_XYZ, VF_NORMAL and VF_TEX1 describe; the draw calls
// pass the size as the stride.
struct Vertex
{
    float x, y, z, nx, ny, nz, u, v;
};

// The six faces of a cube of edge 2 about the origin, two triangles each.
std::vector<Vertex> Cube()
{
    // Normal, and two axes across the face.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    std::vector<Vertex> v;
    for (const auto& f : faces)
    {
        // a and b run from -1 to 1 along the two axes of the face, starting at its centre, which
        // equals the normal because half an edge is 1. For the first face a = b = -1 gives the
        // position (1, -1, -1) and, with v counted down from b = 1, the texture coordinates (0,
        // 1).
        auto corner = [&](float a, float b)
        {
            return Vertex{f[0][0] + f[1][0] * a + f[2][0] * b,
                          f[0][1] + f[1][1] * a + f[2][1] * b,
                          f[0][2] + f[1][2] * a + f[2][2] * b,
                          f[0][0],
                          f[0][1],
                          f[0][2],
                          (a + 1) / 2,
                          (1 - b) / 2};
        };
        // Six vertices a face, 36 in all; both triangles share the diagonal from (-1, -1) to (1,
        // 1).
        v.insert(v.end(), {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(-1, -1),
                           corner(1, 1), corner(1, -1)});
    }
    return v;
}

// Fixed answers for what the effect library asks about the scene. The cube test builds its
// fixed-function sun from the same values and the fog test expects the range 2 to 9, so a change
// here reaches the expected results.
struct Scene : IEffectSceneSource
{
    bool IsLightingEnabled() const override { return true; }
    uint32_t GetCullMode() const override { return CULL_NONE; }
    bool IsFogEnabled() const override { return true; }
    float GetFogStart() const override { return 2.0f; }
    float GetFogEnd() const override { return 9.0f; }
    ColorValue GetFogColor() const override { return {0.25f, 0.5f, 0.75f, 1}; }
    ColorValue GetSunColor() const override { return {0.7f, 0.6f, 0.5f, 1}; }
    Vector3 GetSunDirection() const override { return {-0.3f, -0.8f, 0.52f}; }
    ColorValue GetSunAmbient() const override { return {0.2f, 0.25f, 0.3f, 1}; }
};

// Gives each test an offscreen device with a scene begun on it and an effect library that reads
// the sun and fog above. A test then sets the camera, maps handles to a level, draws between
// BeginEffect and EndEffect and reads the pixels back.
class EffectRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp here and the test body doesn't run, but TearDown still does, with
        // device unset.
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        device = gl.device;
        library = std::make_unique<EffectLibrary>();
        library->SetSceneSource(&scene);
        device->BeginScene();
    }
    void TearDown() override
    {
        if (!device)
            return;
        // A failed ASSERT leaves the test body at once, so an effect may still be open here. The
        // library goes before the device objects are deleted.
        library->EndEffect();
        library.reset();
        device->EndScene();
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
        // The stacks are global; clearing them keeps the camera of one test out of the next.
        EngineGlobals::GetWorldMatrixStack()->Clear();
        EngineGlobals::GetViewMatrixStack()->Clear();
        EngineGlobals::GetProjectionMatrixStack()->Clear();
    }

    // Replaces the top of the three global stacks, from which the library takes its matrices.
    // Nothing is pushed, so nothing has to be popped.
    void Camera(const Matrix4& world, const Matrix4& view, const Matrix4& projection)
    {
        EngineGlobals::GetWorldMatrixStack()->SetTop(world);
        EngineGlobals::GetViewMatrixStack()->SetTop(view);
        EngineGlobals::GetProjectionMatrixStack()->SetTop(projection);
    }
    // A single colour over 4 x 4 texels, so the result doesn't depend on filtering or on exact
    // texture coordinates.
    RefPtr<IRenderTexture> Texture(uint32_t argb)
    {
        RefPtr<IRenderTexture> t;
        device->CreateTexture(4, 4, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, t);
        LockedRect locked;
        t->LockRect(0, locked, nullptr, 0);
        // Each row starts at y times the pitch, which can be more than the 16 bytes its texels
        // use.
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &argb,
                            4);
        t->UnlockRect(0);
        return t;
    }
    std::vector<uint8_t> Read() { return gl.Read(); }
    // c counts in memory order: 0 is blue, 1 green, 2 red.
    int Channel(const std::vector<uint8_t>& image, int x, int y, int c) const
    {
        return gl.Channel(image, x, y, c);
    }
    void Clear() { gl.Clear(); }

    VornTest::GLOffscreenDevice gl;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<EffectLibrary> library;
    Scene scene;
};
} // namespace

// Draws the same cube once with the fixed function and once per effect level, then compares five
// pixels. Light, material, fog, texture and matrices must agree on both sides, or a difference
// says nothing about the effects.
TEST_F(EffectRenderTest, ALitFoggedTexturedCubeMatchesTheFixedFunction)
{
    const std::vector<Vertex> cube = Cube();
    const Matrix4 world = Matrix4::RotationY(0.6f) * Matrix4::RotationX(0.4f);
    const Matrix4 view = Matrix4::LookAtLH({0, 0, -6}, {0, 0, 0}, {0, 1, 0});
    const Matrix4 projection = Matrix4::PerspectiveFovLH(0.9f, 1.0f, 1.0f, 20.0f);
    Camera(world, view, projection);
    RefPtr<IRenderTexture> texture = Texture(0xFFE0C0A0);
    MaterialDesc material;
    material.diffuse = {0.9f, 0.8f, 0.7f, 1};
    material.ambient = {0.6f, 0.7f, 0.8f, 1};
    material.emissive = {0.05f, 0.0f, 0.1f, 0};
    const uint32_t stride = sizeof(Vertex);
    const uint32_t triangles = static_cast<uint32_t>(cube.size() / 3);
    device->SetRenderState(RenderState::CullMode, CULL_NONE); // both paths draw every face

    // The fixed function, with the sun as light 0.
    library->MapHandlesToEffects(9);
    Clear();
    ASSERT_TRUE(library->BeginEffect(3));
    LightDesc sun;
    sun.type = LightType::Directional;
    sun.diffuse = scene.GetSunColor();
    sun.ambient = scene.GetSunAmbient();
    // The same direction the scene source reports; the two must be changed together.
    sun.direction = {-0.3f, -0.8f, 0.52f};
    device->SetLight(0, sun);
    device->LightEnable(0, true);
    // With the global term at zero, the ambient light comes from the sun alone.
    device->SetRenderState(RenderState::Ambient, 0);
    device->SetRenderState(RenderState::NormalizeNormals, 1);
    library->ApplyMaterial(material, false);
    // Hands the matrices set by Camera to the device, which the fixed function needs before the
    // draw.
    library->UpdateD3DPipelineTransform(true, true, true);
    library->ApplyFogFixedFunction();
    device->SetTexture(0, texture.Get());
    device->SetVertexFormat(VF_XYZ | VF_NORMAL | VF_TEX1);
    ASSERT_EQ(RENDER_OK,
              device->DrawPrimitiveUP(PrimitiveType::TriangleList, triangles, cube.data(), stride));
    library->EndEffect();
    // Switched off so that neither the light nor the fog of this pass acts on the effects drawn
    // next.
    device->LightEnable(0, false);
    device->SetRenderState(RenderState::FogEnable, 0);
    const std::vector<uint8_t> fixed = Read();

    for (int level : {20, 30})
    {
        library->MapHandlesToEffects(level);
        Clear();
        CEffectFile* effect = nullptr;
        // At these levels handle 3 leads to an effect file, returned through the pointer; at level
        // 9 above, the test set up the device itself.
        ASSERT_TRUE(library->BeginEffect(3, &effect));
        ASSERT_NE(nullptr, effect) << level;
        effect->ApplyMaterial(material, false);
        effect->SetD3DTexture(0, texture.Get());
        // Material and texture are set before Begin, and the calls nest: Begin, BeginPass, draw,
        // EndPass, End, EndEffect.
        ASSERT_TRUE(effect->Begin(true));
        ASSERT_TRUE(effect->BeginPass(0));
        ASSERT_EQ(RENDER_OK, device->DrawPrimitiveUP(PrimitiveType::TriangleList, triangles,
                                                     cube.data(), stride));
        effect->EndPass();
        effect->End();
        library->EndEffect();
        const std::vector<uint8_t> shaded = Read();
        // Pixels on the three faces the camera sees, the silhouette and the background.
        int lit = 0;
        for (const auto& p : {std::pair<int, int>{32, 20}, {24, 34}, {40, 36}, {32, 46}, {2, 2}})
        {
            // The two paths may round differently, so a difference of 4 in 255 is allowed.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(Channel(fixed, p.first, p.second, c),
                            Channel(shaded, p.first, p.second, c), 4)
                    << "level " << level << " pixel (" << p.first << ", " << p.second
                    << ") channel " << c;
            // Counts pixels with green above 40. Two blank images would also match each other, and
            // this count rules that out.
            lit += Channel(fixed, p.first, p.second, 1) > 40;
        }
        EXPECT_GE(lit, 3) << "the cube covers the chosen pixels";
    }
}

TEST_F(EffectRenderTest, ClipPlaneZeroRemovesHalfOfAQuadDrawnThroughAnEffect)
{
    // With all three matrices at identity, vertex positions are already in clip space and the quad
    // from -1 to 1 fills the target.
    Camera(Matrix4::Identity(), Matrix4::Identity(), Matrix4::Identity());
    library->MapHandlesToEffects(30);
    const float keepRight[4] = {1, 0, 0, 0}; // clip space: x >= 0
    // The plane keeps points where 1 * x + 0 * y + 0 * z + 0 is at least 0. Setting it and
    // enabling clipping are separate steps.
    library->SetClipPlane(0, keepRight, true);
    library->EnableClipPlane(true);
    Clear();
    CEffectFile* effect = nullptr;
    ASSERT_TRUE(library->BeginEffect(9, &effect)); // unlit meshes
    ASSERT_NE(nullptr, effect);
    MaterialDesc white;
    white.diffuse = {1, 1, 1, 1};
    effect->ApplyMaterial(white, false);
    // The scene reports fog as enabled; fog on this quad could tint it and miss the exact 255
    // expected below.
    effect->SetFog(false, {}, {});
    RefPtr<IRenderTexture> texture = Texture(0xFFFFFFFF);
    effect->SetD3DTexture(0, texture.Get());
    ASSERT_TRUE(effect->Begin(true));
    ASSERT_TRUE(effect->BeginPass(0));
    const Vertex quad[6] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0}, {1, 1, 0.5f, 0, 0, -1, 1, 0},
                            {1, -1, 0.5f, 0, 0, -1, 1, 1}, {-1, 1, 0.5f, 0, 0, -1, 0, 0},
                            {1, -1, 0.5f, 0, 0, -1, 1, 1}, {-1, -1, 0.5f, 0, 0, -1, 0, 1}};
    ASSERT_EQ(RENDER_OK,
              device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, quad, sizeof(Vertex)));
    effect->EndPass();
    effect->End();
    library->EndEffect();
    library->EnableClipPlane(false);
    const std::vector<uint8_t> image = Read();
    for (int y : {8, 32, 56})
    {
        // Column 8 lies at an x of about -0.73 and column 56 at about 0.77, well away from the cut
        // at 0.
        EXPECT_EQ(0, Channel(image, 8, y, 1)) << "left half clipped";
        EXPECT_EQ(255, Channel(image, 56, y, 1)) << "right half drawn";
    }
}

TEST_F(EffectRenderTest, FixedFunctionFogDarkensADistantQuadByTheLinearFormula)
{
    // Three floats and a packed colour, 16 bytes, as VF_XYZ and VF_DIFFUSE lay them out.
    struct Coloured
    {
        float x, y, z;
        uint32_t colour;
    };
    const Matrix4 projection = Matrix4::PerspectiveFovLH(1.2f, 1.0f, 0.5f, 50.0f);
    Camera(Matrix4::Identity(), Matrix4::Identity(), projection);
    library->MapHandlesToEffects(9);
    Clear();
    ASSERT_TRUE(library->BeginEffect(9));
    // With lighting off and no texture, the vertex colour reaches the fog unchanged.
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetTexture(0, nullptr);
    library->UpdateD3DPipelineTransform(true, true, true);
    library->ApplyFogFixedFunction();
    device->SetVertexFormat(VF_XYZ | VF_DIFFUSE);
    // A white quad on the left at depth 1.5 (no fog before 2) and one on the right at 5.5,
    // halfway through the fog's 2..9: half white, half fog colour.
    auto quad = [&](float x0, float x1, float z)
    {
        const float h = z * 0.5f;
        // Scaling by z cancels the perspective division, so a quad keeps its place on screen at
        // any depth: 0.1 to 0.6 lands on columns 37 to 60 or so, around the sampled 48.
        x0 *= z, x1 *= z;
        const Coloured v[6] = {{x0, h, z, 0xFFFFFFFF},  {x1, h, z, 0xFFFFFFFF},
                               {x1, -h, z, 0xFFFFFFFF}, {x0, h, z, 0xFFFFFFFF},
                               {x1, -h, z, 0xFFFFFFFF}, {x0, -h, z, 0xFFFFFFFF}};
        // A failure here leaves the lambda only, not the test.
        ASSERT_EQ(RENDER_OK,
                  device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof(Coloured)));
    };
    quad(-0.6f, -0.1f, 1.5f);
    quad(0.1f, 0.6f, 5.5f);
    library->EndEffect();
    device->SetRenderState(RenderState::FogEnable, 0);
    const std::vector<uint8_t> image = Read();
    // 3.5 / 7 = 0.5, so blue is expected at (0.5 + 0.5 * 0.75) * 255, about 223.
    const float f = (9.0f - 5.5f) / (9.0f - 2.0f);
    const float fog[3] = {0.75f, 0.5f, 0.25f}; // B, G, R of the fog colour
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(255, Channel(image, 16, 32, c), 1) << "near quad, channel " << c;
        EXPECT_NEAR((f + (1 - f) * fog[c]) * 255.0f, Channel(image, 48, 32, c), 3)
            << "far quad, channel " << c;
    }
}

// Nothing is drawn: each named effect is looked up, built and asked for its plain technique.
TEST_F(EffectRenderTest, EveryEmbeddedEffectBuildsOnGL)
{
    for (const char* name :
         {"simple_mesh", "simple_mesh_normal_low", "simple_mesh_normal", "simple_mesh_normal_unlit",
          "simple_mesh_normal_selected", "simple_mesh_normal_tex2",
          "simple_mesh_normal_specialeffects", "simple_mesh_normal_ctor",
          "simple_mesh_normal_vegetation", "simple_mesh_normal_instanced", "occlusion_test",
          "simple_particle", "shadowmap_blur"})
    {
        CEffectFile* effect = library->GetEffectFile(name);
        // A null pointer ends the test, since the lines below use it; the later checks let the
        // loop go on to the next name.
        ASSERT_NE(nullptr, effect) << name;
        // Called by hand before the validity checks, because this test doesn't go through
        // BeginEffect.
        effect->InitDeviceObjects();
        EXPECT_TRUE(effect->IsValid() && effect->HasEffect()) << name;
        EXPECT_TRUE(effect->SelectTechniqueByCategory(CEffectFile::CATEGORY_PLAIN)) << name;
    }
}
