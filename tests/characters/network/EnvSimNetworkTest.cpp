/*
 * Drives the server and client simulators through the network singleton, with a route and a
 * terrain that live in memory. Messages are built with the real block writer and handed to
 * OnReceiveMessage, NetworkFrame runs a frame, and what the simulators send is caught by the route
 * and decoded again. The scene shows which characters appeared, changed or went. The singleton
 * outlives each test, so the fixture connects it at the start and sets it back to state 0 at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "characters/network/EnvSimClient.h"
#include "characters/network/EnvSimNetwork.h"
#include "characters/network/EnvSimPorts.h"
#include "characters/network/EnvSimServer.h"
#include "characters/network/NetworkCharacter.h"
#include "platform/net/IKRTNetPeer.h"
#include "scene/root/SceneObject.h"
#include "terrain/heightfield/HeightField.h"
#include "tests/characters/BipedTestSupport.h"
#include "tests/characters/CharacterTestSupport.h"

using namespace VornEngine;

namespace
{
// One call of Send, with its own copy of the body, so a test can decode it after the message is
// gone.
struct Sent
{
    std::string destination;
    int channel, priority, reliability;
    std::vector<unsigned char> body;
};

// Keeps messages instead of sending them. The names and the running flag are plain members, so a
// test can change them between frames.
class FakeRoute : public IEnvSimRoute
{
public:
    bool IsRunning() override { return running; }
    std::string GetServerName() override { return server; }
    std::string GetLocalName() override { return local; }
    int Send(KRTNetMessagePtr message, int channel, int priority, int reliability) override
    {
        // Both simulators and the terrain updates use the chat message type, so this holds for
        // each message of each test.
        EXPECT_EQ(message->type, KRT_MSG_CHAT);
        sent.push_back({message->destination, channel, priority, reliability,
                        std::vector<unsigned char>(message->body.get(),
                                                   message->body.get() + message->bodyLength)});
        return result;
    }
    bool running = true;
    std::string server = "alice";
    std::string local = "bob";
    // Send returns this after storing the message, so an attempt that is reported as failed still
    // shows up in sent.
    int result = 0;
    std::vector<Sent> sent;
};

// Heights on a grid of spacing 2, stored by the exact sample point.
class FakeTerrain : public IEnvSimTerrain
{
public:
    float GetVertexSpacing() override { return 2; }
    void SnapPointToVertexGrid(float x, float z, float& sx, float& sz) override
    {
        // Takes the nearest multiple of 2: 100.7 and 99.4 both become 100.
        sx = 2 * std::round(x / 2);
        sz = 2 * std::round(z / 2);
    }
    bool GetHeightField(HeightField& field, float x, float z, float size) override
    {
        const int n = field.GetSize();
        // The samples include both edges, so n of them span n - 1 gaps: 7 samples over a size of
        // 12 lie 2 apart.
        const float spacing = size / static_cast<float>(n - 1);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                field.Set(i, j, Height(x - size / 2 + i * spacing, z - size / 2 + j * spacing));
        return true;
    }
    bool SetHeightField(float x, float z, float size, HeightField& field) override
    {
        const int n = field.GetSize();
        // Must place its samples just as GetHeightField does, or a field read at a square and
        // written back there would land beside its points.
        const float spacing = size / static_cast<float>(n - 1);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                written[Key(x - size / 2 + i * spacing, z - size / 2 + j * spacing)] =
                    field.Get(i, j);
        return true;
    }
    void Update() override { ++updates; }
    void SetMaxTileCacheSize(int n) override { cacheSize = n; }

    float Height(float x, float z)
    {
        // A written height wins; elsewhere the ground function answers, so only the points written
        // have to be stored.
        auto it = written.find(Key(x, z));
        return it != written.end() ? it->second : ground(x, z);
    }
    static std::pair<long, long> Key(float x, float z)
    {
        // Rounds to thousandths, because the same vertex worked out by two routes may differ in
        // the last bits of a float and would then miss in the map.
        return {std::lround(x * 1000), std::lround(z * 1000)};
    }
    std::function<float(float, float)> ground = [](float, float) { return 0.0f; };
    std::map<std::pair<long, long>, float> written;
    int updates = 0;
    int cacheSize = 0;
};

// Decodes an update into its records. A body of another type and an update without records both
// give an empty list, so tests that care also check how many messages were sent.
std::vector<EnvSimRecord> Records(const std::vector<unsigned char>& body)
{
    CKRTBitReader r(body.data(), body.size());
    uint32_t type = 0;
    std::vector<EnvSimRecord> records;
    CEnvSimBlockReader block;
    // The type is read before the block, in the order in which Update writes them.
    if (r.ReadU32(type) && type == kEnvSimNormalUpdate && block.Begin(r))
    {
        EnvSimRecord record;
        while (block.Next(record))
            records.push_back(record);
    }
    return records;
}

// Builds a received message. The server tests name a client's message as user@server, such as
// bob@alice, and the client tests use @alice for one from the server.
KRTNetMessage Message(const std::string& source, const std::vector<unsigned char>& body)
{
    KRTNetMessage m;
    m.type = KRT_MSG_CHAT;
    m.SetSource(source.c_str(), false, nullptr);
    m.SetBody(body.data(), static_cast<uint32_t>(body.size()));
    return m;
}

// The counterpart of Records: the type comes first, then the block. The bytes are taken only after
// End has closed the block.
std::vector<unsigned char> Update(const std::vector<EnvSimRecord>& records)
{
    CKRTBitWriter w;
    w.WriteU32(kEnvSimNormalUpdate);
    CEnvSimBlockWriter block(w);
    for (const EnvSimRecord& r : records)
        block.WriteRecord(r);
    block.End();
    return w.Bytes();
}

// A global character with both groups present, motion and looks, as a first record needs them to
// place a character and give it a model.
EnvSimRecord Character(const std::string& name, const Vector3& position,
                       const std::string& model = "humanoid.x")
{
    EnvSimRecord r;
    r.name = name;
    r.hasMotion = r.hasLooks = true;
    r.global = true;
    r.motion.position = position;
    r.looks.modelName = model;
    return r;
}

// Characters made by Attach belong to the scene once attached. The tests switch the server state
// themselves, since each needs another one.
class EnvSimNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene.EnableScene(true);
        net.SetScene(&scene);
        net.SetRoute(&route);
        net.SetTerrain(&terrain);
        VornTest::WriteFile("humanoid.x", "");
    }
    void TearDown() override
    {
        // The objects are set again before the state changes, because a terrain local to a test no
        // longer exists by now and must not be reached while the simulator shuts down.
        net.SetRoute(&route);
        net.SetTerrain(&terrain); // a case may have put in one of its own
        // The simulator goes while its scene, route and terrain are still set. They are cleared
        // afterwards, because the singleton would otherwise keep pointers to members of a
        // destroyed fixture.
        net.SetServerState(0);
        net.SetScene(nullptr);
        net.SetRoute(nullptr);
        net.SetTerrain(nullptr);
    }
    // A global character with the humanoid model, attached to the scene.
    CBipedObject* Attach(const std::string& name, const Vector3& position)
    {
        auto* c = new CBipedObject();
        c->SetIdentifier(name);
        c->SetPosition(position);
        VornXEntity* model = files.Assets().LoadVornXModel("", "humanoid.x");
        c->InitObject(model);
        // Gives back the reference that loading returned; it is not needed here once the character
        // has been initialised with the model.
        model->Release();
        scene.AttachObject(c);
        return c;
    }
    // Null when the name is not on the OPC list, which is how the tests see that a character was
    // deleted. It is looked up anew each time because a frame may delete it.
    CNetworkCharacter* Opc(const std::string& name)
    {
        return dynamic_cast<CNetworkCharacter*>(scene.GetOPC(name));
    }
    // Counts the records in each message since the last call and empties the list, so a message
    // without records shows as a 0 and no message as an empty result.
    std::vector<size_t> RecordCounts()
    {
        std::vector<size_t> counts;
        for (const Sent& s : route.sent)
            counts.push_back(Records(s.body).size());
        route.sent.clear();
        return counts;
    }

    VornTest::MeshFiles files;
    VornTest::HumanoidLoader loader;
    CSceneObject scene;
    CEnvSimNetwork& net = CEnvSimNetwork::GetInstance();
    FakeRoute route;
    FakeTerrain terrain;
};
} // namespace

// In state 0 messages and lost users are refused, and an unknown state such as 3 is refused too.
// States 1 and 2 put in the server or client simulator, and each sets its own tile cache size.
TEST_F(EnvSimNetworkTest, StatesSwitchTheScenesSimulatorAndItsTileCache)
{
    EXPECT_EQ(net.GetServerState(), 0);
    EXPECT_FALSE(net.OnReceiveMessage(Message("bob@alice", Update({}))));
    EXPECT_FALSE(net.OnUserLost("bob"));
    EXPECT_FALSE(net.SetServerState(3));
    ASSERT_TRUE(net.SetServerState(1));
    EXPECT_EQ(scene.GetEnvSim()->GetType(), 1);
    EXPECT_EQ(terrain.cacheSize, 1000);
    // The client simulator is not offered while the server runs, so callers must check for null.
    EXPECT_EQ(net.GetClientSim(), nullptr);
    ASSERT_TRUE(net.SetServerState(2));
    EXPECT_EQ(net.GetServerState(), 2);
    EXPECT_EQ(terrain.cacheSize, 18);
    EXPECT_TRUE(net.OnReceiveMessage(Message("@alice", {}))); // an empty body
    EXPECT_TRUE(net.OnUserLost("carol"));                     // a client deletes nothing
}

// Follows one client through its first full update, quiet frames, the keep-alives and a change.
// The counts include the client's own character, which is echoed to it.
TEST_F(EnvSimNetworkTest, ServerSendsPerceivedCharactersFourToAMessageAndRefreshesLate)
{
    ASSERT_TRUE(net.SetServerState(1));
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i)
    {
        names.push_back("npc" + std::to_string(i));
        Attach(names.back(), Vector3(float(i), 0, 5));
    }
    // The record's own name plays no part: the character is named after the sender in the message
    // source, here bob.
    const auto fromBob = Message("bob@alice", Update({Character("ignored", Vector3(1, 0, 1))}));
    // The client's character appears with its first motion and is sent to once heard from
    // within the last frames.
    for (int frame = 1; frame <= 2; ++frame)
    {
        EXPECT_TRUE(net.OnReceiveMessage(fromBob));
        EXPECT_FALSE(net.OnReceiveMessage(fromBob)) << "a second record in one frame";
        net.NetworkFrame();
    }
    CNetworkCharacter* bob = Opc("bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->GetPrimaryAsset()->GetKey().ToString(), "humanoid.x");
    // Nothing has gone out in the first two frames, although bob already exists.
    EXPECT_EQ(RecordCounts(), std::vector<size_t>{});
    // Perception is filled in by hand, so the nine characters and no others are due for bob.
    bob->GetPerceivedNames() = names;

    net.OnReceiveMessage(fromBob);
    net.NetworkFrame();
    ASSERT_EQ(route.sent.size(), 3u);
    EXPECT_EQ(route.sent[0].destination, "bob@local");
    EXPECT_EQ(route.sent[0].channel, 1);
    EXPECT_EQ(route.sent[0].priority, 2);
    EXPECT_EQ(route.sent[0].reliability, KRT_RELIABLE_SEQUENCED);
    const std::vector<EnvSimRecord> first = Records(route.sent[0].body);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].name, "bob") << "the client's own character first";
    EXPECT_TRUE(first[1].hasMotion && first[1].hasLooks);
    // Ten records, the echo and nine characters, at four to a message make 4 + 4 + 2.
    EXPECT_EQ(RecordCounts(), (std::vector<size_t>{4, 4, 2}));

    // Unchanged: nothing within three frames, then keep-alives without groups.
    for (int frame = 0; frame < 2; ++frame)
    {
        net.OnReceiveMessage(fromBob);
        net.NetworkFrame();
        // A message goes out even with nothing to report, so the list holds one 0 and is not
        // empty.
        EXPECT_EQ(RecordCounts(), std::vector<size_t>{0});
    }
    net.OnReceiveMessage(fromBob);
    net.NetworkFrame();
    ASSERT_EQ(route.sent.size(), 3u);
    for (const EnvSimRecord& r : Records(route.sent[1].body))
        EXPECT_FALSE(r.hasMotion || r.hasLooks) << r.name;
    route.sent.clear();

    // Moved characters are sent again at once, with their motion only; the echo, not due,
    // takes no place.
    for (int i = 0; i < 5; ++i)
        scene.GetGlobalObject(names[i])->SetPosition(Vector3(float(i), 0, 7));
    net.OnReceiveMessage(fromBob);
    net.NetworkFrame();
    ASSERT_EQ(route.sent.size(), 2u);
    // Five characters moved, so the first message takes four and the second one. The looks are
    // left out because they did not change.
    const std::vector<EnvSimRecord> moved = Records(route.sent[0].body);
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved[0].name, "npc0");
    EXPECT_TRUE(moved[0].hasMotion && !moved[0].hasLooks);
    EXPECT_NEAR(moved[0].motion.position.z, 7, 0.01);
    EXPECT_EQ(Records(route.sent[1].body).size(), 1u);
}

// Four ways in which a client's part can end or be refused: silence, a failed send, a lost user
// and a damaged body.
TEST_F(EnvSimNetworkTest, ServerDeletesClientsThatFallSilentOrCannotBeSentTo)
{
    ASSERT_TRUE(net.SetServerState(1));
    net.OnReceiveMessage(Message("bob@alice", Update({Character("bob", Vector3(3, 0, 3))})));
    net.OnReceiveMessage(Message("carol@alice", Update({Character("carol", Vector3(5, 0, 3))})));
    ASSERT_NE(Opc("bob"), nullptr);
    // Neither client sends again, so the frame after these makes 121 silent ones, the first count
    // that is too many.
    for (int frame = 0; frame < 120; ++frame)
        net.NetworkFrame();
    EXPECT_NE(Opc("bob"), nullptr) << "120 silent frames are tolerated";
    net.NetworkFrame();
    EXPECT_EQ(Opc("bob"), nullptr);
    EXPECT_EQ(Opc("carol"), nullptr);

    // A send that fails deletes the character.
    route.result = 5; // not connected
    net.OnReceiveMessage(Message("dave@alice", Update({Character("x", Vector3(3, 0, 3))})));
    // Receiving only creates the character; the failure is noticed when the next frame tries to
    // send to it.
    ASSERT_NE(Opc("dave"), nullptr);
    net.NetworkFrame();
    EXPECT_EQ(Opc("dave"), nullptr);
    EXPECT_FALSE(route.sent.empty());

    // A lost user's character goes at once; a damaged update is refused.
    route.result = 0;
    net.OnReceiveMessage(Message("erin@alice", Update({Character("erin", Vector3(3, 0, 3))})));
    ASSERT_NE(Opc("erin"), nullptr);
    std::vector<unsigned char> damaged = Update({Character("erin", Vector3(3, 0, 3))});
    damaged[6] = damaged[7] = 0; // recordBits 0
    // The refusal leaves the character in place, and the line below can still remove it as a lost
    // user, without waiting for a frame.
    EXPECT_FALSE(net.OnReceiveMessage(Message("erin@alice", damaged)));
    EXPECT_TRUE(net.OnUserLost("erin"));
    EXPECT_EQ(Opc("erin"), nullptr);
}

// The player is sent under the login name and not as hero. The server's echo under that name must
// update the default record instead of making a second character.
TEST_F(EnvSimNetworkTest, ClientSendsItsPlayerAndTakesTheEchoAsItsOwnRecord)
{
    ASSERT_TRUE(net.SetServerState(2));
    CBipedObject* hero = Attach("hero", Vector3(0, 0, 0));
    scene.SetCurrentPlayer(hero);
    // A login name over 20 bytes: the echo carries its first 20.
    route.local = "a_login_name_longer_than_twenty";
    net.NetworkFrame();
    ASSERT_EQ(route.sent.size(), 1u);
    EXPECT_EQ(route.sent[0].destination, "@alice");
    EXPECT_EQ(route.sent[0].channel, 1);
    EXPECT_EQ(route.sent[0].priority, 2);
    // The client's updates are unreliable, unlike the server's; both are sequenced.
    EXPECT_EQ(route.sent[0].reliability, KRT_UNRELIABLE_SEQUENCED);
    std::vector<EnvSimRecord> sent = Records(route.sent[0].body);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "a_login_name_longer_");
    EXPECT_TRUE(sent[0].hasMotion && sent[0].hasLooks);
    route.sent.clear();

    // The server echoes what it holds of the player: no ghost character, and the default
    // record now matches the player, so nothing goes again within three frames.
    EXPECT_TRUE(net.OnReceiveMessage(Message("@alice", Update(sent))));
    EXPECT_EQ(scene.GetOPCList().size(), 0u);
    CEnvSimClient* client = net.GetClientSim();
    // Group 0 is stamped with the frame in which the echo came, one frame having run so far.
    EXPECT_EQ(client->DefaultRecord().receivedFrames[0], 1);
    EXPECT_TRUE(client->DefaultRecord().position.CurrentEquals(Vector3(0, 0, 0)));
    net.NetworkFrame();
    ASSERT_EQ(route.sent.size(), 1u) << "the update goes even without a record";
    EXPECT_TRUE(Records(route.sent[0].body).empty());
    route.sent.clear();

    // Without a server name nothing is sent.
    route.server.clear();
    net.NetworkFrame();
    EXPECT_TRUE(route.sent.empty());
}

// The server's record creates a character in the client's scene. Silence only takes it off the
// sentient list and out of its tile; the object stays, so the same pointer is still on the OPC
// list.
TEST_F(EnvSimNetworkTest, ClientShowsOtherCharactersAndLetsSilentOnesSleep)
{
    ASSERT_TRUE(net.SetServerState(2));
    // Lets some frames pass first, so the silence is shown to count from the character's record
    // and not from the start.
    for (int frame = 0; frame < 5; ++frame)
        net.NetworkFrame();
    EnvSimRecord carol = Character("carol", Vector3(30, 0, 40));
    ASSERT_TRUE(net.OnReceiveMessage(Message("@alice", Update({carol}))));
    CNetworkCharacter* shown = Opc("carol");
    ASSERT_NE(shown, nullptr);
    Vector3 p;
    shown->GetPosition(p);
    EXPECT_NEAR(p.x, 30, 0.01);
    EXPECT_NEAR(p.z, 40, 0.01);
    EXPECT_EQ(shown->GetPrimaryAsset()->GetKey().ToString(), "humanoid.x");
    EXPECT_NE(shown->GetTileContainer(), nullptr);
    auto sentient = [&]
    {
        const auto& list = scene.GetSentientList();
        return std::find(list.begin(), list.end(), shown) != list.end();
    };
    EXPECT_TRUE(sentient());
    // After 14 silent frames the character is still awake; the next frame makes 15 and puts it to
    // sleep.
    for (int frame = 0; frame < 14; ++frame)
        net.NetworkFrame();
    EXPECT_TRUE(sentient());
    net.NetworkFrame();
    EXPECT_FALSE(sentient()) << "15 silent frames";
    EXPECT_EQ(shown->GetTileContainer(), nullptr);
    EXPECT_EQ(Opc("carol"), shown) << "it stays on the OPC list";
}

// The limit counts the different model names a peer has brought. A refused model leaves the
// character with the one it has, and the refusal goes to the log.
TEST_F(EnvSimNetworkTest, APeerBringsAtMostSixteenModelsAndOnlyRelativeNames)
{
    ASSERT_TRUE(net.SetServerState(1));
    // Empties the log, so the text read at the end comes from this test alone.
    VornTest::TakeLog();
    for (int i = 0; i < 17; ++i)
        VornTest::WriteFile("m" + std::to_string(i) + ".x", "");
    auto model = [&] { return Opc("bob")->GetPrimaryAsset()->GetKey().ToString(); };
    // The names m0 to m15 use up the sixteen, so m16 is refused and the model remains m15.
    for (int i = 0; i < 17; ++i)
    {
        net.OnReceiveMessage(
            Message("bob@alice",
                    Update({Character("bob", Vector3(1, 0, 1), "m" + std::to_string(i) + ".x")})));
        // A second record from the same peer within one frame is refused, so each round needs a
        // frame of its own.
        net.NetworkFrame();
    }
    EXPECT_EQ(model(), "m15.x");
    net.OnReceiveMessage(
        Message("bob@alice", Update({Character("bob", Vector3(1, 0, 1), "../x.x")})));
    EXPECT_EQ(model(), "m15.x");
    // Names already brought still load.
    net.NetworkFrame();
    net.OnReceiveMessage(
        Message("bob@alice", Update({Character("bob", Vector3(1, 0, 1), "m3.x")})));
    EXPECT_EQ(model(), "m3.x");
    const std::string log = VornTest::TakeLog();
    EXPECT_NE(log.find("\"m16.x\" from bob was not loaded: a peer may bring at most 16"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\"../x.x\" from bob was refused"), std::string::npos) << log;
}

// Samples a square from one terrain, passes the bytes through the network and writes them to
// another. The sample points must match at both ends, vertex for vertex.
TEST_F(EnvSimNetworkTest, TerrainUpdatesLandOnTheSquareTheyWereSampledFrom)
{
    ASSERT_TRUE(net.SetServerState(1));
    FakeTerrain sender;
    // The slope differs along x and z and one peak stands at the centre, so a field that is
    // shifted, mirrored or has its axes swapped gives wrong heights.
    sender.ground = [](float x, float z) { return x == 100 && z == 100 ? 10.0f : 0.5f * x + z; };
    net.SetTerrain(&sender);
    // Radius 5 at spacing 2: h = 3, a 7 x 7 field 12 wide whose radius field is 6.
    ASSERT_TRUE(net.SendTerrainUpdate("bob@local", Vector3(100.7f, 3, 99.4f), 5, 1));
    ASSERT_EQ(route.sent.size(), 1u);
    EXPECT_EQ(route.sent[0].destination, "bob@local");
    EXPECT_EQ(route.sent[0].channel, 2);
    EXPECT_EQ(route.sent[0].reliability, KRT_RELIABLE_ORDERED);
    // The type takes 4 bytes, the values before the heights 20, and 49 heights of 4 bytes 196,
    // which makes 220.
    EXPECT_EQ(route.sent[0].body.size(), 4 + 20 + 4u * 7 * 7);

    net.SetTerrain(&terrain);
    // The receiver gets the very bytes that were sent, now with the empty terrain in place of the
    // sender's.
    ASSERT_TRUE(net.OnReceiveMessage(Message("alice", route.sent[0].body)));
    EXPECT_EQ(terrain.updates, 1);
    EXPECT_EQ(terrain.Height(100, 100), 10);
    for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i)
        {
            // Three vertices to each side of 100 at spacing 2 cover 94 to 106.
            const float x = 100 + 2.0f * i, z = 100 + 2.0f * j;
            EXPECT_EQ(terrain.Height(x, z), sender.ground(x, z)) << x << ", " << z;
        }
    // A sample between two vertices would make an entry of its own, and the count would rise above
    // 49.
    EXPECT_EQ(terrain.written.size(), 49u) << "every sample on a vertex";

    // Refused by the sender: n outside 2..126, no resolution or radius, a failed send.
    net.SetTerrain(&sender);
    route.sent.clear();
    struct Case
    {
        // At spacing 2 the half width h is half the radius, rounded, and a side has 2h + 1
        // samples. Radius 124 gives 125 and passes, 126 gives 127 and is too large, and 0.5 gives
        // h = 0 and a single sample, too few.
        float radius, resolution;
        int result;
        bool sent;
    } cases[] = {{64 * 2, 1, 0, false}, {63 * 2, 1, 0, false}, {62 * 2, 1, 0, true},
                 {0.5f, 1, 0, false},   {0, 1, 0, false},      {-4, 1, 0, false},
                 {4, 0, 0, false},      {4, -1, 0, false},     {4, 1, 5, false}};
    for (const Case& c : cases)
    {
        // The last case has good values, and only the route's answer of 5 makes the call return
        // false.
        route.result = c.result;
        EXPECT_EQ(net.SendTerrainUpdate("bob@local", Vector3(0, 0, 0), c.radius, c.resolution),
                  c.sent)
            << c.radius << " " << c.resolution << " " << c.result;
    }
    route.running = false;
    // The result is put back to success, so the stopped route is the only reason left for the
    // refusal.
    route.result = 0;
    EXPECT_FALSE(net.SendTerrainUpdate("bob@local", Vector3(0, 0, 0), 4, 1));
}

// Decides how a remote character gets to its reported place: set there at once, made to jump, or
// ordered to go. The server's rule judges standing by speed, while the client's also looks at the
// running and walking flags.
TEST(EnvSimMoveToward, ClientAndServerRulesStandJumpOrWalkTowardTheTarget)
{
    enum Outcome
    {
        kPlaced, // the position becomes the target
        kJumped, // x and z of the target, its own height, and a jump
        kWalked, // a move order toward the target in walk mode
        kRan,    // a move order in run mode
    };
    // The cases work in pairs: for a client the same standing character is placed from nearby but
    // runs when 0.6 off, and a rise of 1 is a jump while 6 is too far and is set directly.
    struct Case
    {
        const char* what;
        Vector3 target;
        float speed, verticalSpeed;
        bool running, walking, serverRule;
        Outcome outcome;
    } cases[] = {
        {"far away", {4, 0, 0}, 3, 0, true, false, false, kPlaced},
        {"client, neither runs nor walks, near", {0.3f, 0, 0}, 3, 0, false, false, false, kPlaced},
        {"client, standing but half a metre off", {0.6f, 0, 0}, 0, 0, false, false, false, kRan},
        {"client, walking", {1, 0, 1}, 1, 0, false, true, false, kWalked},
        {"server, speed 0 though running", {0.3f, 0, 0}, 0, 0, true, false, true, kPlaced},
        {"server, walking at speed", {1, 0, 1}, 1.5f, 0, false, true, true, kWalked},
        {"standing, rising", {0.1f, 1, 0}, 0, 2, false, false, false, kJumped},
        {"standing, far above", {0.1f, 6, 0}, 0, 2, false, false, false, kPlaced},
        {"standing, falling", {0.1f, -1, 0}, 0, -2, false, false, false, kPlaced},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new character for each case, so no state or order carries over.
        VornTest::FakeCharacter fake;
        CBipedObject& g = fake.biped;
        g.SetPosition(Vector3(0, 0, 0));
        EnvSimMoveToward(g, c.target, 1.25f, c.speed, c.verticalSpeed, c.running, c.walking,
                         c.serverRule);
        Vector3 p;
        g.GetPosition(p);
        // Asked for with false, so the answer may be null when the call under test needed no state
        // manager; the check below allows for that.
        CBipedStateManager* states = g.GetBipedStateManager(false);
        const bool ordered =
            states != nullptr && states->FindState(CBipedStateManager::STATE_GOTO) >= 0;
        switch (c.outcome)
        {
        case kPlaced:
            EXPECT_EQ(p, c.target);
            EXPECT_FALSE(ordered);
            break;
        case kJumped:
            // Only x and z are taken over: the height stays at 0 though the target is at 1,
            // because the jump is to cover the rise.
            EXPECT_EQ(p, Vector3(c.target.x, 0, c.target.z));
            ASSERT_NE(states, nullptr);
            EXPECT_GE(states->FindState(CBipedStateManager::STATE_JUMP_START), 0);
            break;
        case kWalked:
        case kRan:
            // A move only gives an order, so the character has not left its place when the call
            // returns.
            EXPECT_EQ(p, Vector3(0, 0, 0));
            ASSERT_TRUE(ordered);
            EXPECT_EQ(states->IsWalkMode(), c.outcome == kWalked);
            break;
        }
    }
}
