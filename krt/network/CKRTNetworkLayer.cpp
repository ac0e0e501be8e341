// Set-up, configuration, routing of outgoing messages and the administrative operations of
// the network layer. Receiving is in CKRTNetworkPump.cpp.
#include "krt/network/CKRTNetworkLayer.h"

#include <cstring>

#include "core/files/CVornFile.h"
#include "krt/network/CKRTBitStream.h"
#include "krt/network/KRTNetLog.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// The two default ports differ, so both peers can bind on the same machine. LoadConfig or the
// address setters replace them before Enable starts the peers.
constexpr uint16_t kDefaultCenterPort = 60001;
constexpr uint16_t kDefaultReceptorPort = 60000;
constexpr uint32_t kLoopback = 0x7f000001;

// Tells which types go out under their own type byte. Broadcasts are sent by SendFromCenter
// without this test, and a close message closes a connection instead of being sent.
bool IsWireType(int type)
{
    return type == KRT_MSG_ACTIVATE || type == KRT_MSG_CHAT;
}
} // namespace

CKRTNetworkLayer* CKRTNetworkLayer::GetInstance()
{
    // Built on the first call and destroyed at process exit, where the destructor shuts the peers
    // down.
    static CKRTNetworkLayer layer;
    return &layer;
}

CKRTNetworkLayer::CKRTNetworkLayer(std::string addressBookPath, std::string accountPath)
    : m_addressBook(std::move(addressBookPath)), m_accounts(std::move(accountPath))
{
    // Address 0 means any local interface.
    m_centerAddress.binaryAddress = 0;
    m_centerAddress.port = kDefaultCenterPort;
    m_receptorAddress.binaryAddress = 0;
    m_receptorAddress.port = kDefaultReceptorPort;
}

CKRTNetworkLayer::~CKRTNetworkLayer()
{
    // Inside the destructor this call runs this class's own Enable, even if a class were derived
    // from it. With on false, the two null arguments are not read.
    Enable(false, nullptr, nullptr);
}

void CKRTNetworkLayer::LoadConfig(const char* path)
{
    CVornFile file(path);
    if (file.isEof())
        return;
    std::string ip;
    int centerPort = 0, receptorPort = 0;
    // The values go into locals first, and the members are set once everything has passed. A file
    // that lacks one of the three attributes therefore changes neither address.
    if (!file.GetNextAttribute("Local IP", ip) ||
        !file.GetNextAttribute("Local Nerve Center Port", centerPort) ||
        !file.GetNextAttribute("Local Nerve Receptor Port", receptorPort))
    {
        OutputLog("warning: the network configuration %s is incomplete; defaults are kept.\r\n",
                  path);
        return;
    }
    uint32_t address = 0;
    // The ports are read as int so that the range can be tested before the cast. Without the test
    // 65536 would become 0 in 16 bits, which Enable takes as "let the system choose".
    if (!ParseIPv4(ip, address) || centerPort < 0 || centerPort > 65535 || receptorPort < 0 ||
        receptorPort > 65535)
    {
        OutputLog("warning: the network configuration %s holds a bad address; defaults are "
                  "kept.\r\n",
                  path);
        return;
    }
    // Peers that already run keep the address they started with. New values count when Enable next
    // creates peers, after an Enable(false).
    m_centerAddress = {address, static_cast<uint16_t>(centerPort)};
    m_receptorAddress = {address, static_cast<uint16_t>(receptorPort)};
    bool acceptAll = false;
    // Reached only when the addresses were accepted, so a rejected file leaves the account setting
    // as it was too.
    if (file.GetNextAttribute("Accept All Logins", acceptAll))
        m_accounts.SetAcceptAllLogins(acceptAll);
}

bool CKRTNetworkLayer::SetIdentity(const char* name, const char* password)
{
    bool changed = false;
    // Null means "keep the current value"; an empty string is a value like any other and is
    // stored.
    if (name != nullptr && m_localName != name)
    {
        m_localName = name;
        changed = true;
    }
    if (password != nullptr && m_password != password)
    {
        m_password = password;
        changed = true;
    }
    return changed;
}

