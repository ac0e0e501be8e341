// The default start-up content run in-process: the runtime with every script module and the
// AI simulator ticking frames of 0.1 s.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

#include "core/settings/EngineAppInterface.h"
#include "core/startup/CommandLine.h"
#include "krt/ai/CAISimulator.h"
#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"
#include "scripting/ScriptApi.h"
#include "scripting/global/VornGlobal.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace
{
// The default start-up content: its main-loop script runs every half second and says so.
TEST(DefaultContent, MainLoopRunsEveryHalfSecond)
{
    const fs::path dir = fs::path(VornTest::WorkDir()) / "content";
    fs::copy(VornTest::SourcePath("content"), dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::current_path(dir);
    VornEngine::CloseLogFile();
    VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
    runtime.Cleanup();
    VornScripting::InstallScriptApi();
    runtime.CreateMainState();
    {
        VornEngine::CAISimulator simulator;
        static uint32_t now = 0;
        runtime.SetClock([] { return now; });
        for (int frame = 0; frame < 45; ++frame) // 4.5 s of frames of 0.1 s
        {
            now += 100;
            simulator.FrameMove(0.1f);
        }
        runtime.SetClock(nullptr);
    }
    runtime.KillTimer(1);
    runtime.Cleanup();
    VornEngine::CloseLogFile();
    std::string log = VornTest::ReadFile("log.txt");
    EXPECT_NE(log.find("gameinterface: VornEngine 1.0.1.0 started"), std::string::npos) << log;
    EXPECT_NE(log.find("gameinterface: main loop tick 7\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("gameinterface: main loop tick 8\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("share: activated by timer after 1 ticks"), std::string::npos) << log;
    fs::current_path(VornTest::WorkDir());
}
} // namespace
