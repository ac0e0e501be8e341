/*
 * Switches the scene's simulator between its three kinds, paces its network frames and hands
 * incoming messages to whichever simulator is installed. The state is not stored: it is derived
 * again at each entry point from the type the scene's simulator reports, so replacing the
 * simulator is what changes the state. A message is dispatched on the 32-bit subtype at the head
 * of its body, to the client, the server or the terrain path. Terrain updates are built and
 * applied here, by sampling a height field on one side and writing it back on the other. States 1
 * and 2 need a scene to be set first.
 */
#include "characters/network/EnvSimNetwork.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "characters/network/EnvSimClient.h"
#include "characters/network/EnvSimPorts.h"
#include "characters/network/EnvSimServer.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "platform/net/IKRTNetPeer.h"
#include "scene/root/SceneObject.h"
#include "terrain/heightfield/HeightField.h"

namespace VornEngine
{

namespace
{
constexpr float kNetworkStep = 1.0f / 3.0f;
constexpr float kNetworkMinInterval = 0.33333334f;
constexpr int kServerTileCache = 1000;
constexpr int kClientTileCache = 18;
constexpr int kTerrainChannel = 2;
constexpr int kMediumPriority = 2;

FrameTimer NetworkTimer()
{
    FrameTimer timer;
    timer.mode = FrameTimer::kFixedStep;
    timer.idealInterval = kNetworkStep;
    timer.minInterval = kNetworkMinInterval;
    return timer;
}

// Rounded half away from zero.
float RoundAway(float v)
{
    return std::round(v);
}

// The user part of a source id (before '@').
std::string SenderName(const KRTNetMessage& message)
{
    return SplitKRTId(message.source).name;
}
} // namespace

CEnvSimNetwork::CEnvSimNetwork() : clientTimer(NetworkTimer()), serverTimer(NetworkTimer()) {}

CEnvSimNetwork& CEnvSimNetwork::GetInstance()
{
    static CEnvSimNetwork instance;
    return instance;
}

// The choice is made at each call, so a route set later, or reset to null, takes effect from the
// next use.
IEnvSimRoute& CEnvSimNetwork::Route()
{
    return m_route ? *m_route : IEnvSimRoute::Runtime();
}

IEnvSimTerrain& CEnvSimNetwork::Terrain()
{
    return m_terrain ? *m_terrain : IEnvSimTerrain::Global();
}

// No scene, no simulator and a simulator of any type other than 1 or 2 all read as 0.
int CEnvSimNetwork::GetServerState()
{
    IEnvSim* simulator = m_scene ? m_scene->GetEnvSim() : nullptr;
    if (simulator == nullptr)
        return 0;
    const int type = simulator->GetType();
    return type == 1 || type == 2 ? type : 0;
}

bool CEnvSimNetwork::SetServerState(int kind)
{
    // Asking for the current state succeeds without touching the simulator. Building a new one
    // would start its frame number again from 0. With no scene, kind 0 also ends here as a
    // success.
    if (kind == GetServerState())
        return true;
    if (m_scene == nullptr || kind < 0 || kind > 2)
        return false;
    Terrain().SetMaxTileCacheSize(kind == 1 ? kServerTileCache : kClientTileCache);
    if (kind == 1)
        m_scene->SetEnvSim(std::make_unique<CEnvSimServer>(*m_scene));
    else if (kind == 2)
        m_scene->SetEnvSim(std::make_unique<CEnvSimClient>(*m_scene));
    else
        m_scene->SetEnvSim(std::make_unique<CEnvSim>(*m_scene));
    if (kind == 1)
        SetFrameTimersForMovie();
    else
        SetDefaultFrameTimers();
    return true;
}

// The reported type is what vouches for the static_cast, so no other simulator class may answer 1
// here, or 2 in GetClientSim.
CEnvSimServer* CEnvSimNetwork::GetServerSim()
{
    IEnvSim* simulator = m_scene ? m_scene->GetEnvSim() : nullptr;
    if (simulator != nullptr && simulator->GetType() == 1)
        return static_cast<CEnvSimServer*>(simulator);
    DebugTrace("unmatched environment simulator and state\r\n");
    return nullptr;
}

CEnvSimClient* CEnvSimNetwork::GetClientSim()
{
    IEnvSim* simulator = m_scene ? m_scene->GetEnvSim() : nullptr;
    if (simulator != nullptr && simulator->GetType() == 2)
        return static_cast<CEnvSimClient*>(simulator);
    DebugTrace("unmatched environment simulator and state\r\n");
    return nullptr;
}

void CEnvSimNetwork::FrameMove()
{
    const int state = GetServerState();
    if (state == 0)
        return;
    std::this_thread::yield();
    // Each role keeps its own timer. Any positive result runs a single network frame, whatever its
    // size.
    FrameTimer& timer = state == 1 ? serverTimer : clientTimer;
    if (timer.FrameMove(EngineGlobals::GetFrameTimer(FrameTimer::kIO)->lastTime) <= 0)
        return;
    NetworkFrame();
}

void CEnvSimNetwork::NetworkFrame()
{
    const int state = GetServerState();
    if (state == 1)
    {
        if (CEnvSimServer* server = GetServerSim())
            server->NetworkFrame(Route());
    }
    else if (state == 2)
    {
        if (CEnvSimClient* client = GetClientSim())
            client->NetworkFrame(Route());
    }
}

bool CEnvSimNetwork::OnReceiveMessage(const KRTNetMessage& message)
{
    const int state = GetServerState();
    if (state == 0)
        return false;
    // An empty body counts as handled, while one too short to hold the subtype is refused below.
    if (message.bodyLength == 0)
        return true;
    CKRTBitReader stream(message.body.get(), message.bodyLength);
    uint32_t subType = 0;
    if (!stream.ReadU32(subType))
        return false;
    switch (subType)
    {
    case kEnvSimNormalUpdate:
        // The client side answers true whatever the records held, and gets the whole source id.
        // The source is a fixed array, so strnlen keeps the read inside it when no terminator is
        // present.
        if (state == 2)
        {
            if (CEnvSimClient* client = GetClientSim())
                client->OnReceiveNormal(
                    stream, Route().GetLocalName(),
                    std::string(message.source, strnlen(message.source, sizeof message.source)));
            return true;
        }
        // The server's own answer is passed on: a second update from the same user in one network
        // frame is applied but still gives false.
        if (CEnvSimServer* server = GetServerSim())
            return server->OnReceiveNormal(SenderName(message), stream);
        return false;
    case kEnvSimIgnored:
        return true;
    case kEnvSimTerrainUpdate:
        return OnReceiveTerrainUpdate(stream);
    default:
        return false;
    }
}

bool CEnvSimNetwork::OnUserLost(const std::string& name)
{
    const int state = GetServerState();
    if (state == 0)
        return false;
    // Only the server has something to drop for a lost user; in the client state the call is just
    // acknowledged.
    if (state == 1)
        if (CEnvSimServer* server = GetServerSim())
            server->OnUserLost(name);
    return true;
}

// The square is fitted to whole steps of the sampling distance. With a radius of 10 and e = 3, h
// is 3, the width 18, the samples 7 and the radius sent 9, which may differ from the one asked
// for.
bool CEnvSimNetwork::SendTerrainUpdate(const std::string& destination, const Vector3& center,
                                       float radius, float resolution)
{
    IEnvSimRoute& route = Route();
    // The negated comparisons also refuse NaN, which a plain "radius <= 0" would let through.
    if (!route.IsRunning() || !(radius > 0) || !(resolution > 0) || !std::isfinite(radius) ||
        !std::isfinite(resolution) || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z))
        return false;
    IEnvSimTerrain& terrain = Terrain();
    EnvSimTerrainUpdate update;
    update.center = center;
    terrain.SnapPointToVertexGrid(center.x, center.z, update.center.x, update.center.z);
    const float e = terrain.GetVertexSpacing() * resolution;
    if (!(e > 0) || !std::isfinite(e))
        return false;
    const float h = RoundAway(radius / e);
    const float width = 2 * h * e;
    const float samples = RoundAway(width / e) + 1;
    // The range is tested while the count is still a float, so the cast below cannot overflow. The
    // count is 2h + 1 and therefore odd: under the limit of 126 the largest grid sent is 125 x
    // 125.
    if (!(samples >= kEnvSimMinTerrainSamples && samples <= kMaxSentTerrainSamples))
        return false;
    const int n = static_cast<int>(samples);
    HeightField field;
    if (!field.Create(n, 0, e) ||
        !terrain.GetHeightField(field, update.center.x, update.center.z, width))
        return false;
    // The receiver writes the heights over a square of twice this side.
    update.radius = width / 2;
    update.samples = n;
    update.heights = field.GetHeights();
    m_terrainStream.Clear();
    // The subtype must come first, since OnReceiveMessage reads it before it picks a reader for
    // the rest.
    m_terrainStream.WriteU32(kEnvSimTerrainUpdate);
    WriteEnvSimTerrainUpdate(m_terrainStream, update);
    auto message = std::make_unique<KRTNetMessage>();
    message->type = KRT_MSG_CHAT;
    message->SetDestination(destination.c_str(), false, nullptr);
    message->SetBody(m_terrainStream.Bytes().data(),
                     static_cast<uint32_t>(m_terrainStream.Bytes().size()));
    return route.Send(std::move(message), kTerrainChannel, kMediumPriority, KRT_RELIABLE_ORDERED) ==
           0;
}

bool CEnvSimNetwork::OnReceiveTerrainUpdate(CKRTBitReader& stream)
{
    if (stream.Remaining() == 0)
        return true;
    EnvSimTerrainUpdate update;
    if (!ReadEnvSimTerrainUpdate(stream, update))
        return false;
    const int n = update.samples;
    // n samples span n - 1 gaps, so 7 samples over a side of 18 give back the sender's distance of
    // 3.
    const float side = 2 * update.radius;
    HeightField field;
    if (!field.Create(n, 0, side / static_cast<float>(n - 1)))
        return false;
    // ReadEnvSimTerrainUpdate has sized the heights to exactly n * n, the grid created just above.
    field.GetHeights() = update.heights;
    IEnvSimTerrain& terrain = Terrain();
    terrain.SetHeightField(update.center.x, update.center.z, side, field);
    terrain.Update();
    // The scene is told last, once the terrain has been updated, and gets half the side as the
    // radius.
    if (m_scene != nullptr)
        m_scene->OnTerrainChanged(update.center, update.radius);
    return true;
}

} // namespace VornEngine
