/*
 * Runs CEditorHelper against real files and child processes in the current working directory. The
 * fixture clears the log, the argument file and the character folder first, so a test reads back
 * what it caused itself. The launching tests write a small shell script, start it through the
 * helper and compare the file the script leaves behind. Failed launches are checked by return
 * value and by the text in log.txt. As the file names are fixed, two of these tests must not run
 * at once in the same directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "core/editor/EditorHelper.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;
namespace fs = std::filesystem;

namespace
{
class EditorHelperTest : public testing::Test
{
protected:
    // The log is closed before it is removed: a stream still open would go on writing to the
    // unlinked file, and Log() would find nothing under the name. Removing a path that does not
    // exist is no error here, so a first run works too.
    void SetUp() override
    {
        CloseLogFile();
        fs::remove("log.txt");
        fs::remove("args.txt");
        fs::remove_all("character");
        setenv("TZ", "UTC", 1);
        tzset();
    }
    static std::string Log() { return VornTest::ReadFile("log.txt"); }

    // A program that writes each of its arguments on a line of "args.txt". The file appears
    // whole (renamed into place), so a test that does not wait can poll for it.
    static void MakeArgumentWriter(const std::string& name)
    {
        // printf repeats its format for each argument, and the quoted $@ keeps an argument with a
        // space in it whole: "a b" and "c" give two lines, not three.
        VornTest::WriteFile(
            name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.part && mv args.part args.txt\n");
        fs::permissions(name, fs::perms::owner_all);
    }
};
} // namespace

TEST_F(EditorHelperTest, CharacterIdentifiers)
{
    struct Case
    {
        std::string name;
        std::string id;
    };
    // A dot or space turns into an underscore, a leading digit gets one in front, and a UTF-8
    // character counts once: the six bytes before x are two characters, hence __x. The 300 letters
    // are cut to 259.
    const Case cases[] = {
        {"3dogs", "_3dogs"},
        {"Mr. Lee", "Mr__Lee"},
        {"", ""},
        {"a1b2", "a1b2"},
        {"\xe4\xb8\xad\xe6\x96\x87x", "__x"},
        {"9", "_9"},
        {std::string(300, 'a'), std::string(259, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEditorHelper::MakeCharacterIdentifier(c.name.c_str()), c.id) << c.name;
    EXPECT_EQ(CEditorHelper::MakeCharacterIdentifier(nullptr), "");
}

TEST_F(EditorHelperTest, CharacterEventFileMatchesTheTemplate)
{
    struct Case
    {
        const char* file;
        const char* character;
        const char* golden;
    };
    const Case cases[] = {
        {"character/Mr_Lee.lua", "Mr. Lee", "mr_lee.lua"},
        {"character/nobody.lua", "", "empty_name.lua"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.golden);
        ASSERT_TRUE(CEditorHelper::CreateEmptyCharacterEventFile(c.file, c.character, 0));
        EXPECT_EQ(VornTest::ReadFile(c.file),
                  VornTest::ReadFile(VornTest::SourcePath("tests/core/editor/golden/") + c.golden));
    }
    // A second time for the same file: false, and the first file stays as it was.
    const std::string first = VornTest::ReadFile("character/Mr_Lee.lua");
    EXPECT_FALSE(CEditorHelper::CreateEmptyCharacterEventFile("character/Mr_Lee.lua", "Other"));
    EXPECT_EQ(VornTest::ReadFile("character/Mr_Lee.lua"), first);
    // Outside the working directory nothing is created.
    EXPECT_FALSE(CEditorHelper::CreateEmptyCharacterEventFile("../escape.lua", "x"));
    EXPECT_FALSE(fs::exists("../escape.lua"));
}

TEST_F(EditorHelperTest, SearchFileNameInScript)
{
    struct Case
    {
        const char* text;
        bool process;
        bool found;
        const char* name;
    };
    // With process set the name ends at the semicolon, so script/b.lua;main() becomes
    // script/b.lua. A load call after a semicolon is found, one that follows another call with
    // just a space between is not; an empty name or a missing closing quote counts as no match.
    const Case cases[] = {
        {"KRT.load(\"(gl)script/a.lua\");", false, true, "(gl)script/a.lua"},
        {"x = 1; KRT.load(\"script/b.lua;main()\")", false, true, "script/b.lua;main()"},
        {"KRT.load(\"script/b.lua;main()\")", true, true, "script/b.lua"},
        {"KRT.load(\"\")", false, false, ""},
        {"load(\"a.lua\")", false, false, ""},
        {"KRT.load(\"unterminated", false, false, ""},
        {"print(\"x\") KRT.load(\"a.lua\")", false, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string out = "stale";
        EXPECT_EQ(CEditorHelper::SearchFileNameInScript(out, c.text, c.process), c.found);
        EXPECT_EQ(out, c.name);
        EXPECT_STREQ(CEditorHelper::SearchFileNameInScript_(c.text, c.process), c.name);
    }
    std::string out = "kept";
    EXPECT_FALSE(CEditorHelper::SearchFileNameInScript(out, nullptr, false));
    EXPECT_EQ(out, "kept");
    const std::string longName = "KRT.load(\"" + std::string(259, 'a') + "\")";
    EXPECT_FALSE(CEditorHelper::SearchFileNameInScript(out, longName.c_str(), false));
}

TEST_F(EditorHelperTest, ProgramsGetTheirArgumentsWithoutAShell)
{
    // The first word of the command line is the program's own name and is not handed over as an
    // argument, so args.txt starts with "a b". With a null program, further down, that word says
    // what to run.
    MakeArgumentWriter("writer.sh");
    // Quotes group; shell characters reach the program as they stand.
    ASSERT_TRUE(CEditorHelper::CreateProcessA("writer.sh", "writer.sh \"a b\" $HOME;x", true));
    EXPECT_EQ(VornTest::ReadFile("args.txt"), "a b\n$HOME;x\n");
    ASSERT_TRUE(CEditorHelper::CreateProcessA(nullptr, "./writer.sh one", true));
    EXPECT_EQ(VornTest::ReadFile("args.txt"), "one\n");

    // Too long: refused, not cut.
    fs::remove("args.txt");
    // The prefix is 12 characters, so the line has 261. Cut to 260 it is accepted, which puts the
    // limit exactly there.
    const std::string longLine = "./writer.sh " + std::string(249, 'x');
    ASSERT_EQ(longLine.size(), 261u);
    EXPECT_FALSE(CEditorHelper::CreateProcessA(nullptr, longLine.c_str(), true));
    EXPECT_FALSE(fs::exists("args.txt"));
    EXPECT_TRUE(CEditorHelper::CreateProcessA(nullptr, longLine.substr(0, 260).c_str(), true));

    EXPECT_FALSE(CEditorHelper::CreateProcessA("./no-such-program", "", true));
    EXPECT_NE(Log().find("failed running application: ./no-such-program, error code(2).\r\n"),
              std::string::npos)
        << Log();
}

TEST_F(EditorHelperTest, ScriptEditorOpensTheFile)
{
    MakeArgumentWriter("editor.sh");
    // The settings object is shared by the whole process, so the editor found here is put back at
    // the end for later tests.
    VornEngineSettings& settings = VornEngineSettings::GetInstance();
    const std::string saved = settings.GetScriptEditor();
    settings.SetScriptEditor(".\\editor.sh");
    EXPECT_TRUE(CEditorHelper::OpenWithDefaultEditor("script/test one.lua", true));
    EXPECT_EQ(VornTest::ReadFile("args.txt"), "script/test one.lua\n");

    settings.SetScriptEditor("editor\\missing.exe");
    EXPECT_FALSE(CEditorHelper::OpenWithDefaultEditor("script/test.lua", false));
    EXPECT_NE(Log().find("failed running script editor. error code(2).\r\n"), std::string::npos);
    settings.SetScriptEditor(saved.c_str());
}

TEST_F(EditorHelperTest, ShellExecuteRunsProgramsAndNeedsAnOpener)
{
    MakeArgumentWriter("tool.sh");
    fs::create_directories("work");
    ASSERT_TRUE(CEditorHelper::ShellExecuteA("open", "tool.sh", "p1 \"p 2\"", nullptr, 1));
    // Not waited for: give it a moment.
    for (int i = 0; i < 500 && VornTest::ReadFile("args.txt").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(VornTest::ReadFile("args.txt"), "p1\np 2\n");

    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // With no usable directory in PATH the opener cannot be found. The old value has to come back,
    // because the generated scripts call mv through it.
    setenv("PATH", "nowhere", 1);
    EXPECT_FALSE(CEditorHelper::ShellExecuteA("open", "notes.txt", nullptr, nullptr, 1));
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(Log().find("warning: cannot open notes.txt: xdg-open is not installed\r\n"),
              std::string::npos);
    EXPECT_FALSE(CEditorHelper::ShellExecuteA("print", "notes.txt", nullptr, nullptr, 1));
    EXPECT_FALSE(CEditorHelper::ShellExecuteA("open", nullptr, nullptr, nullptr, 1));
}
