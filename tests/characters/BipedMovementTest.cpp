// The movement step at a fixed step length over a height function, a water level and real
// Bullet walls: sub-steps, walls head-on, at a slant and in a corner, climbing, caves, water
// and the movable region.
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "tests/characters/BipedTestSupport.h"
#include "tests/characters/CharacterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VornEngine;
using VornTest::FakeWorld;
using VornTest::MeshFiles;
using SM = CBipedStateManager;

constexpr float kDt = 0.1f;
constexpr float kPi = 3.14159265f;
// Walls and walkers stand here, well inside the movable region.
const Vector3 kOrigin(100, 0, 100);

struct BipedMovementTest : ::testing::Test
{
    BipedMovementTest()
    {
        physics.InitPhysics();
        CPhysicsWorld::SetInstance(&physics);
    }
    ~BipedMovementTest() override { CPhysicsWorld::SetInstance(nullptr); }

    // A box from lo to hi in the physics world.
    void Wall(const std::string& file, const Vector3& lo, const Vector3& hi)
    {
        ASSERT_NE(physics.CreateStaticMesh(files.Box(file, lo + kOrigin, hi + kOrigin),
                                           Matrix4::Identity()),
                  nullptr);
    }
    // Walks forward along the move angle for n steps.
    void Walk(CBipedObject& biped, float speed, float angle, int steps)
    {
        biped.SetMoveAngle(angle);
        biped.SetFacing(angle);
        biped.SetWalkSpeed(speed);
        for (int i = 0; i < steps; ++i)
            biped.WaypointStep(kDt);
    }
    static bool Finite(const Vector3& p)
    {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }

    FakeWorld world;
    MeshFiles files;
    CPhysicsWorld physics;
    CBipedObject biped;
};

TEST_F(BipedMovementTest, AFastStepIsSplitOnceIntoAtMostTenSubSteps)
{
    const struct
    {
        float speed;
        int steps;
    } cases[] = {{2.5f, 3}, {1.0f, 1}, {50.0f, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.speed);
        biped.SetWalkSpeed(c.speed);
        EXPECT_EQ(biped.GetSubStepCount(kDt), c.steps);
    }
    // 50 m/s for 0.1 s: ten sub-steps of 0.5 m each still cover the 5 m.
    biped.SetPosition(Vector3(10, 0, 10));
    biped.SetWalkSpeed(50);
    biped.MoveTowards(kDt, Vector3(100, 0, 10), 0, nullptr);
    Vector3 p;
    biped.GetPosition(p);
    EXPECT_NEAR(p.x, 15.0f, 1e-3);
}

