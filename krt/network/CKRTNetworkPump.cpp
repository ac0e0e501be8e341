// Receiving: the center and receptor peers are pumped from GetNextMessage; data packets from
// known users become queued messages, logins are checked and answered.
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "krt/network/CKRTBitStream.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "krt/network/KRTNetLog.h"
#include "krt/network/KRTPacketChecks.h"
#include "krt/runtime/KRTScriptFile.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// Uses the steady clock, so a change of the system time does not disturb the login timing that
// Admit is given.
uint64_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Returns null for a type without a case, and DumpPacket then writes the bare number instead.
const char* TypeName(int type)
{
    switch (type)
    {
    case 13:
        return "ID_CONNECTION_REQUEST_ACCEPTED";
    case 16:
        return "ID_NEW_INCOMING_CONNECTION";
    case 19:
        return "ID_CONNECTION_LOST";
    case 103:
        return "ID_KRT_CHAT";
    case 106:
        return "ID_ACCOUNT_LOGIN_QUEST";
    case 107:
        return "ID_ACCOUNT_LOGIN_ACCEPTED";
    case 108:
        return "ID_ACCOUNT_LOGIN_DENIED";
    case 109:
        return "ID_ACCOUNT_ALREADY_LOGIN";
    default:
        return nullptr;
    }
}
} // namespace

KRTNetMessagePtr CKRTNetworkLayer::GetNextMessage()
{
    // The peers are pumped in batches: when both queues are empty, and every so many calls
    // so that a busy local queue cannot starve the network.
    if ((m_centerQueue.Empty() && m_receptorQueue.Empty()) || ++m_callsSincePump >= kPumpBatch)
    {
        // The counter moves only on calls that find a message waiting, since the || stops early
        // when both queues are empty. Resetting it here starts a new batch after either reason for
        // pumping.
        m_callsSincePump = 0;
        if (m_center)
        {
            // Answers are applied before packets are read: FinishLogin enters the user in
            // m_centerUsers, and AcceptDataPacket closes the connection of a sender that it does
            // not find there.
            ApplyLoginAnswers();
            PumpCenter();
        }
        if (m_receptor)
        {
            PumpReceptor();
            RetryPendingConnects();
        }
    }
    // The center queue goes first, so a receptor message is returned only when no center message
    // waits. A null result tells CKRTRuntime::FrameMove to end its loop.
    if (KRTNetMessagePtr message = m_centerQueue.Pop())
        return message;
    return m_receptorQueue.Pop();
}

size_t CKRTNetworkLayer::TakeDroppedMessages()
{
    return m_centerQueue.TakeDropped() + m_receptorQueue.TakeDropped();
}

// Builds a message that starts in this process, so it leaves the remote flag alone, which
// AcceptDataPacket sets for packets. The body includes the closing NUL: "bob" makes 4 bytes.
void CKRTNetworkLayer::QueueLocal(CKRTMessageQueue& queue, int type, const std::string& source,
                                  const std::string& destination, const std::string& bodyText)
{
    auto message = std::make_unique<KRTNetMessage>();
    message->type = type;
    message->SetSource(source.c_str(), false, nullptr);
    message->SetDestination(destination.c_str(), false, nullptr);
    message->SetBody(bodyText.c_str(), static_cast<uint32_t>(bodyText.size() + 1));
    queue.Push(std::move(message));
}

// Reads packets until the peer has no more or a batch is queued. The peer is tested before each
// Receive, so the loop also ends if a handler has let go of it.
void CKRTNetworkLayer::PumpCenter()
{
    KRTNetPacket packet;
    while (m_center && m_center->Receive(packet))
    {
        // Written before any check, so packets that are dropped further down show up in the log
        // too.
        if (m_logEnabled)
            DumpPacket(false, &packet, packet.data.data(), packet.data.size(), false,
                       packet.address);
        if (packet.isEvent)
        {
            // Only a loss matters here. A new connection needs no action, because it gets a name
            // only once its login request has passed through FinishLogin.
            if (packet.type == KRT_NET_DISCONNECTED || packet.type == KRT_NET_CONNECTION_LOST)
                OnUserLost(packet, true);
            continue;
        }
        switch (packet.type)
        {
        case KRT_MSG_ACTIVATE:
        // Passed on although a peer may not send it: AcceptDataPacket then refuses it with a
        // security alert that names the user, where the default case would only note an unexpected
        // type.
        case KRT_MSG_LOCAL_ACTIVATE:
        case KRT_MSG_CHAT:
            // A batch at most, so that the queue's trimming never drops what just arrived.
            if (AcceptDataPacket(packet, true) && m_centerQueue.Size() >= kPumpBatch)
                return;
            break;
        case KRT_MSG_LOGIN_REQUEST:
            // Does not go through AcceptDataPacket, because a connection that is logging in is not
            // yet in m_centerUsers and would be closed as unknown.
            OnLoginRequest(packet);
            break;
        default:
            NetLog("Warning: the center drops a packet of type %d from %s.\n", packet.type,
                   packet.address.ToString().c_str());
            break;
        }
    }
}

