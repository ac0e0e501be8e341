/*
 * Drives a scene root through its public calls and checks how it files objects by name and place,
 * grows its slot lists, counts registrations and drops pointers on delete or reset. Each test
 * builds its own CSceneObject on the stack, so nothing carries over between tests. Heap objects
 * that were attached are left to the scene, while stack objects are removed from it or were
 * refused by it. After a delete or a reset, the old pointers serve as addresses to compare and are
 * not followed.
 */
#include <gtest/gtest.h>

#include "scene/objects/ManagedLoader.h"
#include "tests/scene/root/SceneRootTestSupport.h"

using namespace VornTest;

TEST(SceneRoot, GlobalNameTableTakesOnlyGUnderscoreNames)
{
    CSceneObject scene;
    struct Case
    {
        const char* name;
        bool found;
    };
    // Both the prefix and something after it are needed: "g_" has nothing behind the underscore
    // and "gxtree" has no underscore, so neither enters the global table.
    for (Case c : {Case{"g_tree", true}, {"g_", false}, {"gxtree", false}, {"tree", false}})
    {
        auto* object = new CPlacedObject(c.name);
        // All four objects share this spot, so the local lookup has to tell them apart by name.
        // The small box lets each one sink below the root tile, which the container check relies
        // on.
        object->position = Vector3(300, 0, 300);
        object->SetBoundingBox(1, 1, 1, 0);
        ASSERT_NE(nullptr, scene.AttachObject(object));
        EXPECT_NE(&scene.GetRootTile(), object->GetTileContainer()) << "into a leaf tile";
        // For a name outside the table the check asks merely that this object is not returned,
        // whatever else the lookup gives.
        EXPECT_EQ(c.found, scene.GetGlobalObject(c.name) == object) << c.name;
        EXPECT_EQ(object, scene.GetLocalObject(c.name, object->position)) << c.name;
    }
}

TEST(SceneRoot, CanvasSlotsAreFilledInPlace)
{
    CSceneObject scene;
    FakeOffscreen factory;
    scene.SetOffscreenFactory(&factory);
    // Enabling slot 2 first makes the list three long, with slots 0 and 1 left as null holes.
    scene.Enable3DCanvas(2, true);
    EXPECT_EQ(nullptr, scene.Get3DCanvas(0));
    EXPECT_EQ(nullptr, scene.Get3DCanvas(1));
    ASSERT_NE(nullptr, scene.Get3DCanvas(2));

    scene.Enable3DCanvas(3, true);
    // The pointer is kept to show that filling slot 1 afterwards neither moves nor recreates the
    // view in slot 3.
    ISceneOffscreenView* third = scene.Get3DCanvas(3);
    scene.Enable3DCanvas(1, false);
    EXPECT_EQ(third, scene.Get3DCanvas(3)) << "slot 1 is filled without losing 2 and 3";
    // Asking for a slot with false still creates its view, in the disabled state.
    ASSERT_NE(nullptr, scene.Get3DCanvas(1));
    EXPECT_FALSE(scene.Get3DCanvas(1)->IsEnabled());
    // The count is the highest index plus one, 3 + 1 = 4, and includes slot 0, which is still
    // empty.
    EXPECT_EQ(4, scene.Get3DCanvasCount());

    LogCapture log;
    scene.Enable3DCanvas(-1, true);
    EXPECT_EQ(4, scene.Get3DCanvasCount());
    EXPECT_NE(std::string::npos, log.Take().find("3D canvas index -1 refused"));
    EXPECT_EQ(nullptr, scene.Get3DCanvas(-1));
}

TEST(SceneRoot, ReflectionSlotsGrowOnlyUpToFour)
{
    CSceneObject scene;
    FakeOffscreen factory;
    scene.SetOffscreenFactory(&factory);
    EXPECT_EQ(2, scene.GetReflectionSlotCount());
    // Indices 4 and -1 lie just outside the allowed 0 to 3. Both give null and leave the count at
    // 2, so a refused index must not grow the list first.
    EXPECT_EQ(nullptr, scene.GetReflectionRenderer(4));
    EXPECT_EQ(nullptr, scene.GetReflectionRenderer(-1));
    EXPECT_EQ(2, scene.GetReflectionSlotCount());
    EXPECT_NE(nullptr, scene.GetReflectionRenderer(3));
    EXPECT_EQ(4, scene.GetReflectionSlotCount());
}

