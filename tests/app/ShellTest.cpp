// The shell's frame cap, key table and crash dumps.
#include <gtest/gtest.h>

#include "app/crash/CrashDump.h"
#include "app/shell/D3DApplication.h"
#include "app/shell/KeyTable.h"
#include "core/timing/AppTimer.h"
#include "platform/log/OutputLog.h"
#include "platform/window/KeyCodes.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <unistd.h>

using namespace VornEngine;

namespace
{
// Fake time in seconds. It is shared by the tests and not set back between them, so they rely on
// differences only.
double g_clock = 0;
double Clock()
{
    return g_clock;
}

// A shell on the recording backend that counts its frames.
class CountingShell : public D3DApplication
{
public:
    // What FrameMove does wrong once it has counted the frame; the crash tests pick one, the other
    // tests keep None.
    enum class Fault
    {
        None,
        Signal,
        Exception,
        FaultInLog
    };
    explicit CountingShell(Fault fault = Fault::None) : m_fault(fault)
    {
        // The backend is named here so that it is settled before a test calls Create().
        SetRenderBackend("recording");
        m_enumeration.usesDepthBuffer = true;
    }
    // Counts first and faults last, so a frame that faults has already been counted. Adding
    // frameCost to the clock makes the frame appear to take that long, without sleeping.
    HRESULT FrameMove() override
    {
        ++frames;
        lastElapsed = GetElapsedTime();
        g_clock += frameCost;
        if (m_fault == Fault::Signal)
            std::raise(SIGSEGV);
        if (m_fault == Fault::Exception)
            throw std::runtime_error("a script binding threw");
        // Address 16 is no readable string, so formatting %s faults while OutputLog is running.
        if (m_fault == Fault::FaultInLog) // faults inside the log, with its lock held
            OutputLog("%s\n", reinterpret_cast<const char*>(static_cast<uintptr_t>(16)));
        return S_OK;
    }
    int frames = 0;
    float lastElapsed = 0;
    double frameCost = 0; // seconds of the fake clock that each frame takes

private:
    Fault m_fault;
};

void UseOffscreen()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}
} // namespace

TEST(ShellTest, ElapsedTimesAreSummedIntoFramesOfAtLeastAThirtieth)
{
    UseOffscreen();
    // The clock is installed before the shell exists and removed only after the inner scope has
    // destroyed it, so the shell sees one clock for its whole life.
    SetAppTimerClock(&Clock);
    AppTimer(TIMER_RESET);
    {
        CountingShell shell;
        ASSERT_EQ(S_OK, shell.Create());
        AppTimer(TIMER_GETELAPSEDTIME);
        std::vector<int> frameTurns;
        // A thirtieth is 0.0333 s: three turns sum to 0.03 and run nothing, the fourth reaches
        // 0.04 and runs a frame with all of it. The excess is not carried over; if it were, 0.0067
        // + 0.03 would already bring the second frame at turn 7.
        for (int turn = 1; turn <= 12; ++turn)
        {
            g_clock += 0.01;
            const int before = shell.frames;
            shell.Render3DEnvironment();
            if (shell.frames != before)
                frameTurns.push_back(turn);
        }
        EXPECT_EQ((std::vector<int>{4, 8, 12}), frameTurns);
        EXPECT_NEAR(0.04f, shell.lastElapsed, 1e-4f);
        // Turn 12 has just run a frame that cost nothing, so nearly the whole 0.0333 s is still to
        // wait.
        EXPECT_GT(shell.GetTimeToNextFrame(), 0.03f) << "the loop sleeps this long next";
        // A frame that took 20 ms leaves only the rest of the thirtieth to wait, so slow
        // frames still come 30 times a second.
        shell.frameCost = 0.02;
        // 0.034 s is just over the interval, so this single call runs a frame. FrameMove then
        // moves the clock by 0.02 s, which leaves about 0.0133 s to wait.
        g_clock += 0.034;
        shell.Render3DEnvironment();
        EXPECT_NEAR(FrameCap::kFrameInterval - 0.02f, shell.GetTimeToNextFrame(), 1e-4f);
        // 0.05 s is more than the 0.0133 s left, and the result stops at zero instead of going
        // negative.
        g_clock += 0.05;
        EXPECT_EQ(0.0f, shell.GetTimeToNextFrame()) << "late: the next frame runs at once";
    }
    SetAppTimerClock(nullptr);
}

