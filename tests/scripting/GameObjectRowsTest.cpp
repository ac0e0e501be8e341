// VornObject's game-object rows over a stand-in game object, and their neutral answers for a
// plain object.
#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene/objects/GameObject.h"
#include "scene/objects/SphereObject.h"
#include "scene/root/SceneObject.h"
#include "scripting/ScriptApi.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"
#include "tests/scripting/SceneScriptTest.h"

using namespace VornEngine;

namespace
{
// What SaveToDB saw: the object's name and its persistent flag.
std::vector<std::pair<std::string, bool>> g_saved;

// A sphere that also carries the game part. The overrides keep what the rows send in public
// fields, so a test can set a state or read a result directly, without going back through a
// script.
class CFakeGameObject : public CSphereObject, public IGameObject
{
public:
    IGameObject* QueryIGameObject() override { return this; }
    void UpdateTileContainer() override { ++tileUpdates; }
    void On_LoadIfGlobal() override {}
    void MakeSentient(bool) override {}
    std::string GetEventScript(int id) const override
    {
        auto it = events.find(id);
        return it != events.end() ? it->second : std::string();
    }
    void SetEventScript(int id, const std::string& script) override
    {
        // Empty text erases the entry and does not store an empty string. That lets a test use
        // events.count(id) to tell a removed script from one that is still there.
        if (script.empty())
            events.erase(id);
        else
            events[id] = script;
    }
    int GetNumOfPerceivedObject() const override { return 1; }
    // Every index gets the same name, also one past the count of 1. The script's check that index
    // 1 gives an invalid handle therefore passes only if the caller compares the index with the
    // count first.
    std::string GetPerceivedObject(int) const override { return "g_seen"; }
    void SetGroupID(int id) override { group = id; }
    int GetGroupID() const override { return group; }
    bool IsSentientWith(const IGameObject& other) const override
    {
        return other.GetGroupID() == group;
    }
    bool IsPersistent() const override { return persistent; }
    void SetPersistent(bool on) override { persistent = on; }
    bool SaveToDB() override
    {
        // The name and the flag are copied at the moment of the call, so the record outlives the
        // object and shows the flag as it was when saving, not as it was before.
        g_saved.emplace_back(GetIdentifier(), persistent);
        return true;
    }
    void SetMovableRegion(const CShapeAABB& r) override { region = r, hasRegion = true; }
    // The comma runs the assignment first and then returns hasRegion, so r is overwritten even
    // when no region was ever set.
    bool GetMovableRegion(CShapeAABB& r) const override { return r = region, hasRegion; }

    std::map<int, std::string> events;
    int group = 0, tileUpdates = 0;
    bool persistent = true, hasRegion = false;
    CShapeAABB region;
};

class GameObjectRows : public VornTest::SceneScriptTest
{
protected:
    void SetUp() override
    {
        // The base makes the Lua state, and Bind below writes into it, so it has to run first.
        SceneScriptTest::SetUp();
        a = Place(new CFakeGameObject(), "g_a");
        b = Place(new CFakeGameObject(), "g_b");
        seen = Place(new CSphereObject(), "g_seen");
        plain = Place(new CSphereObject(), "g_plain");
        // The first pair fixes the element type as a name with a CBaseObject pointer, which is why
        // it needs the cast; the other entries just convert to it. "seen" gets no script global,
        // so scripts reach it only by its name in the scene, through GetPerceivedObject.
        for (auto [name, object] :
             {std::pair{"a", static_cast<CBaseObject*>(a)}, {"b", b}, {"plain", plain}})
            Bind(name, object);
    }
    // Returns the pointer with its own type, so a and b stay CFakeGameObject and their fields can
    // be read. The name, category and position are set before the object is attached.
    template <class T> T* Place(T* object, const char* name)
    {
        object->SetIdentifier(name);
        object->SetMyType(CBaseObject::CATEGORY_FIRST_GLOBAL);
        object->SetPosition(Vector3(100, 0, 100));
        scene.AttachObject(object);
        return object;
    }

    CFakeGameObject *a = nullptr, *b = nullptr;
    CBaseObject *seen = nullptr, *plain = nullptr;
};
} // namespace

