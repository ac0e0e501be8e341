// Game objects: radii, groups, event scripts queued on the scene's sensor list, loading once,
// sentience and global placement.
#include "characters/gameobject/GameObject.h"
#include "gui/events/EventBinding.h"
#include "gui/events/EventIds.h"
#include "scene/root/SceneObject.h"

#include <gtest/gtest.h>

namespace
{
using namespace VornEngine;

// A game object that stands where it is put.
class CPlacedGameObject : public CGameObject
{
public:
    explicit CPlacedGameObject(const std::string& name = "") { SetIdentifier(name); }
    void GetPosition(Vector3& out) override { out = position; }
    void SetPosition(const Vector3& p) override { position = p; }
    // The start point matters: the tile test looks up the leaf tile at (100, 100) and the local
    // object at this same position.
    Vector3 position{100, 0, 100};
};

// Objects that are never attached still queue their events and sentience in this scene, so it has
// to exist before an object acts.
struct GameObjectTest : ::testing::Test
{
    std::vector<SensorEvent>& Events() { return scene.GetSensorEvents(); }
    // The result is used without a null check, so the name must match the registered field
    // exactly, spaces included: "PerceptiveRadius" but "Sentient Radius".
    const CAttributeField* Field(CGameObject& o, const char* name)
    {
        return o.GetAttributeClass()->GetField(name);
    }
    CSceneObject scene;
};

TEST_F(GameObjectTest, IdentityAndDefaults)
{
    CPlacedGameObject o;
    EXPECT_EQ(o.GetAttributeClassID(), 4);
    EXPECT_STREQ(o.GetAttributeClassName(), "IGameObject");
    EXPECT_EQ(o.GetType(), 14);
    EXPECT_EQ(o.QueryIGameObject(), static_cast<IGameObject*>(&o));
    EXPECT_EQ(CGameObject::From(&o), &o);
    EXPECT_TRUE(o.IsGlobal());
    EXPECT_FALSE(o.IsSentient());
    EXPECT_EQ(o.GetSentientRadius(), 50.0f);
    EXPECT_EQ(o.GetPerceptiveRadius(), 7.0f);
    EXPECT_EQ(o.GetSpeedScale(), 1.0f);
    EXPECT_EQ(o.GetSizeScale(), 1.0f);
    const CShapeAABB* region = o.GetMovableRegion();
    EXPECT_EQ(region->center, Vector3(16000, 0, 16000));
    EXPECT_EQ(region->extents, Vector3(16000, 16000, 16000));
    // Null does not clear the region: the default box is still read afterwards.
    o.SetMovableRegion(nullptr);
    EXPECT_EQ(o.GetMovableRegion()->center, Vector3(16000, 0, 16000));
}

TEST_F(GameObjectTest, RadiiGroupsAndFields)
{
    CPlacedGameObject o;
    // Raising the perceptive radius above the sentient one lifts the sentient one with it: 7
    // becomes 60, so 50 becomes 60 too.
    ASSERT_EQ(Field(o, "PerceptiveRadius")->Set(&o, 60.0f), S_OK);
    EXPECT_EQ(o.GetSentientRadius(), 60.0f);
    // The link works one way only. A sentient radius of 3 is taken as it is and the perceptive
    // radius stays at 60.
    ASSERT_EQ(Field(o, "Sentient Radius")->Set(&o, 3.0f), S_OK);
    EXPECT_EQ(o.GetSentientRadius(), 3.0f);
    EXPECT_EQ(o.GetPerceptiveRadius(), 60.0f);

    const struct
    {
        int set, get;
    } groups[] = {{33, 1}, {-1, -1}, {31, 31}, {64, 0}, {-33, -1}};
    // The results match the C++ remainder by 32, which keeps the sign: 33 gives 1, 64 gives 0 and
    // -33 gives -1. Masking with 31 would turn -33 into 31 instead.
    for (const auto& g : groups)
    {
        o.SetGroupID(g.set);
        EXPECT_EQ(o.GetGroupID(), g.get) << g.set;
    }
    // Group -1 still selects bit 31.
    CPlacedGameObject watcher;
    watcher.SetSentientField(31, true);
    // The last row of the loop (-33) left o in group -1, so this check depends on the order of the
    // table.
    EXPECT_TRUE(watcher.IsSentientWith(&o));
    EXPECT_FALSE(watcher.IsSentientWith(nullptr));
    EXPECT_EQ(watcher.GetSentientField(), 0x80000000u);

    CPlacedGameObject f;
    // With true the number is a bit index, so 5 gives 1 << 5 = 32. With false it is the whole
    // mask, so the second call replaces 32 with 5.
    f.SetSentientField(5, true);
    EXPECT_EQ(f.GetSentientField(), 32u);
    f.SetSentientField(5, false);
    EXPECT_EQ(f.GetSentientField(), 5u);
    int value = 0;
    Field(f, "SentientField")->Get(&f, &value);
    EXPECT_EQ(value, 5);
    // The mask 5 holds bits 0 and 2, not bit 31 of o's group, so only this flag can make the next
    // check true.
    f.SetAlwaysSentient(true);
    EXPECT_TRUE(f.IsSentientWith(&o)); // always sentient: any group

    o.position = Vector3(3, 50, 4);
    f.position = Vector3(0, 0, 0);
    // Height is left out: 3 * 3 + 4 * 4 = 25, although the objects are 50 apart in y.
    EXPECT_EQ(f.GetDistanceSq2D(&o), 25.0f);
    // A null target reads as distance 0, the same as an object on the same spot, so a caller can't
    // tell the two apart by this value.
    EXPECT_EQ(f.GetDistanceSq2D(nullptr), 0.0f);
}

TEST_F(GameObjectTest, EventScriptsQueueSensorEvents)
{
    CEventBinding::StaticInit();
    CPlacedGameObject o("npc");
    o.SetEventScript(CGameObject::EVENT_CLICK, "(gl)script/npc.lua;say()");
    o.SetEventScript(CGameObject::EVENT_FRAME_MOVE, "(gl)script/tick.lua");
    o.SetEventScript(CGameObject::EVENT_CLICK, "(gl)script/npc.lua;talk()"); // replaces
    const struct
    {
        // State 0 queues the bare code even though a position is passed. The nonzero states put
        // the button and position in front as assignments, so the script can read them; state 1
        // has no button name and gives an empty one.
        uint32_t state, x, y;
        std::string code;
    } clicks[] = {
        {0, 10, 20, "talk()"},
        {EM_MOUSE_LEFTDOWN, 10, 20, "mouse_button=\"left\";mouse_x=10;mouse_y=20;talk()"},
        {1, 3, 4, "mouse_button=\"\";mouse_x=3;mouse_y=4;talk()"},
    };
    for (const auto& c : clicks)
    {
        // Events pile up in the scene's list, so it is emptied before each click to make the count
        // of 1 mean this click.
        Events().clear();
        o.On_Click(c.state, c.x, c.y);
        ASSERT_EQ(Events().size(), 1u);
        EXPECT_EQ(Events()[0].id, CGameObject::EVENT_CLICK);
        EXPECT_EQ(Events()[0].scriptFile, "(gl)script/npc.lua");
        EXPECT_EQ(Events()[0].code, c.code);
        EXPECT_EQ(Events()[0].object, &o);
    }
    // Without ';' the whole text is the file.
    Events().clear();
    o.On_FrameMove();
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].scriptFile, "(gl)script/tick.lua");
    EXPECT_EQ(Events()[0].code, "");

    // An empty text removes the script; the field then reads empty.
    const char* text = nullptr;
    Field(o, "On_Click")->Get(&o, &text);
    EXPECT_STREQ(text, "(gl)script/npc.lua;talk()");
    o.SetEventScript(CGameObject::EVENT_CLICK, "");
    // The two lookups report a missing script differently: Find returns null, Get returns an empty
    // string.
    EXPECT_EQ(o.FindEventScript(CGameObject::EVENT_CLICK), nullptr);
    EXPECT_EQ(o.GetEventScript(CGameObject::EVENT_CLICK), "");
    Field(o, "On_Click")->Get(&o, &text);
    EXPECT_STREQ(text, "");
    Events().clear();
    o.On_Click(0, 0, 0);
    o.On_Perception(); // no script
    EXPECT_TRUE(Events().empty());
    // Through the field setter too.
    Field(o, "On_Perception")->Set(&o, "p.lua;seen()");
    o.On_Perception();
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].id, CGameObject::EVENT_PERCEPTION);
}

