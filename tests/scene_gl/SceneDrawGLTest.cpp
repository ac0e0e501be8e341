// Mesh objects, instanced runs, the sky and floors drawn offscreen on the GL backend, read
// back from the back buffer.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/image/Image.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/objects/FloorObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/MeshRenderList.h"
#include "scene/objects/SkyMesh.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/DemoContent.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace VornEngine;

namespace
{
constexpr uint32_t kSize = 64;

// Answers both interfaces from one object, so effects and draw code see the same settings. Culling
// is off, so a face's winding cannot hide it. The fog is pure red to stand apart from the blue sky
// texture, and the ambient light of 0.2 keeps faces turned from the sun above black.
struct Scene : IEffectSceneSource, ISceneServices
{
    bool IsLightingEnabled() const override { return true; }
    uint32_t GetCullMode() const override { return CULL_NONE; }
    ColorValue GetSunColor() const override { return {0.8f, 0.8f, 0.8f, 1}; }
    // The sun shines along -x: faces that look to +x are lit.
    Vector3 GetSunDirection() const override { return {-1, 0, 0}; }
    ColorValue GetSunAmbient() const override { return {0.2f, 0.2f, 0.2f, 1}; }
    bool IsFogEnabled() const override { return fog; }
    ColorValue GetFogColor() const override { return {1, 0, 0, 1}; }
    bool IsInstancingEnabled() const override { return instancing; }
    bool fog = false;
    bool instancing = true;
};

class SceneDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        // Set once the device has been created; after a skip it stays null, and TearDown uses that
        // to return early.
        device = gl.device;
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
        RegisterStaticMeshLoader();
        // The scene is registered before the device objects are created and restored, so code that
        // asks for scene settings from then on finds an answer.
        ISceneServices::Set(&scene);
        assets->GetEffectManager().SetSceneSource(&scene);
        assets->InitDeviceObjects(device.Get());
        assets->RestoreDeviceObjects(device.Get());
        VornTest::WritePng("white.png", 0xFFFFFFFF);
        VornTest::WritePng("blue.png", 0xFF0000FF);
        VornTest::WriteFile("cube.x", VornTest::CubeFile("white.png"));
        VornTest::WriteFile("sky.x", VornTest::CubeFile("blue.png"));
        device->BeginScene();
    }
    void TearDown() override
    {
        if (!device)
            return;
        Library().EndEffect();
        device->EndScene();
        // Both global hooks point at the fixture's own scene member, so they are cleared before it
        // is destroyed with the fixture. The open effect and the device's scene are closed first,
        // while the assets still exist.
        ISceneServices::Set(nullptr);
        assets->GetEffectManager().SetSceneSource(nullptr);
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }
    EffectLibrary& Library() { return assets->GetEffectManager(); }

    void Camera(const Vector3& eye, const Vector3& at, float fov = 1.0f)
    {
        // When the eye is straight above or below the target, an up vector of +y is parallel to
        // the view direction and the look-at matrix has no defined sideways axis. The floor test
        // looks from (0, 10, 0) to the origin: the horizontal offset is 0, under 1e-4, so +z is
        // used instead.
        const Vector3 up = std::fabs(eye.x - at.x) + std::fabs(eye.z - at.z) < 1e-4f
                               ? Vector3(0, 0, 1)
                               : Vector3(0, 1, 0);
        const Matrix4 view = Matrix4::LookAtLH(eye, at, up);
        const Matrix4 projection = Matrix4::PerspectiveFovLH(fov, 1, 0.5f, 200);
        // The same matrices go to the engine's stacks and to the device's transforms, so effects
        // and fixed-function draws share one view. The aspect ratio is 1 because the target is
        // square.
        EngineGlobals::GetViewMatrixStack()->SetTop(view);
        EngineGlobals::GetProjectionMatrixStack()->SetTop(projection);
        device->SetTransform(TransformKind::View, RenderMatrix::FromFloats(view.Data()));
        device->SetTransform(TransformKind::Projection,
                             RenderMatrix::FromFloats(projection.Data()));
    }
    void Clear() { gl.Clear(); }
    std::vector<uint8_t> Read() { return gl.Read(); }
    int At(const std::vector<uint8_t>& image, int x, int y, int channel) const
    {
        return gl.Channel(image, x, y, channel);
    }
    std::unique_ptr<CMeshObject> Cube(float x, float z)
    {
        MeshEntity* mesh = assets->LoadMesh("cube", "cube.x");
        auto object = std::make_unique<CMeshObject>();
        object->InitObject(mesh, nullptr, x, 0, z);
        // Gives back the reference that LoadMesh returned once the object has been initialised
        // with the mesh, so each call leaves the caller holding nothing.
        mesh->Release();
        return object;
    }

    VornTest::GLOffscreenDevice gl;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<WorldAssetManager> assets;
    Scene scene;
};

} // namespace

