/*
 * Runs two network layers in one process over the loopback address and checks what each side
 * receives, returns and logs. The fixture gives one layer an account and the other its address,
 * and a first message then triggers connection and login. Nothing moves by itself: the tests send,
 * then pump the inboxes until a condition holds, and only then look at the messages. Where a
 * well-behaved layer would not send the wanted bytes, a raw peer writes packets by hand, with the
 * message type as the first byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/krt/network/NetworkTestSupport.h"

using namespace NetTest;
using VornEngine::IKRTNetPeer;
using VornEngine::KRTNetPacket;

namespace
{
// Host A ("alice") runs the center that bob logs in to; host B ("bob") has an address-book
// row for alice.
class TwoHosts : public ::testing::Test
{
protected:
    // The order matters: the address row needs the port that alice's center really got, so her
    // layer must be running first. The account holds the same name and password that bob's layer
    // was made with, and so the login succeeds unless a test changes one of them.
    void SetUp() override
    {
        a = MakeLayer("a", "alice", "");
        b = MakeLayer("b", "bob", "pw");
        ASSERT_TRUE(a->IsNetworkLayerRunning());
        ASSERT_NE(a->GetLocalNerveCenterPort(), 0);
        ASSERT_GT(a->GetAccountDB().AddAccount({"bob", "pw", "", 0, false, ""}), 0);
        ASSERT_GT(b->GetNameSpaceBindingDB().AddCenterAddressBinding("alice", "127.0.0.1",
                                                                     a->GetLocalNerveCenterPort()),
                  0);
        inA.layer = a.get();
        inB.layer = b.get();
    }

    // bob activates a file on alice; the message waits for the connection and the login.
    void LogIn()
    {
        b->SendMessage(Message(100, "@alice", Activation("script/ping.lua", "x=1")), 0, 2, 3);
        // Waits for both ends, since alice can have the activation (100) before bob's inbox holds
        // the login reply (107), and the tests go on to use either.
        ASSERT_TRUE(PumpUntil({&inA, &inB}, [&] { return inA.Find(100) && inB.Find(107); }));
    }

    // Declared before the inboxes, which hold plain pointers to the layers. Members are destroyed
    // in reverse order, so the inboxes go first.
    std::unique_ptr<CKRTNetworkLayer> a, b;
    Inbox inA, inB;
};
} // namespace

TEST_F(TwoHosts, FirstActivationWaitsForLoginThenBothSidesAnswer)
{
    LogIn();
    const KRTNetMessage* login = inA.Find(110);
    ASSERT_NE(login, nullptr);
    EXPECT_STREQ(login->source, "bob@alice");
    // The explicit length 4 keeps the closing NUL, which is part of the body; a plain "bob" would
    // compare only three bytes.
    EXPECT_EQ(Body(*login), std::string("bob\0", 4));
    const KRTNetMessage* accepted = inB.Find(107);
    EXPECT_STREQ(accepted->source, "@alice");
    EXPECT_EQ(b->GetLocalNerveReceptorConnectWorldName(), "alice");

    // The activation body on the wire, byte for byte.
    const KRTNetMessage* ping = inA.Find(100);
    EXPECT_STREQ(ping->source, "bob@alice");
    EXPECT_TRUE(ping->remote);
    // The id 100 in four bytes, low byte first; the length 16 in two bytes, for the 15 characters
    // of the file name and its NUL; then the length 4 and "x=1" with its NUL. That makes 4 + 2 +
    // 16 + 2 + 4 = 28 bytes.
    const std::string golden("\x64\0\0\0\x10\0script/ping.lua\0\x04\0x=1\0", 28);
    EXPECT_EQ(Body(*ping), golden);

    // alice answers to the source name; bob sees it from "@alice".
    EXPECT_EQ(
        a->SendMessage(Message(100, ping->source, Activation("script/pong.lua", "")), 0, 2, 3), 0);
    ASSERT_TRUE(PumpUntil({&inA, &inB}, [&] { return inB.Find(100) != nullptr; }));
    EXPECT_STREQ(inB.Find(100)->source, "@alice");

    // A broadcast reaches bob as 104; a send to an unknown user logs the NET ERROR line.
    a->SendMessage(Message(100, "all", Activation("script/all.lua", "")), 0, 2, 3);
    ASSERT_TRUE(PumpUntil({&inA, &inB}, [&] { return inB.Find(104) != nullptr; }));
    EXPECT_EQ(Body(*inB.Find(104)), Activation("script/all.lua", ""));
    EXPECT_EQ(a->SendMessage(Message(100, "carol", Activation("script/x.lua", "")), 0, 2, 3),
              CKRTNetworkLayer::kNetError);
    EXPECT_NE(Log().find("NET ERROR: attempting to send a message from center[alice] to a "
                         "unconnected user[carol]."),
              std::string::npos);

    std::vector<std::string> users;
    EXPECT_TRUE(a->GetConnectedUsers(users));
    EXPECT_EQ(users, std::vector<std::string>{"bob"});
    EXPECT_EQ(a->GetUserIP("bob").GetIP(), "127.0.0.1");
    EXPECT_TRUE(a->GetUserIP("nobody").IsUnassigned());
    VornEngine::KRTNetStatistics stats;
    EXPECT_TRUE(a->GetCenterStatistics("bob", stats));
    // At least the answer and the broadcast above have gone to bob.
    EXPECT_GE(stats.messagesSent, 2u);
    EXPECT_NE(a->GetCenterStatisticsText("bob", 1).find("Messages sent:"), std::string::npos);

    // bob leaving reaches alice as a lost user.
    b->Enable(false, nullptr, nullptr);
    // Only alice is pumped, since bob's layer has just been switched off.
    ASSERT_TRUE(PumpUntil({&inA}, [&] { return inA.Find(112) != nullptr; }));
    EXPECT_EQ(Body(*inA.Find(112)), std::string("bob\0", 4));
}

TEST_F(TwoHosts, BodiesUnder64000BytesTravelAndLongerOnesAreNotSent)
{
    LogIn();
    // The longest body that is sent: 63999 bytes pass, and 64000 is the first length refused.
    const std::string most(63999, 'm');
    b->SendMessage(Message(103, "@alice", most), 0, 2, 3);
    b->SendMessage(Message(103, "@alice", std::string(64000, 'n')), 0, 2, 3);
    // Shows that the refused body harms neither the connection nor what follows it, and gives the
    // wait below a second chat to end on.
    b->SendMessage(Message(103, "@alice", "after"), 0, 2, 3);
    ASSERT_TRUE(PumpUntil({&inA, &inB},
                          [&]
                          {
                              int chats = 0;
                              for (const auto& m : inA.messages)
                                  chats += m->type == 103;
                              return chats >= 2;
                          }));
    std::vector<std::string> chats;
    for (const auto& m : inA.messages)
        if (m->type == 103)
            chats.push_back(Body(*m));
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0], most);
    EXPECT_EQ(chats[1], "after");
    EXPECT_NE(Log().find("64000 bytes is not sent"), std::string::npos);
}

TEST_F(TwoHosts, WrongPasswordIsDeniedAndTheWaitingMessageDropped)
{
    // Must come before the first send, because that send starts the login with the password held
    // then.
    b->SetIdentity(nullptr, "wrong");
    b->SendMessage(Message(100, "@alice", Activation("script/ping.lua", "")), 0, 2, 3);
    ASSERT_TRUE(PumpUntil({&inA, &inB}, [&] { return inB.Find(108) != nullptr; }));
    // The denied login leaves no trace in alice's inbox: neither the activation that waited for it
    // nor the notice of a new user (110).
    EXPECT_EQ(inA.Find(100), nullptr);
    EXPECT_EQ(inA.Find(110), nullptr);
    EXPECT_EQ(b->GetLocalNerveReceptorConnectWorldName(), "");
}

TEST_F(TwoHosts, UnknownCenterNameIsLoggedAndNothingConnects)
{
    b->SendMessage(Message(100, "@nobody", Activation("script/ping.lua", "")), 0, 2, 3);
    // The name is looked up within SendMessage, so the line is in the log without any pumping.
    EXPECT_NE(NetLogText().find("Destination name @nobody is not found in the address binding"),
              std::string::npos);
    // A destination with nothing after the "@" is refused with kFail, whereas a center name that
    // is merely unknown gives 0. A result of 0 therefore does not mean that the message was
    // delivered.
    EXPECT_EQ(a->SendMessage(Message(100, "x@", ""), 0, 2, 3), CKRTNetworkLayer::kFail);
    EXPECT_EQ(a->SendMessage(Message(100, "x@elsewhere", ""), 0, 2, 3), 0);
}

namespace
{
// A raw peer that speaks to a layer's center by hand.
struct RawClient
{
    std::unique_ptr<IKRTNetPeer> peer = VornEngine::CreateNetPeer();
    std::vector<KRTNetPacket> received;
    // The handle of the accepted connection, -1 until Drain() has seen the accept event. Send()
    // needs it, so the tests wait for it first and reset it before they connect again.
    int connection = -1;

    void Drain()
    {
        KRTNetPacket p;
        while (peer->Receive(p))
        {
            // Event 13 reports an accepted connection. The fields are read before the packet is
            // moved into the list, as it may be empty afterwards.
            if (p.isEvent && p.type == 13)
                connection = p.connection;
            received.push_back(std::move(p));
        }
    }
    // Events and messages both carry a type number, so the flag keeps an event from being taken
    // for a message with the same number.
    bool Has(int type, bool event = false) const
    {
        for (const auto& p : received)
            if (p.type == type && p.isEvent == event)
                return true;
        return false;
    }
    void Send(const std::string& bytes)
    {
        peer->Send(connection, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   2, 3, 0);
    }
};
} // namespace

TEST_F(TwoHosts, PeersCannotSendLocalActivationsUnsafeFilesOrSkipTheLogin)
{
    RawClient raw;
    ASSERT_TRUE(raw.peer->Startup(4, {0x7f000001, 0}, false));
    ASSERT_TRUE(
        raw.peer->Connect({0x7f000001, static_cast<uint16_t>(a->GetLocalNerveCenterPort())}));
    ASSERT_TRUE(PumpUntil(
        {&inA}, [&] { return raw.connection >= 0; }, [&] { raw.Drain(); }));

    // Data before a login: dropped and the connection closed.
    raw.Send("\x64" + Activation("script/a.lua", ""));
    // Event 18 or 19 tells the raw peer that its connection has ended.
    ASSERT_TRUE(PumpUntil(
        {&inA}, [&] { return raw.Has(18, true) || raw.Has(19, true); }, [&] { raw.Drain(); }));
    EXPECT_NE(NetLogText().find("the center receives a packet from unknown IP 127.0.0.1"),
              std::string::npos);

    // The old events and handle must go before the second attempt: a handle left from the closed
    // connection would end the next wait at once.
    raw.received.clear();
    raw.connection = -1;
    ASSERT_TRUE(
        raw.peer->Connect({0x7f000001, static_cast<uint16_t>(a->GetLocalNerveCenterPort())}));
    ASSERT_TRUE(PumpUntil(
        {&inA}, [&] { return raw.connection >= 0; }, [&] { raw.Drain(); }));
    // Type 0x6a is 106, the login request. The literal is split because a hex escape takes in
    // every hex digit that follows, and the "b" of "bob" is one. The 8 bytes are the type, the six
    // characters and the NUL.
    raw.Send(std::string("\x6a"
                         "bob:pw\0",
                         8));
    ASSERT_TRUE(PumpUntil(
        {&inA}, [&] { return raw.Has(107); }, [&] { raw.Drain(); }));

    std::string local = Activation("script/a.lua", "");
    // Changes the id inside the body too, so that it agrees with the type byte 0x65 (101) put in
    // front below.
    local[0] = 101;
    raw.Send("\x65" + local);
    raw.Send("\x64" + Activation("../../etc/passwd", ""));
    raw.Send("\x64" + Activation("c:/x.lua", ""));
    raw.Send(std::string("\x64\x64\0\0\0\xff\xff", 7)); // a length past the packet
    // The one acceptable activation goes last. The wait ends on it, and the checks below rely on
    // the four before it having been handled by then.
    raw.Send("\x64" + Activation("script/fine.lua", "y=2"));
    ASSERT_TRUE(PumpUntil(
        {&inA}, [&] { return inA.Find(100) != nullptr; }, [&] { raw.Drain(); }));
    int activations = 0;
    for (const auto& m : inA.messages)
        activations += m->type == 100 || m->type == 101;
    // Counts remote and local activations together, so a refused packet that got through as either
    // kind would show.
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(Body(*inA.Find(100)), Activation("script/fine.lua", "y=2"));
    const std::string log = Log();
    EXPECT_NE(log.find("Security Alert: a local activation message from bob"), std::string::npos);
    EXPECT_NE(log.find("file name is not a safe relative path"), std::string::npos);
    EXPECT_NE(log.find("malformed activation body"), std::string::npos);
}

TEST_F(TwoHosts, LoginRepliesCountOnlyFromTheAskedCenterUnderItsName)
{
    // A fake center that answers every connection with a reply for another name.
    std::unique_ptr<IKRTNetPeer> fake = VornEngine::CreateNetPeer();
    ASSERT_TRUE(fake->Startup(4, {0x7f000001, 0}, true));
    // The fake peer asked for port 0, so its real port is known only after Startup.
    b->GetNameSpaceBindingDB().AddCenterAddressBinding("fake", "127.0.0.1",
                                                       fake->GetInternalAddress().port);
    b->SendMessage(Message(100, "@fake", Activation("script/ping.lua", "")), 0, 2, 3);
    bool replied = false, closed = false;
    ASSERT_TRUE(PumpUntil(
        {&inB}, [&] { return closed; },
        [&]
        {
            KRTNetPacket p;
            while (fake->Receive(p))
            {
                if (!p.isEvent && p.type == 106 && !replied)
                {
                    // Type 0x6b is 107, login accepted, but for a name at "mallory" when bob asked
                    // for "fake". The length 13 covers the type byte, the 11 characters and the
                    // NUL; the literal is split for the same reason as in the login request above.
                    const std::string reply("\x6b"
                                            "bob@mallory\0",
                                            13);
                    fake->Send(p.connection, reinterpret_cast<const unsigned char*>(reply.data()),
                               reply.size(), 2, 3, 0);
                    replied = true;
                }
                // bob's layer must end the connection by itself; the fake center never closes it.
                if (p.isEvent && (p.type == 18 || p.type == 19))
                    closed = true;
            }
        }));
    EXPECT_EQ(inB.Find(107), nullptr);
    EXPECT_EQ(b->GetLocalNerveReceptorConnectWorldName(), "");
    EXPECT_NE(Log().find("Security Alert: an unexpected login reply from 127.0.0.1"),
              std::string::npos);

    // The receptor accepts no connection it did not ask for.
    RawClient raw;
    ASSERT_TRUE(raw.peer->Startup(4, {0x7f000001, 0}, false));
    ASSERT_TRUE(
        raw.peer->Connect({0x7f000001, static_cast<uint16_t>(b->GetLocalNerveReceptorPort())}));
    // The result is not checked, because no event at all is also a valid outcome; the expectation
    // below decides.
    PumpUntil(
        {&inB}, [&] { return raw.Has(14, true) || raw.Has(18, true) || raw.Has(19, true); },
        [&] { raw.Drain(); });
    // Fails only if the connection was accepted and then stayed open. Never accepted, or accepted
    // and closed at once, both pass.
    EXPECT_FALSE(raw.Has(13, true) && !raw.Has(18, true) && !raw.Has(19, true));
}

TEST_F(TwoHosts, BannedAddressesCannotConnect)
{
    // The stars match any value in their part of the address. The duration 0 keeps this ban until
    // it is removed, whereas the duration 1 used further down has run out after a sleep of 5 ms.
    a->AddToBanList("127.0.*.*", 0);
    EXPECT_TRUE(a->IsBanned("127.0.0.1"));
    EXPECT_FALSE(a->IsBanned("10.0.0.1"));
    b->SendMessage(Message(100, "@alice", Activation("script/ping.lua", "")), 0, 2, 3);
    // This wait is expected to fail and so runs its full time, which is why it gets a short limit
    // of its own.
    EXPECT_FALSE(PumpUntil(
        {&inA, &inB}, [&] { return inB.Find(107) != nullptr; }, nullptr, 500));
    EXPECT_EQ(inA.Find(110), nullptr);
    a->RemoveFromBanList("127.0.*.*");
    EXPECT_FALSE(a->IsBanned("127.0.0.1"));
    // The refused attempt leaves nothing behind: the next message connects and logs in.
    b->SendMessage(Message(100, "@alice", Activation("script/ping.lua", "")), 0, 2, 3);
    EXPECT_TRUE(PumpUntil({&inA, &inB}, [&] { return inA.Find(100) && inB.Find(107); }));
    a->AddToBanList("10.1.2.3", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(a->IsBanned("10.1.2.3")); // expired
}

TEST_F(TwoHosts, PacketDumpNeverHoldsThePasswordAndRestartDropsBothRoles)
{
    ASSERT_GT(a->GetAccountDB().AddAccount({"carol", "s3cret-word", "", 0, false, ""}), 0);
    // An account with a distinctive password: the fixture's "pw" could turn up in a log by chance,
    // and a search for it would prove little. The identity and both dumps are set before the first
    // send, so that the login itself is recorded.
    b->SetIdentity("carol", "s3cret-word");
    a->EnableLog(true);
    b->EnableLog(true);
    b->SendMessage(Message(103, "@alice", "chat text"), 0, 2, 3);
    ASSERT_TRUE(PumpUntil({&inA, &inB}, [&] { return inA.Find(103) != nullptr; }));
    const std::string dump = NetLogText();
    EXPECT_NE(dump.find("\nReceive Packet:\n"), std::string::npos);
    // Proves that the login packet was dumped; without this, the missing password below could just
    // mean that nothing was written.
    EXPECT_NE(dump.find("\tType = ID_ACCOUNT_LOGIN_QUEST\n"), std::string::npos);
    EXPECT_NE(dump.find("\tType = ID_KRT_CHAT\n"), std::string::npos);
    EXPECT_NE(dump.find("\tData = chat text \n"), std::string::npos);
    EXPECT_EQ(dump.find("s3cret-word"), std::string::npos);
    EXPECT_EQ(Log().find("s3cret-word"), std::string::npos);

    a->Restart();
    // alice's restart reaches bob as message 111 with the center's name. His side then names no
    // connected center, and hers lists no users.
    ASSERT_TRUE(PumpUntil({&inA, &inB}, [&] { return inB.Find(111) != nullptr; }));
    EXPECT_EQ(Body(*inB.Find(111)), std::string("@alice\0", 7));
    EXPECT_EQ(b->GetLocalNerveReceptorConnectWorldName(), "");
    std::vector<std::string> users;
    a->GetConnectedUsers(users);
    EXPECT_TRUE(users.empty());
}