bool CKRTNetworkLayer::Enable(bool on, const char* name, const char* password)
{
    // Switching off drops the connections, user tables, login checks and whatever waited for a
    // login. The identity, the configured addresses and the messages already in the two queues
    // stay, so a later Enable can go on with the same name.
    if (!on)
    {
        if (m_receptor)
            m_receptor->Shutdown();
        if (m_center)
            m_center->Shutdown();
        m_receptor.reset();
        m_center.reset();
        m_centerUsers.Clear();
        m_receptorUsers.Clear();
        m_logins.Clear();
        m_pendingLogins.clear();
        m_loginOrder.clear();
        m_pendingMessages.clear();
        m_worldName.clear();
        m_running = false;
        return true;
    }
    // Both peers are created together or not at all. Calling Enable(true) while they run skips
    // this block, and only a changed identity has an effect.
    if (!m_center && !m_receptor)
    {
        // The new peers stay in locals until both have started. If the receptor fails, the center
        // that already started is destroyed on return, the members stay null and the next Enable
        // tries again from the beginning.
        auto center = m_peerFactory ? m_peerFactory() : CreateNetPeer();
        auto receptor = m_peerFactory ? m_peerFactory() : CreateNetPeer();
        if (!center->Startup(kMaxConnections, m_centerAddress, true))
        {
            NetLog("error: the nerve center cannot start on %s\r\n",
                   m_centerAddress.ToString().c_str());
            return false;
        }
        // The receptor connects out only; it accepts no connection it did not ask for.
        if (!receptor->Startup(kMaxConnections, m_receptorAddress, false))
        {
            NetLog("error: the nerve receptor cannot start on %s\r\n",
                   m_receptorAddress.ToString().c_str());
            return false;
        }
        // A port of 0 lets the system choose; keep the one it chose.
        if (m_centerAddress.port == 0)
            m_centerAddress.port = center->GetInternalAddress().port;
        // Once stored, the chosen port is also the one asked for after an Enable(false) and
        // Enable(true), and the one the port getters report.
        if (m_receptorAddress.port == 0)
            m_receptorAddress.port = receptor->GetInternalAddress().port;
        m_center = std::move(center);
        m_receptor = std::move(receptor);
    }
    m_running = true;
    // The connections were made under the old name and password, so a change closes them. On a
    // first start the peers are new and there is nothing to close yet.
    if (SetIdentity(name, password))
        Restart();
    const KRTNetAddress internal = m_center->GetInternalAddress();
    NetLog("\r\nLocal KRT runtime is now running as %s on %s:%d\r\n", m_localName.c_str(),
           internal.GetIP().c_str(), internal.port);
    return true;
}

void CKRTNetworkLayer::Restart()
{
    if (m_receptor)
        for (int connection : m_receptor->GetConnections())
            m_receptor->CloseConnection(connection, true);
    m_receptorUsers.Clear();
    // "@server" is resolved through this name, so it must not outlive the connection it came from.
    m_worldName.clear();
    if (m_center)
        for (int connection : m_center->GetConnections())
            m_center->CloseConnection(connection, true);
    m_centerUsers.Clear();
    m_logins.Clear();
}

// ---- sending ----

int CKRTNetworkLayer::SendMessage(KRTNetMessagePtr message, int channel, int priority,
                                  int reliability)
{
    if (!message)
        return 0;
    if (message->destination[0] == '\0')
    {
        // Needs no peer, so local messages work while the network is off.
        m_receptorQueue.Push(std::move(message));
        return 0;
    }
    if (message->destination[0] == '@')
    {
        if (message->source[0] == '@')
            return 0; // from one center to another: not supported
        return SendToReceptorSide(std::move(message), channel, priority, reliability);
    }
    const KRTId id = SplitKRTId(message->destination);
    if (id.hasAddress)
    {
        // The two spellings of this center, "local" and its current name, are tested before the
        // remote case below, which would otherwise discard the message.
        if (id.address == "local" || id.address == m_localName)
            return SendFromCenter(std::move(message), id.name, channel, priority, reliability);
        if (!id.address.empty() && !id.name.empty())
            return 0; // a user of another center: not routed from here
        OutputLog("ERROR: the packet type can not be resolved from the destination and source "
                  "field of the packet. Packet is dropped. \r\n");
        return kFail;
    }
    // Without an address part the name is looked up among this center's own users.
    return SendFromCenter(std::move(message), id.name, channel, priority, reliability);
}