TEST(SceneRoot, OpcsSentientsAndLoaders)
{
    CSceneObject scene;
    auto* first = new CPlacedObject("peer");
    auto* second = new CPlacedObject("peer");
    EXPECT_TRUE(scene.AddOPC(first));
    EXPECT_FALSE(scene.AddOPC(second));
    EXPECT_EQ(first, scene.GetOPC("peer"));
    // Adding an OPC also registers it once as a sentient.
    EXPECT_EQ(1, scene.GetSentientCount(first));
    // The refused duplicate was not taken over by the scene, so the test still owns it.
    delete second;

    CPlacedObject sentient;
    scene.AddSentientObject(&sentient, true);
    // Registering twice raises the count to 2 but keeps a single list entry. One removal undoes
    // both, which is why the second removal returns false.
    scene.AddSentientObject(&sentient, true);
    EXPECT_EQ(
        1, std::count(scene.GetSentientList().begin(), scene.GetSentientList().end(), &sentient));
    EXPECT_EQ(2, scene.GetSentientCount(&sentient));
    EXPECT_TRUE(scene.RemoveSentientObject(&sentient));
    EXPECT_FALSE(scene.RemoveSentientObject(&sentient));

    EXPECT_TRUE(scene.DeleteOPC("peer"));
    EXPECT_FALSE(scene.DeleteOPC("peer"));

    CManagedLoader* loader = scene.CreateManagedLoader("tile_1");
    // Creating a loader under a known name returns the existing one, so one delete is enough to
    // remove it.
    EXPECT_EQ(loader, scene.CreateManagedLoader("tile_1"));
    EXPECT_EQ(&scene.GetRootTile(), scene.AttachObject(loader));
    EXPECT_FALSE(scene.DetachObject(loader)) << "false even when found and detached";
    // This loader was not created by the scene, so attaching it is refused with null.
    CManagedLoader stranger;
    stranger.SetIdentifier("nobody");
    EXPECT_EQ(nullptr, scene.AttachObject(&stranger));
    EXPECT_TRUE(scene.DeleteManagedLoader("tile_1"));
    EXPECT_FALSE(scene.DeleteManagedLoader("tile_1"));

    CMissileObject* missile = scene.NewMissile();
    EXPECT_NE(missile, scene.NewMissile()) << "an unended missile is not handed out again";
}

TEST(SceneRoot, ResetKeepsTheOneCameraAndEmptiesTheScene)
{
    CSceneObject scene;
    CAutoCamera* camera = scene.GetCamera();
    ASSERT_NE(nullptr, camera);
    // The name has no g_ prefix; the global category set by CGlobalCharacter is what puts it in
    // the name table.
    auto* player = new CGlobalCharacter("hero");
    player->position = Vector3(100, 0, 100);
    scene.AttachObject(player);
    scene.SetCurrentPlayer(player);
    camera->SetFollowTarget(player, 0, 0);
    scene.SetRenderOrigin(Vector3(5.7f, -2.5f, 3));
    // The origin is cut towards zero: 5.7 becomes 5 and -2.5 becomes -2, where rounding down would
    // give -3.
    EXPECT_EQ(Vector3(5, -2, 3), scene.GetRenderOrigin());

    scene.ResetScene();
    EXPECT_EQ(1, scene.GetCameraCount());
    EXPECT_EQ(camera, scene.GetCamera());
    // The camera outlives the reset, so its follow target must be cleared or it would point at a
    // released player.
    EXPECT_EQ(nullptr, camera->GetFollowTarget());
    EXPECT_EQ(nullptr, scene.GetCurrentPlayer());
    EXPECT_TRUE(scene.GetRootTile().GetObjects().empty());
    EXPECT_EQ(nullptr, scene.GetGlobalObject("hero"));
    EXPECT_EQ(Vector3(), scene.GetRenderOrigin());
    EXPECT_GE(scene.GetReflectionSlotCount(), 2);
}