// The counterpart of PumpCenter for the connections this side opened. It also takes broadcasts and
// login replies, and it acts on the outcome of connection attempts.
void CKRTNetworkLayer::PumpReceptor()
{
    KRTNetPacket packet;
    while (m_receptor && m_receptor->Receive(packet))
    {
        if (m_logEnabled)
            DumpPacket(false, &packet, packet.data.data(), packet.data.size(), false,
                       packet.address);
        if (packet.isEvent)
        {
            // Acceptance means only that the link exists. The login request is sent now, and the
            // center enters m_receptorUsers when OnLoginReply has checked its answer.
            if (packet.type == KRT_NET_CONNECTION_ACCEPTED)
                OnConnectionAccepted(packet);
            else if (packet.type == KRT_NET_CONNECTION_FAILED)
                OnConnectionFailed(packet);
            else if (packet.type == KRT_NET_DISCONNECTED || packet.type == KRT_NET_CONNECTION_LOST)
                OnUserLost(packet, false);
            continue;
        }
        switch (packet.type)
        {
        case KRT_MSG_ACTIVATE:
        case KRT_MSG_LOCAL_ACTIVATE:
        case KRT_MSG_CHAT:
        case KRT_MSG_BROADCAST:
            if (AcceptDataPacket(packet, false) && m_receptorQueue.Size() >= kPumpBatch)
                return;
            break;
        case KRT_MSG_LOGIN_ACCEPTED:
        case KRT_MSG_ALREADY_LOGIN:
        case KRT_MSG_LOGIN_DENIED:
            OnLoginReply(packet);
            break;
        default:
            NetLog("Warning: the receptor drops a packet of type %d from %s.\n", packet.type,
                   packet.address.ToString().c_str());
            break;
        }
    }
}

// True when the packet became a queued message.
bool CKRTNetworkLayer::AcceptDataPacket(KRTNetPacket& packet, bool center)
{
    IKRTNetPeer* peer = center ? m_center.get() : m_receptor.get();
    CKRTUserTable& users = center ? m_centerUsers : m_receptorUsers;
    // This points into the table entry and stays valid only while the entry exists. Nothing below
    // may remove the connection before the last use of the name.
    const std::string* known = users.FindName(packet.connection);
    if (known == nullptr)
    {
        if (center)
            NetLog("Warning: the center receives a packet from unknown IP %s. Packet is dropped "
                   "and connection with it is closed.\n",
                   packet.address.ToString().c_str());
        else
            NetLog("Warning: receptor received a packet from an unknown center source. Packet is "
                   "dropped.\n");
        peer->CloseConnection(packet.connection, true);
        return false;
    }
    const std::string& user = *known;
    // A leading '@' marks a center, as OnLoginReply stores it ("@world"). The center side accepts
    // plain users only and the receptor side accepts centers only.
    if (center && user[0] == '@')
    {
        NetLog("Warning: The center receives a packet from another center, this is not "
               "support.packet is dropped.\n");
        return false;
    }
    if (!center && user[0] != '@')
    {
        NetLog("Warning: receptor received a packet from another receptor, which is "
               "unsupported. Packet is dropped \n");
        return false;
    }
    // Byte 0 is the message type and the body follows it. The subtraction relies on a data packet
    // holding at least that byte.
    const unsigned char* body = packet.data.data() + 1;
    const size_t length = packet.data.size() - 1;
    if (packet.type == KRT_MSG_LOCAL_ACTIVATE)
    {
        // Refused because CKRTRuntime::OnLocalActivateMessage runs the code of a local activation
        // without the pure data check that OnActivateMessage makes. That method tests the remote
        // flag as a second barrier.
        OutputLog("Security Alert: a local activation message from %s (%s) is refused.\r\n",
                  user.c_str(), packet.address.ToString().c_str());
        return false;
    }
    // A broadcast is an activation when its first body byte says so, which is the same test that
    // CKRTRuntime::DispatchMessage uses to route it. Chat and other broadcasts skip the check
    // below.
    const bool activation =
        packet.type == KRT_MSG_ACTIVATE ||
        (packet.type == KRT_MSG_BROADCAST && length > 0 && body[0] == KRT_MSG_ACTIVATE);
    std::string reason;
    // Covers the body's layout, id and file name. The code that comes with the file is checked
    // later, in CKRTRuntime::OnActivateMessage.
    if (activation && !CheckRemoteActivation(body, length, reason))
    {
        OutputLog("Security Alert: an activation from %s (%s) is refused: %s.\r\n", user.c_str(),
                  packet.address.ToString().c_str(), reason.c_str());
        return false;
    }
    auto message = std::make_unique<KRTNetMessage>();
    message->type = packet.type;
    // The runtime relies on this flag: it limits the code of a remote activation to pure data and
    // drops remote local activations.
    message->remote = true;
    // The source comes from the user table and not from the packet, so a peer cannot pass under a
    // name other than the one it logged in with.
    if (center)
        message->SetSource(user.c_str(), true, m_localName.c_str());
    else
        message->SetSource(user.c_str(), false, nullptr);
    message->SetBody(body, static_cast<uint32_t>(length));
    (center ? m_centerQueue : m_receptorQueue).Push(std::move(message));
    return true;
}