TEST_F(SceneDrawGLTest, TheSunlitFaceOfACubeIsBrighterThanTheOpposite)
{
    Library().MapHandlesToEffects(30);
    std::unique_ptr<CMeshObject> cube = Cube(0, 0);
    // The test begins effect 3 by hand, so it first makes sure that this is the handle the cube
    // asks for.
    ASSERT_EQ(cube->GetPrimaryTechniqueHandle(), 3);
    int centre[2];
    // The first eye is on the +x side and sees the sunlit face, the second sees the opposite one.
    // By plain diffuse lighting a white face gives (0.2 + 0.8) x 255 = 255 in the sun and 0.2 x
    // 255 = 51 in the shade, so the margin of 60 leaves ample room.
    const Vector3 eyes[2] = {{5, 0, 0}, {-5, 0, 0}};
    for (int i = 0; i < 2; ++i)
    {
        Clear();
        Camera(eyes[i], Vector3());
        ASSERT_TRUE(Library().BeginEffect(3));
        EXPECT_EQ(cube->Draw(nullptr), 0);
        Library().EndEffect();
        centre[i] = At(Read(), kSize / 2, kSize / 2, 1);
    }
    EXPECT_GT(centre[0], centre[1] + 60) << centre[0] << " " << centre[1];
    EXPECT_GT(centre[1], 0); // the ambient light still shows the shaded face
}

TEST_F(SceneDrawGLTest, ElevenInstancedCubesLookLikeElevenSingleDraws)
{
    Library().MapHandlesToEffects(30);
    std::vector<std::unique_ptr<CMeshObject>> cubes;
    std::vector<CBaseObject*> list;
    for (int i = 0; i < 11; ++i)
    {
        // Lays out rows of four: x runs through -4.5, -1.5, 1.5 and 4.5, and the integer division
        // i / 4 steps z through -3, 0 and 3. The last cube, i = 10, lands at (1.5, 3).
        cubes.push_back(Cube(float(i % 4) * 3 - 4.5f, float(i / 4) * 3 - 3));
        // The list borrows raw pointers. They stay valid while cubes grows, since the vector moves
        // the owning pointers and not the cubes.
        list.push_back(cubes.back().get());
    }
    std::vector<uint8_t> images[2];
    for (int pass = 0; pass < 2; ++pass)
    {
        // The first pass draws with instancing and the second without; both must report 11 objects
        // drawn.
        scene.instancing = pass == 0;
        Clear();
        Camera(Vector3(8, 14, -10), Vector3(0, 0, 0));
        EXPECT_EQ(DrawRenderList(list, nullptr), 11);
        Library().EndEffect();
        images[pass] = Read();
    }
    int worst = 0, lit = 0;
    for (size_t i = 0; i < images[0].size(); ++i)
    {
        // Keeps the largest difference found in a single byte, so one misplaced or wrongly lit
        // cube is enough to fail. The limit of 3 allows for rounding between the two paths.
        worst = std::max(worst, std::abs(int(images[0][i]) - int(images[1][i])));
        lit += images[0][i] > 0;
    }
    EXPECT_LE(worst, 3);
    EXPECT_GT(lit, 1000); // the cubes are on screen
}

// Level 0 draws the sky through the fixed function and its band of nine vertices, level 30
// through the sky effect's height fog.
TEST_F(SceneDrawGLTest, TheSkyShowsItsFogBandAtTheHorizonAndItsTextureAbove)
{
    for (int level : {0, 30})
    {
        SCOPED_TRACE(level);
        Library().MapHandlesToEffects(level);
        // Handle 16 has an effect at level 30 and none at level 0. BeginEffect must still succeed
        // at level 0, with no current effect file, so that the sky falls through to the fixed
        // function.
        EXPECT_EQ(Library().GetEffectByHandle(16) != nullptr, level == 30);
        scene.fog = true;
        MeshEntity* mesh = assets->LoadMesh("sky", "sky.x");
        CSkyMesh sky;
        sky.InitObject("sky", mesh, 100, 100, 100, 0);
        mesh->Release();
        Clear();
        // A level view from the origin puts the horizon on the middle row. With a 1.2 radian
        // field, row 1 looks about 33 degrees up, well above the fog band.
        Camera(Vector3(0, 0, 0), Vector3(0, 0, 10), 1.2f);
        // Keeps the fixed-function path from shading the sky, so the probes see plain texture and
        // fog colours.
        device->SetRenderState(RenderState::Lighting, 0);
        ASSERT_TRUE(Library().BeginEffect(16));
        EXPECT_EQ(Library().GetCurrentEffectFile() != nullptr, level == 30);
        EXPECT_EQ(sky.Draw(nullptr), 0);
        Library().EndEffect();
        const std::vector<uint8_t> image = Read();
        // B, G, R: the horizon row is the red fog, the top rows the blue texture.
        EXPECT_GT(At(image, kSize / 2, kSize / 2, 2), 150);
        EXPECT_LT(At(image, kSize / 2, kSize / 2, 0), 80);
        EXPECT_GT(At(image, kSize / 2, 1, 0), 200);
        EXPECT_LT(At(image, kSize / 2, 1, 2), 60);
    }
}

