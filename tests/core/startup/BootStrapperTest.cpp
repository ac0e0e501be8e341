/*
 * Saves and loads the path of the main loop script as XML and checks what is kept when a file is
 * bad. The tests share one bootstrapper object, so the fixture puts its default path back before
 * and after each of them. Files go through the disk, and the reason for a refusal is looked up in
 * the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/startup/BootStrapper.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

namespace VornTest
{
namespace
{
using VornEngine::CBootStrapper;

class BootStrapperTest : public testing::Test
{
protected:
    void SetUp() override { boot.LoadDefault(); }
    void TearDown() override { boot.LoadDefault(); }
    CBootStrapper& boot = CBootStrapper::GetInstance();
};

TEST_F(BootStrapperTest, SavedFileLoadsBack)
{
    EXPECT_EQ(boot.GetMainLoopFile(), "(gl)script/gameinterface.lua");
    // The ampersand must be escaped in the file and come back as the plain character.
    boot.SetMainLoopFile("(gl)script/a&b.lua");
    ASSERT_TRUE(boot.SaveToFile(""));
    const std::string xml = ReadFile("config/bootstrapper.xml");
    EXPECT_NE(xml.find("<?xml version=\"1.0\" ?>"), std::string::npos);
    EXPECT_NE(xml.find("<MainGameLoop>(gl)script/a&amp;b.lua</MainGameLoop>"), std::string::npos);
    // Puts the default path back first, so the last check can only pass if the file was read.
    boot.LoadDefault();
    EXPECT_TRUE(boot.LoadFromFile(nullptr));
    EXPECT_EQ(boot.GetMainLoopFile(), "(gl)script/a&b.lua");
}

TEST_F(BootStrapperTest, BadFilesKeepTheMainLoop)
{
    struct Case
    {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"<MainGameLoop>(gl)x.lua", "does not parse"},
        {"<?xml version=\"1.0\"?><Other>y</Other>", "names no MainGameLoop"},
        {"<MainGameLoop></MainGameLoop>", "names no MainGameLoop"},
    };
    for (const Case& t : cases)
    {
        WriteFile("config/bad.xml", t.text);
        EXPECT_FALSE(boot.LoadFromFile("config/bad.xml")) << t.text;
        EXPECT_EQ(boot.GetMainLoopFile(), "(gl)script/gameinterface.lua") << t.text;
        // Closes the log so that its text is on disk before it is read.
        VornEngine::CloseLogFile();
        EXPECT_NE(ReadFile("log.txt").find(t.logged), std::string::npos) << t.text;
    }
    EXPECT_FALSE(boot.LoadFromFile("config/missing.xml"));
}

TEST_F(BootStrapperTest, ElementInsideARootIsFound)
{
    WriteFile("boot.xml", "<Boot><MainGameLoop>(gl)script/demo.lua</MainGameLoop></Boot>");
    EXPECT_TRUE(boot.LoadFromFile("boot.xml"));
    EXPECT_EQ(boot.GetMainLoopFile(), "(gl)script/demo.lua");
}

} // namespace
} // namespace VornTest