void CKRTNetworkLayer::OnUserLost(const KRTNetPacket& packet, bool center)
{
    CKRTUserTable& users = center ? m_centerUsers : m_receptorUsers;
    // Done even when the connection has no name yet, since its login may still be under check and
    // FinishLogin has not entered it in the table.
    if (center)
        m_logins.Forget(packet.connection);
    if (!center && m_pendingLogins.count(packet.address) != 0)
    {
        // Closed before the login was answered (refused, banned or gone): forget the login
        // and what waited for it, so that the next message connects again.
        NetLog("Warning: the connection to %s closed before the login was answered; waiting "
               "messages are dropped.\n",
               packet.address.ToString().c_str());
        ForgetLogin(packet.address);
        DropPendingMessages(packet.address, "the connection closed before the login was answered");
    }
    // A connection that never completed its login has no entry, so the runtime is not told of a
    // loss.
    if (!users.HasConnection(packet.connection))
        return;
    // Has to be a copy: GetName returns a reference into the entry that the next line erases.
    const std::string user = users.GetName(packet.connection);
    users.RemoveConnection(packet.connection);
    if (center)
    {
        // For user "bob" on center "world" the source is "bob@world" and the body is "bob". The
        // receptor case below uses the stored "@world" for both.
        QueueLocal(m_centerQueue, KRT_MSG_USER_LOST, user + "@" + m_localName, "", user);
        return;
    }
    QueueLocal(m_receptorQueue, KRT_MSG_CENTER_LOST, user, "", user);
    m_worldName.clear();
}

// Sends the login request that was prepared when the connection was asked for. The pending entry
// stays in place, because OnLoginReply needs its centerName to check the answer.
void CKRTNetworkLayer::OnConnectionAccepted(const KRTNetPacket& packet)
{
    auto it = m_pendingLogins.find(packet.address);
    if (it == m_pendingLogins.end())
    {
        // Nothing asked of this center any more.
        m_receptor->CloseConnection(packet.connection, true);
        return;
    }
    const std::vector<unsigned char>& bytes = it->second.packet;
    if (m_logEnabled)
        DumpPacket(true, nullptr, bytes.data(), 1, false, packet.address); // no password
    m_receptor->Send(packet.connection, bytes.data(), bytes.size(), 3, KRT_RELIABLE_ORDERED, 0);
}

// Keeps m_pendingLogins and m_loginOrder in step. The loop returns right after the erase because
// the iterator is no longer valid then. An unknown address changes nothing.
void CKRTNetworkLayer::ForgetLogin(const KRTNetAddress& address)
{
    m_pendingLogins.erase(address);
    for (auto it = m_loginOrder.begin(); it != m_loginOrder.end(); ++it)
        if (*it == address)
        {
            m_loginOrder.erase(it);
            return;
        }
}

