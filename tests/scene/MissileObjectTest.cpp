/*
 * Flies missiles frame by frame without a device and checks how they move, end and draw. Fire
 * takes a point as target and InitObject a name that is looked up in the fake scene; Animate then
 * moves the missile until it arrives, runs out of time or finds no target. For drawing, a fake
 * loader supplies a model that records the animation time and world matrix it was given. The base
 * modifier's neutral behaviour is tested at the end.
 */
#include <gtest/gtest.h>

#include "core/assets/AssetLoaders.h"
#include "core/assets/StoreEntities.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/math/MathConstants.h"
#include "scene/SceneState.h"
#include "scene/objects/MissileObject.h"
#include "scene/objects/Modifier.h"
#include "tests/scene/SceneTestSupport.h"

using namespace VornTest;

namespace
{
constexpr double kFrame = 1.0 / 30.0;

// A model with one animation from 100 to 400 ms that records how it is drawn.
struct FakeModel : IVornXModel
{
    bool IsValid() const override { return valid; }
    int GetAnimationCount() const override { return 1; }
    bool GetAnimationRange(int index, int& start, int& end) const override
    {
        start = 100;
        end = 400;
        return index == 0;
    }
    void SetAnimationState(int animation, int timeMs) override
    {
        lastAnimation = animation;
        lastTime = timeMs;
    }
    void Draw(SceneState*) override
    {
        ++draws;
        // The matrix is copied during the draw, because the missile's entry is gone from the stack
        // once Draw returns.
        world = EngineGlobals::GetWorldMatrixStack()->Top();
    }
    bool valid = true;
    int draws = 0, lastAnimation = -1, lastTime = -1;
    Matrix4 world;
};

// The caller owns the returned model. The loader keeps a plain pointer to the latest one so the
// test can inspect it, valid only while that owner lives.
struct FakeLoader : IVornXLoader
{
    std::unique_ptr<IVornXModel> LoadModel(const std::string&) override
    {
        auto model = std::make_unique<FakeModel>();
        last = model.get();
        return model;
    }
    FakeModel* last = nullptr;
};

// Frames until the missile ends (at most 10 s); the position before the last frame.
int FlyUntilEnded(CMissileObject& missile, Vector3* lastPosition = nullptr)
{
    for (int frame = 1; frame <= 300; ++frame)
    {
        // Read before the step, because a missile that ends goes back to the origin and its last
        // place would be lost.
        if (lastPosition)
            missile.GetPosition(*lastPosition);
        missile.Animate(kFrame);
        if (missile.IsEnded())
            return frame;
    }
    return -1;
}
} // namespace

TEST(MissileObject, FliesToAPointOrUntilItsLifetimeEnds)
{
    struct Case
    {
        Vector3 target;
        int minFrames, maxFrames;
        Vector3 lastPosition;
    };
    // At speed 10 and 30 frames a second, 20 units take 60 frames. 100 units would take 300, but
    // the lifetime ends the flight at 150 frames, after 50 units. One frame either way allows for
    // rounding in the summed times.
    const Case cases[] = {
        {{20, 0, 0}, 59, 61, {20, 0, 0}},    // arrives after 2 s
        {{100, 0, 0}, 149, 151, {50, 0, 0}}, // ends after 5 s on the way
    };
    for (const Case& c : cases)
    {
        CMissileObject missile;
        EXPECT_EQ(13, missile.GetType());
        EXPECT_EQ(12, missile.GetPrimaryTechniqueHandle());
        missile.Fire(nullptr, c.target, 10, 1);
        Vector3 last;
        const int frames = FlyUntilEnded(missile, &last);
        EXPECT_GE(frames, c.minFrames) << c.target.x;
        EXPECT_LE(frames, c.maxFrames) << c.target.x;
        EXPECT_NEAR(c.lastPosition.x, last.x, 0.5f) << c.target.x;
        // Ended: back at the origin with the defaults, ready for reuse.
        EXPECT_EQ(Vector3(), missile.GetObjectPosition());
        EXPECT_EQ(CMissileObject::MISSILE_ENDED, missile.GetMissileFlags());
        EXPECT_EQ(10.0f, missile.GetSpeed());
        // A further step must not start an ended missile again.
        missile.Animate(kFrame);
        EXPECT_TRUE(missile.IsEnded());
    }
}

TEST(MissileObject, FacesItsTarget)
{
    CMissileObject missile;
    missile.SetPosition({0, 0, 0});
    missile.Fire(nullptr, {0, 0, 30}, 10, 1);
    missile.Animate(kFrame);
    // A target straight along +z gives a facing of three quarter turns, 3 * pi / 2.
    EXPECT_NEAR(3 * kHalfPi, missile.GetFacing(), 1e-5f);
    Vector3 p;
    missile.GetPosition(p);
    // One frame at speed 10 covers 10 / 30 = 1/3 of a unit.
    EXPECT_NEAR(1.0f / 3, p.z, 1e-5f);
}

