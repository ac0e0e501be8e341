// The RPG character: its attribute table with and without attributes, the state values, and
// one NPC row through the provider on an in-memory database and back.
#include "characters/rpg/RpgCharacter.h"
#include "core/attributes/AttributeClass.h"
#include "infocenter/providers/NPCDBItem.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "tests/characters/BipedTestSupport.h"
#include "tests/characters/CharacterTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace VornEngine;
using VornInfoCenter::NPCDBItem;
using VornInfoCenter::NpcDbProvider;

// T can't be deduced from the arguments, so each call names the field's type. The value starts at
// zero, which is what a failed read returns after the check has reported it.
template <class T> T Read(CRpgCharacter& c, const char* name)
{
    T value{};
    EXPECT_EQ(c.GetAttributeClass()->GetField(name)->Get(&c, &value), S_OK) << name;
    return value;
}
// Here T comes from the argument, so the literal picks the type: 5.0f writes a float, 300 an int.
template <class T> void Write(CRpgCharacter& c, const char* name, T value)
{
    EXPECT_EQ(c.GetAttributeClass()->GetField(name)->Set(&c, value), S_OK) << name;
}

TEST(RpgCharacter, AttributesAppearWithACharacterTypeOtherThanFour)
{
    CRpgCharacter c;
    EXPECT_EQ(c.GetType(), 8);
    EXPECT_EQ(c.GetMyType(), 65);
    struct Row
    {
        const char* field;
        // The value read while the character type is 4, and the default that appears once it is 0.
        float before, after;
    };
    const Row floats[] = {{"life point", 1, 100}, {"Height", 1, 1.78f}, {"MaxLifeLoad", 1, 10},
                          {"Weight", 1, 55},      {"Age", 1, 1},        {"Defense", 1, 0}};
    EXPECT_EQ(Read<int>(c, "Character type"), 4);
    EXPECT_EQ(Read<int>(c, "Hero Points"), 1);
    for (const Row& r : floats)
        EXPECT_FLOAT_EQ(Read<float>(c, r.field), r.before) << r.field;
    // The write still returns S_OK. That it was dropped shows below, where life point reads 100
    // and not 5.
    Write(c, "life point", 5.0f); // ignored without attributes
    Write(c, "Character type", 0);
    EXPECT_EQ(Read<int>(c, "Character type"), 0);
    EXPECT_EQ(Read<int>(c, "Hero Points"), 0);
    for (const Row& r : floats)
        EXPECT_FLOAT_EQ(Read<float>(c, r.field), r.after) << r.field;
    EXPECT_FLOAT_EQ(c.GetHeight(), 1.78f);

    // States keep their low 8 bits; the list grows as needed and reads 0 past its end.
    Write(c, "state1", 300);
    // 300 - 256 = 44. Writing state1 does not reach index 3, so state3 is past the end.
    EXPECT_EQ(Read<int>(c, "state1"), 44);
    EXPECT_EQ(Read<int>(c, "state3"), 0);
    NPCDBItem row;
    row.MentalState2 = 7;
    CRpgCharacter loaded;
    // Takes only the states from the row; MentalState2 must land in slot 2 and leave its neighbors
    // at 0. The round trip below passes -1, which has all bits set, to load every part.
    loaded.LoadFromDbRecord(row, CRpgCharacter::PART_STATES);
    EXPECT_EQ(Read<int>(loaded, "state2"), 7);
    for (const char* other : {"state0", "state1", "state3"})
        EXPECT_EQ(Read<int>(loaded, other), 0) << other;
}

TEST(RpgCharacter, AnNpcRowRoundTrip)
{
    VornTest::MeshFiles files; // the asset manager
    VornTest::HumanoidLoader loader;
    NpcDbProvider database;
    database.SetDBPath(":memory:");
    // An in-memory database starts without tables, so this has to come before the insert.
    database.CreateNPCTable();

    // Declared outside the block, so the first character is gone before the row is read back and
    // nothing can be shared through it.
    NPCDBItem row;
    {
        CRpgCharacter c;
        EXPECT_FALSE(c.SaveToDbRecord(row)); // no VornX character model yet
        VornTest::WriteFile("man.x", "");
        VornXEntity* model = files.Assets().LoadVornXModel("", "man.x");
        ASSERT_NE(model, nullptr);
        c.InitObject(model);
        // Gives back the reference from the load; the character goes on using the model, and the
        // save below still finds its asset name.
        model->Release();
        c.SetIdentifier("guard \"one\"");
        c.SetEventScript(CGameObject::EVENT_CLICK, "script/guard.lua;talk()");
        // Has to come before the defense values: with type 4 there are no attributes and those
        // writes would be ignored.
        Write(c, "Character type", 0);
        Write(c, "Base Defense", 3.0f);
        Write(c, "Defense", 5.0f);
        Write(c, "state1", 300);
        c.SetDensity(0.9f);
        c.SetPosition(Vector3(100, 2, 200));
        c.SetFacing(0.5f);
        ASSERT_TRUE(c.SaveToDbRecord(row));
        // The event scripts share this column, one line for each as name=file;code.
        EXPECT_EQ(row.OnLoadScript, "Click=script/guard.lua;talk()\n");
        EXPECT_EQ(row.AssetName, "man.x");
        ASSERT_TRUE(database.InsertNPC(row));
    }
    std::vector<NPCDBItem> rows;
    // The region covers x and z from 0 to 1000, so it includes the character at x 100, z 200.
    ASSERT_TRUE(database.SelectNPCListByRegion(rows, 0, 0, 1000, 1000));
    ASSERT_EQ(rows.size(), 1u);

    CRpgCharacter back;
    ASSERT_TRUE(back.LoadFromDbRecord(rows[0], -1));
    EXPECT_EQ(back.GetIdentifier(), "guard \"one\"");
    EXPECT_EQ(back.GetEventScript(CGameObject::EVENT_CLICK), "script/guard.lua;talk()");
    // The saved text names only Click, so these events must come back without a script.
    for (int id : {0, 1, 3, 4, 5, 6, 7})
        EXPECT_EQ(back.GetEventScript(id), "") << id;
    EXPECT_EQ(Read<int>(back, "Character type"), 0); // kept, so the attributes come back
    EXPECT_FLOAT_EQ(Read<float>(back, "Base Defense"), 3.0f);
    EXPECT_FLOAT_EQ(Read<float>(back, "Defense"), 5.0f);
    EXPECT_EQ(Read<int>(back, "state1"), 44);
    EXPECT_FLOAT_EQ(back.GetDensity(), 0.9f);
    EXPECT_GT(back.GetRecordID(), 0);
    // The model is loaded again from the asset name in the row, so the asset manager and the
    // loader must still be alive here.
    ASSERT_NE(back.GetCharacterAnimInstance(), nullptr);
    Vector3 p;
    back.GetPosition(p);
    EXPECT_EQ(p, Vector3(100, 2, 200));
    EXPECT_FLOAT_EQ(back.GetFacing(), 0.5f);
}

} // namespace