TEST_F(BipedMovementTest, WallsStopSlideAndCorner)
{
    // A wall at x = 2; the corner case adds one at z = -2. 100 steps at 2 m/s.
    struct Case
    {
        const char* name;
        float angle;
        bool corner;
        float minX, maxX, minZ, maxZ;
    };
    const Case cases[] = {
        {"head-on", 0, false, 1.6f, 1.7f, -1e-3f, 1e-3f},
        {"slant", 0.3f, false, 1.3f, 1.7f, -20.0f, -3.0f}, // slides along the wall
        {"corner", 0.785f, true, 1.0f, 1.7f, -1.7f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        physics.ResetPhysics();
        Wall(std::string(c.name) + "a.x", Vector3(2, -1, -20), Vector3(3, 3, 20));
        if (c.corner)
            Wall(std::string(c.name) + "b.x", Vector3(-20, -1, -3), Vector3(20, 3, -2));
        CBipedObject b;
        b.SetPosition(kOrigin);
        Walk(b, 2, c.angle, 100);
        Vector3 p;
        b.GetPosition(p);
        p -= kOrigin;
        ASSERT_TRUE(Finite(p));
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_GE(p.z, c.minZ);
        EXPECT_LE(p.z, c.maxZ);
        EXPECT_NEAR(p.y, 0.0f, 1e-4);
    }
}

TEST_F(BipedMovementTest, StepsOntoABoxAndLandsThere)
{
    Wall("step.x", Vector3(1, 0, -5), Vector3(5, 1, 5));
    biped.SetPhysicsRadius(0.6f); // the wall rays pass above the box
    biped.SetPosition(kOrigin);
    SM* states = biped.GetBipedStateManager(true);
    states->AddAction(SM::ACTION_FALLING);
    Walk(biped, 2, 0, 10);
    Vector3 p;
    biped.GetPosition(p);
    p -= kOrigin;
    EXPECT_GT(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_EQ(biped.GetVerticalSpeed(), 0.0f);
    EXPECT_EQ(states->GetStates(), std::vector<int>{SM::STATE_JUMP_END}); // action 18 came
}

TEST_F(BipedMovementTest, UnderTheTerrainTheCharacterStandsOnThePhysicsFloor)
{
    world.height = [](float, float) { return 10.0f; };
    Wall("cave.x", Vector3(-10, -1, -10), Vector3(10, 0, 10));
    biped.SetPosition(kOrigin + Vector3(0, 0.5f, 0));
    biped.FallDown();
    for (int i = 0; i < 20; ++i)
        biped.MoveTowards(kDt, kOrigin, 1.0f, nullptr);
    Vector3 p;
    biped.GetPosition(p);
    EXPECT_NEAR(p.y, 0.0f, 1e-4);
}

TEST_F(BipedMovementTest, WaterSinksFloatsAndSlowsTheFall)
{
    world.height = [](float, float) { return -100.0f; };
    const float r = biped.GetPhysicsRadius();
    // Deep water and density 1.2: a = (1 - 1/1.2) * 9.81.
    world.waterLevel = 50;
    biped.SetPosition(Vector3(5, 0, 5));
    biped.MoveTowards(kDt, Vector3(5, 0, 5), 1.0f, nullptr);
    EXPECT_NEAR(biped.GetVerticalSpeed(), -1.635f * kDt, 1e-3);
    EXPECT_TRUE(biped.GetBipedStateManager(false)->IsSwimming());

    // Density 0.8 with the head above water floats at level - 3.2 r.
    world.waterLevel = 1;
    CBipedObject floater;
    floater.SetDensity(0.8f);
    floater.SetPosition(Vector3(5, 0, 5));
    floater.MoveTowards(kDt, Vector3(5, 0, 5), 1.0f, nullptr);
    Vector3 p;
    floater.GetPosition(p);
    EXPECT_NEAR(p.y, 1 - 3.2f * r, 1e-4);

    // Density 0.5 in the air falls no faster than 5 m/s.
    world.waterLevel = -1e9f;
    CBipedObject light;
    light.SetDensity(0.5f);
    light.SetPosition(Vector3(5, 0, 5));
    light.FallDown();
    for (int i = 0; i < 30; ++i)
        light.MoveTowards(kDt, Vector3(5, 0, 5), 1.0f, nullptr);
    EXPECT_GE(light.GetVerticalSpeed(), -5.0f);
    EXPECT_LT(light.GetVerticalSpeed(), -4.9f);
}

TEST_F(BipedMovementTest, TheMovableRegionKeepsCharactersInside)
{
    biped.SetPosition(Vector3(10, 0, 10));
    biped.SetWalkSpeed(2);
    EXPECT_TRUE(biped.MoveTowards(kDt, Vector3(32000.5f, 0, 10), 0, nullptr));
    Vector3 p;
    biped.GetPosition(p);
    EXPECT_EQ(p, Vector3(10, 0, 10));

    CBipedObject outside;
    outside.SetPosition(Vector3(-5, 0, 10));
    outside.SetMoveAngle(kPi);
    outside.SetWalkSpeed(2);
    EXPECT_FALSE(outside.MoveTowards(kDt, Vector3(-50, 0, 10), 0, nullptr));
    outside.GetPosition(p);
    EXPECT_NEAR(p.x, -5.2f, 1e-4);

    // A tolerance of 4 reaches a goal 1.5 m away without moving.
    EXPECT_TRUE(outside.MoveTowards(kDt, Vector3(-5.2f, 0, 11.5f), 4, nullptr));
    outside.GetPosition(p);
    EXPECT_NEAR(p.x, -5.2f, 1e-4);
    EXPECT_NEAR(p.z, 10, 1e-4);
}

} // namespace
