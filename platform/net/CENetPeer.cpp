// IKRTNetPeer over ENet. ENet is initialised once per process; every host is serviced from
// the thread that calls Receive.
#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/net/IKRTNetPeer.h"

namespace VornEngine
{
namespace
{
// Disconnect data that marks a close with notice (event 18 on the other side).
constexpr enet_uint32 kNoticeClose = 0x4b5254;
// Passed both when creating the host and when connecting. SendParts clamps channel numbers to this
// range, 0 to 31.
constexpr size_t kChannels = 32;

// The outcome of the first call is kept for the life of the process, so a failed initialisation
// isn't tried again. ENet's cleanup is registered after success alone.
bool InitialiseENet()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once,
                   []
                   {
                       ok = enet_initialize() == 0;
                       if (ok)
                           std::atexit(enet_deinitialize);
                   });
    return ok;
}

// A steady clock, so changes to the system time can't shorten bans or distort statistics. The
// value has no meaning as a date; it serves for differences.
uint64_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

KRTNetAddress FromENet(const ENetAddress& a)
{
    KRTNetAddress out;
    out.binaryAddress = ENET_NET_TO_HOST_32(a.host);
    out.port = a.port;
    return out;
}

ENetAddress ToENet(const KRTNetAddress& a)
{
    ENetAddress out;
    out.host = ENET_HOST_TO_NET_32(a.binaryAddress);
    out.port = a.port;
    return out;
}

// Matches dotted IP text against a ban pattern part by part; '*' matches any one part.
bool MatchBan(const std::string& pattern, const std::string& ip)
{
    size_t p = 0, i = 0;
    while (p <= pattern.size() && i <= ip.size())
    {
        const size_t pe =
            pattern.find('.', p) == std::string::npos ? pattern.size() : pattern.find('.', p);
        const size_t ie = ip.find('.', i) == std::string::npos ? ip.size() : ip.find('.', i);
        // Parts are compared as text, so "01" doesn't match "1".
        const std::string pp = pattern.substr(p, pe - p), ipart = ip.substr(i, ie - i);
        if (pp != "*" && pp != ipart)
            return false;
        const bool pEnd = pe == pattern.size(), iEnd = ie == ip.size();
        if (pEnd || iEnd)
            return pEnd && iEnd;
        p = pe + 1;
        i = ie + 1;
    }
    return false;
}

// A connection number is the index of its ENetPeer in the host's peer array, and m_connections
// holds our own state under the same index. Connections open and close through events, so the
// owner has to keep calling Receive after Startup for Connect to complete or for incoming peers to
// be admitted. Nothing here takes a lock around the members.
class CENetPeer : public IKRTNetPeer
{
public:
    ~CENetPeer() override { Shutdown(); }

    // Restarting is allowed: a running host is shut down first. The ban list and default timeout
    // survive, while connections, the incoming limit and the start time are set anew. False means
    // that no host is running afterwards.
    bool Startup(int maxConnections, const KRTNetAddress& local, bool acceptIncoming) override
    {
        Shutdown();
        if (!InitialiseENet())
            return false;
        ENetAddress address = ToENet(local);
        if (local.binaryAddress == 0)
            address.host = ENET_HOST_ANY;
        // The two zeros leave incoming and outgoing bandwidth unlimited.
        m_host = enet_host_create(&address, static_cast<size_t>(maxConnections), kChannels, 0, 0);
        if (m_host == nullptr)
            return false;
        // One entry for each ENet peer. Peer checks an index against peerCount, and this equal
        // size makes the same index valid here.
        m_connections.assign(static_cast<size_t>(maxConnections), Connection());
        m_acceptIncoming = acceptIncoming;
        m_maxIncoming = acceptIncoming ? maxConnections : 0;
        m_startTime = NowMs();
        ENetAddress bound;
        // The socket knows the port really bound, which matters when port 0 let the system choose
        // one. The host part is replaced by the requested address when one was given.
        if (enet_socket_get_address(m_host->socket, &bound) == 0)
        {
            m_internal = FromENet(bound);
            if (local.binaryAddress != 0)
                m_internal.binaryAddress = local.binaryAddress;
        }
        return true;
    }

