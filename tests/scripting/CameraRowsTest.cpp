// VornCamera through a Lua state over a scene root of the test's own.
#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "scene/camera/AutoCamera.h"
#include "scene/objects/SphereObject.h"
#include "scene/root/SceneObject.h"
#include "scripting/ScriptApi.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"
#include "tests/scripting/SceneScriptTest.h"

using namespace VornEngine;

namespace
{
// The base fixture supplies the scene and the Lua state. This one adds a mesh and a character,
// each reachable from C++ and, under the same name, from Lua.
class CameraRows : public VornTest::SceneScriptTest
{
protected:
    void SetUp() override
    {
        // Has to come first: Place and Bind need what the base sets up.
        SceneScriptTest::SetUp();
        target = Place("target", CBaseObject::CATEGORY_MESH, Vector3(10, 2, 20));
        walker = Place("walker", CBaseObject::CATEGORY_BIPED, Vector3(-5, 0, 4));
        Bind("target", target);
        Bind("walker", walker);
    }
    // The object is a plain sphere whatever the category. Only the category tells a mesh from a
    // character here. The scene holds the object once it is attached.
    CBaseObject* Place(const char* name, int category, const Vector3& p)
    {
        auto* object = new CSphereObject();
        object->SetIdentifier(name);
        object->SetMyType(category);
        object->SetPosition(p);
        scene.AttachObject(object);
        return object;
    }
    // A failed ASSERT leaves only this function, so the test goes on with its next line. The
    // message is the Lua error on top of the stack.
    void Run(const char* code) { ASSERT_EQ(0, luaL_dostring(L, code)) << lua_tostring(L, -1); }
    CAutoCamera& Camera() { return *scene.GetCamera(); }

    CBaseObject* target = nullptr;
    CBaseObject* walker = nullptr;
};

// Compares axis by axis within 1e-4, as the positions are results of float arithmetic.
void ExpectNear(const Vector3& expected, const Vector3& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4) << what;
}
} // namespace

TEST_F(CameraRows, FollowingAMeshKeepsThePlayerAndACharacterBecomesIt)
{
    ASSERT_NE(nullptr, scene.GetCamera());
    Run("VornCamera.FollowObject(target)");
    EXPECT_EQ(target, Camera().GetFollowTarget());
    EXPECT_EQ(nullptr, scene.GetCurrentPlayer()) << "a mesh does not become the player";
    // The target stands at (10, 2, 20), so following puts the eye (1, 0.55, 1) away from it.
    ExpectNear(Vector3(11, 2.55f, 21), Camera().GetEyePt(), "the eye beside the mesh");

    // Neither an unknown name nor an invalid handle raises a Lua error, which Run would report,
    // and both leave the old target in place.
    Run("VornCamera.FollowObject('g_no_such_object')");
    EXPECT_EQ(target, Camera().GetFollowTarget()) << "a name that matches nothing";
    Run("VornCamera.FollowObject(VornScene.VornObject())");
    EXPECT_EQ(target, Camera().GetFollowTarget()) << "an invalid handle";

    // The object's identifier is just "walker": the lookup takes the name with a prefix in angle
    // brackets.
    Run("VornCamera.FollowObject('<NPC>walker')");
    EXPECT_EQ(walker, Camera().GetFollowTarget());
    EXPECT_EQ(walker, scene.GetCurrentPlayer()) << "a character becomes the player";
}

