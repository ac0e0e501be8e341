/*
 * Checks the parts under the network layer one at a time, without any traffic between hosts: the
 * bit streams, the checks on texts that come from peers, the user table, address parsing, the
 * configuration file and the two databases. The stream tests compare the written bytes with fixed
 * ones and then read them back, so writer and reader cannot drift together unnoticed. The files
 * and databases are created under relative paths in the working directory.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "krt/network/CKRTBitStream.h"
#include "krt/network/CKRTUserTable.h"
#include "krt/network/KRTPacketChecks.h"
#include "tests/krt/network/NetworkTestSupport.h"

using namespace VornEngine;

TEST(NetworkParts, BitStreamWritesBitsHighFirstAndValuesLittleEndian)
{
    CKRTBitWriter w;
    w.WriteU32(100);
    w.WriteBit(true);
    w.WriteBit(false);
    w.WriteBit(true);
    w.WriteU16(0x1234);
    w.WriteText("ab");
    // The bits 1, 0, 1 fill a byte from the top: 1010 0000 is 0xA0. WriteU16 then starts at the
    // next whole byte, so the five bits left over stay 0, and 0x1234 follows as 0x34, 0x12.
    EXPECT_EQ(w.Bytes(), (std::vector<unsigned char>{100, 0, 0, 0, 0xA0, 0x34, 0x12, 'a', 'b', 0}));

    CKRTBitReader r(w.Bytes().data(), w.Bytes().size());
    uint32_t id = 0;
    bool b1 = false, b2 = true, b3 = false;
    uint16_t v = 0;
    std::string text;
    ASSERT_TRUE(r.ReadU32(id) && r.ReadBit(b1) && r.ReadBit(b2) && r.ReadBit(b3) && r.ReadU16(v) &&
                r.ReadText(text, 10));
    EXPECT_EQ(id, 100u);
    EXPECT_TRUE(b1 && !b2 && b3);
    EXPECT_EQ(v, 0x1234);
    EXPECT_EQ(text, "ab");
    uint8_t extra;
    // Reading beyond the last byte returns false and marks the reader as failed, rather than
    // giving a made-up value.
    EXPECT_FALSE(r.ReadU8(extra));
    EXPECT_TRUE(r.Failed());

    const unsigned char noNul[] = {'a', 'b'};
    CKRTBitReader t(noNul, 2);
    EXPECT_FALSE(t.ReadText(text, 10));
    uint16_t u;
    EXPECT_FALSE(t.ReadU16(u)); // a failed reader stays failed
}

TEST(NetworkParts, UnalignedValuesSitAtTheCurrentBitAndLengthsArePatched)
{
    CKRTBitWriter w;
    // Holds the place of the length, which is known only at the end and patched in at bit 0.
    w.WriteUnalignedU16(0);
    w.WriteBit(true);
    w.WriteUnalignedU16(0xABCD); // low byte first, each byte from the bit after the flag
    w.WriteUnalignedF32(1.5f);
    w.Align();
    w.WriteUnalignedI32(-2);
    w.PatchU16(0, static_cast<uint16_t>(w.BitCount()));
    // Length, flag, value and float take 65 bits; Align() adds 7 to reach 72, and the last value
    // brings the total to 104 bits, or 13 bytes.
    EXPECT_EQ(w.BitCount(), 16u + 1 + 16 + 32 + 7 + 32);
    // 104 is 0x68, the patched length. The flag 1 and the top seven bits of 0xCD (1100110) make
    // 0xE6; the last bit of 0xCD and the top seven of 0xAB make 0xD5. The float's bytes are
    // shifted by one bit in the same way, up to the padded 0x80. After that, -2 lies on whole
    // bytes again.
    EXPECT_EQ(w.Bytes(), (std::vector<unsigned char>{0x68, 0x00, 0xE6, 0xD5, 0x80, 0x00, 0x60, 0x1F,
                                                     0x80, 0xFE, 0xFF, 0xFF, 0xFF}));

    CKRTBitReader r(w.Bytes().data(), w.Bytes().size());
    uint16_t length = 0, v = 0;
    bool flag = false;
    float f = 0;
    int32_t i = 0;
    ASSERT_TRUE(r.ReadUnalignedU16(length) && r.ReadBit(flag) && r.ReadUnalignedU16(v) &&
                r.ReadUnalignedF32(f));
    r.Align();
    ASSERT_TRUE(r.ReadUnalignedI32(i));
    EXPECT_EQ(length, 104);
    EXPECT_TRUE(flag);
    EXPECT_EQ(v, 0xABCD);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(r.RemainingBits(), 0u);

    // Seeking stays inside the data; a read that needs one bit more than is left fails.
    EXPECT_TRUE(r.SeekBit(97));
    EXPECT_FALSE(r.ReadUnalignedBytes(&v, 1));
    CKRTBitReader s(w.Bytes().data(), w.Bytes().size());
    // The position after the last bit is the limit; one further is refused and fails the reader.
    EXPECT_FALSE(s.SeekBit(w.Bytes().size() * 8 + 1));
    EXPECT_TRUE(s.Failed());
}

TEST(NetworkParts, PeerTextsAreCheckedBeforeUse)
{
    std::string name, password;
    const std::string login("bob:pw:x\0", 9);
    EXPECT_TRUE(ParseLoginRequest(reinterpret_cast<const unsigned char*>(login.data()),
                                  login.size(), name, password));
    EXPECT_EQ(name, "bob");
    // Only the first colon separates name and password, so a password may contain colons itself.
    EXPECT_EQ(password, "pw:x");
    // Among the refused texts are one without a closing NUL, one without a colon and one with an
    // empty name.
    for (const std::string& bad : {std::string("bob:pw"), std::string("nocolon\0", 8),
                                   std::string(":pw\0", 4), std::string(400, 'a') + ":\0"})
        EXPECT_FALSE(ParseLoginRequest(reinterpret_cast<const unsigned char*>(bad.data()),
                                       bad.size(), name, password))
            << bad.substr(0, 20);

    // Refused are an empty name, a leading slash or backslash, a drive letter, and ".." as a whole
    // path part between either kind of slash. Dots inside a longer part, as in "a..b" or "...",
    // and a single "." are allowed.
    const struct
    {
        const char* file;
        bool safe;
    } files[] = {{"script/a.lua", true}, {"a/b/c.lua", true}, {"/etc/passwd", false},
                 {"\\x.lua", false},     {"../x.lua", false}, {"a/../../x", false},
                 {"a\\..\\x", false},    {"c:/x.lua", false}, {"", false},
                 {"a..b/x.lua", true},   {"a/..", false},     {"..", false},
                 {"a/.../b.lua", true},  {"./a.lua", true}};
    for (const auto& f : files)
        EXPECT_EQ(IsSafeRemoteFileName(f.file), f.safe) << f.file;

    CKRTUserTable users;
    users.Add(3, "bob");
    // A connection has one name and a name one connection. Adding either a second time throws and
    // leaves the first entry in place; removing the connection frees the name too.
    EXPECT_THROW(users.Add(3, "carol"), std::logic_error);
    EXPECT_THROW(users.Add(4, "bob"), std::logic_error);
    EXPECT_EQ(users.GetConnection("bob"), 3);
    users.RemoveConnection(3);
    EXPECT_FALSE(users.HasName("bob"));
}

TEST(NetworkParts, AddressesParseFromIpAndPortTexts)
{
    const struct
    {
        const char* text;
        bool ok;
        const char* result;
    } cases[] = {{"10.0.0.5:6000", true, "10.0.0.5:6000"},
                 {"10.0.0.5 6000", true, "10.0.0.5:6000"},
                 {":7000", true, "0.0.0.0:7000"},
                 {"10.0.0.5", false, ""},
                 {"10.0.0.256:1", false, ""},
                 {"1.2.3:4", false, ""}};
    for (const auto& c : cases)
    {
        KRTNetAddress address;
        EXPECT_EQ(ParseNetAddress(c.text, address), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(address.ToString(), c.result);
        }
    }
    KRTNetAddress unchanged;
    EXPECT_FALSE(ParseNetAddress(std::string(70, '1').c_str(), unchanged));
    EXPECT_TRUE(unchanged.IsUnassigned());
}

TEST(NetworkParts, ConfigurationFileSetsBothAddresses)
{
    VornTest::WriteFile("config/local.ini", "Local IP = 127.0.0.1\nLocal Nerve Center Port = "
                                            "6101\nLocal Nerve Receptor Port = 6100\n");
    // The constructor sets the default ports 60001 and 60000, which the file then replaces. A
    // missing file changes nothing, so 6101 is still there after the second load.
    CKRTNetworkLayer layer("c/book.db", "c/accounts.db");
    EXPECT_EQ(layer.GetLocalNerveCenterPort(), 60001);
    EXPECT_EQ(layer.GetLocalNerveReceptorPort(), 60000);
    layer.LoadConfig("config/local.ini");
    EXPECT_EQ(layer.GetLocalNerveCenterPort(), 6101);
    EXPECT_EQ(layer.GetLocalNerveReceptorPort(), 6100);
    layer.LoadConfig("config/missing.ini");
    EXPECT_EQ(layer.GetLocalNerveCenterPort(), 6101);
    EXPECT_EQ(layer.GetLocalName(), "noname");
}

TEST(NetworkParts, AddressBookAndAccountsUseBoundValuesAndDigests)
{
    CKRTAddressBook book("d/NameSpaceBinding.db");
    EXPECT_GT(book.AddCenterAddressBinding("alice", "10.0.0.1", 6001), 0);
    // A second binding for a name takes the place of the first, as the lookup below shows by
    // finding port 6002.
    EXPECT_GT(book.AddCenterAddressBinding("alice", "10.0.0.2", 6002), 0);
    // A row with port 0 can be stored, but the lookup treats it as having no address.
    EXPECT_GT(book.AddCenterAddressBinding("zero", "10.0.0.3", 0), 0);
    // The quotes and the SQL inside this name must be kept as plain text; the lookup further down
    // finds the row under exactly this name.
    EXPECT_GT(book.AddCenterAddressBinding("it's'; DROP TABLE x;--", "10.0.0.4", 1), 0);
    KRTNetAddress address;
    ASSERT_TRUE(book.GetCenterAddressBinding("@alice", address));
    EXPECT_EQ(address.ToString(), "10.0.0.2:6002");
    EXPECT_FALSE(book.GetCenterAddressBinding("zero", address));
    EXPECT_TRUE(book.GetCenterAddressBinding("it's'; DROP TABLE x;--", address));
    EXPECT_TRUE(book.RemoveCenterAddressBinding("alice"));
    EXPECT_FALSE(book.GetCenterAddressBinding("alice", address));

    CKRTAccountStore accounts("d/Account.db");
    EXPECT_GT(accounts.AddAccount({"bob", "s3cret-pass", "", 0, false, ""}), 0);
    EXPECT_TRUE(accounts.CheckAccountLogin("bob", "s3cret-pass"));
    EXPECT_FALSE(accounts.CheckAccountLogin("bob", "s3cret"));
    EXPECT_FALSE(accounts.CheckAccountLogin("carol", "s3cret-pass"));
    // Searches the raw database file, so a password left in any column or page would be found.
    // What it holds instead is the Argon2id digest.
    const std::string file = VornTest::ReadFile("d/Account.db");
    EXPECT_EQ(file.find("s3cret-pass"), std::string::npos);
    EXPECT_NE(file.find("$argon2id$"), std::string::npos);
    // With this switch on, even a name without an account is accepted with any password.
    accounts.SetAcceptAllLogins(true);
    EXPECT_TRUE(accounts.CheckAccountLogin("carol", "anything"));
}
