// Mesh objects, render lists and floors on the recording device: instanced runs, their
// limits, and the floor's batch pass.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/image/Image.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/lights/LightObject.h"
#include "scene/objects/FloorObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/MeshRenderList.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VornEngine;

namespace
{

class MeshDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineGlobals::SetAssetManager(&assets);
        RegisterStaticMeshLoader();
        VornTest::WritePng("white.png", 0xFFFFFFFF);
        VornTest::WriteFile("crate.x", VornTest::TexturedQuadFile("white.png"));
        assets.InitDeviceObjects(Device());
        assets.RestoreDeviceObjects(Device());
        assets.GetEffectManager().MapHandlesToEffects(30);
        mesh = assets.LoadMesh("crate", "crate.x");
        Device()->BeginScene();
    }
    void TearDown() override
    {
        Device()->EndScene();
        // The objects refer to the mesh and the mesh belongs to the manager, so they go in that
        // order, before the device objects and the store are cleaned up.
        objects.clear();
        if (mesh)
            mesh->Release();
        assets.InvalidateDeviceObjects();
        assets.DeleteDeviceObjects();
        assets.Cleanup();
        EngineGlobals::SetAssetManager(nullptr);
    }
    IRenderDevice* Device() { return scope.device.Get(); }

    // The fixture owns the objects until TearDown and the returned list only borrows them. Later
    // calls may grow the vector, but the objects stay where they are because it holds pointers to
    // them.
    std::vector<CBaseObject*> MakeObjects(size_t n)
    {
        std::vector<CBaseObject*> list;
        for (size_t i = 0; i < n; ++i)
        {
            objects.push_back(std::make_unique<CMeshObject>());
            objects.back()->InitObject(mesh, nullptr, float(i), 0, 0);
            list.push_back(objects.back().get());
        }
        return list;
    }
    int Calls(const std::string& prefix) const
    {
        return static_cast<int>(scope.recorder->CallsStartingWith(prefix).size());
    }

    // Declared first and so destroyed last: the device outlives the manager and the objects that
    // use it.
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    MeshEntity* mesh = nullptr;
    std::vector<std::unique_ptr<CMeshObject>> objects;
};

} // namespace

TEST_F(MeshDrawTest, ElevenSharingAMeshDrawInstancedAndTenOneByOne)
{
    ASSERT_EQ(MakeObjects(1)[0]->GetPrimaryTechniqueHandle(), 3);
    SceneState state;
    // Ten objects still draw singly and the eleventh turns the run into one instanced draw. 4100
    // objects need two draws, so a single instanced draw has a limit below that number.
    const struct
    {
        size_t objects;
        int draws;
        int instancedDraws;
    } cases[] = {{11, 1, 1}, {10, 10, 0}, {4100, 2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.objects);
        std::vector<CBaseObject*> list = MakeObjects(c.objects);
        // SetUp, loading and the earlier cases also make calls, so the log is emptied right before
        // the draw that is counted.
        scope.recorder->ClearCallLog();
        // The result counts objects, not draw calls: 11 objects in one draw still return 11.
        EXPECT_EQ(DrawRenderList(list, &state), static_cast<int>(c.objects));
        EXPECT_EQ(Calls("DrawIndexedPrimitive("), c.draws);
        EXPECT_EQ(Calls("SetStreamSourceFreq(0, 0x4"), c.instancedDraws);
        if (c.objects == 11)
        {
            // The value joins the indexed-data flag 0x40000000 with the instance count, 0xb = 11.
            EXPECT_EQ(Calls("SetStreamSourceFreq(0, 0x4000000b)"), 1);
        }
        // The stream frequencies are checked once the effect has ended. Both must be back at 1, or
        // the next ordinary draw would still be instanced.
        assets.GetEffectManager().EndEffect();
        EXPECT_EQ(Device()->GetStreamSourceFreq(0), 1u);
        EXPECT_EQ(Device()->GetStreamSourceFreq(1), 1u);
    }
}

TEST_F(MeshDrawTest, AMeshWithoutItsTextureDrawsNothingAndNoMeshFails)
{
    CMeshObject empty;
    // An object without a mesh reports failure with a non-zero result, and does so without needing
    // a scene state.
    EXPECT_NE(empty.Draw(nullptr), 0);
    std::vector<CBaseObject*> list = MakeObjects(1);
    scope.recorder->ClearCallLog();
    // The state may be null for a list too; the single object is drawn and counted.
    EXPECT_EQ(DrawRenderList(list, nullptr), 1);
    EXPECT_EQ(Calls("DrawIndexedPrimitive("), 1);
}

TEST_F(MeshDrawTest, FloorsJoinTheBatchAndDrawThereUnderItsBindings)
{
    SpriteEntity sprite(AssetKey("floor"));
    sprite.SetHeldByStore(true); // the floor's last release must not delete it
    sprite.Setup(2, 1, 2);
    CFloorObject floor;
    floor.InitObject(&sprite, nullptr, 0, 0, 0, 2, 3, CFloorObject::FLOOR_ALPHA_BLENDED);
    SceneState state;
    // With this flag Draw only records the floor in the state's list and returns 0. The drawing
    // happens later in DrawBatch, which works from that same list, so the state must be kept
    // between the two.
    state.flags = SceneState::FLAG_COLLECT_BATCH;
    scope.recorder->ClearCallLog();
    EXPECT_EQ(floor.Draw(&state), 0);
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
    ASSERT_EQ(state.lists.batch.size(), 1u);
    state.flags = 0;
    EXPECT_EQ(CFloorObject::DrawBatch(&state), 1);
    // One strip of two triangles covers the floor's quad.
    EXPECT_EQ(scope.recorder->CallsStartingWith("DrawPrimitive("),
              std::vector<std::string>{"DrawPrimitive(TriangleStrip, 0, 2)"});
    EXPECT_EQ(Device()->GetVertexFormat(), uint32_t(VF_XYZ | VF_DIFFUSE | VF_TEX1));
    uint32_t offset = 0, stride = 0;
    EXPECT_EQ(Device()->GetStreamSource(0, &offset, &stride), sprite.GetBuffer());
    // 12 bytes of position, 4 of diffuse colour and 8 of one texture coordinate pair make 24.
    EXPECT_EQ(stride, 24u);
    // Elsewhere it binds its own buffer and draws at once.
    scope.recorder->ClearCallLog();
    EXPECT_EQ(floor.Draw(&state), 1);
    EXPECT_EQ(Calls("DrawPrimitive("), 1);
    EXPECT_EQ(Calls("SetStreamSource(0"), 1);
    sprite.DeleteDeviceObjects();
}