    // Returns early without a host, so Startup and the destructor can call it in any state.
    // Connected peers are told with kNoticeClose, which lets the other side report a disconnect
    // and not a loss.
    void Shutdown() override
    {
        if (m_host == nullptr)
            return;
        for (size_t i = 0; i < m_host->peerCount; ++i)
        {
            ENetPeer* peer = &m_host->peers[i];
            if (peer->state == ENET_PEER_STATE_CONNECTED)
                enet_peer_disconnect_now(peer, kNoticeClose);
        }
        // Has to precede the destroy, which closes the socket and frees the peers.
        enet_host_flush(m_host);
        enet_host_destroy(m_host);
        m_host = nullptr;
        m_connections.clear();
    }

    bool IsActive() const override { return m_host != nullptr; }

    // True means the attempt has started. The outcome arrives later through Receive as
    // KRT_NET_CONNECTION_ACCEPTED or KRT_NET_CONNECTION_FAILED.
    bool Connect(const KRTNetAddress& remote) override
    {
        if (m_host == nullptr)
            return false;
        const ENetAddress address = ToENet(remote);
        for (size_t i = 0; i < m_host->peerCount; ++i)
        {
            const ENetPeer& p = m_host->peers[i];
            if (p.state != ENET_PEER_STATE_DISCONNECTED && p.address.host == address.host &&
                p.address.port == address.port)
                return false; // already connected or connecting
        }
        ENetPeer* peer = enet_host_connect(m_host, &address, kChannels, 0);
        if (peer == nullptr)
            return false;
        Connection& c = m_connections[Index(peer)];
        // The slot may hold state from an earlier connection. The outgoing mark must be in place
        // before the connect event is handled, since Handle would otherwise put this peer through
        // the incoming limit and ban checks.
        c = Connection();
        c.outgoing = true;
        // Set now so that the limit also covers the connection attempt itself.
        ApplyTimeout(peer, m_defaultTimeout);
        // Sends the request at once instead of at the next Receive.
        enet_host_flush(m_host);
        return true;
    }

    // With notify, ENet delivers what is already queued before it disconnects. Without it, the
    // peer is dropped on the spot and the other side is told nothing, so it has to notice through
    // its own timeout.
    void CloseConnection(int connection, bool notify) override
    {
        ENetPeer* peer = Peer(connection);
        if (peer == nullptr || peer->state == ENET_PEER_STATE_DISCONNECTED)
            return;
        if (notify)
        {
            enet_peer_disconnect_later(peer, kNoticeClose);
            enet_host_flush(m_host);
        }
        else
        {
            enet_peer_reset(peer);
        }
        // Our own close reports nothing later: neither a loss nor a failed connection.
        m_connections[static_cast<size_t>(connection)].open = false;
        m_connections[static_cast<size_t>(connection)].outgoing = false;
    }

    bool Send(int connection, const unsigned char* data, size_t length, int priority,
              int reliability, int channel) override
    {
        // The first byte of the data is what Handle reports as the packet type on the other side,
        // so an empty message is refused.
        if (data == nullptr || length == 0)
            return false;
        return SendParts(connection, nullptr, data, length, priority, reliability, channel);
    }

    // The body may be empty, because the type byte alone makes a valid packet.
    bool SendTyped(int connection, unsigned char type, const unsigned char* body, size_t length,
                   int priority, int reliability, int channel) override
    {
        return SendParts(connection, &type, body, length, priority, reliability, channel);
    }

    // Sends the type byte (when given) and the bytes as one packet.
    bool SendParts(int connection, const unsigned char* type, const unsigned char* data,
                   size_t length, int priority, int reliability, int channel)
    {
        if (m_host == nullptr)
            return false;
        // A reliability that matches neither branch keeps 0, which ENet treats as unreliable but
        // sequenced: late packets are dropped instead of delivered out of order.
        enet_uint32 flags = 0;
        if (reliability == KRT_UNRELIABLE)
            flags = ENET_PACKET_FLAG_UNSEQUENCED;
        else if (reliability >= KRT_RELIABLE)
            flags = ENET_PACKET_FLAG_RELIABLE;
        // Out-of-range channels are moved to the nearest end: -1 becomes 0 and 40 becomes 31.
        const enet_uint8 ch = static_cast<enet_uint8>(
            channel < 0 ? 0 : (channel >= static_cast<int>(kChannels) ? kChannels - 1 : channel));
        // A negative connection broadcasts to the open ones. SendTo stands left of || so that an
        // earlier success can't skip a later send. The result is true if at least one send was
        // accepted.
        if (connection < 0)
        {
            bool any = false;
            for (size_t i = 0; i < m_connections.size(); ++i)
                if (m_connections[i].open)
                    any =
                        SendTo(static_cast<int>(i), type, data, length, flags, ch, priority) || any;
            return any;
        }
        return SendTo(connection, type, data, length, flags, ch, priority);
    }

