/*
 * Checks the log through its file: tests write with the output functions, then read "log.txt" back
 * and compare the exact text. The fixture closes the log and removes the file first, because the
 * open file and its name are state shared by the whole process. Closing matters in the tests too,
 * since it writes pending repeat notes and makes the next write start the file anew unless keeping
 * was asked for. The repeat folder is also driven directly, with times passed in, so its timing is
 * tested without waiting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/log/LogRepeatFolder.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{
// Each test starts on an empty "log.txt".
class OutputLogTest : public testing::Test
{
protected:
    // The close comes first, so that no file left open by an earlier test is still in use when the
    // name is set and the file removed.
    void SetUp() override
    {
        CloseLogFile();
        SetLogFileName("log.txt");
        std::filesystem::remove("log.txt");
    }
    // The name is put back because a test may have pointed the log elsewhere.
    void TearDown() override
    {
        CloseLogFile();
        SetLogFileName("log.txt");
    }
    static std::string Log() { return VornTest::ReadFile("log.txt"); }
};
} // namespace

TEST_F(OutputLogTest, WritesVerbatimTextAndFormats)
{
    OutputLog("value %d\r\n", 42);
    // The text is not treated as a format, so the percent signs must come out unchanged.
    WriteLogText("100% sure %s %n\r\n");
    OutputLogW(u"wide %s %d %.2f\r\n", u"\u4e2d\u6587", 7, 0.5);
    OutputLogDiag("diag %s\r\n", "x");
    // Null text must add nothing to the file.
    WriteLogText(nullptr);
    // Wide text arrives in the file as UTF-8.
    EXPECT_EQ(Log(), "value 42\r\n100% sure %s %n\r\nwide 中文 7 0.50\r\ndiag x\r\n");
}

TEST_F(OutputLogTest, CreatedEmptyFlushedAndCut)
{
    // Leftovers of an earlier run must vanish at the first write, not be appended to.
    VornTest::WriteFile("log.txt", "old run\r\n");
    OutputLog("first\r\n");
    // Flushed at once: readable while the file is still open.
    EXPECT_EQ(Log(), "first\r\n");
    CloseLogFile();
    // Formatted text is cut at 1023 characters, so 2000 become 1023, with no line end added.
    OutputLog("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(Log(), std::string(1023, 'x'));
    EXPECT_STREQ(GetVersionText(), "1.0.1.0");

    // Wide text is cut at 1023 wide characters, whole characters only.
    CloseLogFile();
    const std::u16string wide(2000, u'\u4e2d');
    OutputLogW(u"%s", wide.c_str());
    // The limit counts characters and not bytes: 1023 of this one take 3 bytes each, 3069 in the
    // file.
    std::string expected;
    for (int i = 0; i < 1023; ++i)
        expected += "\u4e2d";
    EXPECT_EQ(Log(), expected);
}

// What logs at exit, after the engine closed the log, must not wipe the session's log.
TEST_F(OutputLogTest, KeptLogAppendsAfterClose)
{
    OutputLog("session\r\n");
    CloseLogFile();
    KeepLogOnReopen();
    OutputLog("plug-in clean-up\r\n");
    // The setting outlives the close, so it is switched off again; otherwise later tests would
    // append to their logs.
    KeepLogOnReopen(false);
    EXPECT_EQ(Log(), "session\r\nplug-in clean-up\r\n");
}

TEST_F(OutputLogTest, UnopenableLogSwallowsTextAndRetries)
{
    // The folder must be absent for the open to fail.
    std::filesystem::remove_all("missing");
    SetLogFileName("missing/log.txt");
    testing::internal::CaptureStderr();
    EXPECT_EQ(OutputLog("lost\r\n"), 0);
    EXPECT_EQ(OutputLog("lost again\r\n"), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    // Said once, with the name and the reason.
    EXPECT_NE(told.find("missing/log.txt cannot be opened (No such file or directory)"),
              std::string::npos)
        << told;
    // Searches again from one past the first match, which shows that the second lost write added
    // no further message.
    EXPECT_EQ(told.find("cannot", told.find("cannot") + 1), std::string::npos) << told;
    std::filesystem::create_directory("missing");
    // The open is tried again on this call, and the result is the count of bytes written: "kept"
    // plus the line end is 6.
    EXPECT_EQ(OutputLog("kept\r\n"), 6);
    EXPECT_EQ(VornTest::ReadFile("missing/log.txt"), "kept\r\n");
}

TEST_F(OutputLogTest, TraceHResultNamesKnownCodesAndThePlace)
{
    struct Case
    {
        long code;
        const char* text;
    };
    // Where long has 64 bits, the first two rows differ: the int32_t form is negative, the other
    // positive. Both must find the same text. One row has an empty description, and the last falls
    // back to the file and line form.
    const Case cases[] = {
        {static_cast<std::int32_t>(0x80004005u),
         "An undetermined error occurred at a.cpp, line 7\n"},
        {static_cast<long>(0x80004005u), "An undetermined error occurred at a.cpp, line 7\n"},
        {0x0876086F,
         "Succeeded, but autogeneration of mipmaps is not supported at a.cpp, line 7\n"},
        {static_cast<long>(0x8876081Eu), " at a.cpp, line 7\n"},
        {static_cast<long>(0x8876086Du), "D3DERR_DRIVERINVALIDCALL at a.cpp, line 7\n"},
        {0x1234, "\nFile: a.cpp\nLine: 7\n"},
    };
    // One log per case: the two forms of one code give the same line, which would fold.
    for (const Case& c : cases)
    {
        CloseLogFile();
        TraceHResult(c.code, "a.cpp", 7);
        EXPECT_EQ(Log(), c.text) << std::hex << c.code;
    }
}

TEST_F(OutputLogTest, DebugTraceOnlyCounts)
{
    // The counter is shared by the process, so only the difference is tested.
    const int before = GetDebugTraceCount();
    DebugTrace("%d", 1);
    DebugTrace("x");
    EXPECT_EQ(GetDebugTraceCount(), before + 2);
    // SetUp removed the file, so its absence shows that DebugTrace never opened the log.
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
}

TEST(LogRepeatFolder, FoldsRunsOfWholeLines)
{
    struct Write
    {
        // Time in milliseconds, handed to the folder by the caller.
        uint64_t at;
        const char* text;
        const char* logged;
    };
    // A 0.5 s flood of two alternating lines, a partial line, then a pause.
    const Write writes[] = {
        {0, "missing\r\n", "missing\r\n"},
        {1, "error\r\n", "error\r\n"},
        {500, "missing\r\n", ""},
        {501, "error\r\n", ""},
        {1000, "missing\r\n", ""},
        {1001, "error\r\n", ""},
        {1100, "part ", "part "},
        {1101, "error\r\n", "error\r\n"},
        {1102, "other\r\n", "other\r\n"},
        {2200, "next\r\n", "missing (repeated 2 times)\r\nerror (repeated 2 times)\r\nnext\r\n"},
        {2300, "missing\r\n", "missing\r\n"},
    };
    // The "error" at 1101 is logged because it completes the line begun by "part ", so it is no
    // repeat of a whole line. The counts, 2 for each line, come out at 2200 after the pause, ahead
    // of the new text. After that note "missing" is logged afresh at 2300.
    VornEngine::CLogRepeatFolder folder;
    for (const Write& w : writes)
    {
        std::string out;
        folder.Filter(w.text, std::strlen(w.text), w.at, out);
        EXPECT_EQ(out, w.logged) << "at " << w.at;
    }
    std::string out;
    folder.Filter("missing\r\n", 9, 2400, out);
    // Flush hands out a count still pending, here one repeat, with "time" in the singular.
    folder.Flush(out);
    EXPECT_EQ(out, "missing (repeated 1 time)\r\n");
}

TEST(LogRepeatFolder, AnEndlessRunIsNotedEveryMinute)
{
    VornEngine::CLogRepeatFolder folder;
    std::string out;
    // This makes 241 calls: one logged line and 240 repeats, noted as 120 at 60000 and 120 at
    // 120000.
    for (uint64_t t = 0; t <= 120000; t += 500)
        folder.Filter("tick failed\r\n", 13, t, out);
    EXPECT_EQ(out, "tick failed\r\ntick failed (repeated 120 times)\r\n"
                   "tick failed (repeated 120 times)\r\n");
}

TEST_F(OutputLogTest, RepeatedLinesAreFoldedAndNotedAtClose)
{
    for (int i = 0; i < 5; ++i)
        OutputLog("warning: unable to open script file %s\r\n", "script/main.lua");
    EXPECT_EQ(Log(), "warning: unable to open script file script/main.lua\r\n");
    // Closing writes the pending count: five calls are one line and four repeats.
    CloseLogFile();
    EXPECT_EQ(Log(), "warning: unable to open script file script/main.lua\r\n"
                     "warning: unable to open script file script/main.lua (repeated 4 times)\r\n");
}
