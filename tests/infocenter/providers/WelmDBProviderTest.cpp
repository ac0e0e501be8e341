/*
 * Exercises CWelmDBProvider against a small database file rebuilt for each test. Records go in and
 * come out as one line of '#'-separated fields, and the tests then query the provider's own
 * DBEntity with QueryInt and QueryText to see which rows were really left behind. Item rows refer
 * to rows of StringTable_DB, so most checks watch both tables: a change has to move them together
 * or leave both alone. The engine settings are shared by the whole process, so the language is put
 * back after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/settings/VornEngineSettings.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/WelmDBProvider.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/infocenter/providers/ProviderTestSupport.h"

namespace VornTest
{
namespace
{
using namespace VornInfoCenter;

// The game content database as the content supplies it (only the tables the tests use).
// IconAssetName is unique here so that a test can make a row insert fail.
constexpr const char* kFixture = R"(
CREATE TABLE StringTable_DB (ID INTEGER PRIMARY KEY, StringEnglish TEXT,
    StringSimplifiedChinese TEXT, Reserved1 TEXT, Reserved2 TEXT, Reserved3 TEXT,
    Reserved4 TEXT, Reserved5 TEXT);
CREATE TABLE Item_DB (ID INTEGER PRIMARY KEY, ItemNameStringIndex INTEGER,
    IconAssetName TEXT UNIQUE, DescTextAssetName TEXT, IsGlobal INTEGER, IconFilePath TEXT,
    DescStringIndex INTEGER, ModelFilePath TEXT, ItemType INTEGER, IsObtained INTEGER,
    IsUnique INTEGER, CostExperiencePt INTEGER, CostOrange INTEGER, CostApple INTEGER,
    CostPeach INTEGER, Reserved1 TEXT, Reserved2 TEXT, Reserved3 TEXT, Reserved4 TEXT,
    Reserved5 TEXT);
CREATE TABLE PetAI_DB (ID INTEGER PRIMARY KEY, PetAIName TEXT, PetAIDesc TEXT, Reserved1 TEXT,
    Reserved2 TEXT, Reserved3 TEXT, Reserved4 TEXT, Reserved5 TEXT);
CREATE TABLE Pet_DB (ID INTEGER PRIMARY KEY, PetNameStringIndex INTEGER, AssetName TEXT,
    IsGlobal INTEGER, IsSnapToTerrain INTEGER, PetModeFilePath TEXT, PetModelScale REAL,
    PetRadius REAL, PetFacing REAL, posX REAL, posY REAL, posZ REAL, PetAIEntryIndexArray TEXT,
    PerceptiveRadius REAL, SentientRadius REAL, OnLoadScript TEXT, IsKeptinCage INTEGER,
    Reserved1 TEXT, Reserved2 TEXT, Reserved3 TEXT, Reserved4 TEXT, Reserved5 TEXT);
)";

// ID # name string (8 fields) # icon # desc asset # global # icon path # desc string (8) #
// model # type # obtained # unique # four costs # five reserved.
std::string ItemText(const std::string& icon, const std::string& nameEnglish,
                     const std::string& nameChinese)
{
    // A full item text has 34 fields: the 20 columns of Item_DB plus seven more for each of the
    // two string references, which are written out as whole string rows. Six '#' after the Chinese
    // name make the five empty reserved fields. The ID must stay two characters long, since tests
    // put a real ID in its place with replace(0, 2, ...). The icon is used twice, as asset name
    // and inside the path.
    return "77#0#" + nameEnglish + "#" + nameChinese + "######" + icon + "#desc.txt#True#icons/" +
           icon +
           ".png#0#A sword#一把剑######model/sword.x#3#False#True#"
           "100#1#2#3#r1####r5";
}

// Gives each test empty tables and a provider already opened on them. The tests change data
// through `provider` and look at the result through `db`.
class WelmDBProviderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The manager must be set up before it can open the fixture database.
        CICDBManager::StaticInit();
        // A file left by an earlier test would make the plain CREATE TABLE statements fail, as the
        // tables would already exist.
        std::remove("Welm.db");
        DBEntity* fixture = CICDBManager::OpenDBEntity("fixture", "Welm.db");
        ASSERT_EQ(fixture->ExecuteSqlScript(kFixture, true), 101);
        // The handle that built the tables is closed before the provider opens the same file.
        CICDBManager::CloseDBEntity(fixture);
        provider.SetDBPath("Welm.db");
        ASSERT_TRUE(provider.HasDB());
        // This is the provider's handle, so the queries run where the changes were made. The tests
        // only borrow it and don't close it.
        db = provider.GetDB();
    }
    void TearDown() override
    {
        // StringsByLanguage ends with language 2 set, which would otherwise carry over to whatever
        // runs next.
        VornEngine::VornEngineSettings::GetInstance().SetLanguage(1);
        CICDBManager::Finalize();
    }
    // An item with a name and a description owns two string rows, so one item gives 2 and two give
    // 4. Any other count means that strings were orphaned or lost.
    int Strings() { return QueryInt(db, "SELECT COUNT(*) FROM StringTable_DB"); }
    int Items() { return QueryInt(db, "SELECT COUNT(*) FROM Item_DB"); }

    CWelmDBProvider provider;
    DBEntity* db = nullptr;
};

TEST_F(WelmDBProviderTest, ItemInsertedSelectedUpdatedAndDeleted)
{
    // Both string references are 0 in the text; the insert makes the string rows and stores their
    // new IDs in the item.
    ASSERT_TRUE(provider.InsertItemRecordFromString(ItemText("sword", "Sword", "剑").c_str()));
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Strings(), 2);
    const int id = QueryInt(db, "SELECT ID FROM Item_DB");
    EXPECT_NE(id, 77); // the text's ID is not used
    const int nameID = QueryInt(db, "SELECT ItemNameStringIndex FROM Item_DB");
    EXPECT_EQ(QueryText(db, "SELECT StringEnglish FROM StringTable_DB WHERE ID = (SELECT "
                            "ItemNameStringIndex FROM Item_DB)"),
              "Sword");

    const std::string text = provider.SelectItemRecordToString(id);
    const std::string nameRef = std::to_string(nameID) + "#Sword#剑######";
    // The name string is inserted just before the description, so the description's ID is expected
    // to be nameID + 1.
    EXPECT_EQ(text, std::to_string(id) + "#" + nameRef + "sword#desc.txt#True#icons/sword.png#" +
                        std::to_string(nameID + 1) +
                        "#A sword#一把剑######model/sword.x#3#False#True#100#1#2#3#r1####r5");

    // The update keeps the ID and makes new string rows in place of the old.
    std::string updated = ItemText("sabre", "Sabre", "军刀");
    // The update finds its row by the ID in the text, so the placeholder 77 gives way to the real
    // one.
    updated.replace(0, 2, std::to_string(id));
    ASSERT_TRUE(provider.UpdateItemRecordFromString(updated.c_str()));
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Strings(), 2);
    EXPECT_EQ(QueryInt(db, "SELECT ID FROM Item_DB"), id);
    EXPECT_EQ(QueryText(db, "SELECT StringEnglish FROM StringTable_DB WHERE ID = (SELECT "
                            "ItemNameStringIndex FROM Item_DB)"),
              "Sabre");
    EXPECT_NE(std::string(provider.SelectItemRecordToString(id)).find("#Sabre#军刀#"),
              std::string::npos);

    // Deleting an ID that isn't there reports false and must not touch the strings of other items.
    EXPECT_FALSE(provider.GetItemTable().DeleteByID(id + 100));
    EXPECT_EQ(Strings(), 2);
    // Deleting the item through its table takes its two string rows along.
    EXPECT_TRUE(provider.GetItemTable().DeleteByID(id));
    EXPECT_EQ(Items(), 0);
    EXPECT_EQ(Strings(), 0);
    EXPECT_STREQ(provider.SelectItemRecordToString(id), "");
    // The row is gone by now, and an update must fail here instead of inserting it anew.
    EXPECT_FALSE(provider.UpdateItemRecordFromString(updated.c_str()));
}

// Language 1 reads the Chinese column and 0 the English one. An unknown ID and an unsupported
// language both give an empty string, but only the language is checked for a log line.
TEST_F(WelmDBProviderTest, StringsByLanguage)
{
    ASSERT_TRUE(provider.InsertItemRecordFromString(ItemText("sword", "Sword", "剑").c_str()));
    const int nameID = QueryInt(db, "SELECT ItemNameStringIndex FROM Item_DB");
    VornEngine::VornEngineSettings& settings = VornEngine::VornEngineSettings::GetInstance();
    settings.SetLanguage(1);
    EXPECT_STREQ(provider.GetStringByID(nameID), "剑");
    EXPECT_STREQ(provider.GetStringByID(nameID + 1), "一把剑");
    settings.SetLanguage(0);
    EXPECT_STREQ(provider.GetStringByID(nameID), "Sword");
    EXPECT_STREQ(provider.GetStringByID(999), "");
    LogCapture log;
    settings.SetLanguage(2);
    EXPECT_STREQ(provider.GetStringByID(nameID), "");
    EXPECT_NE(log.Take().find("Unsupported local language.\r\n"), std::string::npos);
}

TEST_F(WelmDBProviderTest, TextHoldingTheSeparatorIsRefused)
{
    LogCapture log;
    // The icon appears in two fields, so its one '#' adds two: 34 + 2 = 36.
    EXPECT_FALSE(provider.InsertItemRecordFromString(ItemText("a#b", "Sword", "剑").c_str()));
    EXPECT_NE(log.Take().find("error: a Item_DB record text has 36 fields where 34 are expected"),
              std::string::npos);
    EXPECT_EQ(Items(), 0);
    EXPECT_EQ(Strings(), 0);

    // A stored text with '#' is not written out shifted.
    ASSERT_TRUE(provider.InsertItemRecordFromString(ItemText("sword", "Sword", "剑").c_str()));
    // Plain SQL gets the '#' into the table past the provider's field check. With no WHERE it
    // changes the name and the description row alike.
    db->ExecuteSqlStringFormated("UPDATE StringTable_DB SET StringEnglish = 'S#word';");
    const int id = QueryInt(db, "SELECT ID FROM Item_DB");
    EXPECT_STREQ(provider.SelectItemRecordToString(id), "");

    // Fewer fields leave the rest at their defaults.
    EXPECT_TRUE(provider.InsertItemRecordFromString("0#0#Short#短"));
    // The short text stops after the two name strings, yet it makes a second item beside "sword".
    EXPECT_EQ(Items(), 2);
}

TEST_F(WelmDBProviderTest, FailedChangesLeaveTheTablesAsTheyWere)
{
    ASSERT_TRUE(provider.InsertItemRecordFromString(ItemText("sword", "Sword", "剑").c_str()));
    LogCapture log;
    // The second "sword" breaks the UNIQUE rule on IconAssetName, and the strings for "Twin" must
    // not stay behind.
    EXPECT_FALSE(provider.InsertItemRecordFromString(ItemText("sword", "Twin", "双").c_str()));
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Strings(), 2);

    // An update whose new row cannot be inserted keeps the old row and its strings.
    ASSERT_TRUE(provider.InsertItemRecordFromString(ItemText("bow", "Bow", "弓").c_str()));
    const int bow = QueryInt(db, "SELECT ID FROM Item_DB WHERE IconAssetName = 'bow'");
    // Kept as a std::string copy, so the later comparison doesn't depend on how long the returned
    // text lives.
    const std::string before = provider.SelectItemRecordToString(bow);
    // This text carries the bow's ID but the icon name that the first item already holds.
    std::string clash = ItemText("sword", "Long bow", "长弓");
    clash.replace(0, 2, std::to_string(bow));
    EXPECT_FALSE(provider.UpdateItemRecordFromString(clash.c_str()));
    EXPECT_EQ(provider.SelectItemRecordToString(bow), before);
    EXPECT_EQ(Items(), 2);
    // Two items with two strings each. Leftover new strings would give 6, and lost old ones 2.
    EXPECT_EQ(Strings(), 4);
}

TEST_F(WelmDBProviderTest, PetKeepsItsBehaviourList)
{
    ASSERT_TRUE(provider.InsertPetAIRecordFromString("0#follow#walks behind#####"));
    // The behaviour list "3,15" is a single field; its comma is ordinary text, as only '#'
    // separates fields.
    ASSERT_TRUE(provider.InsertPetRecordFromString(
        "0#0#Rex#雷克斯######dog#True#True#model/dog.x#1.5#0.5#0#1#2#3#3,15#7#50##False#####"));
    EXPECT_EQ(QueryText(db, "SELECT PetAIEntryIndexArray FROM Pet_DB"), "3,15");
    const int id = QueryInt(db, "SELECT ID FROM Pet_DB");
    const std::string text = provider.SelectRecordToString(WelmTable::Pet, id);
    // Real columns come back with six decimals, so 1.5 reads 1.500000, while the list stays as it
    // was given.
    EXPECT_NE(text.find("#dog#True#True#model/dog.x#1.500000#0.500000#0.000000#1.000000#"
                        "2.000000#3.000000#3,15#7.000000#50.000000##False#####"),
              std::string::npos);

    // Pet behaviours have no strings and are deleted directly.
    const int ai = QueryInt(db, "SELECT ID FROM PetAI_DB");
    EXPECT_TRUE(provider.GetPetAITable().DeleteByID(ai));
    EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM PetAI_DB"), 0);
}

TEST_F(WelmDBProviderTest, MissingTablesGiveNeutralResults)
{
    // The fixture creates no quest or title table. StringTable_DB does exist, so the failed insert
    // could leave a name string there, which the last count rules out.
    EXPECT_FALSE(provider.InsertQuestRecordFromString("0#0#Quest#任务######"));
    EXPECT_STREQ(provider.SelectRecordToString(WelmTable::Title, 1), "");
    EXPECT_EQ(Strings(), 0);
}

} // namespace
} // namespace VornTest
