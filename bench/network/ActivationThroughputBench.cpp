// Activation messages per second from one process to another on loopback: through the KRT
// network layer (login, routing, packet assembly, queueing) against a plain ENet sender and
// receiver with the same packet size and reliability. Under valgrind --tool=callgrind every
// measured part is dumped on its own ("layer sender", "plain receiver", ...), so that the
// instruction counts of both sides can be compared.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
// Where the valgrind header is absent the macros expand to nothing, so the call sites need no
// conditions of their own.
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "krt/messages/ActivationBody.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "platform/log/OutputLog.h"

namespace
{
using namespace VornEngine;
using Clock = std::chrono::steady_clock;

// Counts the timed messages only. One more goes ahead of them to open the connection, which is why
// the receivers wait for kMessages + 1.
constexpr int kMessages = 50000;
constexpr int kPumpEvery = 64;

std::string ActivationBytes()
{
    ActivationBody body;
    body.file = "script/ping.lua";
    body.code = "x=1";
    const std::vector<unsigned char> bytes = WriteActivationBody(body);
    return std::string(bytes.begin(), bytes.end());
}

// The body is serialised once per process; every call wraps the same bytes in a new message, so
// the cost per message is building and sending it, not encoding the activation.
KRTNetMessagePtr Activation(const char* destination)
{
    static const std::string body = ActivationBytes();
    auto m = std::make_unique<KRTNetMessage>();
    m->type = KRT_MSG_ACTIVATE;
    m->SetDestination(destination, false, nullptr);
    m->SetBody(body.data(), static_cast<uint32_t>(body.size()));
    return m;
}

// Gives ports 20000 to 49999: process id 1234 with offset 1 yields 20000 + 8639 = 28639. It has to
// be called before the fork, as the child has another process id and would arrive at another port.
// The offsets keep the two kinds of run apart.
uint16_t PickPort(int offset)
{
    return static_cast<uint16_t>(20000 + (getpid() * 7 + offset) % 30000);
}

// Bounds every waiting loop, so a lost message ends in a failed exchange after a minute instead of
// a hang.
bool Timeout(Clock::time_point start)
{
    return Clock::now() - start > std::chrono::seconds(60);
}

// CPU seconds of this process: on a shared machine they vary far less than the wall time.
double CpuSeconds()
{
    // This clock adds up all threads of the process, so work done on background threads is counted
    // too.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One exchange: its wall time and the CPU time both processes spent on it (0: it failed).
struct Exchange
{
    double seconds = 0;
    double cpuSeconds = 0;
};

// The receiver reports the CPU time of its part through a pipe.
void SendCpu(int fd, double cpu)
{
    if (write(fd, &cpu, sizeof cpu) != sizeof cpu)
        cpu = 0;
    close(fd);
}

// Blocks until the child writes its figure or its end of the pipe closes; a child that ends
// without reporting counts as 0 seconds.
double ReceiveCpu(int fd)
{
    double cpu = 0;
    if (read(fd, &cpu, sizeof cpu) != sizeof cpu)
        cpu = 0;
    close(fd);
    return cpu;
}

// A receiver running in a child process, reporting its CPU time back through a pipe.
struct ReceiverProcess
{
    pid_t pid = -1;
    int cpuFd = -1;
};

// Forks a child that runs receiver(cpuFd) and exits; false when no pipe can be made.
template <typename Receiver> bool StartReceiver(Receiver receiver, ReceiverProcess& process)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeFds[0]);
        receiver(pipeFds[1]);
        // _exit skips the static destructors and the flushing of stdio buffers inherited from the
        // parent, so pending benchmark output is not printed twice.
        _exit(0);
    }
    // While the parent held this write end open, a read after the child's death would never see
    // the end of the pipe and would block forever.
    close(pipeFds[1]);
    process = {child, pipeFds[0]};
    return true;
}

// The child's CPU seconds, once it has exited.
double FinishReceiver(const ReceiverProcess& process)
{
    // The figure is read first because the child sends it before its closing phase. waitpid then
    // reaps the child, which also frees its port for the next round, where the same number is used
    // again.
    const double cpu = ReceiveCpu(process.cpuFd);
    waitpid(process.pid, nullptr, 0);
    return cpu;
}