// Two materials, the second half transparent: it draws only in the transparent pass, and only
// when that pass is asked for, on both paths.
TEST_F(MeshDrawTest, TransparentSubsetsDrawOnlyInTheTransparentPass)
{
    VornFixtures::XMeshSpec quad = VornFixtures::Quad();
    // The quad is split into two triangles so that each can have its own material; the 0.5 below
    // makes the second one transparent.
    quad.faces = {{0, 1, 2}, {0, 2, 3}};
    quad.faceNormals = {{0, 0, 0}, {0, 0, 0}};
    quad.faceMaterials = {0, 1};
    quad.materials = {{1, 0, "white.png"}, {0.5f, 0, "white.png"}};
    VornTest::WriteFile("glass.x", VornFixtures::XFileText({VornFixtures::XMeshText(quad)}));
    MeshEntity* glass = assets.LoadMesh("glass", "glass.x");
    IStaticMesh* data = glass->GetMesh();
    ASSERT_NE(data, nullptr);
    EffectLibrary& library = assets.GetEffectManager();
    for (bool withEffect : {true, false})
    {
        SCOPED_TRACE(withEffect);
        CEffectFile* effect = nullptr;
        if (withEffect)
        {
            ASSERT_TRUE(library.BeginEffect(3, &effect));
            ASSERT_NE(effect, nullptr);
        }
        for (bool transparent : {false, true})
        {
            // Cleared for each pass, so the counts do not add up: one draw for the opaque half
            // alone, two when the transparent pass is asked for as well.
            scope.recorder->ClearCallLog();
            const RenderResult r = withEffect ? data->DrawWithEffect(effect, true, transparent)
                                              : data->Draw(Device(), true, transparent);
            EXPECT_EQ(r, RENDER_OK);
            EXPECT_EQ(Calls("DrawIndexedPrimitive("), transparent ? 2 : 1);
        }
        library.EndEffect();
    }
    glass->Release();
}

// Ranges take the material of their id, not of their place: material 0 has no faces here.
TEST_F(MeshDrawTest, EachRangeDrawsWithTheMaterialOfItsId)
{
    VornFixtures::XMeshSpec quad = VornFixtures::Quad();
    // The only face uses material 1. Choosing by place would give the first range material 0,
    // which has no texture.
    quad.faceMaterials = {1};
    quad.materials = {{1, 0, ""}, {1, 0, "white.png"}};
    VornTest::WriteFile("second.x", VornFixtures::XFileText({VornFixtures::XMeshText(quad)}));
    MeshEntity* entity = assets.LoadMesh("second", "second.x");
    IStaticMesh* data = entity->GetMesh();
    ASSERT_NE(data, nullptr);
    CEffectFile* effect = nullptr;
    ASSERT_TRUE(assets.GetEffectManager().BeginEffect(3, &effect));
    scope.recorder->ClearCallLog();
    EXPECT_EQ(data->DrawWithEffect(effect, true, true), RENDER_OK);
    EXPECT_EQ(Calls("DrawIndexedPrimitive("), 1);
    assets.GetEffectManager().EndEffect();
    entity->Release();
}

namespace
{
// Registers itself as the global scene services for as long as it lives and clears the pointer on
// destruction. The test below declares it before its lights, so it is still there when they are
// destroyed.
struct LightsShown : ISceneServices
{
    LightsShown() { ISceneServices::Set(this); }
    ~LightsShown() override { ISceneServices::Set(nullptr); }
    bool AreLightsShown() const override { return shown; }
    bool shown = false;
};
} // namespace

TEST_F(MeshDrawTest, LightsDrawTheirMeshOnlyWhenTheSceneShowsThem)
{
    LightsShown scene;
    CLightObject light;
    light.InitObject(nullptr, mesh, Vector3(1, 2, 3), Matrix4::Identity(), false);
    scope.recorder->ClearCallLog();
    // A hidden light returns 0 just as a drawn one does, so only the recorded calls tell the two
    // apart.
    EXPECT_EQ(light.Draw(nullptr), 0);
    EXPECT_EQ(Calls("DrawIndexedPrimitive("), 0);
    scene.shown = true;
    EXPECT_EQ(light.Draw(nullptr), 0);
    EXPECT_EQ(Calls("DrawIndexedPrimitive("), 1);
    // The translation is in the fourth row of the matrix; its y is the 2 of the light's centre (1,
    // 2, 3).
    EXPECT_EQ(Device()->GetTransform(TransformKind::World).m[3][1], 2.0f);
    // Without a mesh of its own the default light mesh is looked for; here there is none.
    CLightObject bare;
    bare.InitObject(nullptr, nullptr, Vector3(), Matrix4::Identity(), false);
    EXPECT_NE(bare.Draw(nullptr), 0);
}
