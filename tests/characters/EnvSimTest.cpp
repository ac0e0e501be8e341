// The environment simulator over a real scene root and its tiles: the step clamp and the game
// clock, sentience and perception by radius and group, the order of the step and lazily built
// physics.
#include "characters/simulator/EnvSim.h"
#include "characters/gameobject/GameObject.h"
#include "characters/physics/MeshPhysicsObject.h"
#include "core/timing/FrameTimer.h"
#include "scene/root/SceneObject.h"
#include "tests/characters/CharacterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace VornEngine;

// A game object that stands where it is put and counts its steps.
class CActor : public CGameObject
{
public:
    // Each script is given as file, semicolon, code. With the actor's name as the code, a queued
    // event tells both its kind and whose it is.
    explicit CActor(const std::string& name, const Vector3& p) : position(p)
    {
        SetIdentifier(name);
        SetSentientField(0, true); // group 0 wakes it and is perceived by it
        SetEventScript(EVENT_FRAME_MOVE, "frame.lua;" + name);
        SetEventScript(EVENT_PERCEPTION, "seen.lua;" + name);
        SetEventScript(EVENT_ENTER_SENTIENT_AREA, "enter.lua;" + name);
        SetEventScript(EVENT_LEAVE_SENTIENT_AREA, "leave.lua;" + name);
    }
    void GetPosition(Vector3& out) override { out = position; }
    void SetPosition(const Vector3& p) override { position = p; }
    void PrepareStep(double) override { ++prepared; }
    // Records the step and moves nothing, so distances stay as the test placed them and lastStep
    // shows the length after any clamping.
    void TimeStep(double dt, int) override
    {
        ++steps;
        lastStep = dt;
    }

    Vector3 position;
    int prepared = 0, steps = 0;
    double lastStep = 0;
};

struct EnvSimTest : ::testing::Test
{
    // The simulator works on the scene given here, so the scene must stay declared first: members
    // are built in order and destroyed in reverse. The scene also has to be enabled, or Animate
    // would not advance the clock.
    EnvSimTest() : simulator(scene) { scene.EnableScene(true); }

    // Attaches a new actor to the scene and returns the pointer for setup and checks. The tests
    // never delete it themselves.
    CActor* Add(const std::string& name, const Vector3& p)
    {
        auto* actor = new CActor(name, p);
        scene.AttachObject(actor);
        return actor;
    }
    // The scripts queued for an event kind, by the code (the object's name).
    std::vector<std::string> Queued(const std::string& file)
    {
        // Names come back in queue order with repeats kept, so a size check also notices an event
        // fired twice.
        std::vector<std::string> names;
        for (const SensorEvent& e : scene.GetSensorEvents())
            if (e.scriptFile == file)
                names.push_back(e.code);
        return names;
    }
    bool InList(CBaseObject* o)
    {
        const auto& list = scene.GetSentientList();
        return std::find(list.begin(), list.end(), o) != list.end();
    }
    // The clock is global and carries on from earlier tests, so the tests compare it with a
    // starting value instead of an absolute time.
    float Clock() { return EngineGlobals::GetGameTime(); }

    CSceneObject scene;
    CEnvSim simulator;
};

TEST_F(EnvSimTest, AStallIsSteppedAsAShortStep)
{
    CActor* a = Add("a", Vector3(100, 0, 100));
    a->MakeSentient(true);
    // A lone actor would leave the sentient list and no longer be stepped, and lastStep would then
    // say nothing about the clamp.
    a->SetAlwaysSentient(true);
    // A step of exactly 1.0 passes whole. Anything above it is replaced by 0.04 and not cut down
    // to 1.0, so 1.5 and 1.0000001 simulate the same short time.
    const struct
    {
        double given, simulated;
    } cases[] = {{1.5, 0.04}, {1.0, 1.0}, {0.25, 0.25}, {1.0000001, 0.04}};
    for (const auto& c : cases)
    {
        const float before = Clock();
        simulator.Animate(c.given);
        EXPECT_NEAR(a->lastStep, c.simulated, 1e-9) << c.given;
        EXPECT_NEAR(Clock() - before, c.simulated, 1e-4) << c.given;
    }
}

