// Off-screen views on the GL backend (offscreen): a mini scene graph saved as a portrait, a
// 3D canvas showing the selection, the planar reflection target and the full-screen glow.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/effects/GlowRenderTargets.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/image/Image.h"
#include "platform/render/TextureLoader.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/GameObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/offscreen/Canvas3D.h"
#include "scene/offscreen/MiniSceneGraph.h"
#include "scene/offscreen/OffscreenViews.h"
#include "scene/offscreen/PlanarReflection.h"
#include "scene/root/SceneObject.h"
#include "scene/selection/SelectionManager.h"
#include "tests/scene/FramePlayer.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace VornEngine;

namespace
{
// Renders off-screen views through a real GL device and checks them by pixel probes and by the
// files they save. The fixture builds white, red and green cubes, a scene and its views on one
// device; each test draws between BeginScene and EndScene, then reads a texture, a saved image or
// the back buffer. Most probes compare against a black background, so a sum of zero means nothing
// was drawn there. The selection manager and the effect library's scene source reach beyond the
// scene object, so teardown resets them before the scene is destroyed.
constexpr uint32_t kSize = 128;

// An image's pixel as 0xAARRGGBB.
uint32_t At(const Image& image, uint32_t x, uint32_t y)
{
    // The four bytes are copied rather than read through a cast pointer, which avoids alignment
    // and aliasing trouble. On a little-endian machine bytes stored as B, G, R, A become
    // 0xAARRGGBB. Rows are taken as tightly packed and x and y are not checked, so tests assert
    // the image size before probing it.
    uint32_t argb;
    std::memcpy(&argb, &image.Level(0, 0)[(size_t(y) * image.width + x) * 4], 4);
    return argb;
}
int Red(uint32_t argb)
{
    return int(argb >> 16 & 0xFF);
}
int Green(uint32_t argb)
{
    return int(argb >> 8 & 0xFF);
}
int Blue(uint32_t argb)
{
    return int(argb & 0xFF);
}
int Sum(uint32_t argb)
{
    // Alpha is left out, so opaque black 0xFF000000 gives 0 and white gives 765.
    return Red(argb) + Green(argb) + Blue(argb);
}

class OffscreenGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip returns from SetUp at once, but TearDown still runs; assets is then still null,
        // which is what TearDown tests for.
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        RegisterStaticMeshLoader();
        assets = gl.CreateAssets();
        assets->GetEffectManager().MapHandlesToEffects(30);
        VornTest::WritePng("white.png", 0xFFFFFFFF);
        VornTest::WritePng("red.png", 0xFFFF0000);
        VornTest::WritePng("green.png", 0xFF00FF00);
        VornTest::WriteFile("cube.x", VornTest::CubeFile("white.png"));
        VornTest::WriteFile("red.x", VornTest::CubeFile("red.png"));
        VornTest::WriteFile("green.x", VornTest::CubeFile("green.png"));
        // The order fixes the indices that Mesh takes: 0 is the white cube, 1 the red and 2 the
        // green.
        for (const char* name : {"cube", "red", "green"})
            meshes.push_back(assets->LoadMesh(name, std::string(name) + ".x"));

