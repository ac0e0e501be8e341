#pragma once

#include <string>

#include "characters/network/EnvSimCharacters.h"
#include "characters/simulator/EnvSim.h"

namespace VornEngine
{

class CNetworkCharacter;
class IEnvSimRoute;

// The simulator of a network server: keeps a network character for every client and, three
// times a second, sends each client the characters its character perceives, its own included.
class CEnvSimServer : public CEnvSim
{
public:
    // At most this many records go in one message.
    static constexpr int kRecordsPerMessage = 4;
    // A client silent for more network frames than this loses its character.
    static constexpr int kSilentFrames = 120;

    explicit CEnvSimServer(CSceneObject& scene) : CEnvSim(scene) {}

    int GetType() override { return 1; }
    int* GetFrameNumber() override { return &m_frameNumber; }

    // One network frame: the updates of every client heard from lately, then the removal of
    // the silent ones and of those a send failed to.
    void NetworkFrame(IEnvSimRoute& route);
    // One message's block for K; true when every record for this frame fitted, false when the
    // caller must send this one and call again.
    bool SendNormal(CNetworkCharacter& k, CKRTBitWriter& stream);
    // The first record of a client's update moves its character (made on its first motion);
    // true when it was the client's first in this network frame.
    bool OnReceiveNormal(const std::string& senderName, CKRTBitReader& stream);
    bool WriteRecord(CBipedObject& g, NetStateRecord& r, const std::string& name,
                     CEnvSimBlockWriter& block)
    {
        return WriteEnvSimRecord(g, r, name, m_frameNumber, true, block);
    }
    void OnUserLost(const std::string& name);

private:
    int m_frameNumber = 0;
    // Where the next SendNormal for the same character in the same frame goes on: the
    // perceived characters before it were all sent or skipped.
    const CNetworkCharacter* m_resumeCharacter = nullptr;
    int m_resumeFrame = -1;
    int m_resumeIndex = 0;
    CKRTBitWriter m_stream;
    CEnvSimModelGate m_models;
};

} // namespace VornEngine
