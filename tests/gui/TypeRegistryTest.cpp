/*
 * Checks the registry of default objects, which keeps a clone for each name, and the type manager,
 * which finds type descriptors by name and validates text against them. Both are singletons that
 * outlive a test, so the tests compare with a count taken at the start or use names of their own.
 * Counted makes ownership visible: constructors and destructor keep a live count, which shows a
 * clone that was leaked or released too early.
 */
#include <gtest/gtest.h>

#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/types/TypeManager.h"

using namespace VornEngine;

namespace
{
// A prototype that counts the live objects of its class.
class Counted : public CTypedObject
{
public:
    explicit Counted(int value = 0) : value(value) { ++live; }
    // The base is constructed afresh, so a clone takes only the value. The count must go up here
    // too, because the destructor lowers it for copies as well.
    Counted(const Counted& other) : CTypedObject(), value(other.value) { ++live; }
    ~Counted() override { --live; }
    CTypedObject* Clone() const override { return new Counted(*this); }
    void CloneTo(CTypedObject* target) const override
    {
        // A target of another class is left as it is.
        if (auto* t = dynamic_cast<Counted*>(target))
            t->value = value;
    }
    int value;
    static int live;
};
int Counted::live = 0;
} // namespace

TEST(DefaultObjectRegistryTest, StoresOneClonePerNameAndReleasesTheOneReplaced)
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    // The checks are relative to this count, so objects alive before the test do not matter.
    const int before = Counted::live;
    {
        Counted a(1), b(2);
        registry.SetObject("test_counted", &a);
        registry.SetObject("test_counted", &b);
        // The three are a, b and the clone of b; a kept clone of a would make it four.
        EXPECT_EQ(before + 3, Counted::live) << "the first clone was released";
    }
    // a and b are gone by now, so what is found is the registry's own copy.
    ASSERT_TRUE(registry.HasObject("test_counted"));
    EXPECT_EQ(2, dynamic_cast<Counted*>(registry.GetObject("test_counted"))->value);

    Counted target(7);
    // An unknown name leaves the target untouched, and CreateObject() returns null for it.
    registry.CloneObject("test_missing", &target);
    EXPECT_EQ(7, target.value);
    EXPECT_EQ(nullptr, registry.CreateObject("test_missing"));
    registry.CloneObject("test_counted", &target);
    EXPECT_EQ(2, target.value);
    CTypedObject* made = registry.CreateObject("test_counted");
    ASSERT_NE(nullptr, made);
    EXPECT_NE(made, registry.GetObject("test_counted"));
    // The created object belongs to the caller; without this release the count at the end would be
    // one too high.
    made->Release();

    registry.SetObject("test_counted", nullptr);
    EXPECT_FALSE(registry.HasObject("test_counted"));
    // Setting null removed the stored clone, so only target is left.
    EXPECT_EQ(before + 1, Counted::live);
}

TEST(TypeManagerTest, HoldsTheStandardTypes)
{
    const TypeManager& types = TypeManager::GetInstance();
    const struct
    {
        const char* name;
        int id;
        bool container;
    } table[] = {{"void", 0, false},           {"int", 1, false},
                 {"float", 3, false},          {"double", 5, false},
                 {"guiroot", 10, true},        {"guitext", 11, false},
                 {"guibutton", 13, false},     {"guislider", 20, false},
                 {"guivideo", 12, false},      {"guieditbox", 14, false},
                 {"guiimeeditbox", 15, false}, {"guitooltip", 18, false},
                 {"guipainter", 19, true},     {"guigrid", 21, false},
                 {"guicontainer", 23, true},   {"guilistbox", 17, true},
                 {"guiscrollbar", 16, false},  {"guicanvas", 22, false}};
    for (const auto& t : table)
    {
        const CTypeDescriptor* d = types.GetTypeByName(t.name);
        ASSERT_NE(nullptr, d) << t.name;
        EXPECT_EQ(t.name, d->GetTypeName());
        EXPECT_TRUE(d->IsTypeId(t.id)) << t.name;
        EXPECT_EQ(t.container, d->IsContainer()) << t.name;
    }
    // The lookup needs the exact name, in its case and with its prefix, unlike IsType(), which
    // ignores case.
    EXPECT_EQ(nullptr, types.GetTypeByName("GUIBUTTON"));
    EXPECT_EQ(nullptr, types.GetTypeByName("button"));
    EXPECT_TRUE(types.GetTypeByName("int")->Equals(*types.GetTypeByName("int")));
    EXPECT_FALSE(types.GetTypeByName("int")->Equals(*types.GetTypeByName("float")));
}

