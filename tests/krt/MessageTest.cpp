/*
 * Covers the path of a script activation from bytes to running code: the body's wire layout and
 * its bounds checks, then what the runtime accepts from remote and local senders. Messages are
 * either sent through the network layer and run by FrameMove, or handed straight to
 * DispatchMessage. The log is the witness for both, since scripts print to it and refusals are
 * written there.
 */
#include <gtest/gtest.h>

#include "krt/ai/CSceneEventRegistry.h"
#include "krt/messages/ActivationBody.h"
#include "tests/krt/KrtTestSupport.h"

using namespace VornEngine;
using KrtTest::Log;

namespace
{
// Builds a message as a sender would, with the body in its wire form. The type is also written as
// the body's id, and `remote` marks whether it counts as coming from outside.
KRTNetMessagePtr ActivationMessage(int type, const std::string& file, const std::string& code,
                                   const char* source, bool remote)
{
    ActivationBody body;
    body.id = static_cast<uint32_t>(type);
    body.file = file;
    body.code = code;
    auto message = std::make_unique<KRTNetMessage>();
    message->type = type;
    message->SetSource(source, false, nullptr);
    message->remote = remote;
    std::vector<unsigned char> bytes = WriteActivationBody(body);
    message->SetBody(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return message;
}
} // namespace

TEST(ActivationBody, WritesTheWireLayout)
{
    ActivationBody body;
    body.id = 101;
    body.file = "a.lua";
    body.code = "x=1";
    std::vector<unsigned char> bytes = WriteActivationBody(body);
    // A four-byte id, low byte first, is followed by each text with a two-byte length that counts
    // its NUL: "a.lua" gives 6 and "x=1" gives 4. One closing byte makes 19 in all.
    const unsigned char expected[] = {101, 0, 0, 0, 6,   0,   'a', '.', 'l', 'u',
                                      'a', 0, 4, 0, 'x', '=', '1', 0,   0x80};
    EXPECT_EQ(bytes, std::vector<unsigned char>(expected, expected + sizeof(expected)));
    KRTNetMessage message;
    WriteActivationBody(body, message);
    EXPECT_EQ(
        std::vector<unsigned char>(message.body.get(), message.body.get() + message.bodyLength),
        bytes);
    body.id = 100;
    body.code.clear();
    bytes = WriteActivationBody(body);
    // An empty text is only its length of 0, without a NUL, so the code takes two bytes and the
    // body 15.
    EXPECT_EQ(bytes.size(), 4u + 2 + 6 + 2 + 1);

    ActivationBody read;
    ASSERT_TRUE(ReadActivationBody(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.file, "a.lua");
    EXPECT_EQ(read.code, "");
    EXPECT_TRUE(read.activate);
}

TEST(ActivationBody, ReadsWithBoundsChecks)
{
    ActivationBody body;
    body.file = "a.lua";
    body.code = "x=1";
    std::vector<unsigned char> good = WriteActivationBody(body);
    ActivationBody out;
    // Every shorter prefix must be refused, including the empty one and the one that lacks only
    // the last byte.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(ReadActivationBody(good.data(), cut, out)) << "cut at " << cut;
    std::vector<unsigned char> overrun = good;
    // Index 4 is the low byte of the file length, right after the id; 255 reaches far past this
    // body.
    overrun[4] = 0xff; // file length past the end
    EXPECT_FALSE(ReadActivationBody(overrun.data(), overrun.size(), out));
    std::vector<unsigned char> noNul = good;
    // The file text starts at index 6 after id and length, so the NUL of "a.lua" is at 6 + 5 = 11.
    noNul[11] = 'x'; // the file text loses its NUL
    EXPECT_FALSE(ReadActivationBody(noNul.data(), noNul.size(), out));
}

TEST(KrtMessages, RemoteCodeMustBePureData)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("r.lua", "KRT.this(function() print('ran', msg.a, KRT.GetSourceName and "
                                 "'' or '') end)");
    IKRTNetworkLayer* layer = runtime.GetNetworkLayer();
    // Three bodies come from the same remote sender. The first only assigns a table and runs. The
    // second is a call. In the third the long string already ends at the first "]]", so the print
    // after it would be live code.
    layer->SendMessage(ActivationMessage(100, "r.lua", "msg={a=1}", "bob@world", true), 0, 2, 3);
    layer->SendMessage(ActivationMessage(100, "r.lua", "os.exit()", "bob@world", true), 0, 2, 3);
    layer->SendMessage(
        ActivationMessage(100, "r.lua", "msg=[[ [[ ]] ;print('owned') --]]", "bob@world", true), 0,
        2, 3);
    runtime.FrameMove();
    std::string log = Log();
    EXPECT_EQ(KrtTest::Count(log, "ran\t1"), 1) << log;
    EXPECT_EQ(KrtTest::Count(log, "Security Alert: sCode from bob@world is not pure data. "
                                  "Activation is canceled. See below:\r\nos.exit()\r\n"),
              1);
    // The first and last places of the word agree, so it doesn't occur twice, as it would if the
    // script had also printed it.
    EXPECT_EQ(log.find("owned"), log.rfind("owned")) << "only the alert shows the text";
    EXPECT_EQ(runtime.GetSourceName(), "bob@world");
}

TEST(KrtMessages, LocalActivationOnlyFromTheLocalQueue)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("l.lua", "KRT.this(function() print('local ran') end)");
    // Type 101 is the local activation. Marked as remote it is refused with an alert; the same
    // type without the mark runs during DispatchMessage itself, with no FrameMove needed.
    runtime.DispatchMessage(*ActivationMessage(101, "l.lua", "", "mallory@x", true));
    EXPECT_EQ(Log().find("local ran"), std::string::npos);
    EXPECT_NE(Log().find("Security Alert: a local activation arrived from mallory@x"),
              std::string::npos);
    runtime.DispatchMessage(*ActivationMessage(101, "l.lua", "", "", false));
    EXPECT_NE(Log().find("local ran"), std::string::npos);
}

