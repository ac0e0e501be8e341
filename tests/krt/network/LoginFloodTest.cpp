// A center in the real engine (host A, "alice") gets 500 wrong login requests within a second
// from one connection: its main loop keeps its half-second ticks, the requests beyond the limit
// are dropped with one Net.txt line, a denied login is logged with the name, and a correct
// login afterwards succeeds.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "krt/network/CKRTBitStream.h"
#include "tests/krt/network/NetworkTestSupport.h"

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace VornEngine;

// The script's main function, which the engine runs again on each pass of its loop. The global
// `started` keeps the setup to the first pass. Both addresses use port 0, so the system picks free
// ports, and the center's real one can only be learned from the "port " line in the log. Each pass
// then logs a "tick " line with the engine's own clock, which Ticks() reads back.
const char* kCenterScript = R"(KRT.this(function()
  if not started then
    started = true
    VornNetwork.SetNerveCenterAddress("127.0.0.1:0")
    VornNetwork.SetNerveReceptorAddress("127.0.0.1:0")
    VornNetwork.EnableNetwork(true, "alice", "")
    VornNetwork.InsertAccountRecord("bob", "pw")
    log("port " .. VornNetwork.GetLocalNerveCenterPort() .. "\r\n")
  end
  log("tick " .. VornGlobal.timeGetTime() .. "\r\n")
end)
)";

// Writes the center's files and starts the engine in a child process. Only the parent returns from
// here, with the child's pid or with -1 if fork() failed; the child either becomes the engine or
// leaves with status 127.
pid_t StartCenter(const fs::path& dir)
{
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "script");
    VornTest::WriteFile((dir / "config/bootstrapper.xml").string(),
                        "<?xml version=\"1.0\" ?>\n<MainGameLoop>(gl)script/main.lua"
                        "</MainGameLoop>\n");
    VornTest::WriteFile((dir / "script/main.lua").string(), kCenterScript);
    const std::string engine = std::string(VORN_BINARY_DIR) + "/app/vornengine";
    const pid_t child = fork();
    if (child == 0)
    {
        // The child moves to its own directory first, so that the relative paths of the config and
        // the script resolve there. stdout truncates engine.out and stderr then appends to it, so
        // neither wipes the other's text.
        if (chdir(dir.c_str()) != 0 || !freopen("engine.out", "w", stdout) ||
            !freopen("engine.out", "a", stderr))
            _exit(127);
        // The last argument 0 keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(engine.c_str(), engine.c_str(), "d3d=\"true\"",
              "bootstrapper=\"config/bootstrapper.xml\"", static_cast<char*>(nullptr));
        // Reached only when execl() failed. _exit() skips the exit handlers and stream buffers
        // copied from the test process, which must run only in the parent.
        _exit(127);
    }
    return child;
}

// Stops the center however the test ends.
struct CenterProcess
{
    // The running child, or -1 when there is none: fork() failed or Stop() has already reaped it.
    pid_t pid;
    // The exit status after SIGTERM.
    int Stop()
    {
        int status = -1;
        // The guard lets Stop() run twice, once in the test and once in the destructor. It also
        // matters for -1, because kill(-1, ...) would signal every process the user may signal.
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
            pid = -1;
        }
        return status;
    }
    ~CenterProcess() { Stop(); }
};

// The center's port once its log names it; 0 after 20 s.
int WaitForPort(const fs::path& dir)
{
    const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end)
    {
        const std::string log = VornTest::ReadFile((dir / "log.txt").string());
        const size_t at = log.find("port ");
        // The number counts only once its line is complete. With a log that so far ends in "port
        // 60" of "port 60001", stoi would return 60.
        if (at != std::string::npos && log.find('\n', at) != std::string::npos)
            return std::stoi(log.substr(at + 5));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The times of the main loop's ticks that the log holds.
std::vector<long long> Ticks(const fs::path& dir)
{
    std::vector<long long> ticks;
    const std::string log = VornTest::ReadFile((dir / "log.txt").string());
    // 5 is the length of "tick ", so the search goes on behind the word just found and each line
    // yields one time.
    for (size_t at = log.find("tick "); at != std::string::npos; at = log.find("tick ", at + 5))
        ticks.push_back(std::stoll(log.substr(at + 5)));
    return ticks;
}
} // namespace