    // Delivers at most one packet a call and doesn't wait, so the caller repeats it until it
    // returns false.
    bool Receive(KRTNetPacket& packet) override
    {
        if (m_host == nullptr)
            return false;
        // Events already received come first (the service dispatches them before it touches
        // the socket); then acknowledgements go out and the socket is read.
        ENetEvent event;
        // Events that Handle doesn't report, such as a refused peer, are skipped here and don't
        // end the caller's loop early.
        while (enet_host_service(m_host, &event, 0) > 0)
            if (Handle(event, packet))
                return true;
        return false;
    }

    void Flush() override
    {
        if (m_host != nullptr)
            enet_host_flush(m_host);
    }

    KRTNetAddress GetAddress(int connection) const override
    {
        const ENetPeer* peer = Peer(connection);
        if (peer == nullptr || !m_connections[static_cast<size_t>(connection)].open)
            return KRTNetAddress::Unassigned();
        return FromENet(peer->address);
    }

    int GetConnection(const KRTNetAddress& address) const override
    {
        // Without a host m_connections is empty, so the loop body, which uses m_host, isn't
        // reached.
        for (size_t i = 0; i < m_connections.size(); ++i)
            if (m_connections[i].open && FromENet(m_host->peers[i].address) == address)
                return static_cast<int>(i);
        return -1;
    }

    // The numbers ascend but may have gaps: with slots 0 and 2 open, the list is 0, 2.
    std::vector<int> GetConnections() const override
    {
        std::vector<int> list;
        for (size_t i = 0; i < m_connections.size(); ++i)
            if (m_connections[i].open)
                list.push_back(static_cast<int>(i));
        return list;
    }

    KRTNetAddress GetInternalAddress() const override
    {
        return m_host != nullptr ? m_internal : KRTNetAddress::Unassigned();
    }

    void AddToBanList(const std::string& ip, uint32_t milliseconds) override
    {
        // Stores the moment of expiry, not the duration: 5000 ms added at time 12000 gives 17000.
        // Adding the same pattern again replaces its expiry. Connections already open stay open,
        // as bans are checked when a peer connects.
        m_bans[ip] = milliseconds == 0 ? 0 : NowMs() + milliseconds;
    }
    void RemoveFromBanList(const std::string& ip) override { m_bans.erase(ip); }
    void ClearBanList() override { m_bans.clear(); }

    bool IsBanned(const std::string& ip) override
    {
        const uint64_t now = NowMs();
        for (auto it = m_bans.begin(); it != m_bans.end();)
        {
            // Expired bans are removed in passing, using the iterator that erase returns. The scan
            // stops at the first match, so later expired entries wait for another call.
            if (it->second != 0 && it->second <= now)
            {
                it = m_bans.erase(it);
                continue;
            }
            if (MatchBan(it->first, ip))
                return true;
            ++it;
        }
        return false;
    }

    // Limited to the number of slots. Lowering it closes nothing; it affects the next incoming
    // peers. Startup overwrites the value.
    void SetMaximumIncomingConnections(int count) override
    {
        const int room = static_cast<int>(m_connections.size());
        m_maxIncoming = count < 0 ? 0 : (count > room ? room : count);
    }
    int GetMaximumIncomingConnections() const override { return m_maxIncoming; }

    void SetTimeoutTime(uint32_t milliseconds, int connection) override
    {
        if (connection < 0)
        {
            // The default reaches connections made from now on. Those already open keep their
            // limit.
            m_defaultTimeout = milliseconds;
            return;
        }
        if (ENetPeer* peer = Peer(connection))
            ApplyTimeout(peer, milliseconds);
    }

    bool GetStatistics(int connection, KRTNetStatistics& out) const override
    {
        const ENetPeer* peer = Peer(connection);
        if (peer == nullptr || !m_connections[static_cast<size_t>(connection)].open)
            return false;
        const Connection& c = m_connections[static_cast<size_t>(connection)];
        // Message and byte counters are our own. Loss, round trip time and queue length are read
        // from the ENet peer at the time of the call.
        out = c.stats;
        out.packetsLost = peer->packetsLost;
        out.roundTripTime = peer->roundTripTime;
        out.internalOutputQueueSize =
            enet_list_size(const_cast<ENetList*>(&peer->outgoingCommands)) +
            enet_list_size(const_cast<ENetList*>(&peer->sentReliableCommands));
        // connectionStartTime is relative to m_startTime, so their sum is when the connection
        // opened on the NowMs clock.
        const uint64_t elapsed = NowMs() - (m_startTime + c.stats.connectionStartTime);
        // An average over the connection's whole life: 8 bits a byte times 1000 ms a second. 1000
        // bytes in 2000 ms give 4000 bits per second, and no elapsed time gives 0.
        out.bitsPerSecond = elapsed > 0 ? (c.stats.bytesSent + c.stats.bytesReceived) * 8000.0 /
                                              static_cast<double>(elapsed)
                                        : 0.0;
        return true;
    }