TEST(ShellTest, FrameStatsReportRateSizeAndFormats)
{
    UseOffscreen();
    SetAppTimerClock(&Clock);
    {
        CountingShell shell;
        ASSERT_EQ(S_OK, shell.Create());
        // 40 steps of 0.03125 s make 1.25 s, so the statistics cover more than a full second at 1
        // / 0.03125 = 32 frames.
        for (int i = 0; i < 40; ++i)
        {
            g_clock += 0.03125; // 32 frames a second, exactly representable
            shell.UpdateFrameStats();
        }
        EXPECT_FLOAT_EQ(32.0f, shell.GetFramesPerSecond());
        const std::string stats = shell.GetFrameStats();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(0u, stats.rfind("32.00 fps (400x300), ", 0)) << stats;
        EXPECT_NE(std::string::npos, stats.find("A8R8G8B8")) << stats;
        EXPECT_EQ(')', stats.back()) << "the depth-stencil format closes the text: " << stats;
        // The same limit of 89 characters holds for the device description in the next test.
        EXPECT_LE(stats.size(), 89u);
    }
    SetAppTimerClock(nullptr);
}

TEST(ShellTest, DeviceDescriptionNamesTypeProcessingAndAdapter)
{
    struct Case
    {
        DeviceType type;
        VertexProcessing processing;
        const char* text;
    } cases[] = {
        {DeviceType::Hal, VertexProcessing::PureHardware, "HAL (pure hw vp): Mesa"},
        {DeviceType::Hal, VertexProcessing::Mixed, "HAL (mixed vp): Mesa"},
        {DeviceType::Hal, VertexProcessing::Software, "HAL (sw vp): Mesa"},
        {DeviceType::Ref, VertexProcessing::Hardware, "REF (simulated hw vp)"},
        {DeviceType::Sw, VertexProcessing::Software, "SW (sw vp)"},
    };
    // The adapter name is passed in each case, but only the HAL texts contain it.
    for (const Case& c : cases)
        EXPECT_EQ(c.text, D3DApplication::DeviceDescription(c.type, c.processing, "Mesa"));
    // A 200-character adapter name is cut so that the whole text, prefix included, comes to 89
    // characters.
    EXPECT_EQ(89u, D3DApplication::DeviceDescription(DeviceType::Hal, VertexProcessing::Hardware,
                                                     std::string(200, 'x'))
                       .size());
}

TEST(ShellTest, PausesNestAndOnlyTheLastResumeActivates)
{
    UseOffscreen();
    CountingShell shell;
    ASSERT_EQ(S_OK, shell.Create());
    EXPECT_TRUE(shell.IsActive());
    // Pauses are counted: two calls with true need two with false, so the first resume leaves the
    // shell inactive.
    shell.Pause(true);
    shell.Pause(true);
    shell.Pause(false);
    EXPECT_FALSE(shell.IsActive());
    shell.Pause(false);
    EXPECT_TRUE(shell.IsActive());
}

TEST(ShellTest, AfterOneFatalBoxFurtherErrorsShowNone)
{
    UseOffscreen();
    CountingShell shell;
    ASSERT_EQ(S_OK, shell.Create());
    // Each call returns the code it was given, also when its box is suppressed, so callers can
    // pass the result straight on.
    EXPECT_EQ(D3DAPPERR_RESETFAILED, shell.ReportError(D3DAPPERR_RESETFAILED, ErrorKind::Exit));
    EXPECT_EQ(D3DAPPERR_NOCOMPATIBLEDEVICES,
              shell.ReportError(D3DAPPERR_NOCOMPATIBLEDEVICES, ErrorKind::Warning));
    // Headless, the boxes go to the log: only the first is there, with its closing sentence.
    const std::string log = VornTest::ReadFile("log.txt");
    EXPECT_NE(std::string::npos,
              log.find("Could not reset the Direct3D device.\n\nThis sample will now exit."));
    EXPECT_EQ(std::string::npos, log.find("Could not find any compatible"));
    // The fatal box closes the window, and the program's status says it failed.
    EXPECT_NE(0, shell.Run());
}

TEST(ShellTest, KeyTableSendsTheMenuCommands)
{
    // Builds a key message as Win32 lays it out: bit 29 of lParam says Alt is held, bit 30 that
    // the key was already down, which marks auto-repeat.
    auto key = [](uint32_t vk, bool alt, bool repeat)
    {
        WindowMessage m;
        m.message = alt ? WindowMsg::SysKeyDown : WindowMsg::KeyDown;
        m.wParam = vk;
        m.lParam = (alt ? 1 << 29 : 0) | (repeat ? 1 << 30 : 0);
        return FindKeyCommand(m);
    };
    EXPECT_EQ(ShellCommand::ChangeDevice, key(VirtualKey::Function(2), false, false));
    EXPECT_EQ(ShellCommand::ToggleFullscreen, key(VirtualKey::Return, true, false));
    EXPECT_EQ(ShellCommand::ScreenShot, key(VirtualKey::Function(11), false, false));
    EXPECT_EQ(ShellCommand::PauseRecord, key(VirtualKey::Function(9), false, false));
    // Zero means that the message maps to no command.
    EXPECT_EQ(0u, key(VirtualKey::Function(2), false, true)) << "auto-repeat";
    EXPECT_EQ(0u, key(VirtualKey::Return, false, false)) << "Enter alone goes to the GUI";
}

