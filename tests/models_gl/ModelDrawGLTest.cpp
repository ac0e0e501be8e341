// VornX models drawn offscreen on the GL backend and read back, against what the processor
// computes: skinned corners on screen, additive blending, texture animation, particles, and
// the effect path against the fixed function.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXModel.h"
#include "platform/math/Viewport.h"
#include "scene/SceneState.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{
constexpr uint32_t kSize = 64;

// A unit box on the origin; the bottom corners follow bone 0, the top ones bone 1.
std::vector<ModelVertex> BoxVertices()
{
    std::vector<ModelVertex> v(8);
    for (int i = 0; i < 8; ++i)
    {
        v[i].pos = Vector3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
        v[i].normal = Vector3(0, 0, -1);
        v[i].texcoords[0] = float(i & 1);
        v[i].texcoords[1] = 1 - float((i >> 1) & 1);
        v[i].weights[0] = 255;
        v[i].bones[0] = uint8_t((i >> 1) & 1);
    }
    return v;
}

const std::vector<uint16_t> kBoxIndices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

class ModelDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        assets = gl.CreateAssets();
        Library().MapHandlesToEffects(0);
        VornTest::WritePng("white.png", 0xFFFFFFFF);
        VornTest::WritePng("dim.png", 0xFF402010);
        state.device = gl.device.Get();
        // An orthographic view 4 units across, looking along +z at (0.5, 1.5).
        view =
            Matrix4::LookAtLH(Vector3(0.5f, 1.5f, -10), Vector3(0.5f, 1.5f, 0), Vector3(0, 1, 0));
        projection = Matrix4::OrthoLH(4, 4, 0.1f, 100);
        EngineGlobals::GetWorldMatrixStack()->Clear();
        EngineGlobals::GetWorldMatrixStack()->Push(Matrix4::Identity());
        EngineGlobals::GetViewMatrixStack()->SetTop(view);
        EngineGlobals::GetProjectionMatrixStack()->SetTop(projection);
        gl.device->SetTransform(TransformKind::View, RenderMatrix::FromFloats(view.Data()));
        gl.device->SetTransform(TransformKind::Projection,
                                RenderMatrix::FromFloats(projection.Data()));
    }
    void TearDown() override
    {
        if (!assets)
            return;
        Library().EndEffect();
        models.clear();
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }
    EffectLibrary& Library() { return assets->GetEffectManager(); }

    CVornXModel* Box(uint32_t bitwise, const std::string& texture, int16_t blendmode = 0)
    {
        VornXModelBuilder b(bitwise);
        b.AddBone(-1, Vector3(0, 0, 0));
        b.AddBone(-1, Vector3(0, 0, 0));
        b.AddAnimation(0, 0, 1000);
        b.AddTexture(texture);
        b.AddGeoset(0, BoxVertices(), kBoxIndices, 0, blendmode);
        models.push_back(b.Build());
        models.back()->m_passes[0].renderstateBitWise = 0; // both sides, lit
        return models.back().get();
    }
    // One draw on a target cleared to colour, read back; handle < 0 draws on the fixed path.
    std::vector<uint8_t> Frame(const std::function<void()>& draw, uint32_t colour = 0xFF000000,
                               int handle = -1)
    {
        gl.device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, colour, 1, 0);
        gl.device->BeginScene();
        gl.device->SetRenderState(RenderState::Lighting, state.IsLightingEnabled() ? 1 : 0);
        if (handle >= 0)
        {
            EXPECT_TRUE(Library().BeginEffect(handle));
        }
        draw();
        Library().EndEffect();
        gl.device->EndScene();
        return gl.Read();
    }
    // The pixel of a model-space point, on the processor.
    Vector3 Screen(const Vector3& p) const
    {
        Viewport viewport;
        viewport.width = viewport.height = kSize;
        return Vector3::Project(p, viewport, projection, view, Matrix4::Identity());
    }
    int At(const std::vector<uint8_t>& image, int x, int y, int c) const
    {
        return gl.Channel(image, x, y, c);
    }

    VornTest::GLOffscreenDevice gl;
    std::unique_ptr<WorldAssetManager> assets;
    std::vector<std::unique_ptr<CVornXModel>> models;
    SceneState state;
    Matrix4 view, projection;
};

} // namespace

