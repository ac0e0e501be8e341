/*
 * Runs whole frames of a scene without a device and checks what they leave behind: render lists,
 * draw counts, fog colour, lights, the model clock and the order of ocean calls. The fixture aims
 * a fixed camera along +x and places counted spheres at known distances; a test then calls
 * AdvanceScene and reads GetSceneState or the objects' own counters. A current player has to be
 * set first, because a frame without one is refused. The light manager is shared between tests, so
 * those that fill it also empty it, and the local ocean and terrain are detached from the scene
 * before they go out of scope.
 */
#include <gtest/gtest.h>

#include "core/effects/EffectTargets.h"
#include "core/globals/EngineGlobals.h"
#include "scene/lights/LightManager.h"
#include "scene/lights/LightObject.h"
#include "scene/objects/FloorObject.h"
#include "tests/scene/root/SceneRootTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace VornTest;

namespace
{
// A scene in the no-device mode whose camera looks along +x from (100, 1, 100).
struct FrameFixture : testing::Test
{
    void SetUp() override
    {
        scene.RestoreDeviceObjects(nullptr, 0, 0);
        scene.EnableScene(true);
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        const Vector3 eye(100, 1, 100), at(101, 1, 100);
        camera->SetViewParams(&eye, &at);
    }
    // A sphere object whose distance to the eye (less its radius) is given, along +x.
    CCountedObject* Place(float distance, float radius, int category = 0)
    {
        // The distance runs to the near side of the sphere, so the radius is added to reach the
        // centre: Place(10, 1) puts it at x = 111. The position lies one radius below the eye line
        // at y = 1.
        auto* object = new CCountedObject("", category, CBaseObject::TYPE_MESH);
        object->SetRadius(radius);
        object->position = Vector3(100 + distance + radius, 1 - radius, 100);
        scene.AttachObject(object);
        return object;
    }
    // The player stands ten units behind the eye, out of the way of the spheres that the tests
    // place along +x.
    CGlobalCharacter* AddPlayer()
    {
        auto* player = new CGlobalCharacter("player");
        player->position = Vector3(90, 0, 100);
        player->SetRadius(0.5f);
        scene.AttachObject(player);
        scene.SetCurrentPlayer(player);
        return player;
    }

    CSceneObject scene;
};
} // namespace

// AdvanceScene returns 1 and draws nothing while there is no current player. The same object then
// draws once as soon as a player exists, which shows that the missing player, not its place, kept
// it out of the first frame.
TEST_F(FrameFixture, WithoutAPlayerNothingIsDrawn)
{
    CCountedObject* near = Place(5, 1);
    EXPECT_EQ(1, scene.AdvanceScene(0.1));
    EXPECT_EQ(0, near->draws);
    AddPlayer();
    EXPECT_EQ(0, scene.AdvanceScene(0.1));
    EXPECT_EQ(1, near->draws);
}

// The radius matters as well as the distance: at distance 20 a sphere of radius 1 goes to the far
// list, while one of radius 3 is still solid.
TEST_F(FrameFixture, NearFarAndFogAlphaByDistance)
{
    AddPlayer();
    scene.SetFogStartEnd(30, 100);
    struct Case
    {
        float distance, radius;
        const char* list;
        float alpha;
    };
    // Only the object at 40 lies beyond the fog start of 30, and only it fades. A linear fade over
    // the whole fog range would give (100 - 40) / 70, about 0.86, so the expected 0.5 shows that
    // the fade does not simply follow the fog range.
    const Case cases[] = {
        {10, 1, "solid", 1.0f}, {20, 1, "far", 1.0f}, {40, 1, "far", 0.5f}, {20, 3, "solid", 1.0f}};
    std::vector<CCountedObject*> objects;
    for (const Case& c : cases)
        objects.push_back(Place(c.distance, c.radius));
    scene.AdvanceScene(0.1);
    // The lists survive the end of AdvanceScene, so they can be compared with the objects after
    // the frame.
    const SceneRenderLists& lists = scene.GetSceneState().lists;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const Case& c = cases[i];
        auto inSolid =
            std::any_of(lists.solid.begin(), lists.solid.end(),
                        [&](const SortedRenderItem& it) { return it.object == objects[i]; });
        auto far = std::find_if(lists.far.begin(), lists.far.end(),
                                [&](const AlphaRenderItem& it) { return it.object == objects[i]; });
        EXPECT_EQ(std::string(c.list) == "solid", inSolid) << c.distance << " " << c.radius;
        EXPECT_EQ(std::string(c.list) == "far", far != lists.far.end()) << c.distance;
        if (far != lists.far.end())
        {
            EXPECT_FLOAT_EQ(c.alpha, far->alpha) << c.distance;
        }
        // This must be an ASSERT: an object that was not drawn has no recorded alpha, and reading
        // alphas[0] below would run past the end of an empty list.
        ASSERT_EQ(1, objects[i]->draws);
        EXPECT_FLOAT_EQ(c.alpha, objects[i]->alphas[0]);
    }
    // Far and transparent back to front, solid front to back.
    for (size_t i = 1; i < lists.far.size(); ++i)
        EXPECT_GE(lists.far[i - 1].distance, lists.far[i].distance);
    for (size_t i = 1; i < lists.solid.size(); ++i)
        EXPECT_LE(lists.solid[i - 1].distance, lists.solid[i].distance);
}