// Turns the two aliases into the names the receptor's user table holds. With the default identity
// "@local" becomes "@noname"; before a world is known "@server" becomes a bare "@". Other names
// pass unchanged.
std::string CKRTNetworkLayer::ReceptorSideName(const std::string& destination) const
{
    if (destination == "@local")
        return "@" + m_localName;
    if (destination == "@server")
        return "@" + m_worldName;
    return destination;
}

// The caller must have checked that m_receptor exists.
void CKRTNetworkLayer::CloseReceptorConnection(int connection)
{
    m_receptor->CloseConnection(connection, true);
    // The name has to be read before RemoveConnection below erases it. The world is forgotten only
    // if this connection was the one to it; closing another center leaves "@server" as it is.
    if (m_receptorUsers.GetName(connection) == "@" + m_worldName)
        m_worldName.clear();
    m_receptorUsers.RemoveConnection(connection);
}

int CKRTNetworkLayer::ReceptorConnection(const char (&destination)[KRTNetMessage::kIdSize])
{
    // Most messages go where the last one went: that lookup is kept while the table stays.
    LastDestination& last = m_lastDestination;
    // The generation is compared first, since any change of the table may have made the kept
    // number stale. Comparing length + 1 bytes takes in the terminator: a kept "@ab" compares 4
    // bytes and so does not match "@abc".
    if (last.generation == m_receptorUsers.GetGeneration() &&
        std::memcmp(last.name, destination, last.length + 1) == 0)
        return last.connection;
    const int connection = m_receptorUsers.GetConnection(ReceptorSideName(destination));
    // "@local" and "@server" stand for names that change: never kept.
    if (std::strcmp(destination, "@local") != 0 && std::strcmp(destination, "@server") != 0)
    {
        // A failed lookup is kept as well, as a negative number, and holds until the table's
        // generation changes.
        last.generation = m_receptorUsers.GetGeneration();
        // The limit of kIdSize - 1 leaves room for the terminator and keeps the length + 1 bytes
        // compared above inside both arrays.
        last.length = strnlen(destination, KRTNetMessage::kIdSize - 1);
        std::memcpy(last.name, destination, last.length);
        last.name[last.length] = '\0';
        last.connection = connection;
    }
    return connection;
}

// Sends at once if the center is connected. Otherwise it starts a login when none is under way and
// parks the message under the center's address.
int CKRTNetworkLayer::SendToReceptorSide(KRTNetMessagePtr message, int channel, int priority,
                                         int reliability)
{
    const int connection = ReceptorConnection(message->destination);
    if (connection >= 0 && m_receptor)
    {
        // A close request is carried out here by closing the connection; the message itself is not
        // sent.
        if (message->type == KRT_MSG_CLOSE_CONNECTION)
            CloseReceptorConnection(connection);
        else if (IsWireType(message->type))
            SendPacket(m_receptor.get(), connection, message->type, *message, channel, priority,
                       reliability);
        return 0;
    }
    // Nothing to close; other types are never sent.
    if (!m_running || !m_receptor || !IsWireType(message->type))
        return 0;
    const std::string destination = ReceptorSideName(message->destination);
    KRTNetAddress address;
    if (!m_addressBook.GetCenterAddressBinding(destination.c_str(), address))
    {
        ConnectToRemoteCenter(destination.c_str()); // logs the unknown name
        return 0;
    }
    // Must match the same replacement in ConnectToRemoteCenter. Both maps are keyed by address, so
    // a key with 0 here would miss the login stored under loopback and start another one for each
    // message.
    if (address.binaryAddress == 0)
        address.binaryAddress = kLoopback;
    // A login under way is not started again.
    if (m_pendingLogins.count(address) == 0)
        ConnectToRemoteCenter(destination.c_str());
    // The message waits for the connection and the login to that center.
    auto& pending = m_pendingMessages[address];
    // Tested before the new message is added, so the list never grows past the limit: with 1024
    // waiting, the first is erased and the new one makes 1024 again.
    if (pending.size() >= kMaxPendingMessages)
    {
        OutputLog("warning: more than %u messages wait for the login to %s; the oldest is "
                  "dropped.\r\n",
                  static_cast<unsigned>(kMaxPendingMessages), destination.c_str());
        pending.erase(pending.begin());
    }
    // The resolved name is written into the message because "@local" and "@server" may stand for
    // another center by the time it leaves the list.
    message->SetDestination(destination.c_str(), false, nullptr);
    pending.push_back(std::move(message));
    return 0;
}