// The sum runs 0.5 for the first step, nothing while paused, 0.04 for the stall of 5 seconds and
// nothing once disabled. That makes 0.54 on the clock and two steps for the actor.
TEST_F(EnvSimTest, TheClockFollowsTheSimulatedStepsOnly)
{
    CActor* a = Add("a", Vector3(100, 0, 100));
    a->SetAlwaysSentient(true);
    a->MakeSentient(true);
    const float start = Clock();
    simulator.Animate(0.5);
    EXPECT_NEAR(Clock() - start, 0.5f, 1e-4);
    scene.PauseScene(true);
    simulator.Animate(0.5);
    EXPECT_NEAR(Clock() - start, 0.5f, 1e-4);
    // The paused call may empty the queue or leave the one event of the earlier step in it, but it
    // must not add a second.
    EXPECT_TRUE(scene.GetSensorEvents().empty() || Queued("frame.lua").size() == 1u);
    scene.PauseScene(false);
    simulator.Animate(5.0); // a stall
    EXPECT_NEAR(Clock() - start, 0.54f, 1e-4);
    scene.EnableScene(false);
    simulator.Animate(0.1);
    EXPECT_NEAR(Clock() - start, 0.54f, 1e-4);
    EXPECT_EQ(a->steps, 2);
}

TEST_F(EnvSimTest, APausedSceneFiresNothing)
{
    CActor* a = Add("a", Vector3(100, 0, 100));
    // At a distance of 5 this actor would be woken and perceived in a running scene, so the empty
    // queue is due to the pause.
    Add("b", Vector3(105, 0, 100));
    a->MakeSentient(true);
    scene.PauseScene(true);
    const float start = Clock();
    const float day = scene.GetSunLight().GetTimeOfDay();
    simulator.Animate(0.1);
    EXPECT_TRUE(scene.GetSensorEvents().empty());
    EXPECT_EQ(a->steps, 0);
    // Exact equality is meant here: a paused scene adds nothing to the clock or the time of day,
    // not even a rounding error.
    EXPECT_EQ(Clock(), start);
    EXPECT_EQ(scene.GetSunLight().GetTimeOfDay(), day);
}

TEST_F(EnvSimTest, HeightDoesNotCountAndTheWokenAreSteppedAtOnce)
{
    CActor* a = Add("a", Vector3(100, 0, 100));
    // In three dimensions the two are about 100.5 apart, far outside the sentient radius of 50.
    // Only a distance taken on the ground, here 10, lets this actor wake.
    CActor* b = Add("b", Vector3(110, 100, 100)); // 10 away on x, 100 above
    a->MakeSentient(true);
    simulator.Simulate(0.1);
    EXPECT_EQ(Queued("enter.lua"), std::vector<std::string>{"b"});
    EXPECT_TRUE(InList(b));
    EXPECT_EQ(scene.GetSentientList().size(), 2u);
    // Woken during this very step and already moved in it, so waking must come before the
    // stepping.
    EXPECT_EQ(b->steps, 1);
    EXPECT_EQ(b->GetStepMark(), CGameObject::STEP_DONE);
    EXPECT_EQ(a->GetSentientCount(), 1);
    EXPECT_EQ(b->GetSentientCount(), 1);
    // 10 apart is beyond the perceptive radius of 7: frame moves, no perception.
    std::vector<std::string> frames = Queued("frame.lua");
    // Sorted because the order in which actors fire is not part of what is checked.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Queued("seen.lua").empty());
}

TEST_F(EnvSimTest, TheRadiiCountTheirExactDistance)
{
    // Both limits are inclusive: 50 still counts and 7 is still perceived, while a hundredth more
    // is not.
    const struct
    {
        float dx;
        bool counted, perceived;
    } cases[] = {{50, true, false},
                 {50.01f, false, false},
                 {7, true, true},
                 {6, true, true},
                 {7.01f, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dx);
        // Each row needs an empty scene, since actors of an earlier row would be counted as well.
        scene.ResetScene();
        scene.EnableScene(true);
        CActor* a = Add("a", Vector3(100, 0, 100));
        CActor* b = Add("b", Vector3(100 + c.dx, 0, 100));
        b->SetSentientRadius(0); // b never wakes; a alone counts
        b->SetAlwaysSentient(true);
        b->MakeSentient(true);
        a->MakeSentient(true);
        // Runs the sentience pass alone, without moving anyone, so the counts belong to this one
        // pass.
        simulator.UpdateSentience(0);
        EXPECT_EQ(a->GetSentientCount(), c.counted ? 1 : 0);
        EXPECT_EQ(a->GetNumOfPerceivedObject(), c.perceived ? 1 : 0);
        EXPECT_EQ(InList(a), c.counted);
    }
}