TEST(LoginFlood, TheCenterKeepsTickingAndACorrectLoginSucceedsAfterwards)
{
    const fs::path work = VornTest::WorkDir();
    const fs::path center = work / "alice";
    // Owned from the start, because a failing ASSERT returns from the test at once and the
    // destructor must still stop the engine.
    CenterProcess child{StartCenter(center)};
    ASSERT_GT(child.pid, 0);
    const int port = WaitForPort(center);
    ASSERT_GT(port, 0) << VornTest::ReadFile((center / "log.txt").string());
    const KRTNetAddress address{0x7f000001, static_cast<uint16_t>(port)};

    // The attacker: one connection, 500 wrong logins spread over one second.
    std::unique_ptr<IKRTNetPeer> attacker = CreateNetPeer();
    ASSERT_TRUE(attacker->Startup(1, {0x7f000001, 0}, false));
    ASSERT_TRUE(attacker->Connect(address));
    KRTNetPacket packet;
    int connection = -1;
    // Polls until the accept event brings the connection's handle, or 5 s pass. A packet of
    // another kind is dropped and the loop goes on.
    for (Clock::time_point end = Clock::now() + std::chrono::seconds(5);
         connection < 0 && Clock::now() < end;)
        if (attacker->Receive(packet) && packet.isEvent &&
            packet.type == KRT_NET_CONNECTION_ACCEPTED)
            connection = packet.connection;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(connection, 0);
    CKRTBitWriter request;
    request.WriteU8(KRT_MSG_LOGIN_REQUEST);
    request.WriteText("bob:wrong");
    // The last tick before the flood, on the center's clock. The test's own steady_clock has
    // another origin, so ticks are compared only with ticks.
    const long long floodStart = Ticks(center).empty() ? 0 : Ticks(center).back();
    int denied = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 500; ++i)
    {
        attacker->Send(connection, request.Bytes().data(), request.Bytes().size(), 3,
                       KRT_RELIABLE_ORDERED, 0);
        // Each request has a fixed due time, 2 * i ms after the start, so the last is due at 998
        // ms. A late send is not added to the ones that follow, as it would be with a plain sleep
        // between them.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(2 * i));
        // Empties the queue between sends; the comparison adds 1 for each denial and 0 for
        // everything else.
        while (attacker->Receive(packet))
            denied += !packet.isEvent && packet.type == KRT_MSG_LOGIN_DENIED;
    }
    // The center ticks on for another two seconds.
    for (Clock::time_point end = Clock::now() + std::chrono::seconds(2); Clock::now() < end;)
    {
        while (attacker->Receive(packet))
            denied += !packet.isEvent && packet.type == KRT_MSG_LOGIN_DENIED;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    attacker->Shutdown();

    std::vector<long long> ticks = Ticks(center);
    std::vector<long long> during;
    for (long long t : ticks)
        if (t >= floodStart)
            during.push_back(t);
    // About three seconds of half-second ticks give some six entries; five leaves room for a slow
    // start or end.
    ASSERT_GE(during.size(), 5u) << "the main loop stopped ticking";
    // A normal gap is about 500 ms, so the limit allows 300 ms of delay. Password checks run on
    // the main loop would add up to a longer gap.
    for (size_t i = 1; i < during.size(); ++i)
        EXPECT_LT(during[i] - during[i - 1], 800) << "a tick came late at " << during[i];
    EXPECT_GE(denied, 1);
    // Far fewer denials than the 500 requests show that most were dropped without a password
    // check.
    EXPECT_LE(denied, 20) << "every request was checked";
    const std::string log = VornTest::ReadFile((center / "log.txt").string());
    EXPECT_NE(log.find("ID_ACCOUNT_LOGIN_DENIED: bob@alice is denied"), std::string::npos) << log;
    const std::string net = VornTest::ReadFile((center / "Net.txt").string());
    EXPECT_NE(net.find("login requests from 127.0.0.1:"), std::string::npos) << net;

    // A correct login afterwards succeeds.
    fs::create_directories("bob");
    auto bob = NetTest::MakeLayer("bob", "bob", "pw");
    ASSERT_GT(bob->GetNameSpaceBindingDB().AddCenterAddressBinding("alice", "127.0.0.1", port), 0);
    // The activation itself matters little: sending to "@alice" is what makes bob's layer connect
    // and log in.
    bob->SendMessage(
        NetTest::Message(KRT_MSG_ACTIVATE, "@alice", NetTest::Activation("script/none.lua", "")), 0,
        2, 3);
    NetTest::Inbox inbox{bob.get(), {}};
    EXPECT_TRUE(
        NetTest::PumpUntil({&inbox}, [&] { return inbox.Find(KRT_MSG_LOGIN_ACCEPTED) != nullptr; }))
        << VornTest::ReadFile((center / "log.txt").string());
    bob.reset();

    // Stopped here and not left to the destructor, because the exit status is part of the test:
    // after SIGTERM the engine must end by itself with 0, not be killed by the signal.
    const int status = child.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
