/*
 * Checks how NpcDbProvider stores NPC records in a database file, and how DataProviderManager
 * opens its providers' databases on demand. The fixture gives each provider test an empty npc.db;
 * records go in through InsertNPC, which assigns their ID, and come back through a search by
 * region on the x and z axes. Names are unique and serve as a second key for updates. The last
 * test uses no fixture, so it starts and ends CICDBManager itself, twice, to show what survives
 * between two managers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/DataProviderManager.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/infocenter/providers/ProviderTestSupport.h"
#include "tests/support/TestPaths.h"

namespace VornTest
{
namespace
{
using namespace VornInfoCenter;

class NpcDbProviderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CICDBManager::StaticInit();
        // Both files are removed before the provider opens anything, since tests expect to begin
        // with no rows and a provider keeps the rows of a file that exists.
        std::remove("npc.db");
        std::remove("other.db");
        provider.SetDBPath("npc.db");
        ASSERT_TRUE(provider.HasDB());
    }
    void TearDown() override { CICDBManager::Finalize(); }

    // Searching successfully and finding nothing are separate matters: the call must return true
    // even when the list stays empty. Callers use at(0) on the result, which throws on an empty
    // list instead of reading past its end.
    std::vector<NPCDBItem> Region(float minX, float minZ, float maxX, float maxZ)
    {
        std::vector<NPCDBItem> list;
        EXPECT_TRUE(provider.SelectNPCListByRegion(list, minX, minZ, maxX, maxZ));
        return list;
    }

    NpcDbProvider provider;
};

// Sets only the name, asset and ground position; the other fields keep the defaults of NPCDBItem,
// such as the Age of 1 that the update test relies on.
NPCDBItem Named(const char* name, float x, float z)
{
    NPCDBItem record;
    record.Name = name;
    record.AssetName = "girl";
    record.posX = x;
    record.posZ = z;
    return record;
}

TEST_F(NpcDbProviderTest, TableHasTheColumnsOfTheSchema)
{
    // The comparison is of whole lists, so a column that is added, missing or moved fails the
    // test.
    const std::vector<std::string> expected = {"ID",
                                               "Name",
                                               "AssetName",
                                               "IsGlobal",
                                               "SnapToTerrain",
                                               "Radius",
                                               "Facing",
                                               "Scaling",
                                               "posX",
                                               "posY",
                                               "posZ",
                                               "CharacterType",
                                               "MentalState0",
                                               "MentalState1",
                                               "MentalState2",
                                               "MentalState3",
                                               "LifePoint",
                                               "Age",
                                               "Height",
                                               "Weight",
                                               "Occupation",
                                               "RaceSex",
                                               "Strength",
                                               "Dexterity",
                                               "Intelligence",
                                               "BaseDefense",
                                               "Defense",
                                               "Defenseflat",
                                               "DefenseMental",
                                               "BaseAttack",
                                               "AttackMelee",
                                               "AttackRanged",
                                               "AttackMental",
                                               "MaxLifeLoad",
                                               "HeroPoints",
                                               "PerceptiveRadius",
                                               "SentientRadius",
                                               "GroupID",
                                               "SentientField",
                                               "OnLoadScript",
                                               "CustomAppearance"};
    CICRecordSet* rs = provider.GetDB()->CreateRecordSet1("PRAGMA table_info(NPC)");
    std::vector<std::string> names;
    std::string heightDefault;
    while (rs->NextRow() == 0)
    {
        names.push_back((*rs)[1].GetText());
        if (names.back() == "Height")
            heightDefault = (*rs)[4].GetText();
    }
    provider.GetDB()->DeleteRecordSet(rs);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(heightDefault, "(1.78)");
    EXPECT_EQ(provider.GetNPCCount(), 0);
}

TEST_F(NpcDbProviderTest, SavedRecordLoadsBackEqual)
{
    // The values are chosen to differ from one another and to include negatives, so that a field
    // saved to the wrong column shows up.
    NPCDBItem record;
    record.Name = "Old O'Brien";
    record.AssetName = "character/v3/man.x";
    record.IsGlobal = false;
    record.SnapToTerrain = false;
    record.Radius = 0.5f;
    record.Facing = 1.25f;
    record.Scaling = 2;
    record.posX = 10.5f;
    record.posY = -3;
    record.posZ = 20.25f;
    record.CharacterType = 3;
    record.MentalState0 = 1;
    record.MentalState3 = -4;
    record.LifePoint = 80;
    record.Age = 42;
    // 1.9 has no exact binary form, but a float widened to double for storage and narrowed again
    // gives the same float, so exact equality is a fair test.
    record.Height = 1.9f;
    record.Weight = 70;
    record.Occupation = 5;
    record.RaceSex = 2;
    record.Strength = 11;
    record.AttackMental = 7.5f;
    record.MaxLifeLoad = 30;
    record.HeroPoints = 9;
    record.PerceptiveRadius = 8;
    record.SentientRadius = 40;
    record.GroupID = 6;
    record.SentientField = 0x55;
    // Quotes, semicolons and a line break would upset SQL put together as text; they must come
    // back unchanged.
    record.OnLoadScript = "OnLoad = ;(gl)script/npc.lua;say(\"hi\")\r\nClick = x";
    // Zero bytes at the start and in the middle show that the length is stored, not derived from a
    // terminator.
    record.CustomAppearance = {0, 1, 2, 255, 0, 7};
    ASSERT_TRUE(provider.InsertNPC(record));
    // InsertNPC writes the new row's ID into the caller's record, which is why the record is
    // passed as a variable that can change.
    EXPECT_GT(record.ID, 0);
    EXPECT_EQ(provider.GetNPCIDByName("Old O'Brien"), record.ID);

    const std::vector<NPCDBItem> list = Region(0, 0, 100, 100);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0] == record);

    // An empty appearance is stored as NULL and reads back empty.
    NPCDBItem plain = Named("plain", 1, 1);
    ASSERT_TRUE(provider.InsertNPC(plain));
    EXPECT_EQ(QueryText(provider.GetDB(),
                        "SELECT typeof(CustomAppearance) FROM NPC WHERE Name = 'plain'"),
              "null");
    // The region from 0 to 2 leaves out the first record at (10.5, 20.25), so the plain one is the
    // only candidate.
    EXPECT_EQ(Region(0, 0, 2, 2).at(0), plain);
}

TEST_F(NpcDbProviderTest, RegionIsClosedAtMinAndOpenAtMax)
{
    // "max" fails on x = 10 and "maxz" on z = 10, one axis each, while "min" sits on the closed
    // corner. With half-open bounds, neighbouring regions share no NPC. The loop copies each
    // record because InsertNPC changes it.
    for (NPCDBItem r : {Named("min", 0, 0), Named("max", 10, 5), Named("maxz", 5, 10),
                        Named("inside", 9.99f, 9.99f)})
        ASSERT_TRUE(provider.InsertNPC(r));
    std::vector<std::string> names;
    for (const NPCDBItem& r : Region(0, 0, 10, 10))
        names.push_back(r.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"min", "inside"}));

    // The list is appended to, not cleared.
    std::vector<NPCDBItem> list(2);
    EXPECT_TRUE(provider.SelectNPCListByRegion(list, 100, 100, 200, 200));
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(NpcDbProviderTest, InsertUpdateAndDelete)
{
    NPCDBItem a = Named("a", 1, 1);
    ASSERT_TRUE(provider.InsertNPC(a));
    // A different position does not help: the name alone makes the record a duplicate.
    NPCDBItem duplicate = Named("a", 2, 2);
    EXPECT_FALSE(provider.InsertNPC(duplicate));

    // An unknown ID with a known name updates the row of that name.
    NPCDBItem changed = a;
    changed.ID = 999;
    changed.Age = 33;
    // No row has ID 999. With 1 as the second argument the update fails and Age stays 1; with -1
    // the provider finds the row by the name "a" and sets Age to 33.
    EXPECT_FALSE(provider.UpdateNPC(changed, 1));
    EXPECT_EQ(Region(0, 0, 5, 5).at(0).Age, 1.0f);
    EXPECT_TRUE(provider.UpdateNPC(changed, -1));
    EXPECT_EQ(Region(0, 0, 5, 5).at(0).Age, 33.0f);

    EXPECT_TRUE(provider.DeleteNPCByID(a.ID));
    EXPECT_TRUE(Region(0, 0, 5, 5).empty());
    EXPECT_EQ(provider.GetNPCIDByName("a"), -1);
}

TEST_F(NpcDbProviderTest, ExistingFileKeepsItsRows)
{
    NPCDBItem a = Named("kept", 1, 1);
    ASSERT_TRUE(provider.InsertNPC(a));
    // Cleanup lets go of the database, so the next SetDBPath really opens the file again. Creating
    // the table at that point must not replace the one already there.
    provider.Cleanup();
    provider.SetDBPath("npc.db");
    EXPECT_EQ(provider.GetNPCCount(), 1);

    // Switching to a new file makes a fresh table there.
    provider.SetDBPath("other.db");
    EXPECT_EQ(provider.GetNPCCount(), 0);
}

TEST_F(NpcDbProviderTest, FailedOpenLeavesNoDatabase)
{
    LogCapture log;
    provider.SetDBPath("no/such/folder/npc.db");
    EXPECT_NE(log.Take().find("failed open database file no/such/folder/npc.db"),
              std::string::npos);
    EXPECT_FALSE(provider.HasDB());
    NPCDBItem a = Named("a", 1, 1);
    // With no database the insert must answer false, not reach for a missing entity.
    EXPECT_FALSE(provider.InsertNPC(a));
    // The provider opens again once it is pointed at a usable file.
    provider.SetDBPath("npc.db");
    EXPECT_TRUE(provider.HasDB());
    EXPECT_EQ(provider.GetNPCCount(), 0);
}

TEST(DataProviderManagerTest, DefaultDatabasesOpenOnFirstUse)
{
    CICDBManager::StaticInit();
    // Only one_file.db needs removing here; the count of 0 further down depends on it being new.
    std::remove("one_file.db");
    // The log is captured before the first getter, because the messages are written when a
    // provider is first asked for.
    LogCapture log;
    DataProviderManager manager;
    NpcDbProvider* npc = manager.GetNpcDbProvider();
    ASSERT_TRUE(npc->HasDB());
    NPCDBItem a = Named("a", 1, 1);
    EXPECT_TRUE(npc->InsertNPC(a));
    AttributeProvider* attributes = manager.GetAttributeProvider();
    ASSERT_TRUE(attributes->HasDB());
    CWelmDBProvider* welm = manager.GetWelmDBProvider();
    ASSERT_TRUE(welm->HasDB());
    const std::string text = log.Take();
    EXPECT_NE(text.find("temp NPC database is created at temp/npc.db\r\n"), std::string::npos);
    EXPECT_NE(text.find("temp attribute database is created at temp/attribute.db\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("default Welm game database is loaded from database/Welm.db\r\n"),
              std::string::npos);

    // One file for all three: separate entities on one file.
    manager.SetNpcDB("one_file.db");
    manager.SetAttributeDB("one_file.db");
    manager.SetWelmDB("one_file.db");
    // Separate entities keep the providers independent, so that moving or closing one does not
    // take the database from another using the same file.
    EXPECT_NE(manager.GetNpcDbProvider()->GetDB(), manager.GetAttributeProvider()->GetDB());
    EXPECT_NE(manager.GetAttributeProvider()->GetDB(), manager.GetWelmDBProvider()->GetDB());
    // "a" was saved to temp/npc.db, so after the switch the count comes from the new file and is
    // 0.
    EXPECT_EQ(manager.GetNpcDbProvider()->GetNPCCount(), 0);
    // The first manager is still in scope and is destroyed only at the end of the test, after its
    // databases have been closed.
    CICDBManager::Finalize();

    // The default NPC database starts empty every time.
    CICDBManager::StaticInit();
    DataProviderManager again;
    // The row "a" inserted through the first manager is gone, although both managers use the same
    // default path.
    EXPECT_EQ(again.GetNpcDbProvider()->GetNPCCount(), 0);
    CICDBManager::Finalize();
}

} // namespace
} // namespace VornTest