TEST(TypeManagerTest, AddTypeRefusesANameAlreadyThere)
{
    TypeManager& types = TypeManager::GetInstance();
    // The refused type differs in id and container flag, so the next check can tell that the first
    // one stayed.
    EXPECT_FALSE(types.AddType(std::make_unique<CGUIType>("guibutton", 99, true)));
    EXPECT_TRUE(types.GetTypeByName("guibutton")->IsTypeId(TYPE_GUIBUTTON));
    EXPECT_TRUE(types.AddType(std::make_unique<CGUIType>("test_type", 98, false)));
    EXPECT_TRUE(types.GetTypeByName("test_type")->IsTypeId(98));
}

TEST(TypeManagerTest, IsTypeComparesTenCharactersIgnoringCase)
{
    const TypeManager& types = TypeManager::GetInstance();
    const CTypeDescriptor* button = types.GetTypeByName("guibutton");
    const CTypeDescriptor* container = types.GetTypeByName("guicontainer");
    EXPECT_TRUE(button->IsType("GUIBUTTON"));
    EXPECT_TRUE(button->IsType("guibutton"));
    // The nine letters of guibutton and its end fill the ten compared places, so a shorter or
    // longer name differs within them.
    EXPECT_FALSE(button->IsType("guibutto"));
    EXPECT_FALSE(button->IsType("guibuttons"));
    EXPECT_FALSE(button->IsType(nullptr));
    // In guicontainer only "guicontain" counts, so whatever follows is ignored, but nine letters
    // are too few.
    EXPECT_TRUE(container->IsType("guicontainerX"));
    EXPECT_TRUE(container->IsType("GUICONTAIN"));
    EXPECT_FALSE(container->IsType("guicontai"));
}

TEST(TypeManagerTest, ValidateChecksTheRangeOfEachValueType)
{
    const TypeManager& types = TypeManager::GetInstance();
    // Each limit is tested on both sides. The int range is symmetric, so -2147483648 is already
    // too small. Only the range is checked, not the form, so "abc" passes for an int. Numbers too
    // long for any integer type still report the side on which they overflow. For double, 1e309
    // lies above the largest finite value, about 1.8e308. A null text is missing for void and int
    // but accepted for a GUI type, which takes any text shown here.
    const struct
    {
        const char* type;
        const char* text;
        int result;
    } cases[] = {
        {"void", nullptr, VALIDATE_MISSING},
        {"void", "anything", VALIDATE_OK},
        {"int", "2147483647", VALIDATE_OK},
        {"int", "2147483648", VALIDATE_TOO_BIG},
        {"int", "-2147483647", VALIDATE_OK},
        {"int", "-2147483648", VALIDATE_TOO_SMALL},
        {"int", "abc", VALIDATE_OK},
        {"int", "99999999999999999999999999", VALIDATE_TOO_BIG},
        {"int", "-99999999999999999999999999", VALIDATE_TOO_SMALL},
        {"int", nullptr, VALIDATE_MISSING},
        {"float", "3.4028235e38", VALIDATE_OK},
        {"float", "3.5e38", VALIDATE_TOO_BIG},
        {"float", "-3.5e38", VALIDATE_TOO_SMALL},
        {"float", "1.5", VALIDATE_OK},
        {"double", "1e308", VALIDATE_OK},
        {"double", "1e309", VALIDATE_TOO_BIG},
        {"double", "-1e309", VALIDATE_TOO_SMALL},
        {"guibutton", nullptr, VALIDATE_OK},
        {"guibutton", "1e309", VALIDATE_OK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, types.GetTypeByName(c.type)->Validate(c.text))
            << c.type << " " << (c.text ? c.text : "(none)");
}
