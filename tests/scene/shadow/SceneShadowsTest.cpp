#include "scene/shadow/SceneShadows.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/scene/root/SceneRootTestSupport.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// A recording device, a scene with shadows on, its camera over a receiver with a caster above.
struct ShadowSceneFixture : testing::Test
{
    void SetUp() override
    {
        scene.RestoreDeviceObjects(device.device.Get(), 320, 240);
        scene.SetShadow(true);
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        const Vector3 eye(0, 10, -20), at(0, 0, 0);
        camera->SetViewParams(&eye, &at);
        receiver.SetRadius(20);
        caster.SetRadius(1);
        caster.position = Vector3(0, 3, 0);
        SceneState& state = scene.GetSceneState();
        state.lists.shadowCasters.emplace_back(&caster, 1.0f);
        state.lists.shadowReceivers.emplace_back(&receiver, 1.0f);
        EngineGlobals::GetWorldMatrixStack()->Clear();
        EngineGlobals::GetViewMatrixStack()->Clear();
        EngineGlobals::GetProjectionMatrixStack()->Clear();
        EngineGlobals::GetWorldMatrixStack()->Push(Matrix4::Identity());
        EngineGlobals::GetViewMatrixStack()->Push(Matrix4::LookAtLH(eye, at, {0, 1, 0}));
        EngineGlobals::GetProjectionMatrixStack()->Push(
            Matrix4::PerspectiveFovLH(1.0471976f, 4.0f / 3.0f, 1, 200));
    }
    void TearDown() override
    {
        scene.GetSceneState().lists.Clear();
        scene.DeleteDeviceObjects();
    }

    RecordingDeviceScope device;
    CSceneObject scene;
    CCountedObject caster{"caster", 0, CBaseObject::TYPE_MESH};
    CCountedObject receiver{"receiver", 0, CBaseObject::TYPE_MESH};
};

} // namespace

TEST_F(ShadowSceneFixture, PassBracketsTheCastersAndPutsTheTargetBack)
{
    IRenderSurface* target = RenderDeviceWrapper::GetInstance().GetRenderTarget(0);
    const size_t views = EngineGlobals::GetViewMatrixStack()->Size();
    // The caster's effect has no shadow technique: the pass runs, nothing is drawn into it.
    EXPECT_EQ(scene.RenderShadowMap(), 0);
    EXPECT_EQ(caster.draws, 0);
    EXPECT_EQ(RenderDeviceWrapper::GetInstance().GetRenderTarget(0), target);
    EXPECT_EQ(EngineGlobals::GetViewMatrixStack()->Size(), views);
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
    CShadowMap* map = scene.GetShadows().GetShadowMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 1536);
    scene.SetShadowMapResolution(0);
    SurfaceDesc desc;
    map->GetMapTexture()->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.width, 1024u) << "a live map is made again";
}
