/*
 * Feeds broken .X data to the reader and checks that it is refused, or that what comes back can
 * still be used. The bytes are built in memory, either by hand from small helpers or by writing a
 * good fixture and then cutting or overwriting it. Hand-made cases must also leave an error in the
 * log, while random damage may go unnoticed as long as the result can be walked. The last test is
 * about cost: a tiny file that declares a huge number of empty elements must stay small when
 * written.
 */
#include "platform/log/OutputLog.h"
#include "tests/platform/xfile/XFileTestSupport.h"
#include "tests/support/TestPaths.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

// Builds a binary file from a 16-byte header, the words with their low byte first, and the tail
// unchanged. Just the low 16 bits of each word are kept: 999 is 0x03E7 and becomes the bytes E7
// 03.
std::string Binary(std::initializer_list<uint32_t> words16, const std::string& tail = "")
{
    std::string out = "xof 0303bin 0032";
    for (uint32_t w : words16)
    {
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>((w >> 8) & 0xFF));
    }
    return out + tail;
}

std::string Repeat(const std::string& part, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += part;
    return out;
}

// T1 holds no values; each further level holds two of the one before.
std::string DoublingTemplates(int levels)
{
    std::string out = "template T1 { <A0000000-0000-0000-0000-000000010001> array DWORD d[0]; }\n";
    for (int i = 2; i <= levels; ++i)
    {
        // Starting at 10000 keeps the number at five digits, which fills the last group of the id
        // to its twelve. Each level needs an id of its own, or the file would be refused for a
        // clash and not for its size.
        std::string id = std::to_string(10000 + i);
        std::string inner = "T" + std::to_string(i - 1);
        out += "template T" + std::to_string(i) + " { <A0000000-0000-0000-0000-0000000" + id +
               "> " + inner + " a; " + inner + " b; }\n";
    }
    // Level n stands for 2^(n-1) copies of T1, so T24 has 2^23 = 8388608 of them. They hold no
    // values, so the amount of data in the file can't be what stops a reader from expanding them.
    return out;
}

} // namespace

TEST(XFileDamage, MalformedFilesAreRefusedWithALoggedError)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::string text = "xof 0303txt 0032\n";
    // Each text case is a good header followed by one fault. Binary cases made of two pieces drop
    // the second header with substr(16), so that the pieces join into one stream. In {1, 6, 0} the
    // name's length takes two words, low word first, and must match the six characters that
    // follow; the truncated name announces 50 and supplies 3.
    const Case cases[] = {
        {"empty", ""},
        {"short header", "xof 0303txt"},
        {"unknown encoding", "xof 0303abc 0032\n"},
        {"unknown version", "xof 0102txt 0032\n"},
        {"unknown template", text + "Spaceship { 1; }"},
        {"missing brace", text + "Vector 1; 2; 3; }"},
        {"unterminated object", text + "Vector { 1; 2; 3;"},
        {"unterminated string", text + "TextureFilename { \"abc; }"},
        {"text for a number", text + "Vector { 1; x; 3; }"},
        {"too few values", text + "Vector { 1; 2; }"},
        {"huge count", text + "Mesh { 4294967295; 1;2;3;; }"},
        {"count past the data", text + "FloatKeys { 1000000; 1, 2, 3; }"},
        {"child of a closed template", text + "Vector { 1;2;3; Frame {} }"},
        {"child outside the restriction", text + "MeshMaterialList { 0;0;; Frame {} }"},
        {"malformed id", text + "Frame { <3D82AB46-62DA> }"},
        {"array size not a member", text + "template T { <A0000000-0000-0000-0000-0000000000F1> "
                                           "array DWORD d[nope]; }\nT { 1; }"},
        {"template of unknown type", text + "template T { <A0000000-0000-0000-0000-0000000000F2> "
                                            "Missing m; }"},
        {"clashing templates",
         text + "template T { <A0000000-0000-0000-0000-0000000000F3> "
                "DWORD x; }\ntemplate T { <A0000000-0000-0000-0000-0000000000F4> "
                "WORD x; }"},
        {"objects nested too deeply", text + Repeat("Frame { ", 200)},
        {"template that doubles at every level", text + DoublingTemplates(24) + "T24 { }"},
        {"control character in a name", text + "Frame a\x01b { }"},
        {"binary name with a space", Binary({1, 6, 0}, "Fra me") + Binary({10, 11}).substr(16)},
        {"binary unknown token", Binary({999})},
        {"binary truncated name", Binary({1, 50, 0}, "Vec")},
        {"binary list past the data",
         Binary({1, 6, 0}, "Vector") + Binary({10, 7, 0xFFFF, 0xFFFF}).substr(16)},
        {"binary truncated id", Binary({1, 5, 0}, "Frame") + Binary({10, 5, 1, 2}).substr(16)},
    };
    // One object reads all the cases. Several of them declare a template T with differing ids, so
    // a template left behind by a refused file could make a later case fail for the wrong reason.
    auto xfile = VornTest::MakeEngineXFile();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VornEngine::ForgetLogRepeats(); // every case must log its own line
        // The log keeps growing, so its size before the read marks where this case's own output
        // starts.
        size_t logBefore = VornTest::ReadLog().size();
        EXPECT_FALSE(VornTest::ReadX(*xfile, c.bytes));
        std::string logged = VornTest::ReadLog().substr(logBefore);
        // rfind with position 0 can match at the very start and nowhere else, so the first new
        // text in the log must be this error. If nothing was logged, the result is npos and the
        // check fails.
        EXPECT_EQ(logged.rfind("error: .X file: ", 0), 0u) << logged;
    }
}