TEST_F(EnvSimTest, LonersLeaveUnlessAlwaysSentient)
{
    CActor* loner = Add("loner", Vector3(100, 0, 100));
    // 900 away from the other on both axes, so neither is in reach of the other and only the
    // always-sentient flag makes the difference.
    CActor* always = Add("always", Vector3(1000, 0, 1000));
    loner->MakeSentient(true);
    always->MakeSentient(true);
    always->SetAlwaysSentient(true);
    simulator.Simulate(0.1);
    EXPECT_EQ(Queued("leave.lua"), std::vector<std::string>{"loner"});
    EXPECT_FALSE(InList(loner));
    EXPECT_TRUE(InList(always));
    // The loner is taken off the list before the stepping, so it gets its leave event but no step
    // and no frame move.
    EXPECT_EQ(loner->steps, 0);
    EXPECT_EQ(always->steps, 1);
    EXPECT_EQ(Queued("frame.lua"), std::vector<std::string>{"always"});
}

TEST_F(EnvSimTest, PerceptionFiresOnlyForThoseWhoPerceived)
{
    CActor* a = Add("a", Vector3(100, 0, 100));
    CActor* b = Add("b", Vector3(103, 0, 100));
    // It stands 20 from the first actor and 17 from the second: near enough for all three to stay
    // awake, but beyond the perceptive radius of 7. It therefore gets a frame move and no
    // perception event.
    CActor* far = Add("far", Vector3(120, 0, 100));
    a->MakeSentient(true);
    b->MakeSentient(true);
    far->MakeSentient(true);
    simulator.Simulate(0.1);
    std::vector<std::string> seen = Queued("seen.lua");
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Queued("frame.lua").size(), 3u);
    ASSERT_EQ(a->GetNumOfPerceivedObject(), 1);
    EXPECT_EQ(a->GetPerceivedObject(0), b);
}

TEST_F(EnvSimTest, AReferencedGlobalObjectMovesWithoutFrameMove)
{
    CActor* a = Add("a", Vector3(100, 0, 100));
    // Far outside every radius, so its step can come only from the reference held by the other
    // actor.
    CActor* r = Add("r", Vector3(2000, 0, 2000));
    a->SetAlwaysSentient(true);
    a->MakeSentient(true);
    a->AddReference(r);
    simulator.Simulate(0.1);
    EXPECT_EQ(r->steps, 1);
    EXPECT_EQ(r->prepared, 1);
    // The separate mark tells an object moved through a reference from a sentient one, which ends
    // as STEP_DONE. The frame move script it was given stays unfired.
    EXPECT_EQ(r->GetStepMark(), CGameObject::STEP_REFERENCED);
    EXPECT_EQ(Queued("frame.lua"), std::vector<std::string>{"a"});
    EXPECT_FALSE(InList(r));
    simulator.Simulate(0.1); // once per step
    EXPECT_EQ(r->steps, 2);
}

TEST_F(EnvSimTest, PhysicsIsBuiltOnlyInsideTheSphere)
{
    VornTest::MeshFiles files;
    CPhysicsWorld world;
    world.InitPhysics();
    // The world must be set as the instance before physics is requested, because the objects are
    // given no world of their own.
    CPhysicsWorld::SetInstance(&world);
    auto place = [&](const Vector3& p)
    {
        auto* object = new CMeshPhysicsObject();
        object->InitObject(files.UnitBox(), 1, 1, 1, true, Matrix4::Identity());
        object->SetPosition(p);
        scene.AttachObject(object);
        return object;
    };
    CMeshPhysicsObject* near = place(Vector3(100, 0, 100));
    // Bounding spheres of radius 0.87 round the box centres, half a unit up.
    CMeshPhysicsObject* inside = place(Vector3(105.5f, 0, 100));
    CMeshPhysicsObject* outside = place(Vector3(106.5f, 0, 100));
    CMeshPhysicsObject* far = place(Vector3(300, 0, 300));
    // The test is between two spheres, so actors are built up to 5 + 0.87 = 5.87 from the point.
    // The centre at 5.5 across and 0.5 up is 5.52 away and gets one; the centre at 6.5 across is
    // 6.52 away and does not.
    simulator.CheckLoadPhysics(Vector3(100, 0, 100), 5);
    EXPECT_NE(near->GetPhysicsActor(), nullptr);
    EXPECT_NE(inside->GetPhysicsActor(), nullptr);
    EXPECT_EQ(outside->GetPhysicsActor(), nullptr);
    EXPECT_EQ(far->GetPhysicsActor(), nullptr);
    // The scene belongs to the fixture and outlives the local physics world and mesh store. It is
    // emptied while both still exist and the instance is still set, so that the actors can be
    // removed from the world.
    scene.Cleanup();
    EXPECT_EQ(world.GetActorCount(), 0u);
    CPhysicsWorld::SetInstance(nullptr);
}

} // namespace
