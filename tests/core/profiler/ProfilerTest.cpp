#include <gtest/gtest.h>

#include "core/profiler/Profiler.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{
int64_t g_ticks = 0;
int64_t Ticks()
{
    return g_ticks;
}

// A counter of 1000 ticks a second that only moves when the test moves it.
class ProfilerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetProfiler();
        g_ticks = 0;
        SetProfilerCounter(&Ticks, 1000);
        CloseLogFile();
    }
    void TearDown() override
    {
        SetProfilerCounter(nullptr, 0);
        ResetProfiler();
    }
};
} // namespace

// The time a section has taken so far: its finished samples only, nothing for unknown names.
TEST_F(ProfilerTest, SecondsSpentInASection)
{
    for (int64_t d : {40, 20, 60})
    {
        BeginProfile("frame");
        g_ticks += d;
        EndProfile("frame");
    }
    EXPECT_DOUBLE_EQ(GetProfileSeconds("frame"), 0.12);
    BeginProfile("frame");
    g_ticks += 500;
    EXPECT_DOUBLE_EQ(GetProfileSeconds("frame"), 0.12);
    EndProfile("frame");
    EXPECT_DOUBLE_EQ(GetProfileSeconds("frame"), 0.62);
    EXPECT_EQ(GetProfileSeconds("never"), 0);
    EXPECT_EQ(GetProfileSeconds(nullptr), 0);
}

TEST_F(ProfilerTest, StatisticsOfSamples)
{
    BeginProfile("one");
    g_ticks += 40;
    EndProfile("one");
    const ProfilerItem* one = GetProfileItem("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->average, 40);
    EXPECT_EQ(one->deviation, 0);
    EXPECT_EQ(one->maximum, 40);
    EXPECT_EQ(one->minimum, 40);

    // d = 40 then 20: average (40 + 20) / 2, deviation (0 + |20 - 30|) / 2.
    BeginProfile("two");
    g_ticks += 40;
    EndProfile("two");
    BeginProfile("two");
    g_ticks += 20;
    EndProfile("two");
    const ProfilerItem* two = GetProfileItem("two");
    EXPECT_EQ(two->beginCount, 2);
    EXPECT_EQ(two->average, 30);
    EXPECT_EQ(two->deviation, 5);
    EXPECT_EQ(two->minimum, 20);
    EXPECT_EQ(two->maximum, 40);
}

TEST_F(ProfilerTest, UnpairedAndUnknownSections)
{
    EndProfile("never begun");
    EXPECT_EQ(GetProfileItem("never begun"), nullptr);

    BeginProfile("twice");
    g_ticks += 100;
    BeginProfile("twice"); // restarts from here
    g_ticks += 10;
    EndProfile("twice");
    EndProfile("twice"); // already stopped: nothing
    const ProfilerItem* item = GetProfileItem("twice");
    EXPECT_EQ(item->beginCount, 2);
    EXPECT_EQ(item->maximum, 10);
    EXPECT_EQ(item->average, 5); // (1 * 0 + 10) / 2
    EXPECT_EQ(VornTest::ReadFile("log.txt"), "error: unpaired profilertwice\n");
}

TEST_F(ProfilerTest, ReportListsNestedSectionsInNameOrder)
{
    {
        ScopedProfile program("Program");
        for (int frame = 0; frame < 2; ++frame)
        {
            ScopedProfile main("Main FrameMove");
            g_ticks += 5;
            {
                ScopedProfile script("Script&Net FrameMove");
                g_ticks += 10;
            }
        }
        BeginProfile("present"); // still running at exit
        g_ticks += 250;
        WriteProfileReport();
    }
    const std::string expected =
        "\n<Main FrameMove>"
        "\nAvg: 0.015000    Dev: 0.000000    Max: 0.015000    Min: 0.015000    Total Frames: 2\n"
        "\n<Program>"
        "\nAvg: 0.280000    Dev: 0.000000    Max: 0.280000    Min: 0.280000    Total Frames: 1\n"
        "\n<Script&Net FrameMove>"
        "\nAvg: 0.010000    Dev: 0.000000    Max: 0.010000    Min: 0.010000    Total Frames: 2\n"
        "\n<present>"
        "\nAvg: 0.250000    Dev: 0.000000    Max: 0.250000    Min: 0.250000    Total Frames: 1\n";
    EXPECT_EQ(VornTest::ReadFile("perf.txt"), expected);
}

TEST_F(ProfilerTest, KeptSamplesAreListed)
{
    SetProfileSampling("frame", 2, 2);
    for (int i = 1; i <= 4; ++i)
    {
        BeginProfile("frame");
        g_ticks += i;
        EndProfile("frame");
    }
    EXPECT_EQ(GetProfileItem("frame")->kept.size(), 2u);
    WriteProfileReport("samples.txt");
    const std::string text = VornTest::ReadFile("samples.txt");
    EXPECT_NE(text.find("Total Frames: 4\n\nFrame data at [2, 4]\n1 0.002000\n2 0.003000\n"),
              std::string::npos)
        << text;
}