TEST_F(CameraRows, ZeroArgumentsKeepTheFollowValues)
{
    Run("VornCamera.FollowObject(target)");
    // Sets distance, lift angle and rotation to values other than 0, so that the zeros passed
    // later can be told from them.
    Run("VornCamera.ThirdPerson(0, 6, 0.5, 1.25)");
    EXPECT_EQ(CAutoCamera::MODE_THIRD_PERSON, Camera().GetCameraMode());
    EXPECT_FLOAT_EQ(6, Camera().GetDesiredDistance());
    EXPECT_FLOAT_EQ(0.5f, Camera().GetLiftUpAngle());
    EXPECT_FLOAT_EQ(1.25f, Camera().GetRotation());
    Run("VornCamera.FirstPerson(1, 0, 0)");
    EXPECT_EQ(CAutoCamera::MODE_FIRST_PERSON, Camera().GetCameraMode());
    // Zero means keep, not set to zero: the mode returns to third person, with 6, 0.5 and 1.25
    // still there after the detour through first person.
    Run("VornCamera.ThirdPerson(0, 0, 0, 0)");
    EXPECT_EQ(CAutoCamera::MODE_THIRD_PERSON, Camera().GetCameraMode());
    EXPECT_FLOAT_EQ(6, Camera().GetDesiredDistance()) << "distance kept";
    EXPECT_FLOAT_EQ(0.5f, Camera().GetLiftUpAngle()) << "angle kept";
    EXPECT_FLOAT_EQ(1.25f, Camera().GetRotation()) << "rotation kept";
    // The nines are there to be ignored: had one been taken as the distance, the check for 6 would
    // fail.
    Run("VornCamera.Default(0, 9, 9)");
    EXPECT_EQ(CAutoCamera::MODE_DEFAULT, Camera().GetCameraMode());
    EXPECT_FLOAT_EQ(6, Camera().GetDesiredDistance()) << "the default mode takes no numbers";
}

TEST_F(CameraRows, FixedPlacesTheEyeAboveTheTargetAndLooksAtIt)
{
    Run("VornCamera.FollowObject(target)");
    // The height counts from the target, not from the eye: 2 + 10 = 12. The eye keeps the x 11 and
    // z 21 that following gave it, and the camera ends in free mode.
    Run("VornCamera.Fixed(0, 0, 10, 0)");
    EXPECT_EQ(CAutoCamera::MODE_FREE, Camera().GetCameraMode());
    ExpectNear(Vector3(11, 12, 21), Camera().GetEyePt(), "10 above, x and z kept");
    ExpectNear(Vector3(10, 2, 20), Camera().GetLookAtPt(), "looking at the target");
    // Written without local, so the values stay as Lua globals after the chunk ends and number can
    // read them from C++.
    Run("x, y, z = VornCamera.GetPosition()\n"
        "lx, ly, lz = VornCamera.GetLookAtPosition()");
    auto number = [&](const char* name)
    { return luabind::object_cast<float>(luabind::globals(L)[name]); };
    ExpectNear(Vector3(11, 12, 21), Vector3(number("x"), number("y"), number("z")), "GetPosition");
    ExpectNear(Vector3(10, 2, 20), Vector3(number("lx"), number("ly"), number("lz")),
               "GetLookAtPosition");
    // A false assert is a Lua error, which Run turns into a test failure.
    Run("assert(VornCamera.GetAttributeObject():GetClassName() == 'CAutoCamera')");
}

// Stands outside the fixture because it needs a state with no scene: the script scene is cleared
// explicitly and the modules are registered by hand.
TEST(CameraRowsWithoutScene, EveryRowIsNeutral)
{
    VornScripting::SetScriptScene(nullptr);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // luabind has to be opened in a state before modules are registered in it. The standard
    // libraries supply the assert used below.
    luabind::open(L);
    VornScripting::RegisterAllModules(L);
    // EXPECT rather than ASSERT, so that the state is closed even when the chunk fails.
    EXPECT_EQ(0, luaL_dostring(L, "VornCamera.FollowObject('x') VornCamera.Fixed(0, 1, 2, 3)\n"
                                  "local x, y, z = VornCamera.GetPosition()\n"
                                  "assert(x == 0 and y == 0 and z == 0)\n"
                                  "assert(not VornCamera.GetAttributeObject():IsValid())"))
        << lua_tostring(L, -1);
    lua_close(L);
}