// No user entry has to be removed, since one is made only after a login reply. Forgetting the
// login lets a later message start a new attempt.
void CKRTNetworkLayer::OnConnectionFailed(const KRTNetPacket& packet)
{
    NetLog("connection attempt failed for %s\r\n", packet.address.ToString().c_str());
    ForgetLogin(packet.address);
    DropPendingMessages(packet.address, "the connection attempt failed");
}

// Takes a login in three stages: parse, admit by rate, then check. A malformed or unadmitted
// request gets no reply. A checked one is answered in a later pump, through ApplyLoginAnswers.
void CKRTNetworkLayer::OnLoginRequest(const KRTNetPacket& packet)
{
    std::string name, password;
    if (!ParseLoginRequest(packet.data.data() + 1, packet.data.size() - 1, name, password))
    {
        NetLog("Warning: a malformed login request from %s is dropped.\n",
               packet.address.ToString().c_str());
        return;
    }
    // Set by Admit, so that a run of dropped requests does not write a log line for each of them.
    bool firstDrop = false;
    const CKRTLoginChecker::Admission admission =
        m_logins.Admit(packet.connection, packet.address, NowMs(), firstDrop);
    if (admission != CKRTLoginChecker::Admission::Admitted)
    {
        if (firstDrop)
            NetLog("Warning: login requests from %s are dropped: %s.\n",
                   packet.address.ToString().c_str(),
                   admission == CKRTLoginChecker::Admission::Busy
                       ? "the last one is still being checked"
                       : "more than 4 come in a second");
        return;
    }
    // The password is not looked at in this mode, but FinishLogin still turns down a name that is
    // already in use.
    if (m_accounts.GetAcceptAllLogins())
    {
        FinishLogin(packet.connection, packet.address, name, true);
        return;
    }
    CKRTLoginChecker::Request request;
    request.connection = packet.connection;
    request.address = packet.address;
    request.name = name;
    request.password = std::move(password);
    // Must come before the request is moved away. The name was copied into it and not moved,
    // because this lookup still needs it.
    m_accounts.GetPasswordDigests(name.c_str(), request.digests);
    m_logins.Submit(std::move(request));
}

void CKRTNetworkLayer::ApplyLoginAnswers()
{
    for (const CKRTLoginChecker::Answer& answer : m_logins.TakeAnswers())
        FinishLogin(answer.connection, answer.address, answer.name, answer.accepted);
}

// Ends a login in one of three ways: denied, already logged in, or accepted. Only the last one
// enters the user and tells the local runtime.
void CKRTNetworkLayer::FinishLogin(int connection, const KRTNetAddress& address,
                                   const std::string& name, bool accepted)
{
    const std::string reply = name + "@" + m_localName;
    if (!accepted)
    {
        LogWithText("ID_ACCOUNT_LOGIN_DENIED: ",
                    reply + " is denied (wrong name or password from " + address.ToString() + ")",
                    "\r\n");
        SendReply(connection, KRT_MSG_LOGIN_DENIED, reply);
        return;
    }
    try
    {
        // Add throws when the connection or the name is taken. If "bob" is logged in and a second
        // "bob" comes, the second gets KRT_MSG_ALREADY_LOGIN and the first keeps his entry.
        m_centerUsers.Add(connection, name);
    }
    catch (const std::logic_error&)
    {
        SendReply(connection, KRT_MSG_ALREADY_LOGIN, reply);
        return;
    }
    // Sent after the entry exists, so that data the user sends on receiving it comes from a known
    // connection.
    SendReply(connection, KRT_MSG_LOGIN_ACCEPTED, reply);
    QueueLocal(m_centerQueue, KRT_MSG_RECEPTOR_CONNECTED, reply, "@" + m_localName, name);
}