TEST_F(FrameFixture, PopUpDistanceGrowsWithTheRadius)
{
    AddPlayer();
    // FogStart 50, FogEnd 100: k = (tan(0.0314159) 50)^2 50 = 123.45; radius 2 pops up at
    // 100 - k / 4 = 69.14 (plus its radius on the flat test), small objects at the minimum 50.
    struct Case
    {
        float centreDistance, radius;
        bool visible;
    };
    // The cases come in pairs on either side of a limit. Radius 2 ends at 69.14 + 2 = 71.14, so
    // 70.5 is seen and 71.6 is not. For radius 1 the formula gives 100 - 123.45, below the
    // minimum, so the limit is 50 + 1 = 51. Radius 0.1 ends at 50.1 in the same way.
    const Case cases[] = {{70.5f, 2, true},     {71.6f, 2, false}, {50.05f, 0.1f, true},
                          {50.3f, 0.1f, false}, {50.9f, 1, true},  {51.2f, 1, false}};
    std::vector<CCountedObject*> objects;
    // The table holds distances to the centre but Place wants the distance to the near side, so
    // the radius is taken off here and added again there: 70.5 with radius 2 is passed as 68.5 and
    // ends up at x = 170.5.
    for (const Case& c : cases)
        objects.push_back(Place(c.centreDistance - c.radius, c.radius));
    scene.AdvanceScene(0.1);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(cases[i].visible ? 1 : 0, objects[i]->draws)
            << cases[i].centreDistance << " radius " << cases[i].radius;
}

// A global object can be reached in two ways, through the scene's global objects and through the
// leaf tile it stands in. The frame has to queue it once all the same, or it would animate and
// draw twice.
TEST_F(FrameFixture, AGlobalObjectIsQueuedOnceAndCharactersAnimate)
{
    CGlobalCharacter* player = AddPlayer();
    auto* other = new CGlobalCharacter("other");
    other->position = Vector3(110, 0, 100);
    scene.AttachObject(other);
    // Without this the count below would prove nothing, since an object held by the root tile
    // alone has no second route into the list.
    ASSERT_NE(&scene.GetRootTile(), other->GetTileContainer()) << "listed by its leaf too";
    scene.AdvanceScene(0.1);
    const auto& bipeds = scene.GetSceneState().lists.bipeds;
    EXPECT_EQ(1, std::count(bipeds.begin(), bipeds.end(), other));
    EXPECT_EQ(1, other->animations);
    EXPECT_EQ(1, other->draws);
    EXPECT_EQ(1, player->draws) << "the player draws once, in its own pass";
    // A second frame brings the count to 2, so animation advances once per frame and not just on
    // first sight.
    scene.AdvanceScene(0.1);
    EXPECT_EQ(2, other->animations);
}

// The limit of 2 keeps the casters at 4 and 6 out of five, nearest first. They are placed in mixed
// order on purpose: keeping the first two placed would leave 12 and 4 instead.
TEST_F(FrameFixture, ShadowCastersAreCutToTheNearest)
{
    AddPlayer();
    scene.SetShadow(true);
    scene.SetMaxNumShadowCaster(2);
    for (float d : {12.0f, 4.0f, 8.0f, 6.0f, 10.0f})
        Place(d, 1);
    scene.AdvanceScene(0.1);
    const auto& casters = scene.GetSceneState().lists.shadowCasters;
    ASSERT_EQ(2u, casters.size());
    // The recorded distance is the one to the near side, without the radius, as given to Place.
    // The tolerance covers the rounding from adding it to 100 and taking it off again.
    EXPECT_NEAR(4.0f, casters[0].distance, 1e-3f);
    EXPECT_NEAR(6.0f, casters[1].distance, 1e-3f);
}

