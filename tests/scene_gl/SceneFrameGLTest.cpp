// Whole scene frames on the GL backend (offscreen): the scene root culls, queries and draws
// its mesh objects, and picks what the pixels show.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/image/Image.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/GameObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/root/SceneObject.h"
#include "tests/scene/FramePlayer.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstring>
#include <memory>

using namespace VornEngine;

namespace
{
// Side of the square target in pixels. The device, the scene start and the offsets in Pixel share
// it, so they have to change together.
constexpr uint32_t kSize = 64;

// Each test gets its own device, asset manager, cube mesh and scene. The tests differ only in the
// cubes they attach and the scene switches they set before calling Frame.
class SceneFrameGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp leaves at once but TearDown still runs, so everything below may be unset
        // there.
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        RegisterStaticMeshLoader();
        assets = gl.CreateAssets();
        assets->GetEffectManager().MapHandlesToEffects(30);
        VornTest::WritePng("white.png", 0xFFFFFFFF);
        VornTest::WriteFile("cube.x", VornTest::CubeFile("white.png"));
        mesh = assets->LoadMesh("cube", "cube.x");

        scene = std::make_unique<CSceneObject>();
        // The view runs along +x from x 100, so a cube placed at z 100 covers the centre pixel
        // (32, 32).
        VornTest::StartFrameScene(*scene, assets->GetEffectManager(), gl.device.Get(), kSize,
                                  Vector3(100, 0, 100), Vector3(101, 0, 100), Vector3(90, 0, 100));
    }
    void TearDown() override
    {
        // Null when SetUp skipped: there is no scene or mesh to take down then.
        if (!assets)
            return;
        // The order matters: the scene is cleaned up while the assets still live, the effect
        // manager drops its scene source before the scene is destroyed, and the mesh goes back
        // before the asset manager that loaded it.
        scene->Cleanup();
        assets->GetEffectManager().SetSceneSource(nullptr);
        scene.reset();
        mesh->Release();
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }
    CMeshObject* Cube(float x, float z)
    {
        auto* object = new CMeshObject();
        object->InitObject(mesh, nullptr, x, 0, z);
        object->SetMyType(CBaseObject::CATEGORY_MESH);
        object->SetCtorPercentage(1);
        // From here the scene holds the object. The returned pointer serves for comparison or for
        // DeleteObject, and the tests never delete it directly.
        scene->AttachObject(object);
        return object;
    }
    // One frame on a target cleared to colour, read back.
    std::vector<uint8_t> Frame(uint32_t colour)
    {
        gl.device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, colour, 1, 0);
        gl.device->BeginScene();
        EXPECT_EQ(0, scene->AdvanceScene(0.05));
        // Ends an effect the scene may have left active while the device is still between
        // BeginScene and EndScene.
        assets->GetEffectManager().EndEffect();
        gl.device->EndScene();
        return gl.Read();
    }
    // The image is rows of kSize pixels, 4 bytes each: pixel (32, 32) starts at (32 * 64 + 32) * 4
    // = 8320. The bytes lie in the order b, g, r, a, which a little-endian machine reads as
    // 0xAARRGGBB, the form of the clear colours. The coordinates are not checked.
    uint32_t Pixel(const std::vector<uint8_t>& image, int x, int y) const
    {
        uint32_t argb;
        std::memcpy(&argb, &image[(size_t(y) * kSize + size_t(x)) * 4], 4);
        return argb;
    }

    VornTest::GLOffscreenDevice gl;
    std::unique_ptr<WorldAssetManager> assets;
    MeshEntity* mesh = nullptr;
    std::unique_ptr<CSceneObject> scene;
};

} // namespace

// The engine clears to the packed fog colour while fog is on: what the scene leaves empty
// shows it, the cube does not.
TEST_F(SceneFrameGLTest, EmptyPixelsHoldThePackedFogColour)
{
    Cube(106, 100);
    scene->SetShowSky(false);
    scene->SetFog(true, 0xff336699, 50, 100, 1);
    // This frame's picture is dropped. The packed colour and the sun's factor are read after it,
    // and the second frame is cleared to that colour.
    Frame(0xff000000);
    const uint32_t fog = scene->GetPackedFogColor();
    const ColorValue sun = scene->GetSunLight().GetFogColorFactor();
    // Scales one 8-bit channel, clamped at full brightness: 0x33 is 51, and with a factor of 1.2
    // it gives 0.24 * 255 = 61.2, rounded to 61. 0x99 with a factor of 2 would reach 1.2 and stops
    // at 255.
    auto tinted = [](uint32_t base, float factor)
    { return static_cast<uint32_t>(std::lround(std::min(base / 255.0f * factor, 1.0f) * 255)); };
    EXPECT_EQ(0xff000000u | tinted(0x33, sun.r) << 16 | tinted(0x66, sun.g) << 8 |
                  tinted(0x99, sun.b),
              fog);
    const std::vector<uint8_t> image = Frame(fog);
    EXPECT_EQ(fog, Pixel(image, 1, 1));
    EXPECT_EQ(fog, Pixel(image, kSize - 2, kSize - 2));
    EXPECT_NE(fog, Pixel(image, kSize / 2, kSize / 2));
}

// Both boxes stand on the line of sight, 6 and 40 units from the eye, so the near one covers the
// far one completely.
TEST_F(SceneFrameGLTest, ABoxInFrontHidesTheFarBoxFromItsQuery)
{
    scene->EnableOcclusion(true);
    Cube(140, 100);
    CMeshObject* near = Cube(106, 100);
    Frame(0xff000000);
    // A reference into the scene's state, not a copy: after the second Frame it shows that frame's
    // lists.
    const SceneRenderLists& lists = scene->GetSceneState().lists;
    // Fatal on purpose, since the checks below index lists.far[0].
    ASSERT_EQ(1u, lists.far.size());
    ASSERT_EQ(1u, lists.solid.size());
    EXPECT_TRUE(lists.far[0].occluded) << "the query counted no pixel";
    // Without the near box the far box's outline counts pixels.
    scene->DeleteObject(near);
    Frame(0xff000000);
    ASSERT_EQ(1u, lists.far.size());
    EXPECT_FALSE(lists.far[0].occluded);
}

// On both paths: the fixed function takes the frame's camera from the device's transforms.
TEST_F(SceneFrameGLTest, MousePickFindsTheMeshThePixelShows)
{
    CMeshObject* cube = Cube(106, 100);
    scene->SetShowSky(false);
    // The same scene and cube serve both passes. Only the effect level and the lighting change, so
    // a difference in picking comes from the drawing path.
    for (int level : {0, 30})
    {
        SCOPED_TRACE(level);
        assets->GetEffectManager().MapHandlesToEffects(level);
        // Without a sky the device has no sun: the fixed path draws unlit.
        scene->EnableLighting(level == 30);
        const std::vector<uint8_t> image = Frame(0xff000000);
        // First proves that the picture has the cube in the centre and nothing at (2, 2). Only
        // then do the two picks have a known right answer.
        ASSERT_NE(0xff000000u, Pixel(image, kSize / 2, kSize / 2));
        ASSERT_EQ(0xff000000u, Pixel(image, 2, 2));
        CBaseObject* picked = nullptr;
        scene->MousePick(kSize / 2, kSize / 2, &picked, 50, nullptr);
        EXPECT_EQ(cube, picked);
        // picked still holds the cube from the pick before, so the null below shows that a miss
        // overwrites the result.
        scene->MousePick(2, 2, &picked, 50, nullptr);
        EXPECT_EQ(nullptr, picked);
    }
}