TEST_F(GameObjectTest, TheLoadScriptIsQueuedOnceByTheEventsThatLoad)
{
    CPlacedGameObject o("npc");
    o.SetOnLoadScript("(gl)load.lua;init()");
    o.SetEventScript(CGameObject::EVENT_LEAVE_SENTIENT_AREA, "leave.lua;bye()");
    o.On_LeaveSentientArea(); // does not load
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_FALSE(o.IsLoaded());
    Events().clear();
    // Neither of these events has a script of its own here, so the one entry is the load script.
    // The second call adds nothing because the first already marked the object as loaded.
    o.On_EnterSentientArea();
    o.On_FrameMove();
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].id, CGameObject::EVENT_LOAD);
    EXPECT_EQ(Events()[0].scriptFile, "(gl)load.lua");
    EXPECT_EQ(Events()[0].code, "init()");
    EXPECT_TRUE(o.IsLoaded());

    // Empty at the first event: loaded all the same, and a later script is never queued.
    CPlacedGameObject empty("e");
    Events().clear();
    empty.On_Click(0, 0, 0);
    EXPECT_TRUE(empty.IsLoaded());
    empty.SetOnLoadScript("late.lua");
    empty.On_FrameMove();
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameObjectTest, SentienceJoinsAndLeavesTheScenesList)
{
    CPlacedGameObject o("npc");
    o.MakeSentient(true);
    // The repeated call must not put the object in the list twice.
    o.MakeSentient(true);
    EXPECT_EQ(scene.GetSentientList().size(), 1u);
    EXPECT_TRUE(o.IsSentient());
    o.MakeSentient(false);
    EXPECT_TRUE(scene.GetSentientList().empty());
    EXPECT_FALSE(o.IsSentient());

    // Always sentient but not in the list: the removal still runs and the flag goes.
    o.SetAlwaysSentient(true);
    EXPECT_TRUE(o.IsSentient());
    o.MakeSentient(false);
    EXPECT_FALSE(o.IsAlwaysSentient());
    EXPECT_FALSE(o.IsSentient());

    bool sentient = true;
    // Writing the field does the work of MakeSentient: the object joins the scene's list, and the
    // field then reads true.
    Field(o, "Sentient")->Set(&o, true);
    Field(o, "Sentient")->Get(&o, &sentient);
    EXPECT_TRUE(sentient);
    EXPECT_EQ(scene.GetSentientList().size(), 1u);
    o.SetSentientState(false);
    EXPECT_TRUE(scene.GetSentientList().empty());
}

