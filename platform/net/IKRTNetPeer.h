#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/KRTNetAddress.h"

namespace VornEngine
{

// Connection events that a peer reports in place of data packets, with the ids the network
// layer uses for them.
enum KRTNetEvent : int
{
    KRT_NET_CONNECTION_ACCEPTED = 13, // a connection we asked for was accepted
    KRT_NET_CONNECTION_FAILED = 14,   // a connection we asked for did not come up
    KRT_NET_NEW_INCOMING = 16,        // a peer connected to us
    KRT_NET_DISCONNECTED = 18,        // the other side closed with notice
    KRT_NET_CONNECTION_LOST = 19,     // the connection timed out or was dropped
};

// Delivery classes, as the script runtime's channel properties name them.
enum KRTNetReliability : int
{
    KRT_UNRELIABLE = 0,
    KRT_UNRELIABLE_SEQUENCED = 1,
    KRT_RELIABLE = 2,
    KRT_RELIABLE_ORDERED = 3,
    KRT_RELIABLE_SEQUENCED = 4,
};

// One received item: a connection event (isEvent, type = a KRTNetEvent) or a data packet
// whose bytes are in data (type = its first byte, or -1 when empty).
struct KRTNetPacket
{
    bool isEvent = false;
    int type = -1;
    int connection = -1; // the peer's connection index
    KRTNetAddress address;
    std::vector<unsigned char> data;
};

// Counters of one connection. Those the transport does not count stay 0.
struct KRTNetStatistics
{
    uint64_t connectionStartTime = 0; // milliseconds since the peer started
    uint64_t messagesSent = 0;
    uint64_t messagesSentByPriority[4] = {}; // priority 0 (highest) to 3
    uint64_t bitsSentByPriority[4] = {};
    uint64_t messagesReceived = 0;
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
    uint64_t packetsSent = 0;
    uint64_t packetsLost = 0;
    uint64_t internalOutputQueueSize = 0;
    uint32_t roundTripTime = 0;
    double bitsPerSecond = 0;
};

// A UDP peer: one socket, up to a fixed number of connections, reliable and ordered delivery
// on numbered channels. Serviced only from the thread that calls Receive.
class IKRTNetPeer
{
public:
    virtual ~IKRTNetPeer() = default;

    // Opens the socket on the address (IP 0 = any; port 0 = chosen by the system) with room
    // for maxConnections. acceptIncoming false refuses every connection we did not ask for.
    virtual bool Startup(int maxConnections, const KRTNetAddress& local, bool acceptIncoming) = 0;
    virtual void Shutdown() = 0;
    virtual bool IsActive() const = 0;

    // Starts a connection; its outcome arrives as event 13 or 14.
    virtual bool Connect(const KRTNetAddress& remote) = 0;
    // Closes a connection; notify tells the other side (it sees event 18).
    virtual void CloseConnection(int connection, bool notify) = 0;
    // Sends to one connection, or to every one when connection is -1. Priority has no
    // counterpart in the transport and is kept for callers only.
    virtual bool Send(int connection, const unsigned char* data, size_t length, int priority,
                      int reliability, int channel) = 0;
    // The same for a packet of a type byte and a body, without putting them together first.
    virtual bool SendTyped(int connection, unsigned char type, const unsigned char* body,
                           size_t length, int priority, int reliability, int channel)
    {
        std::vector<unsigned char> bytes(1 + length);
        bytes[0] = type;
        if (length > 0)
            std::memcpy(bytes.data() + 1, body, length);
        return Send(connection, bytes.data(), bytes.size(), priority, reliability, channel);
    }
    // Services the socket and answers the next event or packet. False when none is waiting.
    virtual bool Receive(KRTNetPacket& packet) = 0;
    // Sends what is queued without waiting for the next Receive.
    virtual void Flush() = 0;

    virtual KRTNetAddress GetAddress(int connection) const = 0;
    virtual int GetConnection(const KRTNetAddress& address) const = 0;
    virtual std::vector<int> GetConnections() const = 0;
    virtual KRTNetAddress GetInternalAddress() const = 0;

    // Ban list of IP texts ('*' matches any one part, as in "10.0.*.*"); milliseconds 0 bans
    // until removed.
    virtual void AddToBanList(const std::string& ip, uint32_t milliseconds) = 0;
    virtual void RemoveFromBanList(const std::string& ip) = 0;
    virtual void ClearBanList() = 0;
    virtual bool IsBanned(const std::string& ip) = 0;

    virtual void SetMaximumIncomingConnections(int count) = 0;
    virtual int GetMaximumIncomingConnections() const = 0;
    // Time-out of one connection (or, for connection -1, of connections made from now on).
    virtual void SetTimeoutTime(uint32_t milliseconds, int connection) = 0;

    virtual bool GetStatistics(int connection, KRTNetStatistics& out) const = 0;
    // Statistics as text; verbosity 0 gives the main counters, 1 or more everything.
    virtual std::string GetStatisticsText(int connection, int verbosity) const = 0;
};

// The peer over ENet.
std::unique_ptr<IKRTNetPeer> CreateNetPeer();

} // namespace VornEngine
