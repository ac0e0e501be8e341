// Runs every tests/lua/<area>/*_test.lua in-process, the way the engine would: the runtime
// with every script module, the AI simulator ticking frames of 0.1 s, and the harness as the
// main-loop script. The same files run through the real executable under ctest's "lua" label.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

#include "core/log/OutputLog.h"
#include "core/settings/EngineAppInterface.h"
#include "core/startup/CommandLine.h"
#include "krt/ai/CAISimulator.h"
#include "krt/runtime/CKRTRuntime.h"
#include "scripting/ScriptApi.h"
#include "scripting/global/VornGlobal.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace
{
// The exit handler sets this from inside a frame, and the frame loop looks at it before starting
// the next one.
bool g_exit = false;

// The application side the engine object gives scripts: here only the command line.
class TestApp : public VornEngine::IEngineAppInterface
{
public:
    void SetAppCommandLine(const char* text) override { m_line.SetCommandLine(text); }
    const char* GetAppCommandLine() override { return m_line.GetCommandLine().c_str(); }
    const char* GetAppCommandLineByParam(const char* name, const char* value) override
    {
        return m_line.GetParam(name, value);
    }

private:
    VornEngine::CCommandLine m_line;
};

// Looks exactly one folder deep: files directly in tests/lua and the support folder give no tests.
// Directory iteration has no fixed order, so the sort keeps the order of the cases the same from
// run to run.
std::vector<std::string> LuaTests()
{
    std::vector<std::string> files;
    for (const auto& area : fs::directory_iterator(VornTest::SourcePath("tests/lua")))
    {
        if (!area.is_directory() || area.path().filename() == "support")
            continue;
        for (const auto& file : fs::directory_iterator(area.path()))
        {
            std::string name = file.path().filename().string();
            // "_test.lua" has 9 characters. For "math_test.lua", with 13, the comparison starts at
            // 4; a file named just "_test.lua" is left out, as it would have no name before the
            // suffix.
            if (name.size() > 9 && name.compare(name.size() - 9, 9, "_test.lua") == 0)
                files.push_back(file.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class LuaScripts : public ::testing::TestWithParam<std::string>
{
};

TEST_P(LuaScripts, PassInProcess)
{
    const fs::path test = GetParam();
    const fs::path dir = fs::path(VornTest::WorkDir()) / test.stem();
    fs::create_directories(dir / "harness");
    // From here on relative paths such as harness/, log.txt and check.txt lie in this test's own
    // folder, and the shell scripts run there too.
    fs::current_path(dir);
    // The folder may remain from an earlier run, and copy_file fails on an existing target unless
    // told to overwrite it.
    for (const char* file : {"harness.lua", "runner.lua"})
        fs::copy_file(VornTest::SourcePath(std::string("tests/lua/support/") + file),
                      fs::path("harness") / file, fs::copy_options::overwrite_existing);
    fs::copy_file(test, "harness/test.lua", fs::copy_options::overwrite_existing);
    // "<name>_setup.sh" beside "<name>_test.lua" makes the test's fixtures.
    std::string stem = test.stem().string();
    // Cuts the 5 characters of "_test" from the stem, so "math_test" leads to "math_setup.sh".
    fs::path setup = test.parent_path() / (stem.substr(0, stem.size() - 5) + "_setup.sh");
    if (fs::exists(setup))
    {
        ASSERT_EQ(std::system(("sh " + setup.string()).c_str()), 0);
    }

    VornEngine::CloseLogFile();
    TestApp app;
    // The engine gets a pointer to a local object, so it is set back to null below, before app
    // goes out of scope.
    VornEngine::SetEngineApp(&app);
    app.SetAppCommandLine("luatest=\"harness/test.lua\"");
    VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
    // The runtime is a single instance shared by all cases. Cleanup drops the state of the
    // previous one, and the script API is installed before the new main state is created.
    runtime.Cleanup();
    VornScripting::InstallScriptApi();
    runtime.CreateMainState();
    g_exit = false;
    VornScripting::SetExitAppHandler([] { g_exit = true; });
    {
        // The inner block ends the simulator's life before runtime.Cleanup() runs.
        VornEngine::CAISimulator simulator;
        simulator.SetGameLoopFile("(gl)harness/runner.lua");
        // Simulated time: frames of 0.1 s, and the timers' clock follows them.
        static uint32_t now = 0;
        // The clock is a lambda without a capture, which works because now is static. It also
        // keeps growing from case to case, so time does not jump back to 0 between them.
        runtime.SetClock([] { return now; });
        // At most 3000 frames of 0.1 s, which is 300 s of simulated time; a script that asks to
        // exit ends the loop sooner.
        for (int frame = 0; frame < 3000 && !g_exit; ++frame)
        {
            now += 100;
            simulator.FrameMove(0.1f);
        }
        runtime.SetClock(nullptr);
    }
    runtime.Cleanup();
    VornEngine::SetEngineApp(nullptr);
    VornEngine::CloseLogFile();
    std::string log = VornTest::ReadFile("log.txt");
    // "<name>_check.sh" checks what the test left on disk.
    fs::path check = test.parent_path() / (stem.substr(0, stem.size() - 5) + "_check.sh");
    if (fs::exists(check))
    {
        EXPECT_EQ(std::system(("sh " + check.string() + " >check.txt 2>&1").c_str()), 0)
            << VornTest::ReadFile("check.txt");
    }
    std::smatch summary;
    // Checked before the summary, so a test that ran out of frames is reported as such and not as
    // a missing summary line.
    ASSERT_TRUE(g_exit) << "the test never finished\n" << log;
    ASSERT_TRUE(std::regex_search(log, summary, std::regex("(\\d+) passed, (\\d+) failed"))) << log;
    EXPECT_EQ(summary[2].str(), "0") << log;
    // A run with "0 passed, 0 failed" fails here, so a file whose checks never ran does not count
    // as a success.
    EXPECT_NE(summary[1].str(), "0") << log;
    fs::current_path(VornTest::WorkDir());
}

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique.
// The area goes in front, so math/vec_test.lua becomes "math_vec_test". The cast is needed because
// isalnum is undefined for negative char values.
std::string Name(const ::testing::TestParamInfo<std::string>& info)
{
    fs::path path = info.param;
    std::string name = path.parent_path().filename().string() + "_" + path.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, LuaScripts, ::testing::ValuesIn(LuaTests()), Name);
} // namespace