        scene = std::make_unique<CSceneObject>();
        views = std::make_unique<COffscreenViews>(*scene);
        VornTest::StartFrameScene(*scene, assets->GetEffectManager(), gl.device.Get(), kSize,
                                  Vector3(100, 4, 100), Vector3(110, 4, 100), Vector3(90, 0, 100));
        scene->SetShowSky(false);
    }
    void TearDown() override
    {
        if (!assets)
            return;
        // The selection lives in a singleton, so it is cleared while the selected objects still
        // exist; otherwise it could carry over into the next test.
        CSelectionManager::GetInstance().ClearGroup(-1);
        scene->Cleanup();
        assets->GetEffectManager().SetSceneSource(nullptr);
        // The views were built on a reference to the scene, so they go first. The mesh references
        // taken in SetUp are given back before the asset manager is released.
        views.reset();
        scene.reset();
        for (MeshEntity* mesh : meshes)
            mesh->Release();
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }
    CMeshObject* Mesh(int mesh, const Vector3& at)
    {
        // The fixture keeps no pointer to the new object: the caller has to hand it to a graph or
        // to the scene.
        auto* object = new CMeshObject();
        object->InitObject(meshes[size_t(mesh)], nullptr, at.x, at.y, at.z);
        object->SetMyType(CBaseObject::CATEGORY_MESH);
        object->SetCtorPercentage(1);
        return object;
    }
    Image ReadTexture(IRenderBaseTexture* texture)
    {
        Image image;
        RefPtr<IRenderSurface> surface;
        auto* plain = dynamic_cast<IRenderTexture*>(texture);
        // The null check comes first, so a texture of another kind fails the expectation without
        // being dereferenced. EXPECT is used because ASSERT returns without a value and cannot
        // stand in a function that returns an image; on failure the caller gets an empty image and
        // its size check stops the test.
        EXPECT_TRUE(plain && !RenderFailed(plain->GetSurfaceLevel(0, surface)));
        if (surface)
        {
            EXPECT_FALSE(RenderFailed(ReadSurfaceImage(gl.device.Get(), surface.Get(), image)));
        }
        return image;
    }
    Image ReadPng(const std::string& name)
    {
        const std::string bytes = VornTest::ReadFile(name);
        Image image;
        // The bytes go to the general decoder whatever the name's extension, which lets the canvas
        // test read its .jpg through here too.
        EXPECT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image,
                                nullptr))
            << name;
        return image;
    }
    void Frame()
    {
        // Advances the scene by one step of 0.05 and draws it, which also fills the scene state's
        // render lists that the reflection test reads afterwards. The effect still open is ended
        // before the device's scene is closed.
        gl.Clear();
        gl.device->BeginScene();
        EXPECT_EQ(0, scene->AdvanceScene(0.05));
        assets->GetEffectManager().EndEffect();
        gl.device->EndScene();
    }

    // Members are destroyed in reverse order, so the device declared first outlives the assets,
    // the scene and the views even if TearDown returns early.
    VornTest::GLOffscreenDevice gl;
    std::unique_ptr<WorldAssetManager> assets;
    std::vector<MeshEntity*> meshes;
    std::unique_ptr<CSceneObject> scene;
    std::unique_ptr<COffscreenViews> views;
};

} // namespace

