// The ocean's drawing on the recording backend: the tiles round the eye inside one query a
// pass, the hidden ocean that skips its reflection, the reflection pass that puts back what it
// changed, the plain quad without the ocean effect, the ripples and the under-water tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanServices.h"
#include "tests/core/assets/AssetTestDevice.h"

using namespace VornEngine;

namespace
{
// Renders the ocean against a fake scene and a recording device, then judges it by the text log of
// device calls and by what the scene was asked to draw. The fixture registers the asset manager
// and the scene globally, so its setup and teardown have to mirror each other. The normal pass
// decides whether the ocean is visible, and the reflection pass depends on that result, so tests
// call Render before RenderReflectionTexture.
struct FakeScene : IOceanScene
{
    OceanCamera camera;
    Vector3 origin;
    bool visible = true;
    bool enabled = true;
    std::vector<int> selections;
    // The clip-plane render state each selection was drawn with.
    std::vector<uint32_t> clipStates;
    int frustumUpdates = 0;
    // Has to be set before the first RenderSelection, which reads the clip state through it
    // without a null check; SetUp does so.
    IRenderDevice* device = nullptr;

    void SetReflectionRefresh(float) override {}
    bool GetCamera(OceanCamera& out) override
    {
        out = camera;
        return true;
    }
    void UpdateFrustum() override { ++frustumUpdates; }
    // One answer for every tile: true keeps them all, false culls them all.
    bool CullPoints(const Vector3*, int) override { return visible; }
    Vector3 GetRenderOrigin() override { return origin; }
    LinearColor GetBackgroundColor() override { return {0, 0, 1, 1}; }
    bool IsSceneEnabled() override { return enabled; }
    void RenderSelection(int passes) override
    {
        selections.push_back(passes);
        // Read at the moment of the call, because the pass switches the clip plane off again
        // before it returns.
        clipStates.push_back(device->GetRenderState(RenderState::ClipPlaneEnable));
    }
};

class OceanRender : public testing::Test
{
protected:
    // The asset manager goes first because the effect library belongs to it, and its device
    // objects are made before the handles are mapped. The scene and the water level are in place
    // before InitOcean.
    void SetUp() override
    {
        EngineGlobals::SetAssetManager(&assets);
        assets.InitDeviceObjects(scope.device.Get());
        assets.RestoreDeviceObjects(scope.device.Get());
        library = &assets.GetEffectManager();
        library->MapHandlesToEffects(30);
        scene.device = scope.device.Get();
        // The eye stands over the middle of tile (0, 0), so the tiles in range lie evenly round
        // it.
        scene.camera.eye = {50, 10, 50};
        scene.camera.lookAt = {60, 0, 60};
        OceanServices::SetScene(&scene);
        ocean.SetGlobalWater(true, 0);
        ocean.InitOcean(7);
    }
    void TearDown() override
    {
        library->EndEffect();
        // The scene is a member of the fixture, so the global pointer is cleared before the
        // fixture is destroyed.
        OceanServices::SetScene(nullptr);
        ocean.Cleanup();
        assets.InvalidateDeviceObjects();
        assets.DeleteDeviceObjects();
        EngineGlobals::SetAssetManager(nullptr);
    }

    // Gives the logged calls that start with the prefix, in order. The bracket matters:
    // "DrawIndexedPrimitive(" leaves out the UP variant, while "DrawIndexedPrimitive" takes in
    // both.
    std::vector<std::string> Calls(const char* prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : scope.recorder->GetCallLog())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    void Render(float dt = 0)
    {
        // Clearing first makes every count in a test belong to the latest frame alone.
        scope.recorder->ClearCallLog();
        OceanFrameState frame;
        frame.elapsedTime = dt;
        scope.device->BeginScene();
        ocean.Render(frame);
        scope.device->EndScene();
    }

    // Declared first and so destroyed last: the device outlives the assets and the ocean that use
    // it.
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    EffectLibrary* library = nullptr;
    FakeScene scene;
    COceanManager ocean;
};
} // namespace

TEST_F(OceanRender, EveryTileInRangeInsideOneQueryAndAHiddenOceanSkipsItsReflection)
{
    // The scene's fog end (200) gives R = 200: five columns and five rows round (50, 50).
    Render();
    // From 50 - 200 = -150 to 50 + 200 = 250 the 100-wide tiles run from -2 to 2, five each way.
    EXPECT_EQ(ocean.GetTilesDrawn(), 25);
    EXPECT_EQ(Calls("DrawIndexedPrimitive(TriangleStrip").size(), 25u);
    EXPECT_TRUE(ocean.IsOceanVisible());
    EXPECT_FALSE(ocean.IsUnderWater());

    // Every tile culled: the pass's query counts nothing and the ocean is hidden.
    scene.visible = false;
    Render();
    EXPECT_EQ(ocean.GetTilesDrawn(), 0);
    EXPECT_TRUE(Calls("DrawIndexedPrimitive").empty());
    EXPECT_FALSE(ocean.IsOceanVisible());
    // Drops the calls of the normal pass, so that the checks below see only what the reflection
    // pass does.
    scope.recorder->ClearCallLog();
    ocean.RenderReflectionTexture();
    EXPECT_TRUE(scene.selections.empty());
    EXPECT_TRUE(Calls("SetRenderTarget").empty());
    EXPECT_TRUE(Calls("Clear").empty());
}