int CKRTNetworkLayer::SendFromCenter(KRTNetMessagePtr message, const std::string& user, int channel,
                                     int priority, int reliability)
{
    if (!m_center)
        return 0;
    // Tested before the user lookup, as "all" is no entry to look up. Connection -1 addresses
    // everyone, and the type sent is KRT_MSG_BROADCAST even if a message to "all" carried another
    // type.
    if (user == "all" || message->type == KRT_MSG_BROADCAST)
    {
        SendPacket(m_center.get(), -1, KRT_MSG_BROADCAST, *message, channel, priority, reliability);
        return 0;
    }
    const int connection = m_centerUsers.GetConnection(user);
    if (connection < 0)
    {
        OutputLog("NET ERROR: attempting to send a message from center[%s] to a unconnected "
                  "user[%s]. One may want to send an offline email instead. \r\n",
                  m_localName.c_str(), user.c_str());
        return kNetError;
    }
    if (message->type == KRT_MSG_CLOSE_CONNECTION)
        m_center->CloseConnection(connection, true);
    else if (IsWireType(message->type))
        SendPacket(m_center.get(), connection, message->type, *message, channel, priority,
                   reliability);
    return 0;
}

bool CKRTNetworkLayer::SendPacket(IKRTNetPeer* peer, int connection, int type,
                                  const KRTNetMessage& message, int channel, int priority,
                                  int reliability)
{
    // The limit is exclusive: a body of exactly kMaxWireBody bytes is refused too.
    if (message.bodyLength >= kMaxWireBody)
    {
        OutputLog("warning: a network message of %u bytes is not sent; bodies must be under %u "
                  "bytes.\r\n",
                  static_cast<unsigned>(message.bodyLength), static_cast<unsigned>(kMaxWireBody));
        return false;
    }
    if (m_logEnabled)
    {
        // The dump shows the packet as it goes: the type byte and the body.
        std::vector<unsigned char>& bytes = m_wire;
        // m_wire is a member so that its memory is reused from packet to packet. It serves the
        // dump alone; a body of 10 bytes gives 11 here, while SendTyped below takes the type and
        // the body separately.
        bytes.resize(1 + message.bodyLength);
        bytes[0] = static_cast<unsigned char>(type);
        // An empty message may have a null body, which must not be handed to memcpy.
        if (message.bodyLength > 0)
            std::memcpy(bytes.data() + 1, message.body.get(), message.bodyLength);
        DumpPacket(true, nullptr, bytes.data(), bytes.size(), connection < 0,
                   peer->GetAddress(connection));
    }
    return peer->SendTyped(connection, static_cast<unsigned char>(type), message.body.get(),
                           message.bodyLength, priority, reliability, channel);
}

// Answers from the center to one connection, so m_center must exist. Unlike SendPacket, it writes
// the type byte into the buffer itself and uses Send, which takes the finished bytes.
void CKRTNetworkLayer::SendReply(int connection, int type, const std::string& text)
{
    CKRTBitWriter writer;
    writer.WriteU8(static_cast<uint8_t>(type));
    writer.WriteText(text);
    const std::vector<unsigned char>& bytes = writer.Bytes();
    if (m_logEnabled)
        DumpPacket(true, nullptr, bytes.data(), bytes.size(), false,
                   m_center->GetAddress(connection));
    m_center->Send(connection, bytes.data(), bytes.size(), 3, KRT_RELIABLE_ORDERED, 0);
}