// The receiving process: echoes the first activation and the last one back to the sender.
void LayerReceiver(uint16_t port, int cpuFd)
{
    CKRTNetworkLayer layer("bench_net/a_book.db", "bench_net/a_accounts.db");
    layer.GetAccountDB().SetAcceptAllLogins(true);
    // 0x7f000001 is 127.0.0.1. The port is the one chosen by the parent, which binds the name
    // "alice" to it on the sending side.
    layer.SetNerveCenterAddress({0x7f000001, port});
    layer.SetNerveReceptorAddress({0x7f000001, 0});
    layer.Enable(true, "alice", "");
    int received = 0;
    double cpuStart = 0;
    const Clock::time_point start = Clock::now();
    while (received < kMessages + 1 && !Timeout(start))
    {
        KRTNetMessagePtr m = layer.GetNextMessage();
        if (!m)
        {
            // Sleeping when idle keeps the wait from burning CPU time that would be charged to the
            // layer; the plain receiver pauses equally long.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            continue;
        }
        if (m->type != KRT_MSG_ACTIVATE)
            continue;
        ++received;
        // The first echo tells the sender that the route works, the one for message 50001 that
        // everything has arrived; only then does the sender stop its clock.
        if (received == 1 || received == kMessages + 1)
            layer.SendMessage(Activation(m->source), 0, 2, 3);
        // Counting starts after the first message, so start-up and connecting stay out of the CPU
        // figure.
        if (received == 1)
        {
            cpuStart = CpuSeconds();
            CALLGRIND_ZERO_STATS;
        }
    }
    CALLGRIND_DUMP_STATS_AT("layer receiver");
    SendCpu(cpuFd, CpuSeconds() - cpuStart);
    // Stays alive for at least 200 ms more, so that the last echo can get out before the layer is
    // destroyed. The CPU time is already reported, so this phase does not count.
    for (int i = 0; i < 200; ++i)
    {
        layer.GetNextMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Exchange LayerRun()
{
    const uint16_t port = PickPort(1);
    ReceiverProcess receiver;
    if (!StartReceiver([port](int cpuFd) { LayerReceiver(port, cpuFd); }, receiver))
        return {};
    CKRTNetworkLayer layer("bench_net/b_book.db", "bench_net/b_accounts.db");
    // The port follows the process id, so a binding for "alice" already in the book would point to
    // the wrong place and is removed first.
    layer.GetNameSpaceBindingDB().RemoveCenterAddressBinding("alice");
    layer.GetNameSpaceBindingDB().AddCenterAddressBinding("alice", "127.0.0.1", port);
    layer.SetNerveCenterAddress({0x7f000001, 0});
    layer.SetNerveReceptorAddress({0x7f000001, 0});
    layer.Enable(true, "bob", "");
    auto waitEcho = [&layer]
    {
        const Clock::time_point start = Clock::now();
        while (!Timeout(start))
        {
            KRTNetMessagePtr m = layer.GetNextMessage();
            if (m && m->type == KRT_MSG_ACTIVATE)
                return true;
            if (!m)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return false;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the receiver starts
    // An untimed message opens the connection. Its echo proves that both directions work before
    // the clocks start.
    layer.SendMessage(Activation("@alice"), 0, 2, 3);
    if (!waitEcho())
        return {};
    const Clock::time_point start = Clock::now();
    const double cpuStart = CpuSeconds();
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < kMessages; ++i)
    {
        layer.SendMessage(Activation("@alice"), 0, 2, 3);
        // Incoming messages are drained and dropped during the sending. This cannot swallow the
        // final echo: the last drain comes at i = 49984, with 15 messages still to send, and the
        // receiver answers only the last.
        if (i % kPumpEvery == 0)
            while (layer.GetNextMessage())
            {
            }
    }
    // Waiting for the echo makes the time cover delivery of all messages, not just queueing them.
    // A timeout here still goes on to FinishReceiver, so the child is reaped either way.
    const bool ok = waitEcho();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    CALLGRIND_DUMP_STATS_AT("layer sender");
    const double childCpu = FinishReceiver(receiver);
    return ok ? Exchange{seconds, cpu + childCpu} : Exchange{};
}

// The same exchange over bare ENet.
void PlainReceiver(uint16_t port, size_t size, int cpuFd)
{
    ENetAddress address{ENET_HOST_ANY, port};
    // Room for 4 peers and 32 channels; the two zeros leave the bandwidth unlimited.
    ENetHost* host = enet_host_create(&address, 4, 32, 0, 0);
    int received = 0;
    double cpuStart = 0;
    const Clock::time_point start = Clock::now();
    ENetEvent event;
    while (host != nullptr && received < kMessages + 1 && !Timeout(start))
    {
        if (enet_host_service(host, &event, 0) <= 0)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            continue;
        }
        if (event.type != ENET_EVENT_TYPE_RECEIVE)
            continue;
        ++received;
        // enet_packet_create copies the data, so the received packet can be destroyed below while
        // the echo is still queued.
        if (received == 1 || received == kMessages + 1)
            enet_peer_send(event.peer, 0,
                           enet_packet_create(event.packet->data, size, ENET_PACKET_FLAG_RELIABLE));
        enet_packet_destroy(event.packet);
        if (received == 1)
        {
            cpuStart = CpuSeconds();
            CALLGRIND_ZERO_STATS;
        }
    }
    CALLGRIND_DUMP_STATS_AT("plain receiver");
    SendCpu(cpuFd, CpuSeconds() - cpuStart);
    // enet_peer_send only queues; it is these service calls that transmit the last echo and resend
    // it if needed.
    for (int i = 0; host != nullptr && i < 200; ++i)
    {
        enet_host_service(host, &event, 1);
    }
    if (host != nullptr)
        enet_host_destroy(host);
}

Exchange PlainRun()
{
    const std::string packet = "\x64" + ActivationBytes();
    const uint16_t port = PickPort(2);
    ReceiverProcess receiver;
    // Capturing the packet by reference works across the fork, since the child gets its own copy
    // of the parent's memory.
    const auto receive = [port, &packet](int cpuFd)
    {
        enet_initialize();
        PlainReceiver(port, packet.size(), cpuFd);
    };
    if (!StartReceiver(receive, receiver))
        return {};
    enet_initialize();
    // Without an address the host accepts no incoming connections and acts purely as a client.
    ENetHost* host = enet_host_create(nullptr, 4, 32, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ENetAddress address{0, port};
    enet_address_set_host(&address, "127.0.0.1");
    ENetPeer* peer = enet_host_connect(host, &address, 32, 0);
    ENetEvent event;
    // Services the host until the wanted event arrives. Packets received on the way are freed,
    // whichever event is awaited, because ENet hands their ownership to the caller.
    auto waitFor = [&](ENetEventType type)
    {
        const Clock::time_point start = Clock::now();
        while (!Timeout(start))
        {
            if (enet_host_service(host, &event, 1) > 0)
            {
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                if (event.type == type)
                    return true;
            }
        }
        return false;
    };
    auto send = [&]
    {
        enet_peer_send(peer, 0,
                       enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE));
    };
    if (!waitFor(ENET_EVENT_TYPE_CONNECT))
        return {};
    send();
    if (!waitFor(ENET_EVENT_TYPE_RECEIVE))
        return {};
    const Clock::time_point start = Clock::now();
    const double cpuStart = CpuSeconds();
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < kMessages; ++i)
    {
        send();
        // Servicing at the same interval as in LayerRun puts queued packets on the wire during the
        // loop; what remains is sent by the waitFor after it.
        if (i % kPumpEvery == 0)
            while (enet_host_service(host, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
    }
    const bool ok = waitFor(ENET_EVENT_TYPE_RECEIVE);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    CALLGRIND_DUMP_STATS_AT("plain sender");
    enet_host_destroy(host);
    const double childCpu = FinishReceiver(receiver);
    return ok ? Exchange{seconds, cpu + childCpu} : Exchange{};
}

std::vector<double> g_layerRates;
std::vector<double> g_plainRates;
std::vector<double> g_ratios;
std::vector<double> g_cpuRatios;

// Takes a copy, so sorting leaves the caller's order alone. For an even count it returns the upper
// middle value: 3 for {1, 2, 3, 4}.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One round runs the layer and plain ENet back to back, so that both see the same load of a
// shared machine; the ratios are taken per round.
void BM_LayerAgainstPlainENet(benchmark::State& state)
{
    for (auto _ : state)
    {
        const Exchange layer = LayerRun();
        const Exchange plain = PlainRun();
        if (layer.seconds <= 0 || plain.seconds <= 0)
        {
            state.SkipWithError("the exchange did not complete");
            return;
        }
        // Only the layer's exchange is reported as the iteration's time; forking, the 100 ms
        // pauses and the plain run are left out.
        state.SetIterationTime(layer.seconds);
        g_layerRates.push_back(kMessages / layer.seconds);
        g_plainRates.push_back(kMessages / plain.seconds);
        // Seconds of layer over plain equal the rates of plain over layer: 3 s against 2 s gives
        // 1.5, the layer being slower.
        g_ratios.push_back(layer.seconds / plain.seconds);
        if (plain.cpuSeconds > 0)
            g_cpuRatios.push_back(layer.cpuSeconds / plain.cpuSeconds);
        state.counters["layer_messages_per_second"] = g_layerRates.back();
        state.counters["plain_messages_per_second"] = g_plainRates.back();
        state.counters["ratio"] = g_ratios.back();
    }
}

// One iteration per repetition makes each repetition one round; with 15 rounds the median is a
// measured value, the eighth in order.
BENCHMARK(BM_LayerAgainstPlainENet)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    SetLogFileName("bench_network_log.txt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The list is empty when no round completed or a filter left the benchmark out. The printed
    // ratio is the median of the ratios per round, so it can differ from the quotient of the two
    // median rates.
    if (!g_ratios.empty())
        std::printf("activation messages per second, median of %zu alternating rounds: layer %.0f, "
                    "plain ENet %.0f; ratio plain / layer (lower is better): %.3f; CPU time of "
                    "both processes, layer / plain: %.3f\n",
                    g_ratios.size(), Median(g_layerRates), Median(g_plainRates), Median(g_ratios),
                    Median(g_cpuRatios));
    return 0;
}
