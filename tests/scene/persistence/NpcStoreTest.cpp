// Characters to and from the NPC database, with a stand-in for the RPG character.
#include <gtest/gtest.h>

#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/NPCDBItem.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "scene/objects/SphereObject.h"
#include "scene/persistence/NpcStore.h"
#include "scene/root/SceneObject.h"
#include "tests/scene/SceneTestSupport.h"

#include <vector>

using namespace VornTest;
using VornInfoCenter::NPCDBItem;
using VornInfoCenter::NpcDbProvider;
namespace NpcStore = VornEngine::NpcStore;

namespace
{
// A global RPG character that keeps its record fields and its position.
class CFakeCharacter : public CBaseObject, public INpcRecordObject
{
public:
    CFakeCharacter() { SetMyType(CATEGORY_RPG_CHARACTER); }
    int GetType() override { return TYPE_RPG_CHARACTER; }
    bool IsModified() override { return modified; }
    void SetModified(bool on) override { modified = on; }
    void GetPosition(Vector3& out) override { out = position; }
    void SetPosition(const Vector3& p) override { position = p; }

    // Keeps the whole record, so the row's id comes along with it. It leaves the modified mark
    // alone, and since that starts true, a cleared mark after loading is the store's doing.
    bool LoadFromDbRecord(const NPCDBItem& r, int) override
    {
        record = r;
        SetIdentifier(r.Name);
        position = Vector3(r.posX, r.posY, r.posZ);
        return true;
    }
    // Starts from the stored record and replaces only the name. The current position is not
    // written back, so a row's coordinates are those of the record.
    bool SaveToDbRecord(NPCDBItem& r) override
    {
        r = record;
        r.Name = GetIdentifier();
        return true;
    }
    // An id of 0 stands for a character that has no row yet.
    int GetRecordID() const override { return record.ID; }
    void SetRecordID(int id) override { record.ID = id; }
    bool IsPersistent() const override { return persistent; }
    void SetPersistent(bool on) override { persistent = on; }

    NPCDBItem record;
    Vector3 position;
    // Both flags start true, so a freshly attached character qualifies for saving; tests switch
    // off the one they are about.
    bool modified = true;
    bool persistent = true;
};

CBaseObject* MakeFake()
{
    // The store builds missing characters through this function, which is why the loading test can
    // cast the result to CFakeCharacter.
    return new CFakeCharacter();
}

// Fills only what the tests look at; the other fields, the id included, keep their defaults.
NPCDBItem Record(const char* name, float x, float z)
{
    NPCDBItem r;
    r.Name = name;
    r.posX = x;
    r.posZ = z;
    return r;
}

class NpcStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database.SetDBPath("npc.db");
        database.CreateNPCTable();
        // Provider and factory are set for the whole store, not per scene, and the provider is
        // passed as a plain pointer. TearDown resets both before the database member is destroyed.
        NpcStore::SetProvider(&database);
        NpcStore::SetRpgCharacterFactory(&MakeFake);
    }
    void TearDown() override
    {
        NpcStore::SetProvider(nullptr);
        NpcStore::SetRpgCharacterFactory(nullptr);
        // Only the loading test turns this on. Resetting it here also covers a test that stops
        // early at an ASSERT.
        EngineGlobals::SetGenerateReport(false);
    }
    CFakeCharacter* Attach(const char* name)
    {
        auto* c = new CFakeCharacter();
        c->SetIdentifier(name);
        c->position = Vector3(100, 0, 100);
        scene.AttachObject(c);
        return c;
    }

    NpcDbProvider database;
    CSceneObject scene;
};
} // namespace

TEST_F(NpcStoreTest, AFailedInsertFailsKeepsTheMarkAndIsSavedNextTime)
{
    CFakeCharacter* hero = Attach("hero");
    NpcDbProvider closed; // never opened: every write fails
    NpcStore::SetProvider(&closed);
    LogCapture log;
    EXPECT_EQ(NpcStore::kFail, NpcStore::SaveCharacter(hero));
    EXPECT_NE(std::string::npos, log.Take().find("error saving character\r\n"));
    EXPECT_EQ(0, hero->GetRecordID()) << "the record id stays";
    EXPECT_TRUE(hero->IsModified()) << "still to be saved";

    // The same character, still marked and without an id, is saved again through a working
    // database, so the retry inserts it.
    NpcStore::SetProvider(&database);
    EXPECT_EQ(NpcStore::kOk, NpcStore::SaveCharacter(hero));
    EXPECT_GT(hero->GetRecordID(), 0) << "the new row's id";
    EXPECT_FALSE(hero->IsModified());
    EXPECT_EQ(hero->GetRecordID(), database.GetNPCIDByName("hero"));
    // It now has an id, so saving updates that row: the count stays 1, where a second insert would
    // make it 2.
    hero->SetModified(true);
    EXPECT_EQ(NpcStore::kOk, NpcStore::SaveCharacter(hero)) << "updated in place";
    EXPECT_EQ(1, database.GetNPCCount());
}

TEST_F(NpcStoreTest, OnlyPersistentRpgCharactersAreSaved)
{
    CFakeCharacter* passer = Attach("passer");
    passer->persistent = false;
    auto* ball = new CSphereObject();
    scene.AttachObject(ball);
    // Three separate reasons to refuse: no object, a character that is not persistent, and an
    // object that is not an RPG character.
    EXPECT_EQ(NpcStore::kFail, NpcStore::SaveCharacter(nullptr));
    EXPECT_EQ(NpcStore::kFail, NpcStore::SaveCharacter(passer));
    EXPECT_EQ(NpcStore::kFail, NpcStore::SaveCharacter(ball));
    EXPECT_EQ(0, database.GetNPCCount());
}

