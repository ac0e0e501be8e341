/*
 * Drives the attribute reflection code from field tables down to the written manuals. The tests
 * register fields, look them up by name or index, move values through their accessors and compare
 * the text printed for an object. Tables built by hand stay local to one test, whereas objects
 * that call GetAttributeClass get the table kept for their class ID by the one manager, so tests
 * using ID 9001 share it. Tests that check the log close it before they read it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/attributes/AttributesManager.h"
#include "platform/log/OutputLog.h"
#include "tests/core/attributes/AttributeTestClasses.h"
#include "tests/support/TestPaths.h"

namespace VornTest
{
namespace
{

// Ignores the object, so a test can call it through a field with a null object. Its 1 against the
// 2 of GetTwo tells which of two registrations a field kept.
HRESULT GetOne(IAttributeFields*, int* v)
{
    *v = 1;
    return S_OK;
}
HRESULT GetTwo(IAttributeFields*, int* v)
{
    *v = 2;
    return S_OK;
}

TEST(AttributeClassTest, BaseFieldsComeFirstAndOwnFieldsFollow)
{
    CGadget gadget;
    CAttributeClass* c = gadget.GetAttributeClass();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetClassID(), 9001);
    EXPECT_STREQ(c->GetClassName(), "CGadget");
    EXPECT_STREQ(c->GetClassDescription(), "a test gadget");
    // The base registration runs before the gadget's own, so its three fields hold indices 0 to 2
    // and Count, the first own field, gets 3.
    EXPECT_EQ(c->GetFieldIndex("ClassID"), 0);
    EXPECT_EQ(c->GetFieldIndex("ClassName"), 1);
    EXPECT_EQ(c->GetFieldIndex("PrintMe"), 2);
    EXPECT_EQ(c->GetFieldIndex("Count"), 3);
    // Poke has to stay the last field the gadget registers, or this index no longer equals the
    // count minus one.
    EXPECT_EQ(c->GetFieldIndex("Poke"), c->GetFieldNum() - 1);
    EXPECT_EQ(c->GetFieldIndex("No Such"), -1);
    EXPECT_EQ(c->GetField("No Such"), nullptr);
    EXPECT_EQ(c->GetFieldByIndex(-1), nullptr);
    // Valid indices end at the count minus one, so the count itself is already out of range and
    // yields null, as -1 does.
    EXPECT_EQ(c->GetFieldByIndex(c->GetFieldNum()), nullptr);

    int id = 0;
    const char* name = nullptr;
    EXPECT_EQ(c->GetField("ClassID")->Get(&gadget, &id), S_OK);
    EXPECT_EQ(c->GetField("ClassName")->Get(&gadget, &name), S_OK);
    EXPECT_EQ(id, 9001);
    EXPECT_STREQ(name, "CGadget");
    EXPECT_TRUE(c->GetField("ClassID")->IsReadOnly());
}

TEST(AttributeClassTest, OverrideReplacesInPlaceAndOtherwiseKeepsTheFirst)
{
    CAttributeClass c(1, "c", "");
    // This table is filled directly and not through the manager, so it holds exactly the three
    // base fields and the counts below are exact.
    IAttributeFields().RegisterFields(&c, true);
    // The last argument lets a repeated name replace the old entry: ClassName keeps index 1 but
    // becomes an int field, and the count stays 3.
    EXPECT_TRUE(c.AddField("ClassName", FieldType_Int, nullptr, &GetOne, nullptr, nullptr, true));
    EXPECT_EQ(c.GetFieldIndex("ClassName"), 1);
    EXPECT_EQ(c.GetFieldByIndex(1)->GetType(), FieldType_Int);
    EXPECT_EQ(c.GetFieldNum(), 3);

    EXPECT_TRUE(c.AddField("X", FieldType_Int, nullptr, &GetOne, nullptr, nullptr, false));
    // Without override the second X is refused as a whole. Reading it still gives 1 from GetOne,
    // and the new schematics text is not taken over either.
    EXPECT_FALSE(c.AddField("X", FieldType_Int, nullptr, &GetTwo, "s", "h", false));
    int value = 0;
    c.GetField("X")->Get(nullptr, &value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(c.GetField("X")->GetSchematics(), "");
}

TEST(AttributeClassTest, AccessorOfTheWrongSignatureIsRefused)
{
    CAttributeClass c(1, "c", "");
    // GetOne writes through an int pointer, so it does not fit a float field, and 42 is no known
    // type code. Neither attempt may leave an entry behind. An enum field travels as an int, which
    // is why the same getter is accepted further down.
    EXPECT_FALSE(c.AddField("F", FieldType_Float, nullptr, &GetOne, nullptr, nullptr, true));
    EXPECT_FALSE(c.AddField("Bad", 42, nullptr, nullptr, nullptr, nullptr, true));
    EXPECT_EQ(c.GetFieldNum(), 0);
    EXPECT_TRUE(c.AddField("E", FieldType_Enum, nullptr, &GetOne, nullptr, nullptr, true));
}

TEST(AttributeClassTest, ObjectsReportingOneIdShareOneTable)
{
    CGadget gadget;
    CGadgetTwin twin;
    // The gadget asks before the twin on purpose: the table holds the fields of the class that
    // registered under the ID first, and the check on "Twin Only" relies on that being the gadget.
    CAttributeClass* first = gadget.GetAttributeClass();
    EXPECT_EQ(twin.GetAttributeClass(), first);
    EXPECT_EQ(first->GetField("Twin Only"), nullptr);
    EXPECT_EQ(CAttributesManager::GetInstance().GetAttributeClassByID(9001), first);
}

TEST(AttributeFieldTest, ValuesGoThroughTheAccessorsOfTheirType)
{
    CGadget g;
    CAttributeClass* c = g.GetAttributeClass();
    EXPECT_EQ(c->GetField("Count")->Set(&g, 7), S_OK);
    EXPECT_EQ(g.count, 7);
    EXPECT_EQ(c->GetField("Label")->Set(&g, "wheel"), S_OK);
    EXPECT_EQ(g.label, "wheel");
    EXPECT_EQ(c->GetField("Colour")->Set(&g, Vector3(0.1f, 0.2f, 0.3f)), S_OK);
    EXPECT_FLOAT_EQ(g.colour.z, 0.3f);
    float a = 0, b = 0;
    EXPECT_EQ(c->GetField("Range")->Get2(&g, &a, &b), S_OK);
    EXPECT_FLOAT_EQ(b, 4.0f);

    // Wrong value type, missing setter, missing getter.
    float f = 0;
    // Count is an int field, so neither a float pointer nor a float value reaches its accessors.
    // The last line of the test confirms that the refused calls left the 7 in place.
    EXPECT_EQ(c->GetField("Count")->Get(&g, &f), E_FAIL);
    EXPECT_EQ(c->GetField("Count")->Set(&g, 1.0f), E_FAIL);
    EXPECT_EQ(c->GetField("Mode")->Set(&g, 1), E_FAIL);
    EXPECT_TRUE(c->GetField("Mode")->IsReadOnly());
    int i = 0;
    EXPECT_EQ(c->GetField("Old Field")->Get(&g, &i), E_FAIL);
    EXPECT_EQ(g.count, 7);
}

TEST(AttributeFieldTest, OnlyVoidFieldsCanBeCalled)
{
    CGadget g;
    CAttributeClass* c = g.GetAttributeClass();
    EXPECT_EQ(c->GetField("Poke")->Call(&g), S_OK);
    EXPECT_EQ(c->GetField("Poke")->Call(&g), S_OK);
    EXPECT_EQ(g.actions, 2);
    // Count has both accessors, yet only the void type makes a field callable.
    EXPECT_EQ(c->GetField("Count")->Call(&g), E_FAIL);

    // The manager's action sits in the getter slot.
    CAttributesManager& m = CAttributesManager::GetInstance();
    EXPECT_EQ(m.GetAttributeClass()->GetField("Print Manual")->Call(&m), S_OK);
    EXPECT_NE(ReadFile("attr_manual.txt").find("Attributes Manager"), std::string::npos);
}

TEST(AttributeFieldTest, TypeNames)
{
    // Each name sits at the index of its type code, so the order of this array is part of the
    // check. Codes 0 to 11 are covered here; -1 and 12 test both sides of that range.
    const char* expected[] = {
        "void", "int",    "bool",    "float",   "float_float", "float_float_float",
        "enum", "double", "vector2", "vector3", "vector4",     "string"};
    for (int code = 0; code <= 11; ++code)
        EXPECT_STREQ(CAttributeField::GetTypeAsString(code), expected[code]) << code;
    EXPECT_STREQ(CAttributeField::GetTypeAsString(-1), "deprecated");
    EXPECT_STREQ(CAttributeField::GetTypeAsString(12), "");
}

// The text is held by value, so strings built by the schema helpers live as long as the case. The
// bounds are expected even when hasRange is false, because the call fills them anyway.
struct SchemaCase
{
    std::string schematics;
    const char* type;
    bool hasRange;
    float min, max;
};

TEST(AttributeFieldTest, SchematicsTypesAndRanges)
{
    // Type names match on their leading characters, so ":filex" still counts as ":file" and a bare
    // ":" as ":rgb". A range needs both numbers: ":int{4}" sets the minimum to 4, leaves the
    // maximum at 1e8 and reports false. Blanks and signs are accepted, and 1 to -2.5 is not put in
    // order. Braces the wrong way round leave both defaults.
    const SchemaCase cases[] = {
        {CAttributeField::GetSimpleSchemaOfInt(-3, 12), ":int", true, -3, 12},
        {CAttributeField::GetSimpleSchemaOfFloat(0.5f, 2), ":float", true, 0.5f, 2},
        {":r", ":rgb", false, -1e8f, 1e8f},
        {":", ":rgb", false, -1e8f, 1e8f},
        {":file", ":file", false, -1e8f, 1e8f},
        {":script;x", ":script", false, -1e8f, 1e8f},
        {":filex", ":file", false, -1e8f, 1e8f},
        {"rgb", "", false, -1e8f, 1e8f},
        {"", "", false, -1e8f, 1e8f},
        {":zzz", "", false, -1e8f, 1e8f},
        {":int{ +1, -2.5}", ":int", true, 1, -2.5f},
        {":int{4}", ":int", false, 4, 1e8f},
        {":int}5,6{", ":int", false, -1e8f, 1e8f},
    };
    for (const SchemaCase& t : cases)
    {
        // The field type is int for every case, which shows that the schematics type comes from
        // the text alone.
        CAttributeField field("f", FieldType_Int, nullptr, nullptr, t.schematics.c_str(), nullptr);
        EXPECT_STREQ(field.GetSchematicsType(), t.type) << t.schematics;
        // Starting from 0 proves that the call itself writes the limits of plus and minus 1e8 when
        // the text gives none.
        float min = 0, max = 0;
        EXPECT_EQ(field.GetSchematicsMinMax(min, max), t.hasRange) << t.schematics;
        EXPECT_FLOAT_EQ(min, t.min) << t.schematics;
        EXPECT_FLOAT_EQ(max, t.max) << t.schematics;
    }
    EXPECT_EQ(CAttributeField::GetSimpleSchemaOfFloat(0.5f, 2), ":float{0.500000,2.000000}");
    // Code 4 is the pair of floats and still has a simple schema, while code 5, the triple, has
    // none.
    EXPECT_STREQ(CAttributeField::GetSimpleSchema(4), ":float");
    EXPECT_STREQ(CAttributeField::GetSimpleSchema(5), "");
}

TEST(AttributeManualTest, ObjectDocumentMatchesTheGoldenText)
{
    CGadget g;
    // The whole file is compared, so a change to the gadget's fields, their order or their
    // starting values also needs a change to the golden text.
    ASSERT_TRUE(CAttributesManager::GetInstance().PrintObject("doc/gadget.txt", &g));
    EXPECT_EQ(ReadFile("doc/gadget.txt"), ReadFile(SourcePath("tests/core/attributes/gadget.txt")));

    // Without an object the writer writes nothing.
    EXPECT_FALSE(CAttributesManager::GetInstance().PrintObject("doc/none.txt", nullptr));
}

TEST(AttributeManualTest, PrintMeWritesTheClassFileUnderTempDoc)
{
    CGadget g;
    // A label other than the starting one shows that the printed value is read from this object.
    g.label = "second";
    CAttributeClass* c = g.GetAttributeClass();
    EXPECT_EQ(c->GetField("PrintMe")->Call(&g), S_OK);
    std::string text = ReadFile("temp/doc/CGadget.txt");
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the heading.
    EXPECT_EQ(text.rfind("================================\r\nCGadget\r\n", 0), 0u);
    EXPECT_NE(text.find("\tstring    \tsecond\r\n"), std::string::npos);
    CloseLogFile();
    EXPECT_NE(ReadFile("log.txt").find("object attribute created at temp/doc/CGadget.txt\r\n"),
              std::string::npos);
}

TEST(AttributeManualTest, ThrowingGetterLogsAndSkipsTheRest)
{
    CBrokenGadget g;
    // The exception stays inside PrintClass, which returns the text made so far. The name "Throws"
    // is already in it when the getter fails, and the loop never gets to "After".
    std::string text = CAttributesManager::PrintClass(g.GetAttributeClass(), &g);
    EXPECT_NE(text.find("Throws"), std::string::npos);
    EXPECT_EQ(text.find("After"), std::string::npos);
    CloseLogFile();
    EXPECT_NE(ReadFile("log.txt").find("error exposing attributes for CBrokenGadget\r\n"),
              std::string::npos);
}

} // namespace
} // namespace VornTest
