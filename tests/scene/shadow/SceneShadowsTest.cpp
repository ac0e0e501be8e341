/*
 * Runs the scene's whole shadow pass on a recording device and checks what is drawn, into which
 * target and under which technique. The fixture fills the caster and receiver lists by hand and
 * puts the camera's matrices on the global stacks, then each test calls RenderShadowMap. Its
 * result is the number of casters drawn: 0 means the pass ran without drawing any, -1 that it was
 * skipped. The lists hold plain pointers, so they are cleared before the objects in them go away.
 */
#include "scene/shadow/SceneShadows.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/report/Report.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "scene/objects/MeshObject.h"
#include "scene/root/SceneWorld.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/scene/root/SceneRootTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// A recording device, a scene with shadows on, its camera over a receiver with a caster above.
struct ShadowSceneFixture : testing::Test
{
    // Device objects come first, then the camera, the lists and the stacks, so that a test can
    // start the pass straight away.
    void SetUp() override
    {
        scene.RestoreDeviceObjects(device.device.Get(), 320, 240);
        scene.SetShadow(true);
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        // The same eye and target go into the view stack below, so the scene camera and the matrix
        // stacks describe one view.
        const Vector3 eye(0, 10, -20), at(0, 0, 0);
        camera->SetViewParams(&eye, &at);
        receiver.SetRadius(20);
        caster.SetRadius(1);
        // The caster floats 3 above the centre of the receiver, whose radius of 20 leaves plenty
        // of room for the shadow.
        caster.position = Vector3(0, 3, 0);
        SceneState& state = scene.GetSceneState();
        state.lists.shadowCasters.emplace_back(&caster, 1.0f);
        state.lists.shadowReceivers.emplace_back(&receiver, 1.0f);
        // The stacks are engine globals and may still hold entries from an earlier test, so they
        // are emptied before the pushes.
        EngineGlobals::GetWorldMatrixStack()->Clear();
        EngineGlobals::GetViewMatrixStack()->Clear();
        EngineGlobals::GetProjectionMatrixStack()->Clear();
        EngineGlobals::GetWorldMatrixStack()->Push(Matrix4::Identity());
        EngineGlobals::GetViewMatrixStack()->Push(Matrix4::LookAtLH(eye, at, {0, 1, 0}));
        // The field of view is 60 degrees in radians, and 4:3 matches the 320 by 240 device.
        EngineGlobals::GetProjectionMatrixStack()->Push(
            Matrix4::PerspectiveFovLH(1.0471976f, 4.0f / 3.0f, 1, 200));
    }
    void TearDown() override
    {
        // The caster and receiver are destroyed before the scene, so the lists must let go of them
        // here.
        scene.GetSceneState().lists.Clear();
        scene.DeleteDeviceObjects();
    }

    // Declared first and so destroyed last: the device has to outlive the scene that made objects
    // on it.
    RecordingDeviceScope device;
    CSceneObject scene;
    CCountedObject caster{"caster", 0, CBaseObject::TYPE_MESH};
    CCountedObject receiver{"receiver", 0, CBaseObject::TYPE_MESH};
};

} // namespace

TEST_F(ShadowSceneFixture, PassBracketsTheCastersAndPutsTheTargetBack)
{
    IRenderSurface* target = RenderDeviceWrapper::GetInstance().GetRenderTarget(0);
    // The depth is noted because a push in the pass without its matching pop would show up as a
    // different size afterwards.
    const size_t views = EngineGlobals::GetViewMatrixStack()->Size();
    // The caster's effect has no shadow technique: the pass runs, nothing is drawn into it.
    EXPECT_EQ(scene.RenderShadowMap(), 0);
    EXPECT_EQ(caster.draws, 0);
    EXPECT_EQ(RenderDeviceWrapper::GetInstance().GetRenderTarget(0), target);
    EXPECT_EQ(EngineGlobals::GetViewMatrixStack()->Size(), views);
    // This getter does not create a map, so a result here proves that the pass made one.
    CShadowMap* map = scene.GetShadows().GetExistingShadowMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(scene.GetEffectSource()->GetShadowMap(), map);
    EXPECT_TRUE(map->UsesHardwareShadows());

    scene.SetShadow(false);
    EXPECT_EQ(scene.RenderShadowMap(), -1) << "shadows off: no pass";
    scene.SetShadow(true);
    scene.GetSceneState().lists.shadowReceivers.clear();
    EXPECT_EQ(scene.RenderShadowMap(), -1) << "no receivers: the pass is skipped";
    EXPECT_EQ(RenderDeviceWrapper::GetInstance().GetRenderTarget(0), target);
}

