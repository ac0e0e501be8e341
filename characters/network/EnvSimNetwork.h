#pragma once

#include <string>

#include "core/timing/FrameTimer.h"
#include "krt/network/CKRTBitStream.h"
#include "krt/runtime/IKRTSimulatorLink.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

class CEnvSimClient;
class CEnvSimServer;
class CSceneObject;
class IEnvSimRoute;
class IEnvSimTerrain;

// The network side of the environment simulator: switches the scene's simulator between
// standalone (0), server (1) and client (2), runs the network step from the AI simulator's
// frame and handles the environment-simulator messages (type 103, and a broadcast whose body
// starts with 202). Main thread only.
class CEnvSimNetwork : public IKRTSimulatorLink
{
public:
    // The largest terrain update a sender builds: its body stays under the wire limit.
    static constexpr int kMaxSentTerrainSamples = 126;

    static CEnvSimNetwork& GetInstance();

    // The scene whose simulator this drives (not owned; null: none).
    void SetScene(CSceneObject* scene) { m_scene = scene; }
    CSceneObject* GetScene() const { return m_scene; }
    // Null goes back to the runtime's network layer and the global terrain.
    void SetRoute(IEnvSimRoute* route) { m_route = route; }
    void SetTerrain(IEnvSimTerrain* terrain) { m_terrain = terrain; }

    int GetServerState();
    bool SetServerState(int kind);
    // The network step: at most three network frames a second.
    void FrameMove();
    // One network frame now, without the timers.
    void NetworkFrame();
    bool OnReceiveMessage(const KRTNetMessage& message);
    bool OnUserLost(const std::string& name);
    bool SendTerrainUpdate(const std::string& destination, const Vector3& center, float radius,
                           float resolution);
    bool OnReceiveTerrainUpdate(CKRTBitReader& stream);
    CEnvSimServer* GetServerSim();
    CEnvSimClient* GetClientSim();

    // IKRTSimulatorLink
    void ReceiveMessage(const KRTNetMessage& message) override { OnReceiveMessage(message); }
    void RemoveUser(const std::string& name) override { OnUserLost(name); }
    void ReceptorUserLost(const std::string& /*name*/) override {}
    void SetStandalone() override { SetServerState(0); }
    void NetworkStep() override { FrameMove(); }

    FrameTimer clientTimer;
    FrameTimer serverTimer;

private:
    CEnvSimNetwork();
    IEnvSimRoute& Route();
    IEnvSimTerrain& Terrain();

    CSceneObject* m_scene = nullptr;
    IEnvSimRoute* m_route = nullptr;
    IEnvSimTerrain* m_terrain = nullptr;
    CKRTBitWriter m_terrainStream;
};

} // namespace VornEngine
