#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "krt/messages/CKRTMessageQueue.h"
#include "krt/messages/IKRTNetworkLayer.h"
#include "krt/messages/KRTNetMessage.h"
#include "krt/network/CKRTAddressBook.h"
#include "krt/network/CKRTLoginChecker.h"
#include "krt/network/CKRTUserTable.h"
#include "platform/net/IKRTNetPeer.h"

namespace VornEngine
{

// Carries KRTNetMessage records between running instances over UDP. It owns a NerveCenter
// peer (server role: accepts receptors, checks logins, keeps the center's user table) and a
// NerveReceptor peer (client role: connects to centers by name and logs in). It is also the
// runtime's local queue: a message without a destination never leaves the process. Main
// thread only; the peers are serviced from GetNextMessage.
class CKRTNetworkLayer : public IKRTNetworkLayer
{
public:
    static constexpr int kMaxConnections = 32;
    static constexpr size_t kMaxPendingLogins = 1024;
    static constexpr size_t kMaxPendingMessages = 1024;
    // Messages taken from a peer per pump, and calls between pumps while messages wait. Small,
    // so that the peers are serviced (and acknowledge what came) often: a sender whose packets
    // wait long for their acknowledgements spends its time in its list of unacknowledged ones.
    static constexpr size_t kPumpBatch = 64;
    static constexpr int kNetError = 5;
    static constexpr int kFail = static_cast<int>(0x80004005u);

    // The process's layer.
    static CKRTNetworkLayer* GetInstance();

    // A layer of its own (tests, tools); databases under the given paths.
    CKRTNetworkLayer(std::string addressBookPath = "database/NameSpaceBinding.db",
                     std::string accountPath = "database/Account.db");
    ~CKRTNetworkLayer() override;

    // Makes the two peers at the next Enable (tests and fuzzers hand in their own); null
    // goes back to the ENet peer.
    using PeerFactory = std::function<std::unique_ptr<IKRTNetPeer>()>;
    void SetPeerFactory(PeerFactory factory) { m_peerFactory = std::move(factory); }

    // IKRTNetworkLayer
    int SendMessage(KRTNetMessagePtr message, int channel, int priority, int reliability) override;
    KRTNetMessagePtr GetNextMessage() override;
    bool Enable(bool on, const char* name, const char* password) override;
    bool IsNetworkLayerRunning() const override { return m_running; }
    // Reads "Local IP = ", "Local Nerve Center Port = ", "Local Nerve Receptor Port = " and
    // the optional "Accept All Logins = " (0 or 1). A missing file keeps the defaults.
    void LoadConfig(const char* path) override;
    size_t TakeDroppedMessages() override;

    // Stores the non-null values that differ; true when one changed.
    bool SetIdentity(const char* name, const char* password);
    void EnableLog(bool on) { m_logEnabled = on; }
    bool IsLogEnabled() const { return m_logEnabled; }
    void ReleaseMessage(KRTNetMessage* message) { delete message; }

    const char* GetLocalIP() const { return "127.0.0.1"; }
    int GetLocalNerveCenterPort() const { return m_centerAddress.port; }
    int GetLocalNerveReceptorPort() const { return m_receptorAddress.port; }
    const std::string& GetLocalNerveCenterName() const { return m_localName; }
    const std::string& GetLocalNerveReceptorAccountName() const { return m_localName; }
    const std::string& GetLocalNerveReceptorConnectWorldName() const { return m_worldName; }
    const std::string& GetLocalName() const { return m_localName; }
    void SetNerveCenterAddress(const KRTNetAddress& address) { m_centerAddress = address; }
    void SetNerveReceptorAddress(const KRTNetAddress& address) { m_receptorAddress = address; }

    CKRTAddressBook& GetNameSpaceBindingDB() { return m_addressBook; }
    CKRTAccountStore& GetAccountDB() { return m_accounts; }

    // Closes every receptor connection (with notice) and forgets its users and world, then
    // every center connection.
    void Restart();
    // Closes a center user's connection with notice; a name that starts with '@' ("@local",
    // "@server" or a center's) closes this receptor's connection to that center.
    void CloseConnection(const char* user);
    // Starts a connection and login to a center found in the address book. False (and a
    // warning) when the name is unknown or the connection cannot start.
    bool ConnectToRemoteCenter(const char* destination);