// The second and third arguments end the name, in that order, after the date and time.
TEST(CrashDumpTest, NameFollowsThePattern)
{
    // 2026-12-31 13:05:09 local time.
    EXPECT_EQ("VornEngine_1.0.1.0-20261231-130509-4321-99.dmp",
              CrashDumpName(1798722309LL, 4321, 99));
}

namespace
{
// The newest dump in the folder.
std::string FindDump()
{
    // Stays empty when no dump is found. The first match is taken without a time comparison,
    // because newestTime has no meaning until then.
    std::string newest;
    std::filesystem::file_time_type newestTime;
    for (const auto& entry : std::filesystem::directory_iterator("."))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("VornEngine_", 0) == 0 && entry.path().extension() == ".dmp" &&
            (newest.empty() || entry.last_write_time() > newestTime))
        {
            newest = name;
            newestTime = entry.last_write_time();
        }
    }
    return newest;
}

// Body of the death tests, run in the child. It ends with 7 if the shell cannot be created and 0
// if no frame faulted; neither is a result the tests accept, so both show up as failures.
void RunFaultyFrame(CountingShell::Fault fault)
{
    // The child process runs in a folder of its own; the dump belongs in the parent's.
    if (const char* dir = std::getenv("VORN_CRASH_TEST_DIR"))
        std::filesystem::current_path(dir);
    UseOffscreen();
    // Installed before the shell is created, so that a fault during creation is handled too.
    InstallCrashHandlers();
    alarm(20); // a handler that hangs ends by SIGALRM instead
    CountingShell shell(fault);
    if (Failed(shell.Create()))
        std::_Exit(7);
    // Real time runs here, and the frame cap holds the first frame back until a thirtieth has
    // passed. Sleeping 10 ms per turn gets there in about four turns; 100 turns leave ample room.
    for (int i = 0; i < 100; ++i)
    {
        shell.Render3DEnvironment();
        if (shell.frames == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::_Exit(0); // not reached when the frame faults
}
} // namespace

// Runs in the parent after the child has ended. The newest dump is taken as the child's, and the
// log line must name that same file, which ties the two together.
void ExpectDumpAndLogLine(const char* reason)
{
    const std::string dump = FindDump();
    ASSERT_FALSE(dump.empty()) << reason;
    const std::string text = VornTest::ReadFile(dump);
    EXPECT_NE(std::string::npos, text.find(reason)) << text;
    EXPECT_NE(std::string::npos, text.find("backtrace of the faulting thread")) << text;
    const std::string log = VornTest::ReadFile("log.txt");
    EXPECT_NE(std::string::npos,
              log.find("Application crash: min dump generated at " + dump + "\r\n"))
        << log;
}

// Each death test re-runs its body in a child process; the child keeps the parent's folder.
class CrashDumpDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The child runs SetUp again with a work folder that may differ from the parent's.
        // Overwrite is 0, so the value inherited from the parent wins and the dump lands where the
        // parent looks for it.
        setenv("VORN_CRASH_TEST_DIR", VornTest::WorkDir().c_str(), 0);
    }
};

TEST_F(CrashDumpDeathTest, AFatalSignalInAFrameLeavesADumpAndTheLogLineAndFails)
{
    // The process must still die by the signal itself: a handler that wrote the dump and then
    // exited normally would fail this.
    EXPECT_EXIT(RunFaultyFrame(CountingShell::Fault::Signal), testing::KilledBySignal(SIGSEGV), "");
    ExpectDumpAndLogLine("SIGSEGV");
}

TEST_F(CrashDumpDeathTest, AnEscapedExceptionLeavesADumpAndTheLogLineAndFails)
{
    // An exception ends in exit code 3, distinct from the 7 and 0 of RunFaultyFrame.
    EXPECT_EXIT(RunFaultyFrame(CountingShell::Fault::Exception), testing::ExitedWithCode(3), "");
    ExpectDumpAndLogLine("a script binding threw");
}

TEST_F(CrashDumpDeathTest, AFaultWhileTheLogIsWrittenStillLeavesTheLogLine)
{
    // The crash line goes to the same log whose lock the faulting thread holds, so a handler that
    // waited for that lock would hang until the alarm and die by SIGALRM.
    EXPECT_EXIT(RunFaultyFrame(CountingShell::Fault::FaultInLog), testing::KilledBySignal(SIGSEGV),
                "");
    ExpectDumpAndLogLine("SIGSEGV");
}