// The plain sphere has no game part, so each row has to give a fixed answer: persistent, not
// sentient, counts and radius of 0, nothing saved. Setting an event script is dropped without an
// error and reads back as empty text. IsSentientWith is tried from both sides, because either
// object may be the one without a game part.
TEST_F(GameObjectRows, APlainObjectAnswersAsTheNeutralGameObject)
{
    Run(R"(
        assert(plain:IsPersistent() and not plain:IsSentient())
        assert(plain:GetSentientRadius() == 0 and plain:GetNumOfPerceivedObject() == 0)
        assert(not plain:GetPerceivedObject(0):IsValid())
        assert(not plain:IsSentientWith(a) and not a:IsSentientWith(plain))
        assert(not plain:SaveToDB())
        local cx, cy, cz, ex, ey, ez = plain:GetMovableRegion()
        assert(cx == 0 and ey == 0 and ez == 0)
        plain.onclick = "x.lua;y = 1"
        assert(plain.onclick == "")
        assert(VornScene.VornObject():IsPersistent(), "an invalid handle is persistent")
    )");
}

TEST_F(GameObjectRows, RowsReachTheGamePart)
{
    Run(R"(
        a.onclick = "click.lua;n = 1"
        a.onframemove = "tick.lua;"
        assert(a.onclick == "click.lua;n = 1" and a.onframemove == "tick.lua;")
        a.onclick = ""
        assert(a.onclick == "", "an empty text removes the script")
        assert(a:GetPerceivedObject(0).name == "g_seen", "looked up by name")
        assert(not a:GetPerceivedObject(1):IsValid(), "past the end")
        a:SetMovableRegion(1, 2, 3, 4, 5, 6)
        local cx, cy, cz, ex, ey, ez = a:GetMovableRegion()
        assert(cx == 1 and cz == 3 and ex == 4 and ez == 6)
        a:UpdateTileContainer()
    )");
    // Only the onframemove text is left in the map, so its entry has to be the one under id 5. Id
    // 2 must have no entry at all, not an empty one.
    EXPECT_EQ(1, a->events.count(5));
    EXPECT_EQ(0, a->events.count(2));
    EXPECT_GE(a->tileUpdates, 1);

    struct Case
    {
        int id, group;
    };
    // The row keeps the remainder of a division by 32: 37 gives 5, 31 stays and 32 wraps to 0. The
    // remainder takes the sign of the id, so -33 gives -1, where masking the low five bits would
    // give 31.
    for (Case c : {Case{37, 5}, {31, 31}, {32, 0}, {-33, -1}})
    {
        lua_pushinteger(L, c.id);
        lua_setglobal(L, "id");
        Run("a:SetGroupID(id)");
        EXPECT_EQ(c.group, a->group) << c.id;
    }
    // The groups are set in the fields and not through SetGroupID, so these two checks depend on
    // the comparison alone.
    a->group = b->group = 3;
    Run("assert(a:IsSentientWith(b))");
    b->group = 4;
    Run("assert(not a:IsSentientWith(b))");
}

TEST_F(GameObjectRows, DeletingAPersistentGameObjectSavesItAsGone)
{
    // The list is a global shared by the tests of this file, so entries from an earlier deletion
    // have to go before counting.
    g_saved.clear();
    b->persistent = false;
    // Three cases in one run: a is persistent and gets saved, b has the flag off, and plain has no
    // game part. The checks after this use the copies in g_saved and the script handles, and no
    // longer touch a or b.
    Run("VornScene.Delete(a) VornScene.Delete(b) VornScene.Delete(plain)");
    ASSERT_EQ(1u, g_saved.size()) << "only the persistent part is saved";
    EXPECT_EQ("g_a", g_saved[0].first);
    EXPECT_FALSE(g_saved[0].second) << "saved as not persistent";
    Run("assert(not a:IsValid() and not b:IsValid())");
}

TEST_F(GameObjectRows, MouseClicksOnTheSceneCanBeSwitchedOff)
{
    // The mask starts with all 16 low bits set. Switching off clears it to 0, and switching on
    // brings back the full mask.
    EXPECT_EQ(0xffffu, scene.GetMouseClickMask());
    Run("VornScene.EnableMouseClick(false)");
    EXPECT_EQ(0u, scene.GetMouseClickMask());
    Run("VornScene.EnableMouseClick(true)");
    EXPECT_EQ(0xffffu, scene.GetMouseClickMask());
}
