#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{
// Each test starts on an empty "log.txt".
class OutputLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CloseLogFile();
        SetLogFileName("log.txt");
        std::filesystem::remove("log.txt");
    }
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
    WriteLogText("100% sure %s %n\r\n");
    OutputLogW(u"wide %s %d %.2f\r\n", u"\u4e2d\u6587", 7, 0.5);
    OutputLogDiag("diag %s\r\n", "x");
    WriteLogText(nullptr);
    EXPECT_EQ(Log(), "value 42\r\n100% sure %s %n\r\nwide 中文 7 0.50\r\ndiag x\r\n");
}

TEST_F(OutputLogTest, CreatedEmptyFlushedAndCut)
{
    VornTest::WriteFile("log.txt", "old run\r\n");
    OutputLog("first\r\n");
    // Flushed at once: readable while the file is still open.
    EXPECT_EQ(Log(), "first\r\n");
    CloseLogFile();
    OutputLog("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(Log(), std::string(1023, 'x'));
    EXPECT_STREQ(GetVersionText(), "1.0.1.0");

    // Wide text is cut at 1023 wide characters, whole characters only.
    CloseLogFile();
    const std::u16string wide(2000, u'\u4e2d');
    OutputLogW(u"%s", wide.c_str());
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
    KeepLogOnReopen(false);
    EXPECT_EQ(Log(), "session\r\nplug-in clean-up\r\n");
}

TEST_F(OutputLogTest, UnopenableLogSwallowsTextAndRetries)
{
    std::filesystem::remove_all("missing");
    SetLogFileName("missing/log.txt");
    EXPECT_EQ(OutputLog("lost\r\n"), 0);
    std::filesystem::create_directory("missing");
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
    std::string expected;
    for (const Case& c : cases)
    {
        TraceHResult(c.code, "a.cpp", 7);
        expected += c.text;
    }
    EXPECT_EQ(Log(), expected);
}

TEST_F(OutputLogTest, DebugTraceOnlyCounts)
{
    const int before = GetDebugTraceCount();
    DebugTrace("%d", 1);
    DebugTrace("x");
    EXPECT_EQ(GetDebugTraceCount(), before + 2);
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
}
