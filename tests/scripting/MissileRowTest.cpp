// VornScene.FireMissile over a scene root of the test's own.
#include <gtest/gtest.h>

#include "core/assets/AssetEntity.h"
#include "scene/objects/MissileObject.h"
#include "tests/scripting/SceneScriptTest.h"

using namespace VornEngine;

using MissileRow = VornTest::SceneAssetScriptTest;

TEST_F(MissileRow, AMissileFliesFromTheSourceWithTheModelOfItsKind)
{
    Run("VornScene.FireMissile(4, 12, 1, 2, 3, 11, 2, 3)");
    ASSERT_EQ(1u, scene.GetMissiles().size());
    CMissileObject* missile = scene.GetMissiles()[0];
    Vector3 p;
    // No frame has run since the shot, so the missile is still exactly at its starting point, 1,
    // 2, 3.
    missile->GetPosition(p);
    EXPECT_EQ(Vector3(1, 2, 3), p);
    EXPECT_EQ(12, missile->GetSpeed());
    AssetEntity* model = missile->GetPrimaryAsset();
    ASSERT_NE(nullptr, model);
    EXPECT_EQ("character/particles/LevelUp.x", model->GetKey().ToString()) << "kind 4 is kind 1";
    // The count is 1 although the row had to fetch the model first, so any reference taken on the
    // way has been given back.
    EXPECT_EQ(1, model->GetRefCount()) << "only the missile keeps the model";
    // Kind 0 is accepted as well, and the new missile is added beside the first one.
    Run("VornScene.FireMissile(0, 12, 0, 0, 0, 5, 0, 0)");
    EXPECT_EQ(2u, scene.GetMissiles().size()) << "the first is still in flight";
}
