// The ocean on the GL backend: the under-water tint over the scene, the plain quad drawn
// without the ocean effect, and the reflection texture of a terrain tile cut at the water.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "terrain/TerrainView.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanServices.h"
#include "terrain/tile/CTerrain.h"
#include "tests/support/GLOffscreenDevice.h"

using namespace VornEngine;

namespace
{
constexpr uint32_t kSize = 64;

// One level of A8R8G8B8, every pixel (b, g, r, a).
void WriteUniformDDS(const std::filesystem::path& path, const uint8_t bgra[4])
{
    std::filesystem::create_directories(path.parent_path());
    const uint32_t w = 8, h = 8;
    uint32_t header[32] = {};
    header[0] = 0x20534444; // "DDS "
    header[1] = 124;
    header[2] = 0x1 | 0x2 | 0x4 | 0x1000 | 0x8;
    header[3] = h;
    header[4] = w;
    header[5] = w * 4;
    header[7] = 1;
    header[19] = 32;
    header[20] = 0x41;
    header[22] = 32;
    header[23] = 0x00FF0000;
    header[24] = 0x0000FF00;
    header[25] = 0x000000FF;
    header[26] = 0xFF000000;
    header[27] = 0x1000;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (uint32_t i = 0; i < w * h; ++i)
        out.write(reinterpret_cast<const char*>(bgra), 4);
}

struct SceneStub : IOceanScene
{
    OceanCamera camera;
    std::function<void(int)> draw;
    void SetReflectionRefresh(float) override {}
    bool GetCamera(OceanCamera& out) override
    {
        out = camera;
        return true;
    }
    void UpdateFrustum() override {}
    bool CullPoints(const Vector3*, int) override { return true; }
    Vector3 GetRenderOrigin() override { return {}; }
    LinearColor GetBackgroundColor() override { return {0, 0, 0, 1}; }
    bool IsSceneEnabled() override { return true; }
    void RenderSelection(int passes) override
    {
        if (draw)
            draw(passes);
    }
};

class OceanDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        device = gl.device.Get();
        home = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() /
                 ("vorn_ocean_gl_" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        assets = gl.CreateAssets();
        library = &assets->GetEffectManager();
        library->EnableFog(false);
        OceanServices::SetScene(&scene);
    }
    void TearDown() override
    {
        if (!device)
            return;
        OceanServices::SetScene(nullptr);
        ocean.reset();
        library->EndEffect();
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
    }

    // The camera on the stacks and the device.
    void SetCamera(const Vector3& eye, const Vector3& lookAt)
    {
        scene.camera.eye = eye;
        scene.camera.lookAt = lookAt;
        scene.camera.fieldOfView = 1.0f;
        scene.camera.nearPlane = 1.0f;
        scene.camera.farPlane = 1000.0f;
        EngineGlobals::GetWorldMatrixStack()->SetTop(Matrix4::Identity());
        EngineGlobals::GetViewMatrixStack()->SetTop(
            Matrix4::LookAtLH(eye, lookAt, Vector3(0, 1, 0)));
        EngineGlobals::GetProjectionMatrixStack()->SetTop(
            Matrix4::PerspectiveFovLH(1.0f, 1.0f, 1.0f, 1000.0f));
        library->UpdateD3DPipelineTransform(true, true, true);
    }
    void StartOcean(float level)
    {
        ocean = std::make_unique<COceanManager>();
        ocean->SetGlobalWater(true, level);
        ocean->InitOcean(11);
    }
    // One frame of the ocean over a back buffer cleared to the scene colour.
    std::vector<uint8_t> DrawOcean(uint32_t scene, float dt = 0.0f)
    {
        device->BeginScene();
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, scene, 1, 0);
        OceanFrameState frame;
        frame.elapsedTime = dt;
        ocean->Render(frame);
        library->EndEffect();
        device->EndScene();
        return gl.Read();
    }
    // The pixel of the centre, channel c (0 blue .. 2 red).
    int Centre(const std::vector<uint8_t>& image, int c) const
    {
        return gl.Channel(image, kSize / 2, kSize / 2, c);
    }

    VornTest::GLOffscreenDevice gl;
    IRenderDevice* device = nullptr;
    std::unique_ptr<WorldAssetManager> assets;
    EffectLibrary* library = nullptr;
    SceneStub scene;
    std::unique_ptr<COceanManager> ocean;
    std::filesystem::path home, folder;
};

int Blend(int source, int alpha, int dest)
{
    return (source * alpha + dest * (255 - alpha) + 127) / 255;
}
} // namespace

TEST_F(OceanDraw, UnderWaterTintOverTheScene)
{
    library->MapHandlesToEffects(30);
    StartOcean(0);
    Vector3 colour(0.9f, 0.5f, 0.4f);
    ocean->SetOceanColor(colour);
    // Under water looking down: the water plane is behind the eye, only the tint covers the
    // picture. The fog colour is the scene source's white.
    SetCamera({0, -5, 0}, {0, -100, 0.01f});
    const uint32_t sceneColour = 0xFF406080;
    ocean->AddRipple({3, 0, 3});
    const std::vector<uint8_t> image = DrawOcean(sceneColour);
    ASSERT_TRUE(ocean->IsUnderWater());
    // The water and its ripples drew through their effects (a failed build drops the handle).
    EXPECT_NE(library->GetEffectByHandle(EffectLibrary::TECH_OCEAN), nullptr);
    EXPECT_NE(library->GetEffectByHandle(EffectLibrary::TECH_WATER_RIPPLE), nullptr);
    const uint32_t tint = ocean->GetUnderWaterTint(LinearColor(1, 1, 1, 1));
    EXPECT_EQ(tint >> 24, 0x99u);
    for (int c = 0; c < 3; ++c)
    {
        const int expected = Blend(static_cast<int>((tint >> (8 * c)) & 0xFF), 0x99,
                                   static_cast<int>((sceneColour >> (8 * c)) & 0xFF));
        EXPECT_NEAR(Centre(image, c), expected, 3) << "channel " << c;
    }
}