bool CKRTNetworkLayer::ConnectToRemoteCenter(const char* destination)
{
    if (destination == nullptr || !m_receptor)
        return false;
    // The name is accepted with or without its '@': "@alpha" and "alpha" look up the same entry.
    const std::string center = destination[0] == '@' ? destination + 1 : destination;
    KRTNetAddress address;
    if (!m_addressBook.GetCenterAddressBinding(center.c_str(), address))
    {
        NetLog("Warning: unable to Connect To Remote Center. Destination name %s is not found in "
               "the address binding list.\n",
               destination);
        return false;
    }
    if (address.binaryAddress == 0)
        address.binaryAddress = kLoopback; // "any" in the book: this machine
    PendingLogin login;
    login.centerName = center;
    CKRTBitWriter writer;
    writer.WriteU8(KRT_MSG_LOGIN_REQUEST);
    std::string text = m_localName + ":" + m_password;
    // Caps the login text at 299 characters by cutting its end. With a name of 200 characters and
    // the colon, 98 remain for the password.
    if (text.size() > 299)
        text.resize(299);
    writer.WriteText(text);
    // The packet holds the name and password of this moment; a later SetIdentity does not alter a
    // login already pending.
    login.packet = writer.Bytes();
    // A newer request for the same address replaces the older one.
    if (m_pendingLogins.count(address) == 0)
    {
        // m_loginOrder lists each pending address once, and the map and the list must change
        // together. At the limit the oldest login leaves both; a replaced request keeps its old
        // place in the order.
        if (m_loginOrder.size() >= kMaxPendingLogins)
        {
            m_pendingLogins.erase(m_loginOrder.front());
            m_loginOrder.erase(m_loginOrder.begin());
        }
        m_loginOrder.push_back(address);
    }
    login.connecting = m_receptor->Connect(address);
    const bool connecting = login.connecting;
    // Stored even if Connect failed, since RetryPendingConnects can only retry what is in the map.
    // A return of false for that reason therefore still leaves a login pending.
    m_pendingLogins[address] = std::move(login);
    if (!connecting)
    {
        // An earlier connection to it still closes: the pump connects once it has.
        NetLog("Warning: Connect To Remote Center %s failed. Maybe it is already connected.\n",
               destination);
        return false;
    }
    return true;
}

void CKRTNetworkLayer::RetryPendingConnects()
{
    // Entries that are already connecting are left alone, so a login does not start a second
    // connection. Requires m_receptor.
    for (auto& [address, login] : m_pendingLogins)
        if (!login.connecting)
            login.connecting = m_receptor->Connect(address);
}

void CKRTNetworkLayer::DropPendingMessages(const KRTNetAddress& address, const char* reason)
{
    auto it = m_pendingMessages.find(address);
    if (it == m_pendingMessages.end())
        return;
    // The count is taken before the erase, which destroys the list it is read from.
    const size_t count = it->second.size();
    m_pendingMessages.erase(it);
    if (count > 0)
        OutputLog("warning: %zu messages to %s are dropped: %s.\r\n", count,
                  address.ToString().c_str(), reason);
}

// ---- administration ----

void CKRTNetworkLayer::CloseConnection(const char* user)
{
    // The aliases are resolved first, so "@server" closes the connection to the current world. A
    // name that is not connected is ignored.
    if (user != nullptr && user[0] == '@')
    {
        const int connection = m_receptorUsers.GetConnection(ReceptorSideName(user));
        if (connection >= 0 && m_receptor)
            CloseReceptorConnection(connection);
        return;
    }
    if (user == nullptr || !m_center)
        return;
    const int connection = m_centerUsers.GetConnection(user);
    if (connection >= 0)
    {
        // Closing the connection is not enough: the table entry goes as well, so the user counts
        // as gone at once, and a password check still under way must not be answered for it.
        m_center->CloseConnection(connection, true);
        m_centerUsers.RemoveConnection(connection);
        m_logins.Forget(connection);
    }
}

void CKRTNetworkLayer::AddToBanList(const char* ip, uint32_t milliseconds)
{
    // The ban list belongs to the center's peer, so this and the two calls below do nothing while
    // the center is off, and IsBanned then answers false.
    if (ip != nullptr && m_center)
        m_center->AddToBanList(ip, milliseconds);
}