// Completes a login that this side asked for. A reply that passes the check ends the pending state
// first, and after that the center is either entered as a user or given up.
void CKRTNetworkLayer::OnLoginReply(const KRTNetPacket& packet)
{
    KRTId id;
    auto pending = m_pendingLogins.find(packet.address);
    // Only a center we asked, answering for the name we asked for.
    if (pending == m_pendingLogins.end() ||
        !ParseLoginReply(packet.data.data() + 1, packet.data.size() - 1, id) ||
        id.address != pending->second.centerName)
    {
        OutputLog("Security Alert: an unexpected login reply from %s is refused.\r\n",
                  packet.address.ToString().c_str());
        m_receptor->CloseConnection(packet.connection, true);
        return;
    }
    const std::string center = "@" + id.address;
    // Erases the entry that the iterator points to, so the comparison with centerName has to come
    // before it.
    ForgetLogin(packet.address);
    if (packet.type == KRT_MSG_LOGIN_DENIED)
    {
        QueueLocal(m_receptorQueue, KRT_MSG_LOGIN_DENIED, center, "", id.name + "@" + id.address);
        // The denial is queued for scripts first, then the link is closed and the messages held
        // for this center are dropped, as they can no longer be delivered.
        m_receptor->CloseConnection(packet.connection, true);
        DropPendingMessages(packet.address, "the login was denied");
        return;
    }
    try
    {
        m_receptorUsers.Add(packet.connection, center);
    }
    catch (const std::logic_error&)
    {
        // An existing entry is kept.
    }
    m_accountName = id.name;
    m_worldName = id.address;
    // The type is passed on unchanged. An "already logged in" reply counts as success here, and
    // the runtime tells the two apart.
    QueueLocal(m_receptorQueue, packet.type, center, "", center);
    auto waiting = m_pendingMessages.find(packet.address);
    if (waiting == m_pendingMessages.end())
        return;
    // The list is taken out and its map entry erased before sending, so the loop does not depend
    // on m_pendingMessages while SendPacket runs. The messages go out in the order they are
    // stored.
    std::vector<KRTNetMessagePtr> messages = std::move(waiting->second);
    m_pendingMessages.erase(waiting);
    for (KRTNetMessagePtr& message : messages)
        SendPacket(m_receptor.get(), packet.connection, message->type, *message, 0, 2,
                   KRT_RELIABLE_ORDERED);
}

// When sending, received may be null and the target comes from "to". When receiving, received must
// be set, and "to" is not read.
void CKRTNetworkLayer::DumpPacket(bool sending, const KRTNetPacket* received,
                                  const unsigned char* data, size_t length, bool broadcast,
                                  const KRTNetAddress& to)
{
    if (sending)
    {
        NetLog("\nSend Packet:\n");
        if (broadcast)
        {
            NetLog("\tBroadcast packet to all current connected users.\n");
            NetLog("\tLength = %d\n", static_cast<int>(length));
        }
        else
        {
            NetLog("\tSend to IP = %s\n", to.GetIP().c_str());
            NetLog("\tSend to Port = %d\n", to.port);
        }
    }
    else
    {
        NetLog("\nReceive Packet:\n");
        NetLog("\tPlayerIndex = %d\n", received->connection);
        NetLog("\tReceive from IP = %s\n", received->address.GetIP().c_str());
        NetLog("\tReceive from Port = %d\n", received->address.port);
        NetLog("\tLength = %d\n", static_cast<int>(length));
        NetLog("\tBitSize = %d\n", static_cast<int>(length * 8));
        NetLog("\tDeleteData = true\n");
    }
    // An event has its type in the packet's field, a data packet in its first byte. An empty one
    // gives -1 and is logged as "NOT_KNOWN: -1".
    const int type =
        received != nullptr && received->isEvent ? received->type : (length > 0 ? data[0] : -1);
    if (const char* name = TypeName(type))
        NetLog("\tType = %s\n", name);
    else
        NetLog("\tType = NOT_KNOWN: %d\n", type);
    // A login request carries a password: its body is never written.
    if (length > 1 && type != KRT_MSG_LOGIN_REQUEST)
    {
        // The type byte is not counted here, so a 5-byte packet shows 4. The bytes go through
        // NetLogBytes because they may hold NULs or '%'. A login request with a body reaches
        // neither this block nor the next.
        NetLog("\tLength = %d\n", static_cast<int>(length - 1));
        NetLog("\tData = ");
        NetLogBytes(data + 1, length - 1);
        NetLog(" \n");
    }
    else if (length <= 1)
    {
        NetLog("\tNo data send.\n");
    }
}

} // namespace VornEngine
