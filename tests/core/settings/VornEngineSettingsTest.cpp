/*
 * Drives the engine settings singleton, directly and through its named attribute fields, and
 * compares the calls it makes into other subsystems with expected lists. One recorder implements
 * all three target interfaces, so a single vector shows the order of calls across them. The
 * fixture resets the singleton around each test because its values outlive the test. The last part
 * checks the static engine functions with no application set and then with a small one that keeps
 * its command line in a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attributes/AttributeClass.h"
#include "core/settings/EngineAppInterface.h"
#include "core/settings/EngineStatics.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/math/VornMath.h"

namespace VornTest
{
namespace
{
using namespace VornEngine;

// Records every call the settings make into the other subsystems, as one line each.
class RecordingTargets : public IEffectLevelTarget,
                         public ISceneSettingsTarget,
                         public IOceanSettingsTarget
{
public:
    // In call order across the three interfaces; tests compare the whole vector, so an extra or
    // repeated call fails too.
    std::vector<std::string> calls;

    void MapHandlesToEffects(int level) override { Add("level " + std::to_string(level)); }
    void EnableLighting(bool on) override { Add(std::string("lighting ") + (on ? "on" : "off")); }
    void SetShadowMethod(int method) override { Add("shadow " + std::to_string(method)); }
    void SetShadowMapResolution(int s) override { Add("shadowmap " + std::to_string(s)); }
    void EnableFullScreenGlow(bool on) override { Add(std::string("glow ") + (on ? "on" : "off")); }
    void SetInverseMouse(bool on) override { Add(std::string("camera ") + (on ? "inv" : "std")); }
    void SetReflectionItem(int item, bool on) override
    {
        Add("reflect " + std::to_string(item) + (on ? "+" : "-"));
    }

private:
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

class SettingsTest : public testing::Test
{
protected:
    // The reset runs before the targets are attached, so the recorder is empty when a test starts
    // even if resetting calls out.
    void SetUp() override
    {
        settings.ResetToDefaults();
        settings.SetEffectLevelTarget(&targets);
        settings.SetSceneTarget(&targets);
        settings.SetOceanTarget(&targets);
    }
    // The settings outlive the fixture, so the pointers to its recorder must be cleared before the
    // recorder is destroyed.
    void TearDown() override
    {
        settings.SetEffectLevelTarget(nullptr);
        settings.SetSceneTarget(nullptr);
        settings.SetOceanTarget(nullptr);
        settings.ResetToDefaults();
    }
    const CAttributeField& Field(const char* name)
    {
        const CAttributeField* field = settings.GetAttributeClass()->GetField(name);
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }

    VornEngineSettings& settings = VornEngineSettings::GetInstance();
    RecordingTargets targets;
};

struct EffectSetCase
{
    int set;
    std::vector<std::string> calls;
};

TEST_F(SettingsTest, EffectSetsReachTheSubsystems)
{
    const std::vector<std::string> reflect0 = {"reflect 5-", "reflect 2+", "reflect 6+",
                                               "reflect 4-", "reflect 3-"};
    // Shadow method 0 is followed by no map size, while method 1 is followed by one. Set 1024
    // sends nothing about shadows or reflections, -1 switches all five reflection items off, and 7
    // sends the level alone.
    const EffectSetCase cases[] = {
        {0,
         {"level 20", "lighting on", "shadow 0", "glow off", "reflect 5-", "reflect 2+",
          "reflect 6+", "reflect 4-", "reflect 3-"}},
        {1,
         {"level 30", "lighting on", "shadow 1", "shadowmap 0", "glow off", "reflect 5-",
          "reflect 2+", "reflect 6+", "reflect 4-", "reflect 3-"}},
        {2,
         {"level 30", "lighting on", "shadow 1", "shadowmap 1", "glow on", "reflect 5+",
          "reflect 2+", "reflect 6+", "reflect 4-", "reflect 3-"}},
        {1024, {"level 0", "lighting off", "glow off"}},
        {-1,
         {"level 20", "lighting off", "shadow 0", "glow off", "reflect 5-", "reflect 2-",
          "reflect 6-", "reflect 4-", "reflect 3-"}},
        {7, {"level 30"}},
    };
    for (const EffectSetCase& t : cases)
    {
        // Cleared per case, so the list holds the calls of one set only.
        targets.calls.clear();
        settings.SetGameEffectSet(t.set);
        EXPECT_EQ(targets.calls, t.calls) << t.set;
        EXPECT_EQ(settings.GetGameEffectSet(), t.set);
    }
}

// The field takes the set number, not the level: 7 is stored and read back as 7, while the level
// handed to the target is 30.
TEST_F(SettingsTest, EffectLevelFieldStoresTheSetAndAppliesIt)
{
    EXPECT_EQ(Field("Effect Level").Set(&settings, 7), S_OK);
    EXPECT_EQ(targets.calls, std::vector<std::string>{"level 30"});
    int value = 0;
    EXPECT_EQ(Field("Effect Level").Get(&settings, &value), S_OK);
    EXPECT_EQ(value, 7);

    // Without targets the set is still stored.
    settings.SetEffectLevelTarget(nullptr);
    settings.SetSceneTarget(nullptr);
    settings.SetOceanTarget(nullptr);
    settings.SetGameEffectSet(2);
    EXPECT_EQ(settings.GetGameEffectSet(), 2);
}

TEST_F(SettingsTest, FieldsInTheirOrderWithTheirDefaults)
{
    CAttributeClass* c = settings.GetAttributeClass();
    EXPECT_EQ(c->GetClassID(), 12);
    const char* names[] = {"ClassID",      "ClassName",   "PrintMe",      "script editor",
                           "Ctor Color",   "Ctor Height", "Ctor Speed",   "Selection Color",
                           "Is Debugging", "Is Editing",  "Effect Level", "Locale"};
    // The position of a field is part of what is checked, so inserting or moving one breaks this
    // test.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(c->GetFieldIndex(names[i]), i) << names[i];

    // Each variable has the type of its field, since Get writes the value through the pointer it
    // is given.
    float height = 0, speed = 0;
    const char* editor = nullptr;
    const char* locale = nullptr;
    Field("Ctor Height").Get(&settings, &height);
    Field("Ctor Speed").Get(&settings, &speed);
    Field("script editor").Get(&settings, &editor);
    Field("Locale").Get(&settings, &locale);
    EXPECT_FLOAT_EQ(height, 0.2f);
    EXPECT_FLOAT_EQ(speed, 1.0f);
    EXPECT_STREQ(editor, "editor\\notepad.exe");
    EXPECT_STREQ(locale, "zhCN");
    EXPECT_EQ(settings.GetLanguage(), 1);
    EXPECT_FLOAT_EQ(settings.GetSelectionColor()[3], 0.5f);
}

// A colour field carries three components, and its setter makes the fourth 1. For the selection
// colour this replaces the default alpha of 0.5.
TEST_F(SettingsTest, ColourFieldsSetRgbAndOpaqueAlpha)
{
    EXPECT_EQ(Field("Ctor Color").Set(&settings, Vector3(0.5f, 0.2f, 0.1f)), S_OK);
    Vector3 colour(0, 0, 0);
    EXPECT_EQ(Field("Ctor Color").Get(&settings, &colour), S_OK);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.y, 0.2f);
    EXPECT_FLOAT_EQ(colour.z, 0.1f);
    EXPECT_FLOAT_EQ(settings.GetCtorColor()[3], 1.0f);
    EXPECT_STREQ(Field("Ctor Color").GetSchematicsType(), ":rgb");

    Field("Selection Color").Set(&settings, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(settings.GetSelectionColor()[3], 1.0f);
}

TEST_F(SettingsTest, LocaleLanguageAndSwitches)
{
    // A null text is accepted but leaves the locale at zhCN.
    EXPECT_EQ(Field("Locale").Set(&settings, static_cast<const char*>(nullptr)), S_OK);
    EXPECT_EQ(settings.GetLocale(), "zhCN");
    Field("Locale").Set(&settings, "enUS");
    EXPECT_EQ(settings.GetLanguage(), 0);
    settings.SetLanguage(1);
    EXPECT_EQ(settings.GetLocale(), "zhCN");
    // The number 5 is stored as given, but the locale text keeps its last value.
    settings.SetLanguage(5);
    EXPECT_EQ(settings.GetLanguage(), 5);
    EXPECT_EQ(settings.GetLocale(), "zhCN");

    bool debugging = true;
    Field("Is Debugging").Get(&settings, &debugging);
    EXPECT_FALSE(debugging);
    EXPECT_TRUE(Field("Is Debugging").IsReadOnly());
    Field("Is Editing").Set(&settings, true);
    EXPECT_TRUE(settings.IsEditing());

    settings.SetMouseInverse(true);
    EXPECT_TRUE(settings.GetMouseInverse());
    // The whole list is this one call, so the locale and language changes above reached no target.
    EXPECT_EQ(targets.calls, std::vector<std::string>{"camera inv"});
}

// Implements four functions of the application interface and leaves the rest to the base class.
// The text is copied into a string, so the pointer handed back holds until the next change.
class TestApp : public IEngineAppInterface
{
public:
    std::string line;
    void SetAppCommandLine(const char* text) override { line = text; }
    const char* GetAppCommandLine() override { return line.c_str(); }
    // Answers with the caller's default whatever the name, which shows that the second argument
    // arrives.
    const char* GetAppCommandLineByParam(const char*, const char* d) override { return d; }
    bool IsWindowedMode() override { return false; }
};

TEST(EngineStaticsTest, NeutralWithoutApplicationAndForwardedWithOne)
{
    SetEngineApp(nullptr);
    EXPECT_EQ(CEngineStatics::GetAppCommandLine(), nullptr);
    // Without an application, even the default passed in isn't returned.
    EXPECT_EQ(CEngineStatics::GetAppCommandLineByParam("a", "b"), nullptr);
    EXPECT_STREQ(CEngineStatics::GetWindowText(), "");
    EXPECT_FALSE(CEngineStatics::IsWindowedMode());
    EXPECT_FALSE(CEngineStatics::SetWindowedMode(true));
    EXPECT_FALSE(CEngineStatics::ForceRender());
    CEngineStatics::SetAppCommandLine("x");

    TestApp app;
    SetEngineApp(&app);
    CEngineStatics::SetAppCommandLine(R"(d3d="1")");
    EXPECT_STREQ(CEngineStatics::GetAppCommandLine(), R"(d3d="1")");
    EXPECT_STREQ(CEngineStatics::GetAppCommandLineByParam("a", "b"), "b");
    EXPECT_STREQ(CEngineStatics::GetWindowText(), "");
    // The application lives on the stack, so the engine must let go of it before the test ends.
    SetEngineApp(nullptr);

    EXPECT_STREQ(CEngineStatics::GetVersionText(), "1.0.1.0");
    // One byte per part: 0x01, 0x00, 0x01, 0x00 is 1.0.1.0.
    EXPECT_EQ(CEngineStatics::GetVornEngineVersion(), 0x01000100u);
    EXPECT_TRUE(CEngineStatics::Sleep(0.0));
}

} // namespace
} // namespace VornTest
