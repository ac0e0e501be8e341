// The engine-only out-parameter forms of VornScene write the handle their namesakes give, also
// an invalid one over a valid handle, and scripts do not see them.
#include "tests/scripting/SceneScriptTest.h"

#include "scripting/scene/VornSceneNative.h"

using VornScripting::VornAttributeObject;
using VornScripting::VornObject;
using VornTest::SceneScriptTest;
namespace Native = VornScripting::VornSceneNative;

namespace
{
// Reads a script global as a C++ value. object_cast throws if the global holds another type, so a
// missing name ends the test with an error and not with an empty value.
template <typename T> T Global(lua_State* L, const char* name)
{
    return luabind::object_cast<T>(luabind::globals(L)[name]);
}
} // namespace

TEST_F(SceneScriptTest, OutParameterFormsWriteWhatTheirNamesakesReturn)
{
    // The forms with trailing underscores have to be nil in the script's table, while the plain
    // names keep working.
    Run("lamp = VornScene.CreateLightObject('lamp', 1, 2, 3, '', '')\n"
        "VornScene.Attach(lamp)\n"
        "assert(VornScene.GetPlayer_ == nil and VornScene.GetObject_ == nil and\n"
        "       VornScene.GetAttributeObject_ == nil and VornScene.Get3DCanvas__ == nil and\n"
        "       VornScene.CreateMeshPhysicsObject__ == nil and\n"
        "       VornScene.CreateCharacter__ == nil)\n");
    Run("found = VornScene.GetObject('lamp')");
    const VornObject lamp = Global<VornObject>(L, "lamp"), found = Global<VornObject>(L, "found");
    VornObject out;
    Native::GetObject_(out, "lamp");
    // Validity is compared first and equality only for valid handles, so nothing here depends on
    // how two invalid handles compare.
    EXPECT_EQ(out.IsValid(), found.IsValid());
    EXPECT_TRUE(!found.IsValid() || out.equals(found));
    // The assignment gives back out itself, so the call starts with a valid handle in it. A form
    // that returned early without writing would leave the lamp there and fail the next check.
    Native::GetObject_(out = lamp, "nobody");
    EXPECT_FALSE(out.IsValid()) << "an unknown name writes the invalid handle";

    Native::GetPlayer_(out = lamp);
    EXPECT_FALSE(out.IsValid()) << "no player yet";
    // The lamp serves as the player: the form only has to hand back whatever the scene holds as
    // its current player.
    scene.SetCurrentPlayer(lamp.Get());
    Native::GetPlayer_(out);
    EXPECT_TRUE(out.equals(lamp));

    Run("scene, sky, player, ocean = VornScene.GetAttributeObject(), "
        "VornScene.GetAttributeObjectSky(), VornScene.GetAttributeObjectPlayer(), "
        "VornScene.GetAttributeObjectOcean()");
    // Pairs each form with the script global that holds its namesake's result, so one loop can
    // compare all four.
    const struct
    {
        void (*form)(VornAttributeObject&);
        const char* namesake;
    } views[] = {{Native::GetAttributeObject_, "scene"},
                 {Native::GetAttributeObjectSky_, "sky"},
                 {Native::GetAttributeObjectPlayer_, "player"},
                 {Native::GetAttributeObjectOcean_, "ocean"}};
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.namesake);
        const VornAttributeObject expected = Global<VornAttributeObject>(L, view.namesake);
        // Starts as a view of the scene, so a form that writes nothing is noticed wherever its
        // namesake gives something else.
        VornAttributeObject written(&scene);
        view.form(written);
        EXPECT_EQ(written.IsValid(), expected.IsValid());
        EXPECT_TRUE(!expected.IsValid() || written.equals(expected));
    }

    // Starts at 7, so the -1 below can only come from the call.
    int canvas = 7;
    Native::Get3DCanvas__(canvas, 3);
    EXPECT_EQ(canvas, -1) << "no such canvas";
    // Both creation forms get an empty asset handle. The mesh object cannot be made without its
    // mesh and gives an invalid handle, while the character is created all the same.
    Native::CreateMeshPhysicsObject__(out = lamp, "wall", VornScripting::VornAssetObject(), 1, 1, 1,
                                      true, "");
    EXPECT_FALSE(out.IsValid()) << "no mesh, no object";
    Native::CreateCharacter__(out = lamp, "hero", VornScripting::VornAssetObject(), "", true, 0.4f,
                              0, 1);
    // Has to stop the test on failure, because the next lines use the pointer behind the handle.
    ASSERT_TRUE(out.IsValid());
    EXPECT_EQ(out.Get()->GetType(), VornEngine::CBaseObject::TYPE_RPG_CHARACTER);
    delete out.Get(); // never attached
}