TEST_F(OffscreenGLTest, APortraitOfAGraphsCubeIsSavedAsPngAtFullAndSmallSize)
{
    CMiniSceneGraph* graph = scene->GetMiniSceneGraph("portrait");
    graph->AddChild(Mesh(0, Vector3(0, -1, 0)));
    graph->EnableCamera(true);
    graph->CameraSetLookAtPos(0, 0, 0);
    // The eye sits slightly off the axis, 8 units from the point it looks at, so the cube covers
    // the middle of the picture and leaves the corners as background.
    graph->CameraSetEyePos(0.3f, 0.3f, 8);
    gl.device->BeginScene();
    ASSERT_TRUE(graph->draw(0));
    gl.device->EndScene();

    VornTest::LogCapture log;
    // Size 0 asks for the full 512 pixels. The .bmp name is not kept: the log line and the file
    // read next both say portrait.png.
    ASSERT_TRUE(graph->SaveToFile("portrait.bmp", 0));
    EXPECT_NE(std::string::npos, VornTest::LogCapture::Take().find(
                                     "miniscenegraph portrait 512 taken for portrait.png"));
    const std::string bytes = VornTest::ReadFile("portrait.png");
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(ImageFileType::Png,
              DetectImageFileType(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    const Image full = ReadPng("portrait.png");
    ASSERT_EQ(512u, full.width);
    ASSERT_EQ(512u, full.height);
    EXPECT_GT(Sum(At(full, 256, 256)), 150) << "the cube at the centre";
    // With 511 - corner, the two values probe four corners: (4, 4), (4, 507), (507, 507) and (507,
    // 4).
    for (uint32_t corner : {4u, 507u})
    {
        EXPECT_EQ(0, Sum(At(full, corner, corner))) << "background in the corners";
        EXPECT_EQ(0, Sum(At(full, corner, 511 - corner)));
    }
    ASSERT_TRUE(graph->SaveToFile("small.png", 128));
    const Image small = ReadPng("small.png");
    EXPECT_EQ(128u, small.width);
    EXPECT_EQ(128u, small.height);
    EXPECT_GT(Sum(At(small, 64, 64)), 150);
    EXPECT_EQ(0, Sum(At(small, 2, 2)));
    // 512 equals the full width, so no reduction applies. Unlike .bmp, the .dds extension is
    // honoured, which the detected file type confirms.
    ASSERT_TRUE(graph->SaveToFile("same.dds", 512)) << "a size not below the width: full size";
    const std::string dds = VornTest::ReadFile("same.dds");
    EXPECT_EQ(ImageFileType::Dds,
              DetectImageFileType(reinterpret_cast<const uint8_t*>(dds.data()), dds.size()));
}

TEST_F(OffscreenGLTest, ACanvasShowsTheSelectedCubeAndLeavesItWhereItWas)
{
    scene->Enable3DCanvas(0, true);
    auto* canvas = dynamic_cast<C3DCanvas*>(scene->Get3DCanvas(0));
    ASSERT_NE(nullptr, canvas);
    CMeshObject* cube = Mesh(0, Vector3(130, 0, 140));
    // A position and a facing that are both non-zero make it visible if drawing the canvas moves
    // or turns the cube and fails to put it back.
    cube->SetFacing(0.7f);
    scene->AttachObject(cube);
    CSelectionManager::GetInstance().AddObject(cube, 0);
    gl.device->BeginScene();
    ASSERT_TRUE(canvas->DrawCanvas(0));
    gl.device->EndScene();
    const Image image = ReadTexture(canvas->GetTexture()->GetTexture());
    ASSERT_EQ(256u, image.width);
    // The cube stands at (130, 0, 140) in the world yet must fill the canvas centre, so the canvas
    // has to frame the selected object rather than the world's origin.
    EXPECT_GT(Sum(At(image, 128, 128)), 150) << "the cube at the centre";
    EXPECT_EQ(0, Sum(At(image, 2, 2)));
    Vector3 p;
    cube->GetPosition(p);
    EXPECT_FLOAT_EQ(130, p.x);
    EXPECT_FLOAT_EQ(0, p.y);
    EXPECT_FLOAT_EQ(140, p.z);
    EXPECT_FLOAT_EQ(0.7f, cube->GetFacing());
    ASSERT_TRUE(canvas->SaveToFile("canvas.jpg", 64));
    const Image saved = ReadPng("canvas.jpg");
    EXPECT_EQ(64u, saved.width);
}

// The eye stands at height 4 looking down at (110, 0, 100); a red box between it and the plane
// y = 0, a green box below the plane. The reflection is the view from the mirrored eye, upside
// down: the red box shows in its lower half, and nothing of the green one.
TEST_F(OffscreenGLTest, TheReflectionShowsWhatIsAboveThePlaneMirrored)
{
    CAutoCamera* camera = scene->GetCamera();
    const Vector3 eye(100, 4, 100), at(110, 0, 100);
    camera->SetViewParams(&eye, &at);
    scene->AttachObject(Mesh(1, Vector3(110, 2, 100)));
    scene->AttachObject(Mesh(2, Vector3(112, -1.2f, 100)));
    for (int level : {0, 30})
    {
        SCOPED_TRACE(level);
        assets->GetEffectManager().MapHandlesToEffects(level);
        // Without a sky the device has no sun: the fixed path draws unlit.
        scene->EnableLighting(level == 30);
        Frame();
        // Both boxes must be in the list handed to the reflection. Without this check, missing
        // green pixels could mean that the box was never a candidate, not that the plane cut it
        // off.
        ASSERT_EQ(2u, scene->GetSceneState().lists.solid.size()) << "both boxes in view";
        CPlanarReflection* reflection = scene->GetPlanarReflection();
        ASSERT_NE(nullptr, reflection);
        reflection->RequestReflection(0, 0, 0, true);
        gl.device->BeginScene();
        // Works on the scene state that Frame has just filled, so Frame has to run first for each
        // level.
        ASSERT_TRUE(reflection->RenderReflection(&scene->GetSceneState()));
        assets->GetEffectManager().EndEffect();
        gl.device->EndScene();
        const Image image = ReadTexture(reflection->GetTexture());
        ASSERT_EQ(kSize, image.width);
        int redBelow = 0, redAbove = 0, green = 0;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
            {
                const uint32_t c = At(image, x, y);
                // A pixel counts as red when red is over twice the other two together: (120, 20,
                // 20) passes as 120 > 80, while (120, 40, 40) fails against 160. Grey and white
                // never pass, nor does near black, because of the minimum of 40.
                if (Red(c) > 40 && Red(c) > 2 * (Green(c) + Blue(c)))
                    ++(y >= image.height / 2 ? redBelow : redAbove);
                if (Green(c) > 40 && Green(c) > 2 * (Red(c) + Blue(c)))
                    ++green;
            }
        EXPECT_GT(redBelow, 20) << "the red box, mirrored into the lower half";
        EXPECT_EQ(0, redAbove);
        EXPECT_EQ(0, green) << "nothing from below the plane";
    }
}

TEST_F(OffscreenGLTest, TheGlowLightsPixelsJustOutsideAWhiteSquare)
{
    EffectLibrary& effects = assets->GetEffectManager();
    // A white square over black, drawn as the frame would leave it.
    auto square = [&]
    {
        gl.Clear();
        const RenderRect rect{48, 48, 80, 80};
        RefPtr<IRenderSurface> back;
        gl.device->GetBackBuffer(back);
        gl.device->ColorFill(back.Get(), &rect, 0xFFFFFFFF);
    };
    square();
    const std::vector<uint8_t> plain = gl.Read();
    effects.EnableFullScreenGlow(true);
    // Remembers the bound target and depth surface, because the glow pass must leave the device as
    // it found it; the same pointers and the full viewport width are checked after it.
    RefPtr<IRenderSurface> target, depth;
    gl.device->GetRenderTarget(0, target);
    gl.device->GetDepthStencilSurface(depth);
    square();
    gl.device->BeginScene();
    scene->RenderFullScreenGlow();
    gl.device->EndScene();
    const std::vector<uint8_t> glowed = gl.Read();
    EXPECT_TRUE(effects.IsFullScreenGlowEnabled());
    // The square's edges are at 48 and 80, so 44 and 84 each lie 4 pixels outside. They are black
    // in the plain image, and any light there afterwards comes from the glow.
    for (int at : {44, 84})
    {
        EXPECT_EQ(0, gl.Channel(plain, at, 64, 2)) << at;
        EXPECT_GT(gl.Channel(glowed, at, 64, 2), 8) << "lit just outside at x " << at;
        EXPECT_GT(gl.Channel(glowed, 64, at, 2), 8) << "lit just outside at y " << at;
    }
    EXPECT_EQ(0, gl.Channel(glowed, 4, 4, 2)) << "far corners stay dark";
    RefPtr<IRenderSurface> targetAfter, depthAfter;
    gl.device->GetRenderTarget(0, targetAfter);
    gl.device->GetDepthStencilSurface(depthAfter);
    EXPECT_EQ(target.Get(), targetAfter.Get());
    EXPECT_EQ(depth.Get(), depthAfter.Get());
    EXPECT_EQ(kSize, gl.device->GetViewport().width);

    // Level 20 binds no glow effect: the first frame logs once and switches the glow off.
    effects.MapHandlesToEffects(20);
    VornTest::LogCapture log;
    // Three frames are needed to tell one message from one message per frame: once the first
    // failure has switched the glow off, the other two must stay silent.
    for (int frame = 0; frame < 3; ++frame)
    {
        gl.device->BeginScene();
        scene->RenderFullScreenGlow();
        gl.device->EndScene();
    }
    EXPECT_EQ(1, VornTest::LogCapture::Count(VornTest::LogCapture::Take(),
                                             "can not set full screen glow effect error"));
    EXPECT_FALSE(effects.IsFullScreenGlowEnabled());
}
