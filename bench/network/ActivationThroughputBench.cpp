// Activation messages per second from one process to another on loopback: through the KRT
// network layer (login, routing, packet assembly, queueing) against a plain ENet sender and
// receiver with the same packet size and reliability.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/log/OutputLog.h"
#include "krt/messages/ActivationBody.h"
#include "krt/network/CKRTNetworkLayer.h"

namespace
{
using namespace VornEngine;
using Clock = std::chrono::steady_clock;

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

KRTNetMessagePtr Activation(const char* destination)
{
    static const std::string body = ActivationBytes();
    auto m = std::make_unique<KRTNetMessage>();
    m->type = KRT_MSG_ACTIVATE;
    m->SetDestination(destination, false, nullptr);
    m->SetBody(body.data(), static_cast<uint32_t>(body.size()));
    return m;
}

uint16_t PickPort(int offset)
{
    return static_cast<uint16_t>(20000 + (getpid() * 7 + offset) % 30000);
}

bool Timeout(Clock::time_point start)
{
    return Clock::now() - start > std::chrono::seconds(60);
}

// The receiving process: echoes the first activation and the last one back to the sender.
void LayerReceiver(uint16_t port)
{
    CKRTNetworkLayer layer("bench_net/a_book.db", "bench_net/a_accounts.db");
    layer.GetAccountDB().SetAcceptAllLogins(true);
    layer.SetNerveCenterAddress({0x7f000001, port});
    layer.SetNerveReceptorAddress({0x7f000001, 0});
    layer.Enable(true, "alice", "");
    int received = 0;
    const Clock::time_point start = Clock::now();
    while (received < kMessages + 1 && !Timeout(start))
    {
        KRTNetMessagePtr m = layer.GetNextMessage();
        if (!m)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            continue;
        }
        if (m->type != KRT_MSG_ACTIVATE)
            continue;
        ++received;
        if (received == 1 || received == kMessages + 1)
            layer.SendMessage(Activation(m->source), 0, 2, 3);
    }
    for (int i = 0; i < 200; ++i)
    {
        layer.GetNextMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

double LayerRun()
{
    const uint16_t port = PickPort(1);
    const pid_t child = fork();
    if (child == 0)
    {
        LayerReceiver(port);
        _exit(0);
    }
    CKRTNetworkLayer layer("bench_net/b_book.db", "bench_net/b_accounts.db");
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
    layer.SendMessage(Activation("@alice"), 0, 2, 3);
    if (!waitEcho())
        return 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMessages; ++i)
    {
        layer.SendMessage(Activation("@alice"), 0, 2, 3);
        if (i % kPumpEvery == 0)
            while (layer.GetNextMessage())
            {
            }
    }
    const bool ok = waitEcho();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    waitpid(child, nullptr, 0);
    return ok ? seconds : 0;
}

// The same exchange over bare ENet.
void PlainReceiver(uint16_t port, size_t size)
{
    ENetAddress address{ENET_HOST_ANY, port};
    ENetHost* host = enet_host_create(&address, 4, 32, 0, 0);
    int received = 0;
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
        if (received == 1 || received == kMessages + 1)
            enet_peer_send(event.peer, 0,
                           enet_packet_create(event.packet->data, size, ENET_PACKET_FLAG_RELIABLE));
        enet_packet_destroy(event.packet);
    }
    for (int i = 0; host != nullptr && i < 200; ++i)
    {
        enet_host_service(host, &event, 1);
    }
    if (host != nullptr)
        enet_host_destroy(host);
}

double PlainRun()
{
    const std::string packet = "\x64" + ActivationBytes();
    const uint16_t port = PickPort(2);
    const pid_t child = fork();
    if (child == 0)
    {
        enet_initialize();
        PlainReceiver(port, packet.size());
        _exit(0);
    }
    enet_initialize();
    ENetHost* host = enet_host_create(nullptr, 4, 32, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ENetAddress address{0, port};
    enet_address_set_host(&address, "127.0.0.1");
    ENetPeer* peer = enet_host_connect(host, &address, 32, 0);
    ENetEvent event;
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
        return 0;
    send();
    if (!waitFor(ENET_EVENT_TYPE_RECEIVE))
        return 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMessages; ++i)
    {
        send();
        if (i % kPumpEvery == 0)
            while (enet_host_service(host, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
    }
    const bool ok = waitFor(ENET_EVENT_TYPE_RECEIVE);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    enet_host_destroy(host);
    waitpid(child, nullptr, 0);
    return ok ? seconds : 0;
}

std::vector<double> g_layerRates;
std::vector<double> g_plainRates;

void Report(benchmark::State& state, double seconds, std::vector<double>& rates)
{
    if (seconds <= 0)
    {
        state.SkipWithError("the exchange did not complete");
        return;
    }
    state.SetIterationTime(seconds);
    rates.push_back(kMessages / seconds);
    state.counters["messages_per_second"] = rates.back();
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LayerActivations(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, LayerRun(), g_layerRates);
}

void BM_PlainENet(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, PlainRun(), g_plainRates);
}

BENCHMARK(BM_LayerActivations)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainENet)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    SetLogFileName("bench_network_log.txt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double layer = Median(g_layerRates), plain = Median(g_plainRates);
    if (layer > 0 && plain > 0)
        std::printf("activation messages per second, median of %zu runs: layer %.0f, plain ENet "
                    "%.0f; ratio plain / layer (lower is better): %.3f\n",
                    g_layerRates.size(), layer, plain, plain / layer);
    return 0;
}
