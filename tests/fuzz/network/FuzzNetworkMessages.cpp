// Feeds packets to the network layer's receive path through a scripted peer: the input is a
// run of [u16 length][bytes] items; the first byte of each item picks the peer (bit 0:
// receptor) and an event or data packet (bit 1); the rest is the packet. The layer's queued
// messages are drained and their activation bodies read.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "krt/messages/ActivationBody.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "krt/network/KRTPacketChecks.h"
#include "platform/log/OutputLog.h"

namespace
{
using namespace VornEngine;

// Takes the place of a real connection: Receive hands out the queued packets in order, while the
// other calls report fixed answers or do nothing, so no socket is opened.
class ScriptedPeer : public IKRTNetPeer
{
public:
    std::deque<KRTNetPacket> incoming;

    bool Startup(int, const KRTNetAddress&, bool) override { return true; }
    void Shutdown() override {}
    bool IsActive() const override { return true; }
    bool Connect(const KRTNetAddress&) override { return true; }
    void CloseConnection(int, bool) override {}
    bool Send(int, const unsigned char*, size_t, int, int, int) override { return true; }
    bool Receive(KRTNetPacket& packet) override
    {
        // False tells the layer that nothing is waiting, which ends its polling of this peer.
        if (incoming.empty())
            return false;
        packet = std::move(incoming.front());
        incoming.pop_front();
        return true;
    }
    void Flush() override {}
    KRTNetAddress GetAddress(int connection) const override
    {
        // The connection number travels as the port, and GetConnection reads it back from there:
        // connection 2 becomes port 2 and then 2 again.
        return {0x7f000001, static_cast<uint16_t>(connection)};
    }
    int GetConnection(const KRTNetAddress& a) const override { return a.port; }
    std::vector<int> GetConnections() const override { return {0, 1, 2}; }
    KRTNetAddress GetInternalAddress() const override { return {0x7f000001, 1}; }
    void AddToBanList(const std::string&, uint32_t) override {}
    void RemoveFromBanList(const std::string&) override {}
    void ClearBanList() override {}
    bool IsBanned(const std::string&) override { return false; }
    void SetMaximumIncomingConnections(int) override {}
    int GetMaximumIncomingConnections() const override { return 32; }
    void SetTimeoutTime(uint32_t, int) override {}
    bool GetStatistics(int, KRTNetStatistics&) const override { return false; }
    std::string GetStatisticsText(int, int) const override { return std::string(); }
};

// Borrowed pointers: the layer owns the peers, so these are valid only while it keeps them, and
// each input fills them anew.
ScriptedPeer* g_peers[2];
int g_made = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFileName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKRTNetworkLayer layer("fuzz_book.db", "fuzz_accounts.db");
    layer.GetAccountDB().SetAcceptAllLogins(true); // no password hashing per input
    // Reset so that the first peer made for this input lands in slot 0 again.
    g_made = 0;
    layer.SetPeerFactory(
        []
        {
            auto peer = std::make_unique<ScriptedPeer>();
            // The raw pointer is taken before ownership moves to the layer. The mask keeps the
            // index inside the array however many peers are made.
            g_peers[g_made++ & 1] = peer.get();
            return std::unique_ptr<IKRTNetPeer>(std::move(peer));
        });
    // The factory has to be in place by now, as enabling the layer is what makes it ask for its
    // peers.
    if (!layer.Enable(true, "center", "pw"))
        return 0;
    size_t pos = 0;
    // An item needs two length bytes and one route byte. pos never passes size, so the subtraction
    // cannot wrap.
    while (size - pos >= 3)
    {
        // Low byte first: the bytes 5 and 1 give 5 + 256 = 261.
        const size_t length = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        const uint8_t route = data[pos++];
        // A length beyond the input is cut to what is left: 261 claimed with 10 bytes remaining
        // gives 10.
        const size_t n = length < size - pos ? length : size - pos;
        KRTNetPacket packet;
        // Two bits give 0 to 3, while GetConnections lists 0 to 2, so packets from an unlisted
        // connection also reach the layer.
        packet.connection = (route >> 2) & 3;
        packet.address = {0x7f000001, static_cast<uint16_t>(packet.connection)};
        if (route & 2)
        {
            packet.isEvent = true;
            // An event carries just its type and leaves data empty; without any bytes the type
            // falls back to 13.
            packet.type = n > 0 ? data[pos] : 13;
        }
        else if (n > 0)
        {
            packet.data.assign(data + pos, data + pos + n);
            packet.type = packet.data[0];
        }
        pos += n;
        // A data packet without bytes is dropped here, whereas an event goes on with empty data.
        if (!packet.isEvent && packet.data.empty())
            continue;
        g_peers[route & 1]->incoming.push_back(std::move(packet));
        // Drained after each packet until a null pointer comes back, so messages do not pile up
        // between items.
        while (KRTNetMessagePtr message = layer.GetNextMessage())
        {
            ActivationBody body;
            if (message->bodyLength > 0)
                ReadActivationBody(message->body.get(), message->bodyLength, body);
        }
    }
    // Shut down while the layer still exists; the pointers in g_peers must not be used after this.
    layer.Enable(false, nullptr, nullptr);
    return 0;
}