    std::string GetStatisticsText(int connection, int verbosity) const override
    {
        KRTNetStatistics s;
        if (!GetStatistics(connection, s))
            return std::string();
        char text[512];
        int n = std::snprintf(text, sizeof(text),
                              "Messages sent: %llu\nMessages received: %llu\nBytes sent: %llu\n"
                              "Bytes received: %llu\nRound trip time (ms): %u\n",
                              static_cast<unsigned long long>(s.messagesSent),
                              static_cast<unsigned long long>(s.messagesReceived),
                              static_cast<unsigned long long>(s.bytesSent),
                              static_cast<unsigned long long>(s.bytesReceived), s.roundTripTime);
        // snprintf returns the length it wanted to write, which can exceed the buffer. The check
        // keeps text + n inside it.
        if (verbosity >= 1 && n > 0 && n < static_cast<int>(sizeof(text)))
            std::snprintf(text + n, sizeof(text) - static_cast<size_t>(n),
                          "Packets lost: %llu\nOutput queue: %llu\nBits per second: %.1f\n"
                          "Connection start (ms): %llu\n",
                          static_cast<unsigned long long>(s.packetsLost),
                          static_cast<unsigned long long>(s.internalOutputQueueSize),
                          s.bitsPerSecond, static_cast<unsigned long long>(s.connectionStartTime));
        return text;
    }

private:
    // The two flags form the state: outgoing alone is an attempt in progress, open alone an
    // accepted incoming peer, both an established connection of ours. Neither means unused,
    // refused or closed by us.
    struct Connection
    {
        bool open = false;     // connected and reported
        bool outgoing = false; // we asked for it
        KRTNetStatistics stats;
    };

    // The reverse of Peer. The pointer must come from the current host's peer array.
    size_t Index(const ENetPeer* peer) const { return static_cast<size_t>(peer - m_host->peers); }

    // A result doesn't mean the peer is connected, since unused slots are returned too. Callers
    // check open or the ENet state themselves.
    ENetPeer* Peer(int connection) const
    {
        if (m_host == nullptr || connection < 0 ||
            static_cast<size_t>(connection) >= m_host->peerCount)
            return nullptr;
        return &m_host->peers[connection];
    }

    void ApplyTimeout(ENetPeer* peer, uint32_t milliseconds)
    {
        // Zero leaves ENet's own limits in place. Equal minimum and maximum make the peer time out
        // once reliable data has gone unacknowledged for that long.
        if (milliseconds > 0)
            enet_peer_timeout(peer, 0, milliseconds, milliseconds);
    }

    bool SendTo(int connection, const unsigned char* type, const unsigned char* data, size_t length,
                enet_uint32 flags, enet_uint8 channel, int priority)
    {
        ENetPeer* peer = Peer(connection);
        if (peer == nullptr || !m_connections[static_cast<size_t>(connection)].open)
            return false;
        // The packet is made at its size and filled here: the bytes are copied once.
        const size_t head = type != nullptr ? 1 : 0;
        // With null data ENet just allocates the payload, and the lines below fill it.
        ENetPacket* packet = enet_packet_create(nullptr, head + length, flags);
        if (packet == nullptr)
            return false;
        if (type != nullptr)
            packet->data[0] = *type;
        if (length > 0)
            std::memcpy(packet->data + head, data, length);
        length += head;
        // On success ENet owns the packet and frees it after sending. On failure it stays ours and
        // has to be destroyed.
        if (enet_peer_send(peer, channel, packet) != 0)
        {
            enet_packet_destroy(packet);
            return false;
        }
        // Counted once ENet has accepted the packet, which doesn't show that it arrived. The
        // length includes the type byte by now.
        KRTNetStatistics& s = m_connections[static_cast<size_t>(connection)].stats;
        ++s.messagesSent;
        ++s.packetsSent;
        s.bytesSent += length;
        // Priority picks a statistics bucket from 0 to 3 and has no effect on sending order.
        const int p = priority < 0 ? 0 : (priority > 3 ? 3 : priority);
        ++s.messagesSentByPriority[p];
        s.bitsSentByPriority[p] += length * 8;
        return true;
    }