    void AddToBanList(const char* ip, uint32_t milliseconds);
    void RemoveFromBanList(const char* ip);
    void ClearBanList();
    bool IsBanned(const char* ip);
    KRTNetAddress GetUserIP(const char* user) const;
    KRTNetAddress GetReceptorUserIP(const char* user) const;
    void SetMaximumIncomingConnections(int count);
    int GetMaximumIncomingConnections() const { return kMaxConnections; }
    bool GetConnectedUsers(std::vector<std::string>& users) const;
    void SetTimeoutTime(uint32_t milliseconds, const char* user);
    KRTNetAddress GetInternalID() const;
    KRTNetAddress GetExternalID(const KRTNetAddress& target) const;
    bool GetCenterStatistics(const char* user, KRTNetStatistics& out) const;
    bool GetReceptorStatistics(const char* user, KRTNetStatistics& out) const;
    std::string GetCenterStatisticsText(const char* user, int verbosity) const;
    std::string GetReceptorStatisticsText(const char* user, int verbosity) const;

private:
    struct PendingLogin
    {
        std::string centerName; // without '@'
        std::vector<unsigned char> packet;
        // False while an earlier connection to the address still closes: the pump retries.
        bool connecting = false;
    };

    void PumpCenter();
    void PumpReceptor();
    bool AcceptDataPacket(KRTNetPacket& packet, bool center);
    void OnLoginRequest(const KRTNetPacket& packet);
    void ApplyLoginAnswers();
    void FinishLogin(int connection, const KRTNetAddress& address, const std::string& name,
                     bool accepted);
    void OnLoginReply(const KRTNetPacket& packet);
    void OnConnectionAccepted(const KRTNetPacket& packet);
    void OnConnectionFailed(const KRTNetPacket& packet);
    void ForgetLogin(const KRTNetAddress& address);
    void RetryPendingConnects();
    // Drops what waited for the login to a center, saying so in the log.
    void DropPendingMessages(const KRTNetAddress& address, const char* reason);
    std::string ReceptorSideName(const std::string& destination) const;
    // The receptor connection of a message's destination field ("@center", "@local",
    // "@server"), or -1.
    int ReceptorConnection(const char (&destination)[KRTNetMessage::kIdSize]);
    // Closes a connection to a center with notice and forgets it at once, so that the next
    // message to that center connects again.
    void CloseReceptorConnection(int connection);
    void OnUserLost(const KRTNetPacket& packet, bool center);
    int SendToReceptorSide(KRTNetMessagePtr message, int channel, int priority, int reliability);
    int SendFromCenter(KRTNetMessagePtr message, const std::string& user, int channel, int priority,
                       int reliability);
    bool SendPacket(IKRTNetPeer* peer, int connection, int type, const KRTNetMessage& message,
                    int channel, int priority, int reliability);
    void SendReply(int connection, int type, const std::string& text);
    void QueueLocal(CKRTMessageQueue& queue, int type, const std::string& source,
                    const std::string& destination, const std::string& bodyText);
    void DumpPacket(bool sending, const KRTNetPacket* received, const unsigned char* data,
                    size_t length, bool broadcast, const KRTNetAddress& to);

    PeerFactory m_peerFactory;
    size_t m_callsSincePump = 0;
    std::vector<unsigned char> m_wire;
    bool m_logEnabled = false;
    std::unique_ptr<IKRTNetPeer> m_center;
    std::unique_ptr<IKRTNetPeer> m_receptor;
    CKRTMessageQueue m_centerQueue;
    CKRTMessageQueue m_receptorQueue; // also the local queue
    std::map<KRTNetAddress, PendingLogin> m_pendingLogins;
    std::vector<KRTNetAddress> m_loginOrder; // oldest first
    std::map<KRTNetAddress, std::vector<KRTNetMessagePtr>> m_pendingMessages;
    CKRTAddressBook m_addressBook;
    CKRTAccountStore m_accounts;
    CKRTLoginChecker m_logins;
    bool m_running = false;
    KRTNetAddress m_centerAddress;
    KRTNetAddress m_receptorAddress;
    CKRTUserTable m_centerUsers;
    CKRTUserTable m_receptorUsers;
    struct LastDestination
    {
        uint64_t generation = ~uint64_t(0);
        char name[KRTNetMessage::kIdSize] = {};
        size_t length = 0;
        int connection = -1;
    } m_lastDestination;
    std::string m_localName = "noname";
    std::string m_password;
    std::string m_accountName;
    std::string m_worldName;
};

} // namespace VornEngine
