#pragma once

#include <string>

#include "characters/network/EnvSimCharacters.h"
#include "characters/simulator/EnvSim.h"

namespace VornEngine
{

class IEnvSimRoute;

// The simulator of a network client: sends its player to the server three times a second and
// shows the characters the server reports. Its default record holds the player as the server
// last echoed it.
class CEnvSimClient : public CEnvSim, public NetStateMap
{
public:
    // A network character silent for this many network frames leaves the sentient list.
    static constexpr int kSilentFrames = 15;

    explicit CEnvSimClient(CSceneObject& scene) : CEnvSim(scene) {}

    int GetType() override { return 2; }
    int* GetFrameNumber() override { return &m_frameNumber; }

    // One network frame: stale characters leave, then the player's update goes to the server.
    void NetworkFrame(IEnvSimRoute& route);
    // The player's record into a block; whether one was written.
    bool SendNormalUpdate(const std::string& userName, CKRTBitWriter& stream);
    // Every record of a server update. ownName is this client's login: its record is the echo.
    void OnReceiveNormal(CKRTBitReader& stream, const std::string& ownName,
                         const std::string& peer);
    void RemoveStaleNetworkCharacters();
    bool WriteRecord(CBipedObject& g, NetStateRecord& r, const std::string& name,
                     CEnvSimBlockWriter& block)
    {
        return WriteEnvSimRecord(g, r, name, m_frameNumber, false, block);
    }

private:
    void ReceiveRecord(const EnvSimRecord& record, const std::string& ownName,
                       const std::string& peer);

    int m_frameNumber = 0;
    CKRTBitWriter m_stream;
    CEnvSimModelGate m_models;
};

} // namespace VornEngine