// Bone 1 rises from 0 to 2 over the animation: the top edge of the box follows the skinned
// corners the processor computes.
TEST_F(ModelDrawGLTest, ASkinnedBoxAtTwoFramesCoversItsSkinnedCorners)
{
    CVornXModel* model = Box(0x5, "white.png");
    SetKeys(model->m_bones[1].translation, KEYFRAME_LINEAR, {0, 1000},
            {Vector3(0, 0, 0), Vector3(0, 2, 0)}, {{0, 1}});
    int tops[2];
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        model->SetAnimationState(0, frame * 1000);
        model->AnimateInScene(&state);
        const std::vector<uint8_t> image = Frame([&] { model->Draw(&state); });
        const Vector3 top = Screen(model->GetSkinnedVertexPosition(3));
        const Vector3 bottom = Screen(model->GetSkinnedVertexPosition(1));
        EXPECT_NEAR(frame == 0 ? 1.0f : 3.0f, model->GetSkinnedVertexPosition(3).y, 1e-5f);
        const int x = int(Screen(Vector3(0.5f, 0, 0)).x);
        tops[frame] = int(std::lround(top.y));
        EXPECT_GT(At(image, x, tops[frame] + 1, 1), 200) << "just inside the top edge";
        EXPECT_EQ(0, At(image, x, tops[frame] - 2, 1)) << "just above it";
        EXPECT_GT(At(image, x, int(bottom.y) - 2, 1), 200) << "just inside the bottom edge";
        EXPECT_EQ(0, At(image, x, int(bottom.y) + 2, 1)) << "just below it";
    }
    EXPECT_EQ(32, tops[0] - tops[1]) << "2 units at 16 pixels a unit";
}

// Blend mode 3 adds the texture to what is there.
TEST_F(ModelDrawGLTest, AnAdditivePassAddsToGrey)
{
    CVornXModel* model = Box(0, "dim.png", 3);
    const std::vector<uint8_t> image = Frame([&] { model->Draw(&state); }, 0xFF808080);
    const Vector3 centre = Screen(Vector3(0.5f, 0.5f, 0));
    // B, G, R: 0x80 + 0x10, 0x20, 0x40.
    EXPECT_NEAR(0x90, At(image, int(centre.x), int(centre.y), 0), 2);
    EXPECT_NEAR(0xA0, At(image, int(centre.x), int(centre.y), 1), 2);
    EXPECT_NEAR(0xC0, At(image, int(centre.x), int(centre.y), 2), 2);
    EXPECT_EQ(0x80, At(image, 2, 2, 2)) << "outside the box the grey stays";
}

