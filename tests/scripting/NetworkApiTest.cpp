// VornNetwork end to end in one process: the host logs in to its own center, and
// activations travel out through the receptor and back through the center.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "krt/network/CKRTNetworkLayer.h"
#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"
#include "scripting/ScriptApi.h"
#include "tests/scripting/NetworkTestScripts.h"
#include "tests/support/TestPaths.h"

namespace
{
using VornTest::RunLua;

// Runs frames on the calling thread until the text shows up in the log, or gives up after 8 s of
// real time and returns false. The whole log is searched, so text written before the call counts
// too; wait for something that has not been logged yet.
bool PumpUntilLogged(VornEngine::CKRTRuntime& runtime, const std::string& text)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < end)
    {
        runtime.FrameMove();
        if (VornTest::ReadFile("log.txt").find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
} // namespace

// One process plays both sides: alice is the user who logs in and also the name of the center.
// ping.lua logs the message and activates pong.lua at whoever sent it, so the pong line proves the
// way out and the way back.
TEST(NetworkApi, ActivationsTravelThroughTheOwnCenterAndImpureCodeIsRefused)
{
    VornTest::WriteFile("script/ping.lua",
                        "KRT.this(function()\n"
                        "  log('ping from ' .. KRT.GetSourceName() .. ' says ' .. msg.text .. "
                        "'\\r\\n')\n"
                        "  KRT.activate(KRT.GetSourceName() .. ':script/pong.lua', {text = "
                        "'pong'})\n"
                        "end)\n");
    VornTest::WriteFile("script/pong.lua", "KRT.this(function()\n"
                                           "  log('pong from ' .. KRT.GetSourceName() .. ' says ' "
                                           ".. msg.text .. '\\r\\n')\n"
                                           "end)\n");
    VornEngine::CKRTRuntime& runtime = VornTest::StartScriptRuntime();

    // Port 0 lets the system pick a free port, so the real one is known only after EnableNetwork
    // and has to be asked for before the namespace record is added. The activation comes last,
    // because the name @alice needs that record and the account.
    RunLua(runtime, "VornNetwork.SetNerveCenterAddress('127.0.0.1:0')\n"
                    "VornNetwork.SetNerveReceptorAddress('127.0.0.1 0')\n"
                    "VornNetwork.EnableNetwork(true, 'alice', 'pw')\n"
                    "local port = VornNetwork.GetLocalNerveCenterPort()\n"
                    "VornNetwork.InsertAccountRecord('alice', 'pw')\n"
                    "VornNetwork.AddNamespaceRecord('alice', '127.0.0.1', port)\n"
                    "log('running ' .. tostring(VornNetwork.IsNetworkLayerRunning()) .. ' ' .. "
                    "tostring(VornNetwork.VerifyAccountRecord('alice', 'pw')) .. ' ' .. "
                    "tostring(VornNetwork.VerifyAccountRecord('alice', 'no')) .. '\\r\\n')\n"
                    "KRT.activate('@alice:script/ping.lua', {text = 'ping'})\n");
    // No frames are needed for this line, as the script logs it while RunLua is still running. It
    // shows the right password accepted and the wrong one turned down.
    EXPECT_NE(VornTest::ReadFile("log.txt").find("running true true false"), std::string::npos);
    ASSERT_TRUE(PumpUntilLogged(runtime, "pong from @alice says pong"))
        << VornTest::ReadFile("log.txt");
    // The pong is sent by ping.lua after it has logged, so once the pong is there this line can be
    // checked without waiting.
    EXPECT_NE(VornTest::ReadFile("log.txt").find("ping from alice@alice says ping"),
              std::string::npos);

    // The sent messages are counted in four slots. The script adds them up because the test only
    // asks that something was sent, not in which slot.
    RunLua(runtime,
           "log('world ' .. VornNetwork.GetLocalNerveReceptorConnectWorldName() .. '\\r\\n')\n"
           "local users = {}\n"
           "VornNetwork.GetConnectionList(users)\n"
           "local stats = {}\n"
           "VornNetwork.GetStatistics('alice', stats)\n"
           "log('user ' .. tostring(users.alice) .. ' sent ' .. "
           "tostring(stats.messagesSent[1] + stats.messagesSent[2] + stats.messagesSent[3] + "
           "stats.messagesSent[4] > 0) .. ' splits ' .. stats.totalSplits .. '\\r\\n')\n"
           "VornNetwork.ConnectToCenter('alice')\n");
    const std::string log = VornTest::ReadFile("log.txt");
    EXPECT_NE(log.find("world alice"), std::string::npos);
    EXPECT_NE(log.find("user 127.0.0.1 sent true splits 0"), std::string::npos);
    // Asking for a center that is already connected only logs this line.
    EXPECT_NE(log.find("Already login to world: alice\r\n"), std::string::npos);

    // Code that is not pure data, sent by hand as a remote activation, is refused.
    RunLua(runtime, VornTest::HandMadeActivationLua("print(\"owned\") msg = {text = \"x\"}"));
    EXPECT_TRUE(PumpUntilLogged(runtime, "is not pure data. Activation is canceled."));
    // The first and the last "owned" are at the same place only if the word is in the log once or
    // not at all. The refusal may therefore quote the code once, but a second occurrence fails the
    // test.
    EXPECT_EQ(VornTest::ReadFile("log.txt").find("owned"),
              VornTest::ReadFile("log.txt").rfind("owned"));

    // The network is switched off first, then the layer is taken from the runtime, and only then
    // is the runtime cleaned up. The runtime is a single instance, so a layer left in place would
    // reach the next test.
    RunLua(runtime, "VornNetwork.EnableNetwork(false, 'alice', 'pw')\n");
    EXPECT_FALSE(VornEngine::CKRTNetworkLayer::GetInstance()->IsNetworkLayerRunning());
    runtime.SetNetworkLayer(nullptr);
    runtime.Cleanup();
}
