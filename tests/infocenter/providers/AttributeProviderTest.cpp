/*
 * Checks the name and value store that AttributeProvider keeps in a table of a database file. The
 * fixture opens a fresh file and then chooses a table, in that order, because changing the path
 * clears the chosen table. Tests then write and read attributes through the provider and look
 * behind it with QueryInt and QueryText on the same database. The provider object can outlive the
 * databases that CICDBManager closes, so its calls must also cope with having none.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/AttributeProvider.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/infocenter/providers/ProviderTestSupport.h"

namespace VornTest
{
namespace
{
using namespace VornInfoCenter;

class AttributeProviderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CICDBManager::StaticInit();
        // Removing the file before it is opened keeps rows of an earlier test from turning an
        // insert into a duplicate.
        std::remove("attributes.db");
        provider.SetDBPath("attributes.db");
        ASSERT_TRUE(provider.HasDB());
        ASSERT_TRUE(provider.SetTableName("Weapons"));
    }
    void TearDown() override { CICDBManager::Finalize(); }

    AttributeProvider provider;
};

TEST_F(AttributeProviderTest, UpdateOfAMissingNameInsertsIt)
{
    EXPECT_FALSE(provider.DoesAttributeExist("sword"));
    EXPECT_TRUE(provider.UpdateAttribute("sword", "10"));
    AttributeDBItem record;
    record.name = "sword";
    ASSERT_TRUE(provider.SelectAttributeRecord(record));
    // The update supplied only a name and a value, so type 0 and an empty description are what the
    // inserted row gets for the rest.
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.value, "10");
    EXPECT_EQ(record.description, "");

    EXPECT_TRUE(provider.UpdateAttribute("sword", "it's 12"));
    std::string value;
    EXPECT_TRUE(provider.GetAttribute("sword", value));
    EXPECT_EQ(value, "it's 12");
    // One row after two updates: the second changed the existing row instead of adding another.
    EXPECT_EQ(QueryInt(provider.GetDB(), "SELECT COUNT(*) FROM [Weapons]"), 1);

    EXPECT_TRUE(provider.DeleteAttribute("sword"));
    EXPECT_FALSE(provider.GetAttribute("sword", value));
}

TEST_F(AttributeProviderTest, DuplicateInsertFails)
{
    LogCapture log;
    EXPECT_TRUE(provider.InsertAttribute("bow", "1"));
    EXPECT_FALSE(provider.InsertAttribute("bow", "2"));
    std::string value;
    provider.GetAttribute("bow", value);
    // The refused insert must leave the first value in place, not overwrite it.
    EXPECT_EQ(value, "1");
    EXPECT_NE(log.Take(), "");
}

TEST_F(AttributeProviderTest, SwitchingTablesPreparesForTheNewTable)
{
    provider.InsertAttribute("bow", "1");
    EXPECT_TRUE(provider.SetTableName("Armour"));
    // The lookup for "bow" already worked on Weapons; a statement still prepared for that table
    // would wrongly find it here.
    EXPECT_FALSE(provider.DoesAttributeExist("bow"));
    EXPECT_TRUE(provider.InsertAttribute("helmet", "2"));
    EXPECT_TRUE(provider.SetTableName("Weapons"));
    EXPECT_TRUE(provider.DoesAttributeExist("bow"));
    EXPECT_FALSE(provider.DoesAttributeExist("helmet"));

    // The same path again keeps the table and its statements.
    provider.SetDBPath("attributes.db");
    EXPECT_EQ(provider.GetTableName(), "Weapons");
    EXPECT_TRUE(provider.DoesAttributeExist("bow"));
    // Another path chooses no table.
    provider.SetDBPath("other.db");
    EXPECT_EQ(provider.GetTableName(), "");
    EXPECT_FALSE(provider.DoesAttributeExist("bow"));
}

TEST_F(AttributeProviderTest, TableNamesOtherThanIdentifiersAreRefused)
{
    // The name becomes part of the SQL text, where it cannot be bound as a parameter. The cases
    // cover a closing bracket, a leading digit, the empty name, a space, a hyphen, brackets and a
    // non-ASCII letter.
    const char* refused[] = {
        "x]; DROP TABLE [Weapons]; --", "1st", "", "two words", "a-b", "[Weapons]", "na\xC3\xAFve"};
    for (const char* name : refused)
    {
        LogCapture log;
        EXPECT_FALSE(provider.SetTableName(name)) << name;
        EXPECT_NE(log.Take().find("error: attribute table name"), std::string::npos) << name;
        EXPECT_EQ(provider.GetTableName(), "Weapons");
    }
    EXPECT_FALSE(provider.SetTableName(nullptr));
    EXPECT_TRUE(provider.SetTableName("_Spells2"));
    // The table still exists, so the DROP inside the first refused name never ran.
    EXPECT_EQ(QueryText(provider.GetDB(), "SELECT name FROM sqlite_master WHERE name = 'Weapons'"),
              "Weapons");
}

TEST_F(AttributeProviderTest, ClosedDatabaseGivesNeutralResults)
{
    CICDBManager::Finalize();
    EXPECT_FALSE(provider.HasDB());
    EXPECT_FALSE(provider.UpdateAttribute("x", "1"));
    EXPECT_FALSE(provider.DoesAttributeExist("x"));
    // Starts the manager again so that the Finalize in TearDown has something to end.
    CICDBManager::StaticInit();
}

} // namespace
} // namespace VornTest
