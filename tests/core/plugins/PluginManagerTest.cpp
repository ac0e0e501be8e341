#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/attributes/ResultCodes.h"
#include "core/globals/EngineGlobals.h"
#include "core/plugins/PluginManager.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;
namespace fs = std::filesystem;

namespace
{
// Each test copies the plug-ins it needs into its own "plugin/" folder and starts on an
// empty log and an empty store.
class PluginManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        manager = EngineGlobals::GetPluginManager();
        manager->Cleanup();
        CloseLogFile();
        fs::remove("log.txt");
        fs::create_directories("plugin");
    }
    void TearDown() override { manager->Cleanup(); }

    static void Install(const char* built, const char* as)
    {
        fs::copy_file(std::string(VORN_TEST_PLUGIN_DIR) + "/" + built, std::string("plugin/") + as,
                      fs::copy_options::overwrite_existing);
    }
    static std::string Log() { return VornTest::ReadFile("log.txt"); }

    CPluginManager* manager = nullptr;
};
} // namespace

TEST_F(PluginManagerTest, CompletePluginLoadsOnceAndOffersItsClasses)
{
    Install("complete_plugin.so", "complete.so");
    DllPlugInEntity* entity = manager->LoadDLL("", "plugin/complete.dll");
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->IsLibraryLoaded());
    EXPECT_EQ(entity->GetDescription(), "complete test plug-in");
    EXPECT_EQ(Log(), "complete: ensure init\r\n"
                     "the 1 th class in plugin/complete.so is not loaded \r\n"
                     "complete: init\r\n"
                     "Plug-in loaded: plugin/complete.so\r\n");

    // The empty middle slot is skipped: the third class moves up.
    ASSERT_EQ(entity->GetNumberOfClasses(), 2);
    EXPECT_STREQ(entity->GetClassDescAt(0)->ClassName(), "FirstTestClass");
    EXPECT_EQ(entity->GetClassDescAt(0)->ClassID(), 0x100A20u);
    EXPECT_STREQ(entity->GetClassDescAt(1)->ClassName(), "ThirdTestClass");
    EXPECT_EQ(entity->GetClassDescAt(2), nullptr);
    EXPECT_EQ(entity->GetClassDescAt(-1), nullptr);

    char code[] = "msg={x=1}";
    EXPECT_EQ(entity->Activate(1, code), 7);

    // A second name for the same file gives the same entity without loading it again.
    const std::string before = Log();
    EXPECT_EQ(manager->LoadDLL("second", "./plugin\\complete.so"), entity);
    EXPECT_EQ(manager->LoadDLL("second", "plugin/complete.dll"), entity);
    EXPECT_EQ(manager->LoadDLL("", "(gl)plugin/complete.dll"), entity);
    EXPECT_EQ(manager->GetEntity("second"), entity);
    EXPECT_EQ(manager->GetPluginEntity("plugin/complete.so"), entity);
    EXPECT_EQ(Log(), before);
    EXPECT_EQ(manager->GetEntityCount(), 1);

    manager->Cleanup();
    EXPECT_EQ(Log(), before + "complete: term\r\n");
    EXPECT_EQ(manager->GetPluginEntity("plugin/complete.so"), nullptr);
}

TEST_F(PluginManagerTest, MissingExportsAreEachReportedAndTheLoadFails)
{
    Install("no_version_plugin.so", "noversion.so");
    DllPlugInEntity* entity = manager->LoadDLL("nv", "plugin/noversion.dll");
    ASSERT_NE(entity, nullptr);
    EXPECT_FALSE(entity->IsValid());
    EXPECT_EQ(entity->GetDescription(), "plug-in without a version");
    const std::string expected =
        "no version: term\r\n"
        "failed loading plugin/noversion.so : because it does not expose the LibVersion "
        "method\r\n"
        "failed loading plugin/noversion.so : because it does not expose the LibNumberClasses "
        "method\r\n"
        "failed loading plugin/noversion.so : because it does not expose the LibClassDesc "
        "method\r\n"
        "Failed loading plug-in: plugin/noversion.so\r\n";
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(entity->Activate(1, nullptr), E_FAIL);
    EXPECT_EQ(entity->GetNumberOfClasses(), 0);

    // A failed plug-in stays failed: it is not tried again.
    EXPECT_EQ(manager->LoadDLL("", "plugin/noversion.so"), entity);
    EXPECT_EQ(Log(), expected);

    DllPlugInEntity* missing = manager->LoadDLL("", "plugin/absent.dll");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IsValid());
    EXPECT_NE(Log().find("Failed loading plug-in: plugin/absent.so\r\n"), std::string::npos);
}

TEST_F(PluginManagerTest, OnlyThePluginFolderIsLoadedFrom)
{
    Install("complete_plugin.so", "complete.so");
    fs::copy_file("plugin/complete.so", "outside.so", fs::copy_options::overwrite_existing);
    const char* refused[] = {"outside.dll",
                             "../plugin/complete.so",
                             "plugin/../outside.so",
                             "plugin\\..\\outside.so",
                             "/tmp/complete.so",
                             "C:\\plugin\\complete.dll",
                             "script/complete.dll",
                             "plugin/",
                             ""};
    for (const char* name : refused)
    {
        SCOPED_TRACE(name);
        CloseLogFile();
        fs::remove("log.txt");
        EXPECT_EQ(manager->LoadDLL("", name), nullptr);
        EXPECT_EQ(Log().rfind("Security Alert: ", 0), 0u) << Log();
    }
    EXPECT_EQ(manager->GetEntityCount(), 0);
}

TEST_F(PluginManagerTest, LoadAllStopsAtFifty)
{
    for (int i = 0; i < 60; ++i)
        VornTest::WriteFile("plugin/junk" + std::to_string(i) + ".so", "not a library");
    EXPECT_EQ(manager->LoadAllDLLinDir("plugin/*.dll"), 50);
    EXPECT_EQ(manager->GetEntityCount(), 50);
    EXPECT_EQ(manager->LoadAllDLLinDir("empty/*.dll"), 0);
}

TEST_F(PluginManagerTest, ReleasingTheLastReferenceUnloads)
{
    Install("complete_plugin.so", "complete.so");
    DllPlugInEntity* entity = manager->LoadDLL("held", "plugin/complete.so");
    ASSERT_NE(entity, nullptr);
    entity->AddRef();
    entity->AddRef();
    manager->ReleaseEntity(entity);
    EXPECT_EQ(manager->GetEntity("held"), entity);
    manager->ReleaseEntity(entity);
    EXPECT_EQ(manager->GetEntity("held"), nullptr);
    EXPECT_EQ(manager->GetEntityCount(), 0);
    EXPECT_NE(Log().find("complete: term\r\n"), std::string::npos);
}