TEST_F(ShadowSceneFixture, SizeSettingReachesTheMap)
{
    scene.SetShadowMapResolution(1);
    EXPECT_EQ(scene.GetShadows().GetExistingShadowMap(), nullptr) << "only the value is kept";
    // Asking for the map creates it with the stored setting, 1, which gives an edge of 1536.
    CShadowMap* map = scene.GetShadows().GetShadowMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 1536);
    scene.SetShadowMapResolution(0);
    // The texture's own description is read, since a changed width field alone would not prove
    // that the texture was made again.
    SurfaceDesc desc;
    map->GetMapTexture()->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.width, 1024u) << "a live map is made again";
}

namespace
{

// A caster that notes, when drawn, the technique category of the current effect and whether
// the map is the render target.
class CProbe : public CCountedObject
{
public:
    explicit CProbe(int technique) : CCountedObject("probe", 0, CBaseObject::TYPE_MESH)
    {
        // The handle decides which effect the pass looks at for this probe, and so whether a
        // shadow technique is found.
        SetPrimaryTechniqueHandle(technique);
        SetRadius(1);
    }
    int Draw(SceneState* state) override
    {
        // Technique and target are noted during the draw because the pass puts both back before it
        // returns. Without a library or a current effect the category stays -1.
        EffectLibrary* library = EngineGlobals::GetEffectManager();
        CEffectFile* effect = library ? library->GetCurrentEffectFile() : nullptr;
        category = effect ? effect->GetCurrentTechniqueDesc().category : -1;
        intoMap = RenderDeviceWrapper::GetInstance().GetRenderTarget(0) == mapSurface;
        return CCountedObject::Draw(state);
    }
    int category = -1;
    bool intoMap = false;
    IRenderSurface* mapSurface = nullptr;
};

} // namespace

TEST_F(ShadowSceneFixture, CastersDrawUnderTheirShadowTechniqueInstancedWhereTheyCan)
{
    WorldAssetManager assets;
    // The manager is published before the loader is registered and the mesh is loaded, and is
    // taken back at the end because it lives on this test's stack.
    EngineGlobals::SetAssetManager(&assets);
    RegisterStaticMeshLoader();
    WritePng("white.png", 0xFFFFFFFF);
    WriteFile("crate.x", TexturedQuadFile("white.png"));
    assets.InitDeviceObjects(device.device.Get());
    assets.RestoreDeviceObjects(device.device.Get());
    EffectLibrary& effects = assets.GetEffectManager();
    effects.MapHandlesToEffects(30);
    effects.SetSceneSource(scene.GetEffectSource());
    MeshEntity* mesh = assets.LoadMesh("crate", "crate.x");
    // Effects load at their first use.
    for (int handle : {EffectLibrary::TECH_SIMPLE_MESH_NORMAL, EffectLibrary::TECH_INSTANCED,
                       EffectLibrary::TECH_SKY})
        effects.BeginEffect(handle);
    effects.EndEffect();

    // The map is created ahead of the pass so that the probes can be given its surface to compare
    // with.
    CShadowMap* map = scene.GetShadows().GetShadowMap();
    ASSERT_NE(map, nullptr);
    RefPtr<IRenderSurface> mapSurface;
    map->GetMapTexture()->GetSurfaceLevel(0, mapSurface);
    CProbe lit(EffectLibrary::TECH_SIMPLE_MESH_NORMAL), sky(EffectLibrary::TECH_SKY);
    lit.mapSurface = sky.mapSurface = mapSurface.Get();
    // The caster list does not own the crates, so this vector keeps them alive during the pass.
    std::vector<std::unique_ptr<CMeshObject>> run;
    SceneState& state = scene.GetSceneState();
    // The fixture's own caster is removed so that the expected count depends on the probes and
    // crates alone.
    state.lists.shadowCasters.clear();
    state.lists.shadowCasters.emplace_back(&lit, 1.0f);
    state.lists.shadowCasters.emplace_back(&sky, 1.0f);
    // Twelve crates share one mesh and differ in their x position, which lets them be drawn as one
    // instanced run.
    for (int i = 0; i < 12; ++i)
    {
        run.push_back(std::make_unique<CMeshObject>());
        run.back()->InitObject(mesh, nullptr, float(i), 0, 0);
        state.lists.shadowCasters.emplace_back(run.back().get(), 2.0f);
    }
    device.device->BeginScene();
    // Loading and setup calls are dropped from the log, so the stream check below sees the pass
    // alone.
    device.recorder->ClearCallLog();
    // The lit probe counts 1 and the crates 12, one for each instance although they share a draw;
    // the sky adds nothing.
    EXPECT_EQ(scene.RenderShadowMap(), 13);
    device.device->EndScene();
    EXPECT_EQ(lit.draws, 1);
    EXPECT_EQ(lit.category, CEffectFile::CATEGORY_GEN_SHADOW_MAP);
    EXPECT_TRUE(lit.intoMap);
    EXPECT_EQ(sky.draws, 0) << "the sky's effect has no shadow technique";
    // In Direct3D 9 the high bit of this value marks indexed instancing and the low part is the
    // instance count, 0xc = 12.
    EXPECT_EQ(device.recorder->CallsStartingWith("SetStreamSourceFreq(0, 0x4000000c)").size(), 1u)
        << "the twelve crates draw as one instanced run";
    // The pass must set each effect back to its plain technique, or later ordinary draws would go
    // on using the shadow one.
    for (int handle : {EffectLibrary::TECH_SIMPLE_MESH_NORMAL, EffectLibrary::TECH_INSTANCED,
                       EffectLibrary::TECH_SKY})
        EXPECT_EQ(effects.GetEffectByHandle(handle)->GetCurrentTechniqueDesc().category,
                  CEffectFile::CATEGORY_PLAIN);

    // The order matters: the lists let go of the crates, the crates of the mesh, and the effects
    // of the scene source, before the device objects and the manager are taken down.
    state.lists.Clear();
    run.clear();
    mesh->Release();
    effects.SetSceneSource(nullptr);
    scene.DeleteDeviceObjects();
    assets.InvalidateDeviceObjects();
    assets.DeleteDeviceObjects();
    assets.Cleanup();
    EngineGlobals::SetAssetManager(nullptr);
}

