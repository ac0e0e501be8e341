/*
 * Feeds ParseWaveFile, CWaveWriter and the audio bank checks with data made by the tests
 * themselves. Wave files are built in memory with one property wrong at a time, the writer is
 * checked by parsing its own output, and generated banks must pass whole but fail when cut or
 * given another version byte.
 */
#include "media/audio/WaveFile.h"
#include "media/audio/AudioBankCheck.h"
#include "tests/media/AudioBankFixture.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

// dataSize is what the header claims and actual is how many bytes follow, so the two can be made
// to disagree.
std::string Wave(uint16_t tag, uint16_t channels, uint16_t bits, uint32_t dataSize, size_t actual)
{
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    std::string s = "RIFF";
    // Appends the low n bytes of v, lowest first: 22050 (0x5622) in four bytes is 22 56 00 00.
    auto put = [&](uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>(v >> (8 * i)));
    };
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk header make 36.
    put(36 + dataSize, 4);
    s += "WAVEfmt ";
    put(16, 4);
    put(tag, 2);
    put(channels, 2);
    put(22050, 4);
    put(22050u * align, 4);
    put(align, 2);
    put(bits, 2);
    s += "data";
    put(dataSize, 4);
    s += std::string(actual, '\x10');
    return s;
}

TEST(WaveFile, ReaderTakesPcmAndRefusesDamage)
{
    // Each refused case differs from a valid file in one respect. The cut at 30 bytes falls inside
    // the fmt chunk, which ends at byte 36.
    struct Case
    {
        const char* what;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"16-bit mono", Wave(1, 1, 16, 8, 8), true},
        {"8-bit stereo", Wave(1, 2, 8, 6, 6), true},
        {"data past the end", Wave(1, 1, 16, 800, 8), false},
        {"not PCM", Wave(3, 1, 32, 8, 8), false},
        {"24-bit", Wave(1, 1, 24, 6, 6), false},
        {"no channels", Wave(1, 0, 16, 8, 8), false},
        {"cut header", Wave(1, 1, 16, 8, 8).substr(0, 30), false},
        {"not RIFF", "RIFX" + Wave(1, 1, 16, 8, 8).substr(4), false},
        {"empty data", Wave(1, 1, 16, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        WaveData data;
        EXPECT_EQ(c.ok, ParseWaveFile(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                      c.bytes.size(), data))
            << c.what;
    }
}

TEST(WaveFile, WriterSetsTheSizesAtClose)
{
    CWaveWriter writer;
    PcmFormat format;
    format.channels = 2;
    format.rate = 44100;
    format.bits = 16;
    ASSERT_TRUE(writer.Open("out/w.wav", format));
    // The length is passed because the data holds zero bytes; these are two stereo frames of
    // 16-bit samples 1 to 4.
    writer.Write("\1\0\2\0\3\0\4\0", 8);
    ASSERT_TRUE(writer.Close());
    const std::string file = VornTest::ReadFile("out/w.wav");
    WaveData data;
    ASSERT_TRUE(ParseWaveFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), data));
    EXPECT_EQ(8u, data.size);
    EXPECT_EQ(44100, data.format.rate);
    // A 44-byte header plus 8 bytes of data.
    EXPECT_EQ(52u, file.size());
}

TEST(AudioBankCheck, GeneratedBanksPassAndCutOnesFail)
{
    VornTest::WriteTestBank();
    struct File
    {
        const char* path;
        // Lambdas without captures convert to this pointer type, which gives checks with different
        // parameters one signature.
        bool (*check)(const std::string&);
    } files[] = {
        {"Audio/Global.xgs", [](const std::string& s)
         { return CheckGlobalSettings(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }},
        {"Audio/Test/Test.xsb", [](const std::string& s)
         { return CheckSoundBank(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }},
        {"Audio/Test/Test-InMemory.xwb", [](const std::string& s)
         { return CheckWaveBank(reinterpret_cast<const uint8_t*>(s.data()), s.size(), s.size()); }},
        {"Audio/Test/Test-Stream.xwb", [](const std::string& s)
         { return CheckWaveBank(reinterpret_cast<const uint8_t*>(s.data()), s.size(), s.size()); }},
    };
    for (const File& f : files)
    {
        const std::string bytes = VornTest::ReadFile(f.path);
        EXPECT_TRUE(f.check(bytes)) << f.path;
        // Even a single missing last byte must be noticed.
        for (size_t cut : {size_t(10), bytes.size() / 3, bytes.size() - 1})
            EXPECT_FALSE(f.check(bytes.substr(0, cut))) << f.path << " cut at " << cut;
        std::string newer = bytes;
        newer[4] = 47; // a content version the device cannot read
        EXPECT_FALSE(f.check(newer)) << f.path;
    }
}

} // namespace