TEST(MissileObject, NamedTargetsAndAMissingOne)
{
    FakeScene scene;
    CPlacedObject hero("hero");
    hero.position = Vector3(0, 0, 3);
    hero.SetBoundingBox(1, 2, 1, 0); // centre at height 1
    scene.globals["hero"] = &hero;

    CMissileObject missile;
    // Starting at the height of the hero's centre keeps the flight level, so the distance is
    // exactly 3.
    missile.SetPosition({0, 1, 0});
    missile.InitObject(nullptr, "hero", 30, 1);
    EXPECT_EQ("hero", missile.GetTargetName());
    EXPECT_EQ(3, FlyUntilEnded(missile)) << "3 m at 1 m a frame: the third step arrives";

    LogCapture log;
    missile.InitObject(nullptr, "nobody", 10, 1);
    EXPECT_EQ(1, FlyUntilEnded(missile));
    // The missile has already ended, so this step must not report the missing target a second
    // time.
    missile.Animate(kFrame);
    EXPECT_EQ(1, LogCapture::Count(LogCapture::Take(), "missile target not found."));
}

TEST(MissileObject, DrawsOnlyAValidModelInFlight)
{
    FakeLoader loader;
    // The global points at a local loader. The inner block destroys the entity and the missile
    // before the pointer is cleared.
    AssetLoaders::VornX() = &loader;
    {
        FakeScene scene;
        scene.origin = Vector3(10, 0, 0);
        VornXEntity entity(AssetKey("arrow"));
        entity.AddRef(); // the test's own reference: the entity lives on the stack
        SceneState state;
        CMissileObject missile;
        missile.SetPosition({12, 0, 0});
        missile.Fire(&entity, {112, 0, 0}, 3, 2);
        EXPECT_EQ(&entity, missile.GetPrimaryAsset());
        EXPECT_EQ(0.0f, missile.GetRadius()) << "a valid model gives radius 0";
        EXPECT_EQ(0, missile.Draw(&state));
        ASSERT_NE(nullptr, loader.last);
        EXPECT_EQ(0, loader.last->draws) << "not started yet";

        missile.Animate(0.25);
        missile.Draw(&state);
        EXPECT_EQ(1, loader.last->draws);
        EXPECT_EQ(0, loader.last->lastAnimation);
        EXPECT_EQ(350, loader.last->lastTime) << "clamped to 100, then 250 ms on";
        // Scaled by 2, moved to position minus the render origin.
        EXPECT_NEAR(2.0f, loader.last->world.m[0][0], 1e-5f);
        // 12 + 3 * 0.25 = 12.75 along x, less the render origin's 10, leaves 2.75.
        EXPECT_NEAR(12.75f - 10, loader.last->world.m[3][0], 1e-4f);
        // 350 + 100 = 450 passes the end at 400, so one length of 300 is taken off and 150
        // remains.
        missile.Animate(0.1);
        EXPECT_EQ(150, missile.GetAnimationTime()) << "450 wraps by the 300 ms length";

        // Validity is asked at each draw, so a model that turns invalid in flight is skipped from
        // then on.
        loader.last->valid = false;
        missile.Draw(&state);
        EXPECT_EQ(1, loader.last->draws);
        missile.End();
        loader.last->valid = true;
        missile.Draw(&state);
        EXPECT_EQ(1, loader.last->draws) << "an ended missile draws nothing";
        // Whatever Draw pushes it must also pop; at most the base matrix may remain.
        EXPECT_TRUE(EngineGlobals::GetWorldMatrixStack()->Empty() ||
                    EngineGlobals::GetWorldMatrixStack()->Size() == 1);
    }
    AssetLoaders::VornX() = nullptr;
}

TEST(Modifier, BaseOperations)
{
    auto* modifier = new CModifier;
    // The value passes through only for the arguments 0 and 1; changing either of them gives 0.
    EXPECT_EQ(2.5f, modifier->ModifyValue(2.5f, 0, 1));
    EXPECT_EQ(0.0f, modifier->ModifyValue(2.5f, 1, 1));
    EXPECT_EQ(0.0f, modifier->ModifyValue(2.5f, 0, 2));
    EXPECT_EQ(std::make_pair(0, 1), modifier->GetValueRange());
    EXPECT_EQ(0, modifier->GetModifierType());
    EXPECT_EQ(modifier, modifier->GetModifier());
    EXPECT_EQ(0, modifier->SetModifierText("x"));
    modifier->DeleteThis();
}