TEST_F(NpcStoreTest, SavingAllCountsThePassedAndModifiedCountsTheSaved)
{
    CFakeCharacter* a = Attach("a");
    CFakeCharacter* b = Attach("b");
    Attach("c")->persistent = false;
    b->modified = false;
    // The scene's own mark is looked at first, so nothing is saved although a is modified.
    EXPECT_EQ(0, NpcStore::SaveModifiedCharacters(scene)) << "the scene is not modified";
    scene.SetModified(true);
    // Only a qualifies: b is not modified, and c is modified but not persistent.
    EXPECT_EQ(1, NpcStore::SaveModifiedCharacters(scene));
    EXPECT_FALSE(a->IsModified());
    EXPECT_EQ(0, b->GetRecordID()) << "b was not modified, so not saved";

    NpcDbProvider closed;
    NpcStore::SetProvider(&closed);
    a->modified = true;
    EXPECT_EQ(0, NpcStore::SaveModifiedCharacters(scene));
    EXPECT_TRUE(a->IsModified()) << "a failed write keeps the mark";
    // This count is of characters handed to the save, whatever its result. Do not read it as the
    // number of rows written; SaveModifiedCharacters() above returned 0 for the same broken
    // provider.
    EXPECT_EQ(2, NpcStore::SaveAllCharacters(scene)) << "both passed to the save, both failed";
    NpcStore::SetProvider(&database);
    // Here a already has a row and is updated while b is inserted, which makes two rows.
    EXPECT_EQ(2, NpcStore::SaveAllCharacters(scene));
    EXPECT_EQ(2, database.GetNPCCount());
}

TEST_F(NpcStoreTest, APersistentCharacterIsNotRemoved)
{
    CFakeCharacter* hero = Attach("hero");
    ASSERT_EQ(NpcStore::kOk, NpcStore::SaveCharacter(hero));
    EXPECT_EQ(NpcStore::kFail, NpcStore::RemoveCharacterFromDB(hero));
    EXPECT_EQ(1, database.GetNPCCount()) << "the row stays";
    hero->persistent = false;
    EXPECT_EQ(NpcStore::kOk, NpcStore::RemoveCharacterFromDB(hero));
    EXPECT_EQ(0, database.GetNPCCount());
    // Sets the id to 0 so that the refusal is due to the missing row, now that the character is no
    // longer persistent.
    hero->SetRecordID(0);
    EXPECT_EQ(NpcStore::kFail, NpcStore::RemoveCharacterFromDB(hero)) << "no row";
}

TEST_F(NpcStoreTest, LoadingBuildsOnceAndReloadsOnlyWhenAsked)
{
    NPCDBItem record = Record("g_guard", 30, 40);
    ASSERT_TRUE(NpcStore::LoadCharacter(scene, record, false));
    auto* guard = dynamic_cast<CFakeCharacter*>(scene.GetGlobalObject("g_guard"));
    ASSERT_NE(nullptr, guard);
    EXPECT_TRUE(guard->IsPersistent());
    EXPECT_FALSE(guard->IsModified());

    // The changed coordinate tells a refill from an untouched object: 30 means left alone, 35
    // means reloaded.
    record.posX = 35;
    EXPECT_FALSE(NpcStore::LoadCharacter(scene, record, false)) << "reload off";
    EXPECT_EQ(30, guard->position.x) << "left alone";
    EXPECT_TRUE(NpcStore::LoadCharacter(scene, record, true));
    EXPECT_EQ(35, guard->position.x) << "refilled";
    EXPECT_EQ(guard, scene.GetGlobalObject("g_guard")) << "the same object, attached again";

    auto* statue = new CSphereObject();
    statue->SetIdentifier("g_statue");
    // The global category lets the lookup by name find the statue, so the load meets an existing
    // object of the wrong class.
    statue->SetMyType(CBaseObject::CATEGORY_FIRST_GLOBAL);
    scene.AttachObject(statue);
    // The counter may already hold earlier traces, so the test compares the difference and not the
    // total.
    const int traces = GetDebugTraceCount();
    EXPECT_FALSE(NpcStore::LoadCharacter(scene, Record("g_statue", 0, 0), true));
    EXPECT_EQ(traces + 1, GetDebugTraceCount()) << "another class is not reloaded";

    // With reporting off, g_guard was built from the same kind of record. With it on, the missing
    // model asset is reported and the load is refused.
    EngineGlobals::SetGenerateReport(true);
    LogCapture log;
    EXPECT_FALSE(NpcStore::LoadCharacter(scene, Record("g_ghost", 0, 0), false));
    EXPECT_NE(std::string::npos,
              log.Take().find("error: model asset not found for g_ghost. character not created."));
}

TEST_F(NpcStoreTest, ARegionLoadsTheRecordsInsideIt)
{
    // The region runs from 0 to 100 on x and z. (10, 10) and (50, 90) are inside; (150, 10) is
    // outside on x alone.
    for (NPCDBItem r : {Record("g_in1", 10, 10), Record("g_in2", 50, 90), Record("g_out", 150, 10)})
        ASSERT_TRUE(database.InsertNPC(r));
    EXPECT_EQ(
        2, NpcStore::LoadCharactersInRegion(scene, Vector3(0, 0, 0), Vector3(100, 0, 100), false));
    EXPECT_NE(nullptr, scene.GetGlobalObject("g_in2"));
    EXPECT_EQ(nullptr, scene.GetGlobalObject("g_out"));
    // The count is of characters loaded by this call. With reload off the two already in the scene
    // add nothing.
    EXPECT_EQ(
        0, NpcStore::LoadCharactersInRegion(scene, Vector3(0, 0, 0), Vector3(100, 0, 100), false))
        << "already there";
}