    // Connections we opened ourselves don't use up the incoming limit.
    int IncomingCount() const
    {
        int n = 0;
        for (const Connection& c : m_connections)
            n += (c.open && !c.outgoing) ? 1 : 0;
        return n;
    }

    // Turns one ENet event into a packet; false for an event that is not reported. The
    // packet's buffer is reused from call to call.
    bool Handle(ENetEvent& event, KRTNetPacket& packet)
    {
        const size_t index = Index(event.peer);
        Connection& c = m_connections[index];
        packet.isEvent = false;
        // Stays -1 unless a case below sets it, which the disconnect case uses to recognise an
        // event not worth reporting.
        packet.type = -1;
        packet.connection = static_cast<int>(index);
        packet.address = FromENet(event.peer->address);
        packet.data.clear();
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            // The new peer isn't open yet and so isn't in the count: with a limit of 2, one open
            // incoming peer lets it in and two refuse it. Outgoing connections skip these checks.
            if (!c.outgoing && (!m_acceptIncoming || IncomingCount() >= m_maxIncoming ||
                                IsBanned(packet.address.GetIP())))
            {
                // ENet raises no local event for this kind of disconnect, so the slot is reset by
                // hand. The data is 0, so a peer running this class that already had the
                // connection open reports it as lost.
                enet_peer_disconnect_now(event.peer, 0);
                c = Connection();
                return false;
            }
            c.open = true;
            // The slot may have served an earlier connection, so counting starts afresh.
            c.stats = KRTNetStatistics();
            c.stats.connectionStartTime = NowMs() - m_startTime;
            if (!c.outgoing)
                ApplyTimeout(event.peer, m_defaultTimeout);
            packet.isEvent = true;
            packet.type = c.outgoing ? KRT_NET_CONNECTION_ACCEPTED : KRT_NET_NEW_INCOMING;
            return true;
        case ENET_EVENT_TYPE_DISCONNECT:
            packet.isEvent = true;
            // An attempt that never opened has failed. An open connection counts as closed on
            // purpose if the data is kNoticeClose, and as lost otherwise, for instance after a
            // timeout.
            if (!c.open && c.outgoing)
                packet.type = KRT_NET_CONNECTION_FAILED;
            else if (c.open)
                packet.type =
                    event.data == kNoticeClose ? KRT_NET_DISCONNECTED : KRT_NET_CONNECTION_LOST;
            // Must follow the choice of type, which reads the old flags.
            c = Connection();
            // -1: a connection we refused or closed ourselves.
            return packet.type != -1;
        case ENET_EVENT_TYPE_RECEIVE:
        {
            // Data can still arrive after CloseConnection with notify, and it is dropped because
            // the slot is no longer open. An empty packet has no type byte to read.
            const bool keep = c.open && event.packet->dataLength > 0;
            if (keep)
            {
                packet.data.assign(event.packet->data,
                                   event.packet->data + event.packet->dataLength);
                // The type byte also remains as data[0], so the body starts at index 1.
                packet.type = packet.data[0];
                ++c.stats.messagesReceived;
                c.stats.bytesReceived += event.packet->dataLength;
            }
            // A received packet belongs to us, so it is freed whether kept or dropped, and after
            // its bytes are copied.
            enet_packet_destroy(event.packet);
            return keep;
        }
        default:
            return false;
        }
    }

    ENetHost* m_host = nullptr;
    // Same size and order as the host's peers while a host exists, empty after Shutdown.
    std::vector<Connection> m_connections;
    std::map<std::string, uint64_t> m_bans; // pattern -> expiry (0 = never)
    KRTNetAddress m_internal;
    bool m_acceptIncoming = true;
    int m_maxIncoming = 0;
    // In milliseconds, 0 for ENet's own limits.
    uint32_t m_defaultTimeout = 0;
    // Zero point for each connectionStartTime, on the NowMs clock.
    uint64_t m_startTime = 0;
};
} // namespace

// The peer comes back idle and owned by the caller. Startup has to succeed before it can connect,
// send or receive.
std::unique_ptr<IKRTNetPeer> CreateNetPeer()
{
    return std::make_unique<CENetPeer>();
}

} // namespace VornEngine
