/*
 * Checks which object or point a ray through the scene finds, and at what distance. The fixture
 * sends one ray along +x and stands boxes on it, so expected hits are plain offsets from x = 100.
 * The tests cover the distance limit, the choice between competing objects, the contest between
 * terrain, physics and objects, the filters by name, and rays made from mouse positions. Terrain,
 * physics and a stack-built player are lent to the scene and taken back before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include "tests/scene/root/SceneRootTestSupport.h"

using namespace VornTest;

namespace
{
// Picks along +x from (100, 1, 100); boxes stand on the ray with their near face at a
// distance.
struct PickFixture : testing::Test
{
    // The centre lies half a size behind the near face, and the base half a size below the ray, so
    // the ray passes through the middle. Box(10, 2) covers x from 110 to 112 and y from 0 to 2.
    CCountedObject* Box(float nearFace, float size, int category = 0,
                        int type = CBaseObject::TYPE_MESH)
    {
        auto* object = new CCountedObject("", category, type);
        object->SetBoundingBox(size, size, size, 0);
        object->position = Vector3(100 + nearFace + size / 2, 1 - size / 2, 100);
        scene.AttachObject(object);
        return object;
    }
    CBaseObject* Pick(float maxDistance, const CSceneObject::PickFilter& filter = nullptr)
    {
        // The pointer starts with a value that is neither null nor an object, so a miss passes
        // only if PickObject really writes null. It is compared but not dereferenced.
        CBaseObject* out = reinterpret_cast<CBaseObject*>(1);
        scene.PickObject(ray, &out, maxDistance, filter);
        return out;
    }

    CSceneObject scene;
    // The direction has length 1, so distances along the ray equal offsets in x.
    Ray ray{Vector3(100, 1, 100), Vector3(1, 0, 0)};
};
} // namespace

TEST_F(PickFixture, NoDistanceMeansTheViewRadius)
{
    CCountedObject* box = Box(45, 1);
    EXPECT_EQ(nullptr, Pick(0)) << "beyond the view radius of 40";
    EXPECT_EQ(box, Pick(50));
    CCountedObject* nearer = Box(35, 1);
    // The box at 45 is still there, but only the one at 35 lies within the default radius of 40.
    EXPECT_EQ(nearer, Pick(0));
}

TEST_F(PickFixture, SmallerCandidatesBehindAndCharactersInFront)
{
    // Best: extent 1 (size 2) at 10. A candidate of extent 0.5 replaces it within 2 units.
    struct Case
    {
        float candidateAt;
        bool replaces;
    };
    // The candidate at 11 is one unit behind the best hit and replaces it; at 12.5 the gap is 2.5,
    // more than the 2 units allowed, so the bigger box stays.
    for (Case c : {Case{11.0f, true}, Case{12.5f, false}})
    {
        // The boxes of the previous case would otherwise still stand on the ray.
        scene.ResetScene();
        CCountedObject* big = Box(10, 2);
        CCountedObject* small = Box(c.candidateAt, 1);
        EXPECT_EQ(c.replaces ? small : big, Pick(50)) << c.candidateAt;
    }
    scene.ResetScene();
    CCountedObject* character =
        Box(10, 2, CBaseObject::CATEGORY_FIRST_CHARACTER, CBaseObject::TYPE_BIPED);
    character->SetRadius(1);
    character->SetBoundingBox(2, 2, 2, 0);
    // The small box is nearer, but its lead of 0.5 is less than the character's radius of 1, so
    // the character keeps the pick.
    Box(9.5f, 0.2f);
    EXPECT_EQ(character, Pick(50)) << "|10 - 9.5| is within the character's radius";
}

TEST_F(PickFixture, ClosestOverTerrainAndPhysics)
{
    FakeTerrain terrain;
    FakePhysics physics;
    scene.SetTerrain(&terrain);
    scene.SetPhysics(&physics);
    struct Case
    {
        float terrain, physics, maxDistance, expected;
    };
    // In order: terrain alone, terrain beyond the limit, nothing hit, physics nearer than terrain,
    // and a physics distance of 0, which counts as no hit.
    for (Case c : {Case{30, -1, 50, 30}, Case{160, -1, 50, -1}, Case{-1, -1, 50, -1},
                   Case{30, 20, 50, 20}, Case{-1, 0, 0, -1}})
    {
        terrain.rayDistance = c.terrain;
        physics.distance = c.physics;
        EXPECT_FLOAT_EQ(c.expected, scene.PickClosest(ray.origin, ray.direction, nullptr, nullptr,
                                                      false, c.maxDistance))
            << c.terrain << " " << c.physics;
    }

    // The shape's object only when the shape hit is the result: not behind a hill.
    CPlacedObject behindHill;
    physics.object = &behindHill;
    physics.distance = 25;
    terrain.rayDistance = 12;
    // Starts out set to the object, so the null expected below proves that the call cleared it
    // when the terrain at 12 beat the shape at 25.
    CBaseObject* hit = &behindHill;
    Vector3 point;
    EXPECT_FLOAT_EQ(12, scene.PickClosest(ray.origin, ray.direction, &hit, &point, false, 50));
    EXPECT_EQ(nullptr, hit);
    EXPECT_EQ(Vector3(112, 1, 100), point);
    EXPECT_EQ(nullptr, Pick(50));
    // With the hill moved behind the shape, 25 beats 30 and the shape's object is reported.
    terrain.rayDistance = 30;
    EXPECT_FLOAT_EQ(25, scene.PickClosest(ray.origin, ray.direction, &hit, nullptr, false, 50));
    EXPECT_EQ(&behindHill, hit);
    // The physics hit at 25 stays but no longer carries an object, so the box found next can only
    // come from the object test.
    physics.object = nullptr;

    // With the object test, a nearer object wins over the ground.
    CCountedObject* box = Box(8, 1);
    EXPECT_NEAR(8, scene.PickClosest(ray.origin, ray.direction, &hit, nullptr, true, 50), 1e-4f);
    EXPECT_EQ(box, hit);
    scene.SetTerrain(nullptr);
    scene.SetPhysics(nullptr);
}

TEST_F(PickFixture, FilterNames)
{
    CCountedObject mesh("", 0, CBaseObject::TYPE_MESH);
    CCountedObject physicsMesh("", 0, CBaseObject::TYPE_MESH_PHYSICS);
    CCountedObject biped("", CBaseObject::CATEGORY_FIRST_CHARACTER, CBaseObject::TYPE_BIPED);
    CCountedObject rpg("", CBaseObject::CATEGORY_FIRST_GLOBAL, CBaseObject::TYPE_RPG_CHARACTER);
    CCountedObject light("", CBaseObject::CATEGORY_LIGHT, CBaseObject::TYPE_LIGHT);
    // The notplayer filter compares with the current player, so one has to be set for it to have
    // something to reject.
    scene.SetCurrentPlayer(&rpg);
    CBaseObject* all[] = {&mesh, &physicsMesh, &biped, &rpg, &light};
    struct Case
    {
        const char* name;
        const char* accepts; // one letter per object: mesh, physics mesh, biped, rpg, light
    };
    // The letters follow the order of the array above. The light separates the two broad filters:
    // notplayer accepts it, and anyobject does not.
    for (Case c : {Case{"global", "...x."},
                   {"mesh", "xx..."},
                   {"cmesh", "xx..."},
                   {"biped", "..xx."},
                   {"notplayer", "xxx.x"},
                   {"light", "....x"},
                   {"anyobject", "xxxx."}})
    {
        CSceneObject::PickFilter filter = scene.GetPickFilter(c.name);
        ASSERT_TRUE(filter) << c.name;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.accepts[i] == 'x', filter(all[i])) << c.name << " " << i;
    }
    // Names are matched whole and with their case, so Mesh and meshes yield no filter.
    for (const char* none : {"", "point", "Mesh", "meshes"})
        EXPECT_FALSE(scene.GetPickFilter(none)) << none;
    // The player is a local here, and the scene outlives it, so the pointer is cleared first.
    scene.SetCurrentPlayer(nullptr);
}

TEST_F(PickFixture, MouseRayNeedsACameraViewAndFindsWhatItHits)
{
    CCountedObject* box = Box(10, 2);
    // Starts out set to the box, so that a failed pick has to overwrite it with null.
    CBaseObject* out = box;
    scene.MousePick(10, 10, &out, 50, nullptr);
    EXPECT_EQ(nullptr, out) << "no view size: nothing, no division by zero";
    EXPECT_FLOAT_EQ(-1, scene.MousePickClosest(10, 10, &out, nullptr, 50));

    scene.SetViewSize(640, 480);
    CAutoCamera* camera = scene.GetCamera();
    camera->FreeCameraMode();
    const Vector3 eye = ray.origin, at = ray.origin + ray.direction;
    camera->SetViewParams(&eye, &at);
    scene.MousePick(320, 240, &out, 50, nullptr);
    EXPECT_EQ(box, out);
    // The ray through the corner of the view leaves at an angle and passes the box.
    scene.MousePick(0, 0, &out, 50, nullptr);
    EXPECT_EQ(nullptr, out);
    // The ray that hit the box a moment ago now finds nothing, because the box is a mesh and the
    // filter accepts only characters.
    scene.MousePick(320, 240, &out, 50, scene.GetPickFilter("biped"));
    EXPECT_EQ(nullptr, out);
}