namespace
{

// A loaded terrain that hands the shadow map two block boxes and counts its draws.
class CFakeTerrain : public ISceneTerrain
{
public:
    bool IsLoaded() const override { return true; }
    float IntersectRay(const Vector3&, const Vector3&, Vector3*) override { return -1; }
    bool GetElevation(float, float, float&) override { return false; }
    void Render(SceneState*) override { ++draws; }
    // Both boxes have their top at height 0 and lie one behind the other along z. The check on the
    // maximum pins the limit the scene passes in.
    void GetShadowReceiverBoxes(std::vector<CShapeAABB>& out, const Matrix4&, const CShapeFrustum&,
                                int maximum, int) override
    {
        EXPECT_EQ(maximum, 700);
        out.push_back(CShapeAABB({0, -1, 20}, {10, 1, 10}));
        out.push_back(CShapeAABB({0, -1, 40}, {10, 1, 10}));
    }
    int draws = 0;
};

} // namespace

TEST_F(ShadowSceneFixture, TheTerrainReceivesAndIsDrawnIntoTheBlurredMap)
{
    CFakeTerrain terrain;
    scene.SetTerrain(&terrain);
    // With the list empty, the terrain's boxes are the one thing that can keep the pass from being
    // skipped with -1.
    scene.GetSceneState().lists.shadowReceivers.clear();
    EngineGlobals::SetGenerateReport(true);
    EXPECT_EQ(scene.RenderShadowMap(), 0) << "the terrain's blocks are the receivers";
    // The terrain was drawn although the result is 0, because the result counts casters and not
    // the terrain.
    EXPECT_EQ(terrain.draws, 1);
    // The reported value is the number of boxes the terrain handed over.
    EXPECT_EQ(EngineGlobals::GetReport()->GetValue("TerrainBBNum"), 2.0);
    CShadowMap* map = scene.GetShadows().GetExistingShadowMap();
    ASSERT_NE(map, nullptr);
    map->SetBlurForTerrain(false);
    EXPECT_EQ(scene.RenderShadowMap(), 0);
    EXPECT_EQ(terrain.draws, 1) << "without the blur the terrain stays out of the map";
    // The report switch is global and the terrain is a local that dies before the scene, so both
    // are undone here.
    EngineGlobals::SetGenerateReport(false);
    scene.SetTerrain(nullptr);
}