// Sizing the tile tree again (a new world) keeps what is attached, placed in the new tiles.
TEST(SceneRoot, ANewQuadTreeKeepsTheAttachedObjects)
{
    CSceneObject scene;
    auto* hero = new CGlobalCharacter("hero");
    hero->position = Vector3(100, 0, 100);
    // Category 0 makes this a local object, found by name and position, while the hero is found by
    // name alone. The rebuild has to carry over both kinds.
    auto* local = new CCountedObject("stone", 0, CBaseObject::TYPE_MESH);
    local->position = Vector3(300, 0, 40);
    scene.AttachObject(hero);
    scene.AttachObject(local);

    scene.InitQuadTree(256, 5);
    EXPECT_EQ(hero, scene.GetGlobalObject("hero"));
    EXPECT_EQ(local, scene.GetLocalObject("stone", local->position));
    // Released once, by the scene's clean-up (the ASan run checks nothing leaks).
}

TEST(SceneRoot, DeleteObjectClearsEveryPlainPointer)
{
    CSceneObject scene;
    auto* player = new CGlobalCharacter("hero");
    player->position = Vector3(100, 0, 100);
    auto* other = new CGlobalCharacter("friend");
    other->position = Vector3(120, 0, 100);
    scene.AttachObject(player);
    scene.AttachObject(other);
    scene.SetCurrentPlayer(player);
    scene.SetCurrentActor(player);
    scene.GetCamera()->SetFollowTarget(player, 0, 0);
    // The sensor event holds the player by plain pointer, like the current player, the actor, the
    // camera target and the sentient list, so the delete has to visit all five.
    scene.GetSensorEvents().push_back(SensorEvent{1, "", "x", player});
    scene.AddSentientObject(player, true);

    EXPECT_EQ(other, scene.GetNextObject(player));
    EXPECT_TRUE(scene.DeleteObject(player));
    EXPECT_EQ(nullptr, scene.GetCurrentActor());
    // The check rules out the deleted player but leaves open whether another character takes its
    // place.
    EXPECT_NE(player, scene.GetCurrentPlayer());
    EXPECT_NE(player, scene.GetCamera()->GetFollowTarget());
    EXPECT_TRUE(scene.GetSensorEvents().empty());
    EXPECT_TRUE(scene.GetSentientList().empty());
    EXPECT_EQ(nullptr, scene.GetGlobalObject("hero"));
    EXPECT_EQ(other, scene.GetGlobalObject("friend"));
}

TEST(SceneRoot, SettingsReachTheSceneAndItsCamera)
{
    CSceneObject scene;
    ISceneSettingsTarget& target = scene;
    target.SetInverseMouse(true);
    EXPECT_TRUE(scene.GetCamera()->GetInvertPitch());
    target.EnableLighting(false);
    EXPECT_FALSE(scene.IsLightingEnabled());
    target.SetShadowMethod(1);
    EXPECT_TRUE(scene.IsShadowOn());
    // A caster limit of zero switches shadows off even though the shadow method is still 1.
    scene.SetMaxNumShadowCaster(0);
    EXPECT_FALSE(scene.IsShadowOn());
    EXPECT_EQ(9, scene.GetAttributeClassID());
    // The scene has also made itself the source behind the global scene services.
    EXPECT_EQ(&scene.GetSceneState(), ISceneServices::Get().GetSceneState());
}

TEST(SceneRoot, EffectSourceReadsTheFogAndTheCamera)
{
    CSceneObject scene;
    scene.SetFog(true, 0xff336699, 10, 90, 0.5f);
    CAutoCamera* camera = scene.GetCamera();
    camera->FreeCameraMode();
    // The expected render-space eye follows from the whole-number render origin (20, 3, 40): 20.5
    // - 20 leaves 0.5 and the other axes leave 0. The look-at point is one unit further along z,
    // so the view vector is (0, 0, 1).
    const Vector3 eye(20.5f, 3, 40), at(20.5f, 3, 41);
    camera->SetViewParams(&eye, &at);
    IEffectSceneSource* source = scene.GetEffectSource();
    EXPECT_TRUE(source->IsFogEnabled());
    EXPECT_FLOAT_EQ(10, source->GetFogStart());
    EXPECT_FLOAT_EQ(90, source->GetFogEnd());
    EXPECT_FLOAT_EQ(0.5f, source->GetFogDensity());
    EXPECT_EQ(Vector3(0.5f, 0, 0), source->GetEyePosition()) << "in render space";
    EXPECT_EQ(Vector3(0, 0, 1), source->GetViewVector());
}