TEST_F(FrameFixture, TheFrameSetsTheModelClockAndTheView)
{
    AddPlayer();
    scene.AdvanceScene(0.1);
    // The model clock is the game time in whole milliseconds; the cast drops the fraction instead
    // of rounding it.
    EXPECT_EQ(static_cast<int32_t>(EngineGlobals::GetGameTime() * 1000),
              EngineGlobals::GetModelClock());
    const SceneState& state = scene.GetSceneState();
    EXPECT_EQ(Vector3(100, 1, 100), state.eye);
    EXPECT_TRUE(state.flags & SceneState::FRAME_LISTS_BUILT);
    // The fixture builds a new scene for each test, so a single AdvanceScene leaves the counter at
    // exactly 1.
    EXPECT_EQ(1u, state.frameCounter);
    EXPECT_EQ(scene.GetCamera()->GetViewMatrix(), state.viewMatrix);
}

// The fog colour of a frame is the scene's "FogColor" tinted by the sun's fog factor.
TEST_F(FrameFixture, TheFogColourIsTintedByTheSun)
{
    AddPlayer();
    // The three channels differ so that swapped channels or shifts would show up in the checks.
    scene.SetFogColor({0.5f, 0.25f, 1.0f, 1.0f});
    scene.AdvanceScene(0.1);
    const ColorValue sun = scene.GetSunLight().GetFogColorFactor();
    // The packed colour keeps red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest
    // eight.
    auto channel = [&](int shift) { return (scene.GetPackedFogColor() >> shift) & 0xff; };
    // A channel is clamped before it is scaled, so a sun factor that pushes it above 1 ends at 255
    // and does not spill into its neighbour. The result is rounded, not cut: 0.25 gives 63.75 and
    // so 64.
    auto expected = [](float v) { return std::lround(std::clamp(v, 0.f, 1.f) * 255); };
    EXPECT_EQ(expected(0.5f * sun.r), channel(16));
    EXPECT_EQ(expected(0.25f * sun.g), channel(8));
    EXPECT_EQ(expected(1.0f * sun.b), channel(0));
    // Guards the checks above: with a red factor of 1 they would pass for red even if the sun were
    // ignored.
    EXPECT_NE(expected(0.5f), channel(16)); // the default sun tints
}

// Floors met in the solid and far passes join the batch list; seen lights reach the light
// manager, placed relative to the render origin.
TEST_F(FrameFixture, FloorsJoinTheBatchAndSeenLightsReachTheLightManager)
{
    AddPlayer();
    auto* floor = new CFloorObject();
    floor->SetMyType(CBaseObject::CATEGORY_FLOOR);
    floor->SetRadius(1);
    floor->SetPosition(Vector3(106, 0, 100));
    scene.AttachObject(floor);
    auto* light = new CLightObject();
    light->InitObject(nullptr, nullptr, Vector3(105, 1, 100), Matrix4::Identity(), false);
    light->SetMyType(CBaseObject::CATEGORY_LIGHT);
    scene.AttachObject(light);

    EXPECT_EQ(0, scene.AdvanceScene(0.1));
    EXPECT_EQ(scene.GetSceneState().lists.batch, std::vector<CBaseObject*>{floor});
    // The collect flag has to be clear again once the frame is over.
    EXPECT_FALSE(scene.GetSceneState().flags & SceneState::FLAG_COLLECT_BATCH);
    const auto& lights = CLightManager::GetInstance().GetLights();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0], light->GetLightParam());
    EXPECT_FLOAT_EQ(lights[0]->light.position.x, 105.0f - scene.GetRenderOrigin().x);
    // The manager is a single shared instance and holds pointers to the lights' parameters.
    // Emptying it while the scene still lives keeps this light out of later tests.
    CLightManager::GetInstance().ClearLights();
}