TEST(KrtMessages, MalformedBodiesAreDroppedWithALogLine)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    KRTNetMessage message;
    message.type = KRT_MSG_ACTIVATE;
    message.remote = true;
    // The body claims a file name of 200 bytes but holds one. The second message has no body at
    // all and must end in the same log line.
    const unsigned char junk[] = {100, 0, 0, 0, 200, 0, 'a'};
    message.SetBody(junk, sizeof(junk));
    runtime.DispatchMessage(message);
    message.SetBody(nullptr, 0);
    VornEngine::ForgetLogRepeats(); // the same line again must not fold
    runtime.DispatchMessage(message);
    EXPECT_EQ(KrtTest::Count(Log(), "malformed activation message"), 2);
}

TEST(KrtMessages, ConnectionEventTextsAreQuoted)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    CSceneEventRegistry& registry = CSceneEventRegistry::GetInstance();
    registry.UnregisterAllEvents();
    registry.RegisterEvent("_nlogin", "net.lua;print('handler', event_type, pkg.username)");
    VornTest::WriteFile("net.lua", "-- no top level");
    KRTNetMessage message;
    message.type = KRT_MSG_RECEPTOR_CONNECTED;
    // Pasted unquoted into Lua, this name would close its string and table and then call print.
    std::string name = "eve\"};print('injected')--";
    // The extra byte sends the terminating NUL along with the name.
    message.SetBody(name.c_str(), static_cast<uint32_t>(name.size() + 1));
    runtime.DispatchMessage(message);
    runtime.FrameMove();
    std::string log = Log();
    EXPECT_NE(log.find("handler\t110\teve\"};print('injected')--\r\n"), std::string::npos) << log;
    // The word also occurs inside the printed name, so the search is for a line that starts with
    // it.
    EXPECT_EQ(log.find("\r\ninjected"), std::string::npos);
    registry.UnregisterAllEvents();
}

TEST(KrtMessages, IdsAreCutAndSplit)
{
    KRTNetMessage message;
    message.SetDestination(std::string(100, 'n').c_str(), true, "address");
    // The name is cut to 62 characters, and with the '@' the id is full at 63, leaving no room for
    // the address.
    EXPECT_EQ(std::string(message.destination), std::string(62, 'n') + "@");
    message.SetSource("bob", true, "world");
    EXPECT_STREQ(message.source, "bob@world");
    KRTId id = SplitKRTId("bob@world");
    EXPECT_EQ(id.name, "bob");
    EXPECT_TRUE(id.hasAddress);
    EXPECT_EQ(id.address, "world");
    // Without an '@' there is no address part, which hasAddress reports.
    EXPECT_FALSE(SplitKRTId("all").hasAddress);
}
