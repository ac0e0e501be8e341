// Two engine processes on loopback, each a KRT runtime with the script API and the network
// layer: host A ("alice", forked) runs a center; host B ("bob", this process) has an
// address-book row for A and activates a file there. Bounded to 10 seconds.
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"
#include "scripting/ScriptApi.h"
#include "tests/scripting/NetworkTestScripts.h"
#include "tests/support/TestPaths.h"

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using VornTest::RunLua;

// Host A: answers pings, broadcasts, writes to an unknown user; stops once B leaves "done".
[[noreturn]] void RunHostA(const fs::path& dir)
{
    // Every path from here on is relative, so the folder change comes first: script/ping.lua,
    // log.txt and port.txt land in a, and ../b/done names a file in B's folder.
    fs::current_path(dir);
    // A log an earlier test left open lives in the old folder: reopen it here.
    VornEngine::CloseLogFile();
    // The handler sends the n it received back, so B can tell which ping an answer belongs to: n =
    // 1 returns as "pong 1", n = 3 as "pong 3". The activation for carol has no account behind it
    // and is there for the error line that the test looks for in A's log.
    VornTest::WriteFile("script/ping.lua",
                        "KRT.this(function()\n"
                        "  log('ping from ' .. KRT.GetSourceName() .. '\\r\\n')\n"
                        "  KRT.activate(KRT.GetSourceName() .. ':script/pong.lua', {n = msg.n})\n"
                        "  KRT.activate('all:script/broadcast.lua', {text = 'to all'})\n"
                        "  KRT.activate('carol:script/pong.lua', {n = 0})\n"
                        "end)\n");
    VornEngine::CKRTRuntime& runtime = VornTest::StartScriptRuntime();
    // Port 0 leaves the choice of a free port to the system, so parallel runs do not compete for a
    // fixed one. The real number is known only after EnableNetwork, which is why the script logs
    // it last. The bob and pw pair has to match what B passes to its own EnableNetwork.
    RunLua(runtime, "VornNetwork.SetNerveCenterAddress('127.0.0.1:0')\n"
                    "VornNetwork.SetNerveReceptorAddress('127.0.0.1:0')\n"
                    "VornNetwork.EnableNetwork(true, 'alice', '')\n"
                    "VornNetwork.InsertAccountRecord('bob', 'pw')\n"
                    "log('port ' .. VornNetwork.GetLocalNerveCenterPort() .. '\\r\\n')\n");
    // The log is the way back from Lua to C++ here: the digits start 5 characters after the first
    // "port ", and stoi stops at the line end, so "port 40123" followed by a line break gives
    // 40123.
    const std::string port = std::to_string(
        []
        {
            const std::string log = VornTest::ReadFile("log.txt");
            return std::stoi(log.substr(log.find("port ") + 5));
        }());
    // The existence of this file tells B that the center is listening, so it is written after the
    // port has been read.
    VornTest::WriteFile("port.txt", port);
    // A keeps its own limit, so it ends even when B fails early and leaves no done file.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && !fs::exists("../b/done"))
    {
        runtime.FrameMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunLua(runtime, "VornNetwork.EnableNetwork(false, 'alice', '')\n");
    VornEngine::CloseLogFile();
    // Leaves without static destructors or exit handlers, which the child inherited from the
    // parent through fork. Returning instead would carry on with B's half of the test in a second
    // process. The 0 is the status the parent checks.
    _exit(0);
}

// Runs frames until the text is in this process's log. The whole log is read each time, so a line
// written before the call counts too. Once the end time has passed, it answers false without a
// frame or a search.
bool PumpUntil(VornEngine::CKRTRuntime& runtime, const std::string& text, Clock::time_point end)
{
    while (Clock::now() < end)
    {
        runtime.FrameMove();
        if (VornTest::ReadFile("log.txt").find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
} // namespace

TEST(TwoProcessNetwork, ActivationLoginAnswerBroadcastAndRefusals)
{
    const fs::path work = VornTest::WorkDir();
    fs::create_directories(work / "a");
    fs::create_directories(work / "b");
    // The fork comes before this test starts a runtime, so each process builds its own, and after
    // both folders exist, so either side can enter its folder at once.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        RunHostA(work / "a");

    fs::current_path(work / "b");
    VornEngine::CloseLogFile();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (!fs::exists("../a/port.txt") && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A missing file reads as an empty string, so running out of time in the loop above shows up
    // in the assertion below.
    const std::string port = VornTest::ReadFile("../a/port.txt");
    ASSERT_FALSE(port.empty()) << "host A did not start";

    // A sends only a file name and a table; the files that run are B's own, so both must exist
    // before the first ping goes out.
    VornTest::WriteFile("script/pong.lua",
                        "KRT.this(function() log('pong ' .. msg.n .. ' from ' .. "
                        "KRT.GetSourceName() .. '\\r\\n') end)\n");
    VornTest::WriteFile("script/broadcast.lua",
                        "KRT.this(function() log('broadcast: ' .. msg.text .. '\\r\\n') end)\n");
    VornEngine::CKRTRuntime& runtime = VornTest::StartScriptRuntime();
    // The port text is spliced in as a Lua number. The row for alice comes before the activation,
    // which needs it to turn @alice into an address.
    RunLua(runtime, "VornNetwork.SetNerveCenterAddress('127.0.0.1:0')\n"
                    "VornNetwork.SetNerveReceptorAddress('127.0.0.1:0')\n"
                    "VornNetwork.EnableNetwork(true, 'bob', 'pw')\n"
                    "VornNetwork.AddNamespaceRecord('alice', '127.0.0.1', " +
                        port +
                        ")\n"
                        "KRT.activate('@alice:script/ping.lua', {n = 1})\n");
    // The first message waits for the connection and the login.
    EXPECT_TRUE(PumpUntil(runtime, "pong 1 from @alice", end)) << VornTest::ReadFile("log.txt");
    // Shares the end time with the wait before it, so all the waits together stay within one
    // limit.
    EXPECT_TRUE(PumpUntil(runtime, "broadcast: to all", end));

    // Code that is not pure data is refused on A, which keeps running and answers again.
    RunLua(runtime, VornTest::HandMadeActivationLua("msg = {n = 2} print(\"owned\")") +
                        "KRT.activate('@alice:script/ping.lua', {n = 3})\n");
    EXPECT_TRUE(PumpUntil(runtime, "pong 3 from @alice", end));

    // Ends A's loop. It must come before waitpid, which would otherwise block until A's own limit
    // ran out.
    VornTest::WriteFile("done", "");
    int status = 0;
    waitpid(child, &status, 0);
    RunLua(runtime, "VornNetwork.EnableNetwork(false, 'bob', 'pw')\n");
    runtime.SetNetworkLayer(nullptr);
    runtime.Cleanup();
    // WIFEXITED is false for a child ended by a signal, so a crash of A fails here as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Read after waitpid, when A has closed its log and can add nothing more.
    const std::string logA = VornTest::ReadFile("../a/log.txt");
    EXPECT_NE(logA.find("ping from bob@alice"), std::string::npos) << logA;
    EXPECT_NE(logA.find("NET ERROR: attempting to send a message from center[alice] to a "
                        "unconnected user[carol]."),
              std::string::npos);
    EXPECT_NE(logA.find("Security Alert: sCode from bob@alice is not pure data."),
              std::string::npos)
        << logA;
    // The line end is part of the search, so the word inside quoted source, as in print("owned"),
    // does not match; printed output would.
    EXPECT_EQ(logA.find("owned\r\n"), std::string::npos);
    fs::current_path(work);
    VornEngine::CloseLogFile();
}