TEST_F(OceanDraw, WithoutShadersTheQuadBlendsItsTexture)
{
    // The plain water texture: one colour, alpha 170.
    const uint8_t texel[4] = {200, 120, 40, 170};
    // The name makes it a 28-frame animation.
    for (int frame = 1; frame <= 28; ++frame)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Texture/ripple/colored/ripple_a%03d.dds", frame);
        WriteUniformDDS(folder / name, texel);
    }
    library->MapHandlesToEffects(0);
    StartOcean(0);
    SetCamera({0, 50, 0}, {0, 0, 0.01f});
    const uint32_t sceneColour = 0xFF102030;
    const std::vector<uint8_t> image = DrawOcean(sceneColour, 0.25f);
    ASSERT_FALSE(ocean->IsUnderWater());
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Centre(image, c),
                    Blend(texel[c], texel[3], static_cast<int>((sceneColour >> (8 * c)) & 0xFF)), 3)
            << "channel " << c;
}

TEST_F(OceanDraw, ReflectedTerrainIsCutAtTheWater)
{
    library->MapHandlesToEffects(30);
    // A tile under the water (level 0) but for a raised block in its middle: blue ground all
    // round, red on the block and far enough round it that all blue lies at -20 whichever
    // way the texture runs and however coarse the tessellation (steps up to 32).
    CTerrain tile(20000, 0.0f, 0.0f);
    std::vector<float> samples(65 * 65);
    auto inBlock = [](int k) { return k >= 24 && k <= 40; }; // x and z in 96..160
    for (int r = 0; r < 65; ++r)
        for (int c = 0; c < 65; ++c)
            samples[r * 65 + c] = inBlock(c) && inBlock(r) ? 20.0f : -20.0f;
    tile.SetElevationData(samples.data(), 65, 65, 256, 1);
    const uint8_t below[3] = {200, 30, 20}, above[3] = {20, 40, 210}; // blue, green, red
    std::vector<uint8_t> pixels(512 * 512 * 3);
    auto red = [](int t) { return t >= 128 && t < 384; }; // x and z in 64..192
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
        {
            const uint8_t* rgb = red(x) && red(y) ? above : below;
            std::copy(rgb, rgb + 3, &pixels[(size_t(y) * 512 + x) * 3]);
        }
    tile.SetMainTexture(pixels.data(), 512, 512);
    const std::vector<uint8_t> white(4 * 4 * 3, 255);
    tile.SetCommonTexture(std::make_unique<TerrainTexture>(white.data(), 4, 4, 4, 3));
    SetCamera({128, 300, 128}, {128, 0, 128.01f});
    TerrainView::GetInstance().SetCamera(EngineGlobals::GetViewMatrixStack()->Top(),
                                         EngineGlobals::GetProjectionMatrixStack()->Top(), kSize,
                                         kSize, Vector3());
    tile.SetHighResRadius(0);
    tile.Tessellate();

    StartOcean(0);
    ocean->SetReflectionItem(1, true);
    ocean->SetReflectionItem(0, false);
    // The global terrain answers "RenderTerrain"; the stub draws the tile for the terrain list.
    EngineGlobals::GetGlobalTerrain()->SetRenderTerrain(true);
    scene.draw = [&](int passes)
    {
        if (passes != 2 || !library->BeginEffect(CTerrain::kTerrainHandle))
            return;
        tile.Render();
    };
    SetCamera({128, 300, 128}, {128, 0, 128.01f});
    DrawOcean(0xFF000000);
    ASSERT_TRUE(ocean->IsOceanVisible());
    device->BeginScene();
    ocean->RenderReflectionTexture();
    library->EndEffect();
    device->EndScene();

    IRenderSurface* surface = ocean->GetDeviceObjects().GetReflectionSurface();
    ASSERT_NE(surface, nullptr);
    const SurfaceDesc desc = surface->GetDesc();
    RefPtr<IRenderSurface> memory;
    device->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format,
                                        ResourcePool::SystemMem, memory);
    ASSERT_EQ(device->GetRenderTargetData(surface, memory.Get()), RENDER_OK);
    LockedRect locked;
    ASSERT_EQ(memory->LockRect(locked, nullptr, LOCK_READONLY), RENDER_OK);
    auto near = [](const uint8_t* p, const uint8_t* rgb)
    {
        return std::abs(p[0] - rgb[0]) <= 3 && std::abs(p[1] - rgb[1]) <= 3 &&
               std::abs(p[2] - rgb[2]) <= 3;
    };
    int aboveCount = 0, belowCount = 0;
    for (uint32_t y = 0; y < desc.height; ++y)
        for (uint32_t x = 0; x < desc.width; ++x)
        {
            const uint8_t* p = static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4;
            aboveCount += near(p, above) ? 1 : 0;
            belowCount += near(p, below) ? 1 : 0;
        }
    memory->UnlockRect();
    EXPECT_GT(aboveCount, 0) << "the ground above the water is reflected";
    EXPECT_EQ(belowCount, 0) << "the ground below it is clipped";
}