TEST_F(SceneDrawGLTest, AFloorInModeZeroCoversItsFootprint)
{
    SpriteEntity sprite(AssetKey("floor"));
    sprite.SetHeldByStore(true);
    sprite.Setup(1, 1, 1); // a white unit quad
    CFloorObject floor;
    floor.InitObject(&sprite, nullptr, 0, 0, 0, 4, 4, 0);
    floor.SetPosition(Vector3(0, 0, 0));
    Clear();
    Camera(Vector3(0, 10, 0), Vector3(0, 0, 0));
    // With lighting off and stage 0 passing on the diffuse colour alone, the quad shows its own
    // vertex colour and needs no texture.
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    device->SetTextureStageState(0, TextureStageState::ColorArg1, TA_DIFFUSE);
    SceneState state;
    EXPECT_EQ(floor.Draw(&state), 1);
    const std::vector<uint8_t> image = Read();
    // 4 x 4 metres seen from 10 m with a 1 radian view: about 23 pixels across the middle.
    EXPECT_GT(At(image, kSize / 2, kSize / 2, 1), 200);
    EXPECT_GT(At(image, kSize / 2 + 9, kSize / 2 + 9, 1), 200);
    EXPECT_GT(At(image, kSize / 2 - 9, kSize / 2 - 9, 1), 200);
    EXPECT_EQ(At(image, kSize / 2 + 15, kSize / 2, 1), 0);
    EXPECT_EQ(At(image, kSize / 2, kSize / 2 - 15, 1), 0);
    // The sprite is a local, so its device objects are dropped here, while the device still
    // exists.
    sprite.DeleteDeviceObjects();
}

// A mesh under construction shows the part from its base up to the progress, whether its
// origin is its base (the cylinder) or its centre (the box).
TEST_F(SceneDrawGLTest, AMeshUnderConstructionRisesFromItsBase)
{
    Library().MapHandlesToEffects(30);
    const struct
    {
        const char* name;
        VornFixtures::XMeshSpec mesh;
        // Differs between the two shapes so that a cut measured from the origin instead of the
        // lowest point would fail for the box.
        float base; // the model's lowest y, where the eye looks from
    } cases[] = {
        {"cylinder", VornFixtures::MakeCylinder(1.5f, 6, 24, "white.png"), 0},
        {"box", VornFixtures::MakeBox(6, 6, 6, "white.png"), -3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VornTest::WriteFile(std::string(c.name) + ".x",
                            VornFixtures::XFileText({VornFixtures::XMeshText(c.mesh)}));
        MeshEntity* mesh = assets->LoadMesh(c.name, std::string(c.name) + ".x");
        CMeshObject object;
        object.InitObject(mesh, nullptr, 0, 0, 0);
        mesh->Release();
        // The rows the lit mesh covers down the middle column: {first, last}.
        auto rows = [&](float progress)
        {
            object.SetCtorPercentage(progress);
            // Has to follow the change of progress, as it picks the technique that the draw below
            // begins: 3 for a finished mesh, 8 for one under construction.
            object.UpdateTechniqueForProgress();
            Clear();
            // Level with the base, so that the nearest side's cut is the highest row drawn and
            // the inside seen through the open top stays below it.
            Camera(Vector3(20, c.base, 0), Vector3(0, c.base, 0), 0.8f);
            EXPECT_TRUE(Library().BeginEffect(object.GetPrimaryTechniqueHandle()));
            EXPECT_EQ(object.Draw(nullptr), 0);
            Library().EndEffect();
            const std::vector<uint8_t> image = Read();
            // Both stay -1 if nothing is lit, which makes the height 0 and fails the assertion on
            // it below.
            int first = -1, last = -1;
            for (int y = 0; y < int(kSize); ++y)
                if (At(image, kSize / 2, y, 1) > 30)
                {
                    first = first < 0 ? y : first;
                    last = y;
                }
            return std::pair<int, int>(first, last);
        };
        const auto whole = rows(1);
        EXPECT_EQ(object.GetPrimaryTechniqueHandle(), 3);
        const auto quarter = rows(0.25f);
        EXPECT_EQ(object.GetPrimaryTechniqueHandle(), 8);
        // The image's rows run downwards: the base is the last row either way.
        const int height = whole.second - whole.first;
        // At more than 20 rows a quarter is over 5, so the tolerance of 1.5 can still tell it from
        // a whole or half mesh.
        ASSERT_GT(height, 20);
        EXPECT_NEAR(quarter.second, whole.second, 1);
        // The box's near face is 17 units away, where 6 units cover about 27 rows; at a progress
        // of 0.25 some 6 or 7 remain, counted up from the unchanged last row.
        EXPECT_NEAR(quarter.second - quarter.first, height / 4.0, 1.5)
            << whole.first << ".." << whole.second << " " << quarter.first << ".."
            << quarter.second;
    }
}