// A texture red on its left half and blue on its right, shifted by (0.5, 0): the halves swap,
// on both paths.
TEST_F(ModelDrawGLTest, ATextureAnimationShiftsTheTextureHalfItsWidth)
{
    {
        using namespace VornEngine;
        Image image;
        image.Allocate(PixelFormat::A8R8G8B8, 4, 4, 1, 1);
        auto& pixels = image.Level(0, 0);
        for (size_t i = 0; i < 16; ++i)
        {
            const uint32_t argb = (i % 4) < 2 ? 0xFFFF0000 : 0xFF0000FF;
            std::memcpy(&pixels[i * 4], &argb, 4);
        }
        std::vector<uint8_t> bytes;
        EncodeImage(image, ImageFileType::Png, bytes);
        VornTest::WriteFile("halves.png", std::string(bytes.begin(), bytes.end()));
    }
    const Vector3 left = Screen(Vector3(0.25f, 0.5f, 0)), right = Screen(Vector3(0.75f, 0.5f, 0));
    for (int level : {0, 30})
    {
        SCOPED_TRACE(level);
        Library().MapHandlesToEffects(level);
        for (float shift : {0.0f, 0.5f})
        {
            CVornXModel* model = Box(0x7, "halves.png");
            model->m_texAnims.emplace_back();
            model->m_texAnims[0].tval = Vector3(shift, 0, 0);
            model->m_passes[0].texanim = 0;
            model->AnimateInScene(&state);
            const std::vector<uint8_t> image =
                Frame([&] { model->Draw(&state); }, 0xFF000000, level == 30 ? 12 : -1);
            const bool swapped = shift > 0;
            // Channel 2 red, 0 blue.
            EXPECT_GT(At(image, int(left.x), int(left.y), swapped ? 0 : 2), 200) << shift;
            EXPECT_LT(At(image, int(left.x), int(left.y), swapped ? 2 : 0), 50) << shift;
            EXPECT_GT(At(image, int(right.x), int(right.y), swapped ? 2 : 0), 200) << shift;
        }
    }
}

// Additive particles (blend 1) in render space, drawn by the particle step under the particle
// handle as the scene draws them: a quarter-white particle over grey 0x40 gives 0x80, on both
// paths.
TEST_F(ModelDrawGLTest, AdditiveParticlesAddTheirColour)
{
    for (int level : {0, 30})
    {
        SCOPED_TRACE(level);
        Library().MapHandlesToEffects(level);
        VornXModelBuilder b(0x8);
        b.AddAnimation(0, 0, 1000);
        b.AddTexture("white.png");
        ParticleSystem& p = b.AddParticleSystem();
        p.texture = 0;
        p.blend = 1;
        p.billboard = true;
        // The step ages the particle: its size and colour stay over its life.
        for (int k = 0; k < 3; ++k)
        {
            p.sizes[k] = 1;
            p.colors[k] = Vector4(0.25f, 0.25f, 0.25f, 1);
        }
        models.push_back(b.Build());
        ParticleSystem& system = *models.back()->m_particleSystems[0];
        system.model = models.back().get();
        ParticleList& list = *system.GetParticleList(&state, true);
        Particle particle;
        particle.pos = Vector3(0.5f, 1.5f, 0);
        particle.size = 1;
        particle.maxlife = 10;
        list.particles.push_back(particle);
        state.elapsedTime = 0;
        const std::vector<uint8_t> image =
            Frame([&] { EXPECT_EQ(1, system.StepLists(&state, Vector3())); }, 0xFF404040, 13);
        const Vector3 centre = Screen(particle.pos);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(0x80, At(image, int(centre.x), int(centre.y), c), 2) << c;
        // Its square is 1.41 units across: 2 units away the grey stays.
        const Vector3 away = Screen(particle.pos + Vector3(2, 0, 0));
        EXPECT_EQ(0x40, At(image, int(away.x), int(away.y), 1));
    }
}

// An opaque lit pass under the character handle: the effect matches the fixed function.
TEST_F(ModelDrawGLTest, TheEffectPathMatchesTheFixedFunction)
{
    state.flags = SceneState::FLAG_LIGHTING;
    std::vector<uint8_t> images[2];
    for (int i = 0; i < 2; ++i)
    {
        Library().MapHandlesToEffects(i == 0 ? 0 : 30);
        CVornXModel* model = Box(0, "dim.png");
        images[i] = Frame([&] { model->Draw(&state); }, 0xFF000000, 12);
    }
    int worst = 0, lit = 0;
    for (size_t i = 0; i < images[0].size(); ++i)
    {
        worst = std::max(worst, std::abs(int(images[0][i]) - int(images[1][i])));
        lit += (i % 4 != 3) && images[0][i] > 0;
    }
    EXPECT_LE(worst, 3);
    EXPECT_GT(lit, 100) << "the box is on screen";
}
