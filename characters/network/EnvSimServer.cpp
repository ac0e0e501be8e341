/*
 * Runs the server's side of the character exchange: client updates move characters in the scene,
 * and each network frame sends the perceived characters back. The received frame in a character's
 * default record links the two directions, since OnReceiveNormal stamps it and NetworkFrame reads
 * it to decide between sending, waiting and removing. One client's update may take several
 * messages, so SendNormal leaves a resume point for the next call in the same frame.
 */
#include "characters/network/EnvSimServer.h"

#include <thread>
#include <vector>

#include "characters/biped/BipedObject.h"
#include "characters/network/EnvSimPorts.h"
#include "characters/network/NetworkCharacter.h"
#include "platform/net/IKRTNetPeer.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

namespace
{
constexpr int kChannel = 1;
constexpr int kMediumPriority = 2;
constexpr int kPurgeEvery = 449;
constexpr int kPurgeAge = 300;
} // namespace

void CEnvSimServer::NetworkFrame(IEnvSimRoute& route)
{
    ++m_frameNumber;
    // At frame 200 the threshold is 191: clients heard in frames 192 to 200 are sent updates,
    // those last heard in 80 to 191 are kept without any, and older ones are removed. The floor of
    // 1 matters only in the first frames.
    const int threshold = m_frameNumber - 9 > 1 ? m_frameNumber - 9 : 1;
    if (!route.IsRunning())
        return;
    // OnUserLost deletes from the scene's characters, so names are gathered here and removed only
    // after the walk over the list has ended.
    std::vector<std::string> removals;
    for (CBaseObject* object : m_scene.GetOPCList())
    {
        auto* k = dynamic_cast<CNetworkCharacter*>(object);
        if (k == nullptr)
            continue;
        const NetStateRecord& r = k->DefaultRecord();
        if (r.receivedFrames[0] > threshold)
        {
            bool done = false;
            // Each pass sends one complete message with its own subtype and block; SendNormal
            // answers false as long as perceived characters are left over.
            while (!done)
            {
                m_stream.Clear();
                m_stream.WriteU32(kEnvSimNormalUpdate);
                done = SendNormal(*k, m_stream);
                auto message = std::make_unique<KRTNetMessage>();
                message->type = KRT_MSG_CHAT;
                message->SetDestination(k->GetIdentifier().c_str(), true, "local");
                message->SetBody(m_stream.Bytes().data(),
                                 static_cast<uint32_t>(m_stream.Bytes().size()));
                if (route.Send(std::move(message), kChannel, kMediumPriority,
                               KRT_RELIABLE_SEQUENCED) != 0)
                {
                    removals.push_back(k->GetIdentifier());
                    break;
                }
            }
        }
        else if (r.receivedFrames[0] < m_frameNumber - kSilentFrames)
        {
            removals.push_back(k->GetIdentifier());
        }
    }
    for (const std::string& name : removals)
        OnUserLost(name);
}

bool CEnvSimServer::SendNormal(CNetworkCharacter& k, CKRTBitWriter& stream)
{
    CEnvSimBlockWriter block(stream);
    int count = 0;
    NetStateRecord& own = k.DefaultRecord();
    // The echo takes a place in the message only when it is written.
    if (own.sentFrames[0] < m_frameNumber && WriteRecord(k, own, k.GetIdentifier(), block))
        count = 1;
    // At frame 450 with the last purge at 0, the difference passes 449 and Purge gets 150. At
    // three frames a second that is once in 150 seconds.
    if (m_frameNumber - k.GetLastPurgeFrame() > kPurgeEvery)
    {
        k.SetLastPurgeFrame(m_frameNumber);
        k.Purge(m_frameNumber - kPurgeAge);
    }
    // The resume point holds only for the same character in the same frame; otherwise the walk
    // starts at 0.
    const bool resume = m_resumeCharacter == &k && m_resumeFrame == m_frameNumber;
    const int perceived = k.GetNumOfPerceivedObject();
    for (int i = resume ? m_resumeIndex : 0; i < perceived; ++i)
    {
        CBipedObject* g = EnvSimCharacter(k.GetPerceivedObject(i));
        if (g == nullptr)
            continue;
        const std::string& name = g->GetIdentifier();
        NetStateRecord* r = &k.FindOrAddRecord(static_cast<size_t>(i), name);
        r->receivedFrames[0] = m_frameNumber;
        if (r->sentFrames[0] >= m_frameNumber)
            continue;
        // Tested before writing, so the character at i has not been sent and the next message
        // starts at i itself. With an echo and five others to write, the first message takes the
        // echo and three, the second the last two.
        if (count == kRecordsPerMessage)
        {
            block.End();
            m_resumeCharacter = &k;
            m_resumeFrame = m_frameNumber;
            m_resumeIndex = i;
            return false;
        }
        if (WriteRecord(*g, *r, name, block))
            ++count;
    }
    block.End();
    m_resumeCharacter = nullptr;
    return true;
}

bool CEnvSimServer::OnReceiveNormal(const std::string& senderName, CKRTBitReader& stream)
{
    CEnvSimBlockReader reader;
    EnvSimRecord record;
    if (!reader.Begin(stream))
    {
        LogDamagedEnvSimUpdate(senderName);
        return false;
    }
    const bool got = reader.Next(record);
    // Next answers false both at the end of the block and on damage; only damage is logged.
    if (reader.Damaged())
    {
        LogDamagedEnvSimUpdate(senderName);
        return false;
    }
    reader.SkipToEnd();
    if (!got)
        return false;
    auto* k = dynamic_cast<CNetworkCharacter*>(m_scene.GetOPC(senderName));
    if (record.hasMotion)
    {
        const EnvSimMotion& m = record.motion;
        // A character is made only from a motion, which supplies its position and facing. An
        // update with looks alone from an unknown sender ends at the null test below.
        if (k == nullptr)
            k = CreateEnvSimCharacter(m_scene, senderName, m.position, m.facing);
        if (k == nullptr)
            return false;
        EnvSimMoveToward(*k, m.position, m.facing, m.speed, m.verticalSpeed, record.running,
                         record.walking, true);
        k->UpdateTileContainer();
        k->SetFacing(m.facing);
        EnvSimPlayAnimation(*k, m.animationId);
    }
    if (k == nullptr)
        return false;
    if (record.hasLooks)
        ApplyEnvSimLooks(*k, record.looks, senderName, m_models);
    NetStateRecord& r = k->DefaultRecord();
    // Compared before the stamp is renewed: of two updates arriving in frame 10 after one in frame
    // 9, the first gives true and the second false.
    const bool first = r.receivedFrames[0] < m_frameNumber;
    r.receivedFrames[0] = m_frameNumber;
    return first;
}

void CEnvSimServer::OnUserLost(const std::string& name)
{
    m_scene.DeleteOPC(name);
    m_models.Forget(name);
}

} // namespace VornEngine
