// One network frame of the environment-simulator server whose only client's character perceives
// 100 moving characters: the records against each character's net-state record, the bit
// stream, the messages and their ENet sends and flush, against plain ENet sends and a flush of
// the same message bytes.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "characters/biped/BipedObject.h"
#include "characters/network/EnvSimPorts.h"
#include "characters/network/EnvSimServer.h"
#include "characters/network/NetworkCharacter.h"
#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "scene/root/SceneObject.h"
#include "tests/characters/BipedTestSupport.h"

using namespace VornEngine;

namespace
{
constexpr int kCharacters = 100;

// A listening host and a client connected to it on loopback; the listener sends.
struct Loopback
{
    Loopback()
    {
        enet_initialize();
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        // Tries up to 50 ports until one is free, starting from the process id so that runs side
        // by side seldom meet: id 1000 tries 33000, then 33007. The result stays between 20000 and
        // 49999.
        for (int attempt = 0; attempt < 50 && listener == nullptr; ++attempt)
        {
            address.port = static_cast<enet_uint16>(20000 + (getpid() * 13 + attempt * 7) % 30000);
            listener = enet_host_create(&address, 4, 3, 0, 0);
        }
        client = enet_host_create(nullptr, 1, 3, 0, 0);
        // Leaves peer null, which main checks before it runs anything.
        if (listener == nullptr || client == nullptr)
            return;
        // The address still holds the port that was bound, since the loop ended on that attempt.
        // This only starts the handshake.
        enet_host_connect(client, &address, 3, 0);
        ENetEvent event;
        // Both ends live in this one thread, so they are serviced in turn until the listener sees
        // the connection. With 5 ms of waiting each, it gives up after about 2 s.
        for (int i = 0; i < 200 && peer == nullptr; ++i)
        {
            enet_host_service(client, &event, 5);
            if (enet_host_service(listener, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                peer = event.peer;
        }
    }
    // The hosts go before ENet itself is shut down. Either may be null when the constructor gave
    // up early.
    ~Loopback()
    {
        if (client)
            enet_host_destroy(client);
        if (listener)
            enet_host_destroy(listener);
        enet_deinitialize();
    }
    void Send(const unsigned char* data, size_t length, int channel)
    {
        // ENet copies the bytes into the packet, so the caller's buffer may go at once. The packet
        // is only queued; it leaves at the next flush or service call.
        ENetPacket* packet = enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer, static_cast<enet_uint8>(channel), packet);
    }
    // Delivers what was flushed and takes the acknowledgements back.
    void Drain()
    {
        ENetEvent event;
        // The client goes first: servicing it takes the packets in and sends the acknowledgements
        // that the listener then reads. A timeout of 0 stops each loop when nothing is waiting. A
        // received packet belongs to the receiver, which must destroy it.
        while (enet_host_service(client, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        while (enet_host_service(listener, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
    }
    ENetHost* listener = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;
};

Loopback& TheLoopback()
{
    static Loopback loopback;
    return loopback;
}

// The server's way out: each message body goes straight to the loopback peer, so the timed frame
// includes real ENet sends. The last two arguments of Send are ignored.
class CEnetRoute : public IEnvSimRoute
{
public:
    bool IsRunning() override { return true; }
    std::string GetServerName() override { return std::string(); }
    std::string GetLocalName() override { return "alice"; }
    int Send(KRTNetMessagePtr message, int channel, int, int) override
    {
        if (keep)
            bodies.emplace_back(message->body.get(), message->body.get() + message->bodyLength);
        TheLoopback().Send(message->body.get(), message->bodyLength, channel);
        return 0;
    }
    // Off during the timed loop, so that copying the bodies is not counted; switched on to collect
    // the messages of one frame.
    bool keep = false;
    std::vector<std::vector<unsigned char>> bodies;
};

struct ServerScene
{
    // The server is bound to the scene, so the scene must stay declared before it.
    ServerScene() : server(scene)
    {
        EngineGlobals::SetAssetManager(&assets);
        VornXEntity* model = assets.LoadVornXModel("", "humanoid.x");
        client = new CNetworkCharacter();
        client->SetIdentifier("bob");
        client->InitObject(model);
        scene.AddOPC(client);
        for (int i = 0; i < kCharacters; ++i)
        {
            auto* c = new CBipedObject();
            c->SetIdentifier("npc" + std::to_string(i));
            c->InitObject(model);
            scene.AttachObject(c);
            characters.push_back(c);
            // The client perceives the characters by name, so each identifier is listed here as
            // well as set on its character.
            client->GetPerceivedNames().push_back(c->GetIdentifier());
        }
        // Gives back the reference from the load, only after every character has been initialised
        // with the model.
        model->Release();
    }
    ~ServerScene() { EngineGlobals::SetAssetManager(nullptr); }
    // Every character takes a step, and the client was heard from in the last frame.
    void Move()
    {
        ++step;
        // Shifts each x by 0.01 per call, so positions differ from the last frame and there is
        // something to send: character 0 goes to 100.01, then 100.02. The step count is never
        // reset, and both benchmarks share it.
        for (int i = 0; i < kCharacters; ++i)
            characters[i]->SetPosition(Vector3(100.0f + i + 0.01f * step, 0, 100.0f + 0.5f * i));
        client->DefaultRecord().receivedFrames[0] = *server.GetFrameNumber();
    }

    VornTest::HumanoidLoader loader;
    WorldAssetManager assets;
    CSceneObject scene;
    CEnvSimServer server;
    CNetworkCharacter* client = nullptr;
    std::vector<CBipedObject*> characters;
    int step = 0;
};

// Built on first use rather than at program start, because main must first create the model file
// that the constructor loads.
ServerScene& TheScene()
{
    static ServerScene scene;
    return scene;
}

void BM_ServerFrame(benchmark::State& state)
{
    ServerScene& s = TheScene();
    Loopback& net = TheLoopback();
    CEnetRoute route;
    size_t messages = 0;
    for (auto _ : state)
    {
        s.Move();
        s.server.NetworkFrame(route);
        // The sends only queue packets, so the flush belongs to the measured cost. Receiving and
        // acknowledging them is the client's side and is done with the clock stopped.
        enet_host_flush(net.listener);
        state.PauseTiming();
        net.Drain();
        state.ResumeTiming();
    }
    // One more frame after the timed loop, with copying on, just to count the messages.
    route.keep = true;
    s.Move();
    s.server.NetworkFrame(route);
    messages = route.bodies.size();
    state.counters["messages"] = static_cast<double>(messages);
}

void BM_PlainSends(benchmark::State& state)
{
    ServerScene& s = TheScene();
    Loopback& net = TheLoopback();
    CEnetRoute route;
    // Records the bodies of one real server frame, then drains the loopback so that its packets
    // are not left over for the first timed pass.
    route.keep = true;
    s.Move();
    s.server.NetworkFrame(route);
    net.Drain();
    const std::vector<std::vector<unsigned char>> bodies = route.bodies;
    for (auto _ : state)
    {
        // The plain side moves the characters too, although it sends recorded bytes. The cost of
        // Move is then in both times, and the ratio does not charge it to the server alone.
        s.Move();
        for (const auto& body : bodies)
            net.Send(body.data(), body.size(), 1);
        enet_host_flush(net.listener);
        state.PauseTiming();
        net.Drain();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(bodies.size());
}

BENCHMARK(BM_ServerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSends)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // This first use also makes the connection, so the handshake falls outside the timed runs.
    // Without a peer, Send would have nowhere to go, so the program stops here.
    if (TheLoopback().peer == nullptr)
    {
        std::fprintf(stderr, "no loopback connection\n");
        return 1;
    }
    if (FILE* f = std::fopen("humanoid.x", "wb"))
        std::fclose(f); // the loader makes the humanoid for any file that exists
    VornBench::CRatioReporter reporter("BM_ServerFrame", "BM_PlainSends", "server network frame", 3,
                                       "plain ENet sends of the same bytes (aim < 1.3)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
