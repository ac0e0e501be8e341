#pragma once

// What the network server and client share: a character's record of its current values, the
// decision what to send against a net-state record, moving a character toward a received
// position, and putting received looks on it.

#include <map>
#include <set>
#include <string>

#include "characters/network/EnvSimWire.h"
#include "characters/network/NetStateRecord.h"

namespace VornEngine
{

class CBipedObject;
class CBaseObject;
class CNetworkCharacter;
class CSceneObject;

// Network frames between refreshes.
constexpr int kEnvSimRecordRefresh = 3;
constexpr int kEnvSimMotionRefresh = 9;
constexpr int kEnvSimClientLooksRefresh = 60;
constexpr int kEnvSimServerLooksRefresh = 18;
// Animation ids above this are played as received.
constexpr int kEnvSimLastCommonAnimation = 46;
// Distinct model names one peer may bring.
constexpr size_t kEnvSimModelNamesPerPeer = 16;

// The character behind a scene object (category 40 or more), or null.
CBipedObject* EnvSimCharacter(CBaseObject* object);

// G's current values as a record with both groups; false without a character animation
// instance and model instance.
bool CaptureEnvSimRecord(CBipedObject& g, const std::string& name, EnvSimRecord& out);

// Writes G's record when its values changed against R or a refresh is due; the server also
// pushes what it wrote into R's rings. Returns whether a record was written.
bool WriteEnvSimRecord(CBipedObject& g, NetStateRecord& r, const std::string& name, int frame,
                       bool server, CEnvSimBlockWriter& block);

// The received motion and looks into a record's rings, stamped with frame.
void PushEnvSimMotion(NetStateRecord& r, int frame, const EnvSimRecord& record);
void PushEnvSimLooks(NetStateRecord& r, int frame, const EnvSimLooks& looks);

// Moves G toward a received position. The client rule counts G as standing when it neither
// runs nor walks, the server rule when the speed is 0.
void EnvSimMoveToward(CBipedObject& g, const Vector3& target, float facing, float speed,
                      float verticalSpeed, bool running, bool walking, bool serverRule);

// Plays a received animation id above the common ones when G plays another.
void EnvSimPlayAnimation(CBipedObject& g, int id);

// A new network character of that name at the received place, on the scene's OPC list.
CNetworkCharacter* CreateEnvSimCharacter(CSceneObject& scene, const std::string& name,
                                         const Vector3& position, float facing);

// Logs that a damaged update from the peer was dropped (the first ones only).
void LogDamagedEnvSimUpdate(const std::string& peer);

// The model names peers bring: each new name is a new asset entry, so one peer may bring at
// most kEnvSimModelNamesPerPeer, and only relative names without ".." or ':'. Refusals are
// logged once per name.
class CEnvSimModelGate
{
public:
    bool Admit(const std::string& peer, const std::string& name);
    void Forget(const std::string& peer) { m_peers.erase(peer); }

private:
    struct Peer
    {
        std::set<std::string> admitted;
        std::set<std::string> refused;
    };
    std::map<std::string, Peer> m_peers;
};

// Puts received looks on G: its base model (loaded by file name when it differs, through the
// gate), skin or appearance, and size scale.
void ApplyEnvSimLooks(CBipedObject& g, const EnvSimLooks& looks, const std::string& peer,
                      CEnvSimModelGate& gate);

} // namespace VornEngine
