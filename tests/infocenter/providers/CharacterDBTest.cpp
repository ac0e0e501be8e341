/*
 * Checks the lookups that CharacterDB, a process-wide singleton, makes in a set of character,
 * creature and item tables. The fixture writes the tables through an entity of its own, closes it,
 * and then points the singleton at the file. Lookups return whether a row was found and pass
 * values back through output parameters, which stay untouched when nothing matches. Because the
 * singleton outlives each test, its path must be set again in SetUp and its database closed in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/CharacterDB.h"
#include "tests/infocenter/LogCapture.h"

namespace VornTest
{
namespace
{
using namespace VornInfoCenter;

// The tables the character model reads, with a few rows each.
constexpr const char* kFixture = R"(
CREATE TABLE CharRacesDB (RaceID INTEGER, Name TEXT);
INSERT INTO CharRacesDB VALUES (1, 'Human'), (7, 'Ork''s Kin');
CREATE TABLE CharFacialHairDB (Race INTEGER, Gender INTEGER, Style INTEGER,
    Geoset100 INTEGER, Geoset200 INTEGER, Geoset300 INTEGER);
INSERT INTO CharFacialHairDB VALUES (1, 0, 2, 101, 202, 303);
CREATE TABLE CharHairGeosetsDB (Race INTEGER, Gender INTEGER, Section INTEGER, Geoset TEXT);
INSERT INTO CharHairGeosetsDB VALUES (1, 1, 3, '12'), (1, 1, 4, 'none');
CREATE TABLE ItemDatabase (id INTEGER, type INTEGER, model INTEGER);
INSERT INTO ItemDatabase VALUES (500, 4, 9001);
CREATE TABLE ItemSetDB (SetID INTEGER, ItemIDBase BLOB);
INSERT INTO ItemSetDB VALUES (3, x'0100000002000000');
CREATE TABLE CreatureModelDB (ModelID INTEGER, Type INTEGER, Filename TEXT);
INSERT INTO CreatureModelDB VALUES (40, 2, 'creature/wolf''s den.x');
CREATE TABLE CreatureSkinDB (ModelID INTEGER, SkinID INTEGER, Skin TEXT, Skin2 TEXT, Skin3 TEXT);
INSERT INTO CreatureSkinDB VALUES (40, 2, 'grey', 'g2', 'g3'), (40, 1, 'brown', 'b2', 'b3'),
    (40, 3, 'brown', 'b2', 'b3'), (41, 1, 'only', '', '');
CREATE TABLE CharSectionsDB (Race INTEGER, Gender INTEGER, Type INTEGER, Section INTEGER,
    Color INTEGER, Tex1 TEXT, Tex2 TEXT, Tex3 TEXT);
INSERT INTO CharSectionsDB VALUES (1, 0, 0, 0, 2, 'skin.dds', 'extra.dds', '');
CREATE TABLE ItemDisplayDB (ItemDisplayID INTEGER, Model TEXT, Model2 TEXT, Skin TEXT,
    Skin2 TEXT, Visuals INTEGER, GeosetVisID1 INTEGER, GeosetVisID2 INTEGER, GeosetA INTEGER,
    GeosetB INTEGER, GeosetC INTEGER, TexArmUpper TEXT, TexArmLower TEXT, TexHands TEXT,
    TexChestUpper TEXT, TexChestLower TEXT, TexLegUpper TEXT, TexLegLower TEXT, TexFeet TEXT);
INSERT INTO ItemDisplayDB VALUES (9001, 'helm.x', 'helm2.x', 'helm.dds', 'helm2.dds', 5, 6, 7,
    1, 2, 3, 'au', 'al', 'ha', 'cu', 'cl', 'lu', 'll', 'fe');
CREATE TABLE CartoonFaceDB (Type INTEGER, Style INTEGER, Tex1 TEXT, Tex2 TEXT, Icon TEXT);
INSERT INTO CartoonFaceDB VALUES (2, 1, 'eye.dds', 'eye2.dds', 'eye_icon.dds');
)";

class CharacterDBTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CICDBManager::StaticInit();
        std::remove("characters.db");
        // The old file has to go first, or CREATE TABLE would fail on tables left by the previous
        // test.
        DBEntity* fixture = CICDBManager::OpenDBEntity("fixture", "characters.db");
        ASSERT_TRUE(fixture->IsValid());
        ASSERT_EQ(fixture->ExecuteSqlScript(kFixture, true), 101);
        CICDBManager::CloseDBEntity(fixture);
        db.SetDBPath("characters.db");
    }
    void TearDown() override
    {
        // Closing comes before Finalize, so the singleton lets go of its database while the
        // manager still exists.
        db.Close();
        CICDBManager::Finalize();
    }

    CharacterDB& db = CharacterDB::GetInstance();
};

TEST_F(CharacterDBTest, LookupsByNumbers)
{
    int a = 0, b = 0, c = 0;
    EXPECT_TRUE(db.GetFacialHairGeosets(1, 0, 2, a, b, c));
    // 101 + 202 + 303 = 606, so all three outputs must have been filled.
    EXPECT_EQ(a + b + c, 606);
    EXPECT_TRUE(db.GetHairGeoset(1, 1, 3, a));
    EXPECT_EQ(a, 12);
    // True means that the row exists, not that its text was a number: 'none' is found and converts
    // to 0.
    EXPECT_TRUE(db.GetHairGeoset(1, 1, 4, a));
    EXPECT_EQ(a, 0); // text that is not a number
    EXPECT_TRUE(db.GetItemTypeAndModel(500, a, b));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 9001);

    std::string tex1, tex2, tex3;
    EXPECT_TRUE(db.GetCharSectionTextures(1, 0, 0, 0, 2, tex1, tex2, tex3));
    EXPECT_EQ(tex1 + "|" + tex2 + "|" + tex3, "skin.dds|extra.dds|");

    std::string skin, textures[8];
    // The eight textures follow the column order from TexArmUpper to TexFeet, so index 0 is "au"
    // and index 7 is "fe". The caller must supply room for all eight.
    EXPECT_TRUE(db.GetItemDisplaySkins(9001, skin, textures));
    EXPECT_EQ(skin, "helm.dds");
    EXPECT_EQ(textures[0], "au");
    EXPECT_EQ(textures[7], "fe");
    std::string model, model2, skin2;
    int visuals = 0, vis1 = 0, vis2 = 0;
    EXPECT_TRUE(db.GetItemDisplayModels(9001, model, model2, skin, skin2, visuals, vis1, vis2));
    EXPECT_EQ(model2, "helm2.x");
    // Packing the three numbers as digits, 5, 6 and 7, also catches outputs that were swapped,
    // which a plain sum would miss.
    EXPECT_EQ(visuals * 100 + vis1 * 10 + vis2, 567);

    std::string icon = "untouched";
    // Outputs the caller does not want may be null; the remaining ones are still filled.
    EXPECT_TRUE(db.GetCartoonFaceTextures(2, 1, &tex1, nullptr, &icon));
    EXPECT_EQ(tex1, "eye.dds");
    EXPECT_EQ(icon, "eye_icon.dds");

    // Not found: false and the outputs untouched.
    a = -5;
    EXPECT_FALSE(db.GetItemType(501, a));
    EXPECT_EQ(a, -5);
}

TEST_F(CharacterDBTest, NamesWithQuotesMatchLiterally)
{
    int race = -1;
    EXPECT_TRUE(db.GetRaceIDByName("Ork's Kin", race));
    EXPECT_EQ(race, 7);
    race = -1;
    EXPECT_FALSE(db.GetRaceIDByName("Elf", race));
    // Pasted into the SQL text, this name would make the condition true for every row and return
    // some race. As a plain value it matches nothing, and race keeps its -1.
    EXPECT_FALSE(db.GetRaceIDByName("x' OR '1'='1", race));
    EXPECT_EQ(race, -1);
    int model = 0, type = 0;
    EXPECT_TRUE(db.GetCreatureModel("creature/wolf's den.x", model, type));
    EXPECT_EQ(model, 40);
    EXPECT_EQ(type, 2);
}

TEST_F(CharacterDBTest, CreatureSkinsByIndex)
{
    // Sorted by SkinID, model 40 has brown, grey, brown. Without the repeat the list is brown,
    // grey, so index 0 gives brown and index 1 gives grey.
    std::string s1, s2, s3;
    bool found = false;
    EXPECT_TRUE(db.GetCreatureSkins(40, 0, s1, s2, s3, found));
    EXPECT_EQ(s1, "brown");
    EXPECT_FALSE(found); // left alone for index 0
    EXPECT_TRUE(db.GetCreatureSkins(40, 1, s1, s2, s3, found));
    EXPECT_EQ(s1, "grey"); // duplicates removed, ordered by SkinID
    EXPECT_TRUE(found);
    // Model 41 has a single skin, so index 1 falls back to it. The call still returns true; only
    // found, which was true from the call before and is now cleared, tells the caller that the
    // index did not exist.
    EXPECT_TRUE(db.GetCreatureSkins(41, 1, s1, s2, s3, found));
    EXPECT_EQ(s1, "only");
    EXPECT_FALSE(found);
    EXPECT_FALSE(db.GetCreatureSkins(99, 0, s1, s2, s3, found));
}

TEST_F(CharacterDBTest, ItemSetCopiesNoMoreThanTheBlob)
{
    // The blob holds 8 bytes, two little-endian 32-bit numbers, while the array has room for 16.
    // The last two entries must keep their 9 rather than receive bytes from beyond the blob.
    std::uint32_t ids[4] = {9, 9, 9, 9};
    EXPECT_TRUE(db.GetItemSetItemIDs(3, ids, sizeof(ids)));
    EXPECT_EQ(ids[0], 1u);
    EXPECT_EQ(ids[1], 2u);
    EXPECT_EQ(ids[2], 9u);
    // The opposite case: a limit of 2 bytes is smaller than the blob, and the call still succeeds.
    EXPECT_TRUE(db.GetItemSetItemIDs(3, ids, 2));
}

TEST_F(CharacterDBTest, MissingDatabaseAnswersFalse)
{
    db.SetDBPath("nowhere.db");
    int value = 0;
    std::string s;
    bool found = false;
    EXPECT_FALSE(db.GetItemType(500, value));
    EXPECT_FALSE(db.GetRaceIDByName("Human", value));
    EXPECT_FALSE(db.GetCreatureSkins(40, 1, s, s, s, found));

    // A database that cannot be opened is reported once, not on every lookup.
    LogCapture log;
    db.SetDBPath("no/such/folder/characters.db");
    EXPECT_FALSE(db.GetItemType(500, value));
    EXPECT_FALSE(db.GetRaceIDByName("Human", value));
    const std::string text = log.Take();
    const std::string failure = "failed open database file no/such/folder/characters.db";
    ASSERT_NE(text.find(failure), std::string::npos);
    // Searching again from just past the first match finds nothing, so two lookups produced a
    // single report.
    EXPECT_EQ(text.find(failure, text.find(failure) + 1), std::string::npos);
}

} // namespace
} // namespace VornTest
