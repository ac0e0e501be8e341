#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/files/CVornFile.h"
#include "resources/EmbeddedResource.h"
#include "tests/core/files/FileTestHelpers.h"

using VornEngine::CVornFile;
using VornTest::WriteFile;

namespace
{
unsigned char g_greeting[] = "hello from a resource";
const VornEngine::EmbeddedResource g_entries[] = {
    {"textfile", "IDR_TEST_GREETING", g_greeting, sizeof(g_greeting) - 1}};
const VornEngine::EmbeddedResourceTable g_table = {g_entries, 1};

std::string Content(CVornFile& f)
{
    return std::string(f.getBuffer(), f.getSize());
}
} // namespace

TEST(VornFileRead, PathRulesOpenOneFileByAnySeparatorCaseOrLeadingSlash)
{
    WriteFile("config/config.txt", "ScreenWidth = 800");
    for (const char* name :
         {"config/config.txt", "/config/config.txt", "config\\config.txt", "\\CONFIG\\Config.TXT"})
    {
        CVornFile f(name);
        ASSERT_FALSE(f.isEof()) << name;
        EXPECT_EQ(Content(f), "ScreenWidth = 800") << name;
    }
    CVornFile f("/config\\config.txt");
    EXPECT_EQ(f.GetFileName(), "config/config.txt");

    const std::string longName(300, 'a');
    CVornFile cut(longName.c_str());
    EXPECT_EQ(cut.GetFileName().size(), 259u);
    EXPECT_TRUE(cut.isEof());
    EXPECT_EQ(cut.getBuffer(), nullptr);
}

TEST(VornFileRead, RelativeToOpensBesideTheOtherFile)
{
    WriteFile("worlds/w1/tile.txt", "tile");
    CVornFile f("tile.txt", "worlds\\w1\\w1.worldconfig.txt");
    ASSERT_FALSE(f.isEof());
    EXPECT_EQ(Content(f), "tile");
    EXPECT_EQ(f.GetFileName(), "worlds/w1/tile.txt");
}

TEST(VornFileRead, ColonNamesReadEmbeddedResourcesOnly)
{
    VornEngine::AddEmbeddedResourceTable(&g_table);
    WriteFile("IDR_TEST_GREETING", "from disk");
    {
        CVornFile f(":idr_test_greeting");
        ASSERT_FALSE(f.isEof());
        EXPECT_EQ(Content(f), "hello from a resource");
        EXPECT_EQ(f.getBuffer()[f.getSize()], '\0');
    }
    WriteFile("IDR_TEST_MISSING", "on disk");
    CVornFile missing(":IDR_TEST_MISSING");
    EXPECT_TRUE(missing.isEof());
    EXPECT_EQ(missing.getBuffer(), nullptr);
    VornEngine::RemoveEmbeddedResourceTable(&g_table);
    EXPECT_EQ(VornEngine::FindEmbeddedResource("IDR_TEST_GREETING"), nullptr);
}

TEST(VornFileRead, ReadStopsAtTheEndAndReportsWhatWasCopied)
{
    char data[] = "abcdef";
    CVornFile f(data, 6);
    char out[16] = {};
    EXPECT_EQ(f.read(out, 4), 4u);
    EXPECT_FALSE(f.isEof());
    EXPECT_EQ(f.read(out, 10), 2u);
    EXPECT_EQ(std::string(out, 2), "ef");
    EXPECT_TRUE(f.isEof());
    EXPECT_EQ(f.getPos(), 6u); // never past the buffer
    EXPECT_EQ(f.getPointer(), data + 6);
    EXPECT_EQ(f.read(out, 1), 0u);

    f.seek(2);
    EXPECT_FALSE(f.isEof());
    f.seekRelative(10);
    EXPECT_TRUE(f.isEof());
    f.seekRelative(-100);
    EXPECT_EQ(f.getPos(), 0u);

    CVornFile empty(nullptr, 0);
    EXPECT_TRUE(empty.isEof());
    EXPECT_EQ(empty.read(out, 1), 0u);
}

TEST(VornFileRead, GetNextLineSkipsEmptyAndCommentLinesAndSplitsLongOnes)
{
    struct Case
    {
        const char* text;
        int capacity;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\n\r\n\nb\n-- note\nc", 64, {"a", "b", "c"}},
        {"-- one\n--two\r\n--three", 64, {}},
        {"--1\n--2\n--3\n--4\n--5\n--6\nreal", 4, {"rea", "l"}},
        {"abcdefgh", 4, {"abc", "def", "gh"}},
        {"-x\n", 64, {"-x"}},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        CVornFile f(&text[0], static_cast<int>(text.size()));
        std::vector<std::string> got;
        char line[64];
        int n;
        while ((n = f.GetNextLine(line, c.capacity)) > 0)
        {
            EXPECT_EQ(static_cast<int>(std::strlen(line)), n);
            got.push_back(line);
        }
        EXPECT_STREQ(line, "");
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(VornFileRead, BitReaderTakesMostSignificantBitsFirst)
{
    char a5[] = {static_cast<char>(0xA5), static_cast<char>(0xFF)};
    CVornFile f(a5, 2);
    EXPECT_EQ(f.readUBits(0), 0u);
    EXPECT_EQ(f.readUBits(3), 5u);
    EXPECT_EQ(f.readUBits(5), 5u);
    EXPECT_EQ(f.readUBits(4), 15u);
    f.synchBits();
    EXPECT_EQ(f.readUBits(8), 0u); // past the end reads zeros

    char across[] = {0x12, 0x34, 0x56};
    CVornFile g(across, 3);
    EXPECT_EQ(g.readUBits(4), 0x1u);
    EXPECT_EQ(g.readUBits(16), 0x2345u);

    char e0[] = {static_cast<char>(0xE0)};
    CVornFile s(e0, 1);
    EXPECT_EQ(s.readSBits(3), -1);

    // Wider than the result: 32 bits at most are taken, the rest stays unread.
    char wide[] = {0x12, 0x34, 0x56, 0x78, static_cast<char>(0x9A)};
    CVornFile w(wide, 5);
    EXPECT_EQ(w.readUBits(40), 0x12345678u);
    EXPECT_EQ(w.readUBits(8), 0x9Au);
}
