/*
 * Runs the client's side of character updates: NetworkFrame sends the local player's record to the
 * server, and OnReceiveNormal applies the records that arrive. Both rely on m_frameNumber, which
 * stamps received values and decides when a silent network character is taken out. A record
 * bearing the local user's name is an echo and only fills the default record, the same one that is
 * handed to the next WriteRecord. Other records create, move or restyle characters.
 */
#include "characters/network/EnvSimClient.h"

#include <cstring>
#include <vector>

#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "characters/network/EnvSimPorts.h"
#include "characters/network/NetworkCharacter.h"
#include "platform/net/IKRTNetPeer.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"
#include "scene/tiles/SceneTile.h"

namespace VornEngine
{

namespace
{
constexpr int kChannel = 1;
constexpr int kMediumPriority = 2;

// A name as a record carries it: its first 20 bytes, up to a NUL.
std::string WireName(const std::string& name)
{
    const std::string cut = name.substr(0, kEnvSimNameBytes);
    return cut.substr(0, std::strlen(cut.c_str()));
}
} // namespace

void CEnvSimClient::NetworkFrame(IEnvSimRoute& route)
{
    if (!route.IsRunning())
        return;
    const std::string server = route.GetServerName();
    if (server.empty())
        return;
    // Advanced only while running with a known server, so silence is measured in frames actually
    // sent, not in time.
    ++m_frameNumber;
    RemoveStaleNetworkCharacters();
    m_stream.Clear();
    m_stream.WriteU32(kEnvSimNormalUpdate);
    // The result is ignored: without a player or a due record, the message still goes out with an
    // ended block that holds no record.
    SendNormalUpdate(route.GetLocalName(), m_stream);
    auto message = std::make_unique<KRTNetMessage>();
    message->type = KRT_MSG_CHAT;
    message->SetDestination("", true, server.c_str());
    message->SetBody(m_stream.Bytes().data(), static_cast<uint32_t>(m_stream.Bytes().size()));
    route.Send(std::move(message), kChannel, kMediumPriority, KRT_UNRELIABLE_SEQUENCED);
}

bool CEnvSimClient::SendNormalUpdate(const std::string& userName, CKRTBitWriter& stream)
{
    CEnvSimBlockWriter block(stream);
    bool written = false;
    if (CBipedObject* player = EnvSimCharacter(m_scene.GetCurrentPlayer()))
        written = WriteRecord(*player, DefaultRecord(), userName, block);
    block.End();
    return written;
}

void CEnvSimClient::RemoveStaleNetworkCharacters()
{
    // Never below 1, so a character with no received frame, or none after the first, counts as
    // stale even in the earliest frames.
    const int threshold = m_frameNumber - kSilentFrames > 1 ? m_frameNumber - kSilentFrames : 1;
    std::list<CBaseObject*>& sentients = m_scene.GetSentientList();
    // Collected first, because SetSentientState changes the list being walked.
    std::vector<CNetworkCharacter*> stale;
    for (CBaseObject* object : sentients)
    {
        if (object->GetMyType() != CBaseObject::CATEGORY_NETWORK_CHARACTER)
            continue;
        auto* character = dynamic_cast<CNetworkCharacter*>(object);
        if (character != nullptr && character->DefaultRecord().receivedFrames[0] <= threshold)
            stale.push_back(character);
    }
    for (CNetworkCharacter* character : stale)
    {
        character->SetSentientState(false);
        if (CSceneTile* tile = character->GetTileContainer())
            tile->RemoveObject(character);
    }
}

void CEnvSimClient::OnReceiveNormal(CKRTBitReader& stream, const std::string& ownName,
                                    const std::string& peer)
{
    CEnvSimBlockReader reader;
    if (!reader.Begin(stream))
    {
        LogDamagedEnvSimUpdate(peer);
        return;
    }
    // The own name is cut the way names in records are; otherwise a name of 25 bytes would never
    // match its 20-byte echo.
    const std::string own = WireName(ownName);
    EnvSimRecord record;
    // Records are applied as they are read, so those ahead of a damaged spot have already taken
    // effect when the damage is logged.
    while (reader.Next(record))
        ReceiveRecord(record, own, peer);
    if (reader.Damaged())
        LogDamagedEnvSimUpdate(peer);
}

void CEnvSimClient::ReceiveRecord(const EnvSimRecord& record, const std::string& ownName,
                                  const std::string& peer)
{
    const int f = m_frameNumber;
    // The echo of this client's own character fills the default record and nothing else: it
    // never makes a character.
    const bool echo = !ownName.empty() && record.name == ownName;
    CBipedObject* g = nullptr;
    NetStateRecord* h = nullptr;
    if (echo)
    {
        h = &DefaultRecord();
    }
    else if (auto* character = dynamic_cast<CNetworkCharacter*>(m_scene.GetOPC(record.name)))
    {
        g = character;
        h = &character->DefaultRecord();
    }
    else
    {
        // A global object found this way has no net-state record here: h stays null, so it is
        // moved and restyled but nothing is stamped.
        g = EnvSimCharacter(m_scene.GetGlobalObject(record.name));
    }

    if (record.hasMotion)
    {
        const EnvSimMotion& m = record.motion;
        // Only motion can create a character, since it brings the position; looks for an unknown
        // name are dropped until then.
        if (g == nullptr && !echo)
        {
            if (CNetworkCharacter* made =
                    CreateEnvSimCharacter(m_scene, record.name, m.position, m.facing))
            {
                g = made;
                h = &made->DefaultRecord();
            }
        }
        if (h != nullptr)
        {
            h->receivedFrames[1] = f;
            PushEnvSimMotion(*h, f, record);
        }
        if (g != nullptr)
        {
            const CAutoCamera* camera = m_scene.GetCamera();
            auto* game = static_cast<CGameObject*>(g);
            // A character in view moves toward the target and is made sentient; one out of view is
            // stopped and placed there directly.
            if (camera != nullptr && camera->GetFrustum().TestObject(g->GetViewClippingObject()))
            {
                game->SetSentientState(true);
                EnvSimMoveToward(*g, m.position, m.facing, m.speed, m.verticalSpeed, record.running,
                                 record.walking, false);
            }
            else
            {
                g->GetBipedStateManager(true)->AddAction(CBipedStateManager::ACTION_STOP);
                g->SetPosition(m.position);
            }
            // Comes after the move, because the tile is chosen from the object's current x and z.
            g->UpdateTileContainer();
            g->SetFacing(m.facing);
            EnvSimPlayAnimation(*g, m.animationId);
        }
    }
    if (record.hasLooks && (g != nullptr || h != nullptr))
    {
        if (h != nullptr)
        {
            h->receivedFrames[2] = f;
            PushEnvSimLooks(*h, f, record.looks);
        }
        if (g != nullptr)
            ApplyEnvSimLooks(*g, record.looks, peer, m_models);
    }
    // Set for any record, even one with neither group; this is the frame
    // RemoveStaleNetworkCharacters tests.
    if (h != nullptr)
        h->receivedFrames[0] = f;
}

} // namespace VornEngine