// Cuts the same file after each possible length, in text, binary and compressed binary form. A
// null result is accepted without further checks.
TEST(XFileDamage, EveryTruncationIsSafe)
{
    auto xfile = VornTest::MakeEngineXFile();
    std::string source =
        VornTest::ReadFile(VornTest::SourcePath("tests/platform/xfile/fixtures/skinned.x"));
    auto original = VornTest::ReadX(*xfile, source);
    ASSERT_TRUE(original);
    for (uint32_t format : {uint32_t(XFileFormat_Text), uint32_t(XFileFormat_Binary),
                            uint32_t(XFileFormat_Binary | XFileFormat_Compressed)})
    {
        std::string bytes = VornTest::WriteX(*xfile, *original, format);
        // A cut file either fails or, cut right after a top-level object, holds fewer objects.
        size_t end = bytes.find_last_not_of("\n") + 1;
        for (size_t length = 0; length < end; ++length)
        {
            auto cut = VornTest::ReadX(*xfile, bytes.substr(0, length));
            if (cut)
            {
                EXPECT_LT(cut->GetChildrenCount(), original->GetChildrenCount()) << length;
            }
        }
    }
}

// Overwrites up to three bytes per round and reads the result. The seed is fixed, so a failing
// round comes back on the next run. There is no check that the read fails, because damage may
// merely change a value and leave a well-formed file.
TEST(XFileDamage, FlippedBytesNeverCrash)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto original = VornTest::ReadX(*xfile, VornTest::ReadFile(VornTest::SourcePath(
                                                "tests/platform/xfile/fixtures/skinned.x")));
    ASSERT_TRUE(original);
    std::string bytes = VornTest::WriteX(*xfile, *original, XFileFormat_Binary);
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round)
    {
        std::string damaged = bytes;
        for (int flips = 0; flips < 3; ++flips)
        {
            // Unsigned arithmetic wraps at 2^32, which is what this kind of generator needs.
            seed = seed * 1664525u + 1013904223u;
            // The offset starts behind the 16-byte header, since damage there would mostly end the
            // read before the parser proper is reached. The shift drops the low bits, which repeat
            // soonest in such a generator. The remainder needs a file longer than the header, or
            // it would divide by zero.
            size_t at = 16 + (seed >> 8) % (damaged.size() - 16);
            damaged[at] = static_cast<char>(seed >> 24);
        }
        auto result = VornTest::ReadX(*xfile, damaged);
        if (result)
        {
            // Whatever it read must be walkable.
            for (size_t i = 0; i < result->GetChildrenCount(); ++i)
                EXPECT_TRUE(result->GetChild(i).IsValid());
        }
    }
}

// Here n is 0 and m is 4000, and m sizes both the F array and the E array inside each F. That
// makes 4000 x 4000 = 16 million elements without a single value.
TEST(XFileDamage, NestedArraysOfEmptyElementsStayCheap)
{
    // Elements that hold no values (their arrays sized 0 by an outer member), nested: writing
    // them must not walk count x count elements.
    const std::string file = "xof 0303txt 0032\n"
                             "template E { <A0000000-0000-0000-0000-0000000000E1> "
                             "array DWORD d[n]; }\n"
                             "template F { <A0000000-0000-0000-0000-0000000000E2> "
                             "array E e[m]; }\n"
                             "template T { <A0000000-0000-0000-0000-0000000000E3> "
                             "DWORD n; DWORD m; array F f[m]; }\n"
                             "T { 0; 4000; ; }\n";
    auto xfile = VornTest::MakeEngineXFile();
    auto original = VornTest::ReadX(*xfile, file);
    ASSERT_TRUE(original);
    // Just n and m take up space, 4 bytes each.
    ASSERT_EQ(original->GetChild(0).GetDataSize(), 8u);
    for (uint32_t format : {uint32_t(XFileFormat_Text), uint32_t(XFileFormat_Binary)})
    {
        std::string bytes = VornTest::WriteX(*xfile, *original, format);
        // Even one byte for each of the 4000 outer elements would go over this limit.
        EXPECT_LT(bytes.size(), 2048u);
        auto back = VornTest::ReadX(*xfile, bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(VornTest::CompareX(*original, *back), "");
    }
}