TEST_F(GameObjectTest, GlobalObjectsMoveBetweenTheTableAndTheTiles)
{
    // Made with new because the scene takes it over on attach; DeleteObject at the end disposes of
    // it.
    auto* o = new CPlacedGameObject("npc");
    o->MakeGlobal(false); // unattached: only the flag
    EXPECT_FALSE(o->IsGlobal());
    o->MakeGlobal(true);
    o->SetOnLoadScript("load.lua");
    scene.AttachObject(o);
    // A global object loads when attached and lives in the leaf tile's game objects.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(scene.GetGlobalObject("npc"), o);
    CSceneTile* leaf = scene.GetRootTile().GetLeafTile(100, 100);
    EXPECT_EQ(o->GetTileContainer(), leaf);
    EXPECT_EQ(leaf->GetGameObjects().size(), 1u);

    // Now that the object is attached, the change moves it: it leaves the global table and the
    // leaf's game objects, and is found as a local object.
    o->MakeGlobal(false);
    EXPECT_EQ(scene.GetGlobalObject("npc"), nullptr);
    // A local object is looked up by name and place, a global one by name alone.
    EXPECT_EQ(scene.GetLocalObject("npc", Vector3(100, 0, 100)), o);
    EXPECT_TRUE(leaf->GetGameObjects().empty());
    o->MakeGlobal(true);
    EXPECT_EQ(scene.GetGlobalObject("npc"), o);

    // The tile follows the object.
    CSceneTile* before = o->GetTileContainer();
    EXPECT_NE(before, &scene.GetRootTile()); // the local attach made the deep tiles
    // Moving the object does not change its tile by itself; UpdateTileContainer has to run
    // afterwards to take it out of the old leaf and into the new one.
    o->position = Vector3(2000, 0, 300);
    o->UpdateTileContainer();
    EXPECT_EQ(o->GetTileContainer(), scene.GetRootTile().GetLeafTile(2000, 300));
    EXPECT_TRUE(before->GetGameObjects().empty());
    scene.DeleteObject(o);
}

TEST_F(GameObjectTest, PerceivedObjectsAreFoundByName)
{
    auto* seen = new CPlacedGameObject("g_seen");
    scene.AttachObject(seen);
    CPlacedGameObject o("me");
    o.GetPerceivedNames() = {"g_seen", "nobody"};
    // Counts the names, not the objects found, so "nobody" is included and a caller has to expect
    // null for an index below the count.
    EXPECT_EQ(o.GetNumOfPerceivedObject(), 2);
    EXPECT_EQ(o.GetPerceivedObject(0), seen);
    EXPECT_EQ(o.GetPerceivedObject(1), nullptr);
    // An index past either end gives null, just like a name that is not in the scene.
    EXPECT_EQ(o.GetPerceivedObject(2), nullptr);
    EXPECT_EQ(o.GetPerceivedObject(-1), nullptr);
    // A bare game object has no NPC row to save or remove.
    EXPECT_FALSE(o.SaveToDB());
    // The persistent flag makes no difference here, and the "Save" field reports the same failure
    // as E_FAIL.
    o.SetPersistent(true);
    EXPECT_FALSE(o.SaveToDB());
    EXPECT_EQ(Field(o, "Save")->Call(&o), E_FAIL);
}

} // namespace