// The effects read the scene's sun and the light manager's lights through its source.
TEST(SceneEffectSource, TheEffectsReadTheScenesSunAndLights)
{
    CSceneObject scene;
    IEffectSceneSource& source = *scene.GetEffectSource();
    scene.GetSunLight().SetTimeOfDay(9000);
    EXPECT_EQ(source.GetSunDirection(), scene.GetSunLight().GetDirection());
    EXPECT_EQ(source.GetSunColor().r, scene.GetSunLight().GetDiffuse().r);
    EXPECT_EQ(source.GetSunAmbient().g, scene.GetSunLight().GetAmbient().g);
    EXPECT_EQ(source.GetAtmosphericParameters().size(), 11u);
    CLightParam near, far;
    near.light.position = {1, 0, 0};
    far.light.position = {100, 0, 0};
    // The far light goes in first, so a selection that simply took the first entry would fail the
    // position check below.
    CLightManager::GetInstance().AddLight(&far);
    CLightManager::GetInstance().AddLight(&near);
    std::vector<LightDesc> chosen;
    source.SelectLocalLights(Vector3(), 1, 4, chosen);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].position.x, 1.0f);
    // near and far are locals whose addresses the manager holds, so it has to be emptied before
    // they go out of scope.
    CLightManager::GetInstance().ClearLights();
}

namespace
{
// Logs the calls it receives in order, so a test can compare a whole frame with one list. IsDrawn
// stays true, which leaves the ground height and the eye to decide whether the ocean appears. A
// point exactly at the water level counts as under water.
struct RecordedOcean : ISceneOcean
{
    float level = 0;
    int technique = 3;
    std::vector<std::string> calls;
    bool IsDrawn() override { return true; }
    float GetWaterLevel() override { return level; }
    bool IsPointUnderWater(const Vector3& p) override { return p.y <= level; }
    int GetRenderTechnique() override { return technique; }
    void FrameMove(float) override { calls.push_back("move"); }
    void Render(SceneState*) override { calls.push_back("render"); }
    void RenderReflectionTexture() override { calls.push_back("reflection"); }
};

// Reports no loaded ground, no ray hit and no elevation, so the lowest visible height is the one
// thing it tells the scene. The default of 1e9 lies far above the water levels used here and so
// means that no ground is below the water.
struct LowGround : ISceneTerrain
{
    float lowest = 1e9f;
    bool IsLoaded() const override { return false; }
    float IntersectRay(const Vector3&, const Vector3&, Vector3*) override { return -1; }
    bool GetElevation(float, float, float&) override { return false; }
    float GetLowestVisibleHeight() override { return lowest; }
};
} // namespace

TEST_F(FrameFixture, TheOceanIsDrawnOverGroundBelowItOrAroundAnEyeUnderIt)
{
    AddPlayer();
    RecordedOcean ocean;
    LowGround ground;
    scene.SetOcean(&ocean);
    scene.SetTerrain(&ground);
    using Calls = std::vector<std::string>;
    // Eye at 1 above the water at 0 and no ground below it: skipped.
    scene.AdvanceScene(0.1);
    EXPECT_EQ(ocean.calls, Calls{});
    // Ground below the water: the reflection first (the view is new), then the wave step and
    // the drawing late in the frame.
    ground.lowest = -3;
    // One refresh is used up by the next frame, which is why the frame after it draws no
    // reflection.
    scene.SetReflectionRefresh(1);
    scene.AdvanceScene(0.1);
    EXPECT_EQ(ocean.calls, (Calls{"reflection", "move", "render"}));
    // The same view with no refresh pending: no reflection; no elapsed time: no wave step.
    ocean.calls.clear();
    // The elapsed time of 0 removes the wave step alone; the drawing still happens.
    scene.AdvanceScene(0);
    EXPECT_EQ(ocean.calls, Calls{"render"});
    // A pending refresh redraws it; below technique 2 there is none to draw.
    ocean.calls.clear();
    scene.SetReflectionRefresh(10);
    scene.AdvanceScene(0);
    EXPECT_EQ(ocean.calls, (Calls{"reflection", "render"}));
    // A frame that draws the reflection uses up one refresh, so 10 becomes 9.
    EXPECT_EQ(scene.GetReflectionRefresh(), 9.0f);
    ocean.calls.clear();
    ocean.technique = 1;
    scene.AdvanceScene(0);
    EXPECT_EQ(ocean.calls, Calls{"render"});
    // The eye under the water draws it over any ground.
    ocean.calls.clear();
    ocean.technique = 3;
    ground.lowest = 1e9f;
    // The level of 5 puts the eye at height 1 under water, while the ground is back at 1e9 and
    // would not call for the ocean by itself.
    ocean.level = 5;
    scene.AdvanceScene(0);
    EXPECT_EQ(ocean.calls, (Calls{"reflection", "render"}));
    // ocean and ground are locals, while the scene belongs to the fixture and outlives them, so it
    // must drop both pointers here.
    scene.SetOcean(nullptr);
    scene.SetTerrain(nullptr);
}