TEST_F(OceanRender, ReflectionPassPutsBackWhatItChanged)
{
    // Without a frame that found the ocean visible, the reflection pass would return early and the
    // rest would prove nothing.
    Render();
    ASSERT_TRUE(ocean.IsOceanVisible());
    MatrixStack* stacks[3] = {EngineGlobals::GetWorldMatrixStack(),
                              EngineGlobals::GetViewMatrixStack(),
                              EngineGlobals::GetProjectionMatrixStack()};
    // Each stack starts with exactly one matrix, so a size of 1 afterwards means that every push
    // was popped.
    for (MatrixStack* stack : stacks)
    {
        stack->Clear();
        stack->Push(Matrix4::Identity());
    }
    // Values unlike a full-target viewport, so a pass that merely reset the viewport would be
    // noticed.
    RenderViewport viewport;
    viewport.x = 3;
    viewport.width = 200;
    viewport.height = 100;
    scope.device->SetViewport(viewport);
    RefPtr<IRenderSurface> target, depth;
    scope.device->GetRenderTarget(0, target);
    scope.device->GetDepthStencilSurface(depth);

    // The defaults draw the sky only; the other lists follow, clipped, in their order.
    for (int item : {2, 3, 5, 6})
        ocean.SetReflectionItem(item, true);
    // The first run has the extra items on, the second has them off again and draws only the sky;
    // both must restore the same state.
    for (bool firstRun : {true, false})
    {
        if (!firstRun)
            for (int item : {2, 3, 5, 6})
                ocean.SetReflectionItem(item, false);
        scene.selections.clear();
        scene.clipStates.clear();
        scope.recorder->ClearCallLog();
        ocean.RenderReflectionTexture();
        if (firstRun)
        {
            EXPECT_EQ(scene.selections, (std::vector<int>{1, 64, 4, 8, 16}));
            // The sky is drawn with the clip plane off, the other lists with it on.
            EXPECT_EQ(scene.clipStates, (std::vector<uint32_t>{0, 1, 1, 1, 1}));
        }
        else
            EXPECT_EQ(scene.selections, std::vector<int>{1});
        EXPECT_FALSE(ocean.IsRenderingReflection());

        const std::vector<std::string> targets = Calls("SetRenderTarget(0");
        // One call to switch to the reflection target and one to switch back.
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(Calls("Clear").size(), 1u);

        RefPtr<IRenderSurface> targetAfter, depthAfter;
        scope.device->GetRenderTarget(0, targetAfter);
        scope.device->GetDepthStencilSurface(depthAfter);
        EXPECT_EQ(targetAfter.Get(), target.Get());
        EXPECT_EQ(depthAfter.Get(), depth.Get());
        const RenderViewport after = scope.device->GetViewport();
        EXPECT_EQ(after.x, 3u);
        EXPECT_EQ(after.width, 200u);
        EXPECT_EQ(after.height, 100u);
        for (MatrixStack* stack : stacks)
            EXPECT_EQ(stack->Size(), 1u);
        EXPECT_FALSE(library->IsClipPlaneEnabled());
        EXPECT_EQ(scope.device->GetRenderState(RenderState::ClipPlaneEnable), 0u);
    }
    // Two updates in each of the two runs. The counter is never reset, so this also shows that the
    // normal Render adds none.
    EXPECT_EQ(scene.frustumUpdates, 4) << "after the mirrored view and after the normal one";
}

TEST_F(OceanRender, WithoutTheOceanEffectOnePlainQuad)
{
    // Takes the effects away after SetUp mapped them, which sends Render down its plain-water
    // path.
    library->MapHandlesToEffects(0);
    Render(0.5f);
    EXPECT_EQ(Calls("DrawIndexedPrimitiveUP(TriangleList").size(), 1u);
    EXPECT_TRUE(Calls("DrawIndexedPrimitive(").empty());
}

TEST_F(OceanRender, RipplesThenTheTintUnderWater)
{
    ocean.AddRipple({40, 0, 40});
    ocean.AddRipple({45, 0, 45});
    // Below the water level of 0, which makes the frame an under-water one.
    scene.camera.eye.y = -2;
    Render(0.1f);
    EXPECT_TRUE(ocean.IsUnderWater());
    // Two ripples of two triangles under the ripple effect, then the screen quad.
    const std::vector<std::string> lists = Calls("DrawPrimitive(TriangleList");
    ASSERT_EQ(lists.size(), 1u);
    // The log line ends with the primitive count: both ripples go out in one call of 2 * 2 = 4
    // triangles.
    EXPECT_NE(lists[0].find(", 4)"), std::string::npos) << lists[0];
    ASSERT_EQ(Calls("DrawPrimitiveUP(TriangleStrip, 2").size(), 1u);
    const std::vector<std::string>& log = scope.recorder->GetCallLog();
    const auto ripple = std::find_if(log.begin(), log.end(),
                                     [](const std::string& l)
                                     { return l.rfind("DrawPrimitive(TriangleList", 0) == 0; });
    const auto tint = std::find_if(log.begin(), log.end(),
                                   [](const std::string& l)
                                   { return l.rfind("DrawPrimitiveUP(TriangleStrip", 0) == 0; });
    // The tint covers the whole screen, so the ripples have to be in the picture before it.
    EXPECT_LT(ripple, tint);

    // Above water there is no tint.
    scene.camera.eye.y = 2;
    Render(0.1f);
    EXPECT_TRUE(Calls("DrawPrimitiveUP").empty());
}