void CKRTNetworkLayer::RemoveFromBanList(const char* ip)
{
    if (ip != nullptr && m_center)
        m_center->RemoveFromBanList(ip);
}

void CKRTNetworkLayer::ClearBanList()
{
    if (m_center)
        m_center->ClearBanList();
}

bool CKRTNetworkLayer::IsBanned(const char* ip)
{
    return ip != nullptr && m_center && m_center->IsBanned(ip);
}

KRTNetAddress CKRTNetworkLayer::GetUserIP(const char* user) const
{
    if (user == nullptr || !m_center)
        return KRTNetAddress::Unassigned();
    return m_center->GetAddress(m_centerUsers.GetConnection(user));
}

KRTNetAddress CKRTNetworkLayer::GetReceptorUserIP(const char* user) const
{
    if (user == nullptr || !m_receptor)
        return KRTNetAddress::Unassigned();
    // The name is looked up as given, without ReceptorSideName: pass the center's real name with
    // its '@', not "@local" or "@server".
    return m_receptor->GetAddress(m_receptorUsers.GetConnection(user));
}

void CKRTNetworkLayer::SetMaximumIncomingConnections(int count)
{
    // Clamps from above only: 100 becomes 32, while 10 stays 10.
    if (m_center)
        m_center->SetMaximumIncomingConnections(count < kMaxConnections ? count : kMaxConnections);
}

bool CKRTNetworkLayer::GetConnectedUsers(std::vector<std::string>& users) const
{
    // Cleared before the check, so the caller gets an empty list and no stale names when the
    // center is off.
    users.clear();
    if (!m_center)
        return false;
    // A connection without a table entry, such as one that has not logged in yet, is skipped.
    for (int connection : m_center->GetConnections())
        if (m_centerUsers.HasConnection(connection))
            users.push_back(m_centerUsers.GetName(connection));
    return true;
}

void CKRTNetworkLayer::SetTimeoutTime(uint32_t milliseconds, const char* user)
{
    if (user == nullptr || !m_center)
        return;
    const int connection = m_centerUsers.GetConnection(user);
    // The timeout is set on the connection the user has now; for a user who is not connected the
    // call has no effect.
    if (connection >= 0)
        m_center->SetTimeoutTime(milliseconds, connection);
}

KRTNetAddress CKRTNetworkLayer::GetInternalID() const
{
    return m_center ? m_center->GetInternalAddress() : KRTNetAddress::Unassigned();
}

KRTNetAddress CKRTNetworkLayer::GetExternalID(const KRTNetAddress&) const
{
    // The transport does not learn how others see us; our own address is the best answer.
    return GetInternalID();
}

bool CKRTNetworkLayer::GetCenterStatistics(const char* user, KRTNetStatistics& out) const
{
    // With a null user or no center the peer is not asked, and `out` keeps what the caller had in
    // it.
    return user != nullptr && m_center &&
           m_center->GetStatistics(m_centerUsers.GetConnection(user), out);
}

bool CKRTNetworkLayer::GetReceptorStatistics(const char* user, KRTNetStatistics& out) const
{
    return user != nullptr && m_receptor &&
           m_receptor->GetStatistics(m_receptorUsers.GetConnection(user), out);
}

std::string CKRTNetworkLayer::GetCenterStatisticsText(const char* user, int verbosity) const
{
    if (user == nullptr || !m_center)
        return std::string();
    return m_center->GetStatisticsText(m_centerUsers.GetConnection(user), verbosity);
}

std::string CKRTNetworkLayer::GetReceptorStatisticsText(const char* user, int verbosity) const
{
    if (!m_receptor)
        return std::string();
    // Null or an empty name selects the connection to the current world. As in the other receptor
    // queries, a name that is given must carry its '@'.
    const std::string name = (user == nullptr || user[0] == '\0') ? "@" + m_worldName : user;
    return m_receptor->GetStatisticsText(m_receptorUsers.GetConnection(name), verbosity);
}

} // namespace VornEngine
