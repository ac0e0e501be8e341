/*
 * Checks the headers and tables of three kinds of audio file and refuses those whose checked
 * counts or offsets point outside the data. Each check first tests length, four-letter tag and
 * version, then goes through the tables by offset and count. For wave banks the caller can ask
 * WaveBankPrefixSize how many leading bytes to load, then pass them with the full file size to
 * CheckWaveBank. Nothing is stored between calls.
 */
#include "media/audio/AudioBankCheck.h"

#include <cstring>

namespace VornEngine
{
namespace
{

constexpr size_t kWaveBankHeader = 52;
constexpr size_t kWaveBankData = 96;
constexpr size_t kSoundBankHeader = 0x8A;
constexpr size_t kSettingsHeader = 77;
constexpr uint32_t kNone = 0xFFFFFFFF;

// Builds the value from little-endian bytes one by one, since many fields sit at odd offsets; the
// caller must have checked the length.
uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The content versions the device reads.
bool SupportedVersion(uint32_t version)
{
    return version >= 44 && version <= 46;
}

// A table of count records at offset lies inside the file.
bool Fits(uint64_t offset, uint64_t count, uint64_t recordSize, uint64_t size)
{
    // Subtracting after the offset test avoids both underflow and an overflowing sum. With size
    // 100, offset 90 and one 12-byte record, 12 > 10 and the answer is false.
    return offset <= size && count * recordSize <= size - offset;
}

// count NUL-terminated names start at offset; returns the end, or 0 when they run off.
size_t Names(const uint8_t* data, size_t size, size_t offset, size_t count)
{
    size_t pos = offset;
    for (size_t i = 0; i < count; ++i)
    {
        if (pos >= size)
            return 0;
        const void* nul = std::memchr(data + pos, 0, size - pos);
        if (!nul)
            return 0;
        pos = static_cast<const uint8_t*>(nul) - data + 1;
    }
    return pos;
}

} // namespace

bool CheckGlobalSettings(const uint8_t* data, size_t size)
{
    if (!data || size < kSettingsHeader || std::memcmp(data, "XGSF", 4) != 0 ||
        !SupportedVersion(U16(data + 4)))
        return false;
    const size_t categories = U16(data + 19);
    const size_t variables = U16(data + 21);
    const size_t blob1 = U16(data + 23), blob2 = U16(data + 25);
    const size_t curves = U16(data + 27), presets = U16(data + 29), parameters = U16(data + 31);
    // Curves and DSP tables are read by the device too; none of ours has them.
    if (curves || presets || parameters)
        return false;
    // Adds up in 64 bits to where the category names begin: 3 categories, 8 variables and a blob1
    // of 16 give 77 + 30 + 104 + 32 + 18 = 261.
    uint64_t pos = kSettingsHeader;
    pos +=
        10 * categories + 13 * uint64_t(variables) + 2 * uint64_t(blob1) + 6 * uint64_t(categories);
    if (pos > size)
        return false;
    pos = Names(data, size, static_cast<size_t>(pos), categories);
    if (!pos)
        return false;
    pos += 2 * uint64_t(blob2) + 6 * uint64_t(variables);
    if (pos > size)
        return false;
    return Names(data, size, static_cast<size_t>(pos), variables) != 0 || variables == 0;
}

bool CheckSoundBank(const uint8_t* data, size_t size)
{
    if (!data || size < kSoundBankHeader || std::memcmp(data, "SDBK", 4) != 0 ||
        !SupportedVersion(U16(data + 4)))
        return false;
    const size_t simpleCues = U16(data + 19);
    const size_t complexCues = U16(data + 21);
    const size_t hashSize = U16(data + 25);
    const size_t waveBanks = data[27];
    const size_t sounds = U16(data + 28);
    const size_t nameLength = U16(data + 30);
    uint32_t offsets[10];
    for (int i = 0; i < 10; ++i)
    {
        offsets[i] = U32(data + 34 + 4 * i);
        if (offsets[i] != kNone && offsets[i] > size)
            return false;
    }
    const uint32_t simpleAt = offsets[0], complexAt = offsets[1], namesAt = offsets[2];
    const uint32_t waveBanksAt = offsets[6], hashAt = offsets[7], nameIndexAt = offsets[8];
    const uint32_t soundsAt = offsets[9];
    const size_t cues = simpleCues + complexCues;
    // An empty table passes whatever its offset; one with records needs an offset other than kNone
    // and must fit whole.
    auto table = [&](uint32_t at, size_t count, size_t record)
    { return count == 0 || (at != kNone && Fits(at, count, record, size)); };
    if (!table(waveBanksAt, waveBanks, 64) || !table(simpleAt, simpleCues, 5) ||
        !table(complexAt, complexCues, 15) || !table(hashAt, hashSize, 2) ||
        !table(nameIndexAt, cues, 6) || !table(soundsAt, sounds, 12) ||
        !table(namesAt, nameLength ? 1 : 0, nameLength))
        return false;
    if (cues && (namesAt == kNone || !Names(data, size, namesAt, cues)))
        return false;
    // Every simple cue names a sound inside the file; every sound's entry fits.
    for (size_t i = 0; i < simpleCues; ++i)
    {
        const uint32_t sound = U32(data + simpleAt + 5 * i + 1);
        if (!Fits(sound, 1, 12, size))
            return false;
    }
    size_t pos = soundsAt == kNone ? 0 : soundsAt;
    for (size_t i = 0; i < sounds; ++i)
    {
        if (!Fits(pos, 1, 9, size))
            return false;
        // Records vary in length, so each gives the step to the next: a length of 12 at 138 leads
        // to 150. Less than 9 would not cover the length field itself, and 0 would keep pos in
        // place.
        const uint16_t length = U16(data + pos + 7);
        if (length < 9 || !Fits(pos, 1, length, size))
            return false;
        pos += length;
    }
    return true;
}

size_t WaveBankPrefixSize(const uint8_t* header, size_t size, uint64_t fileSize)
{
    if (!header || size < kWaveBankHeader || fileSize < kWaveBankHeader ||
        std::memcmp(header, "WBND", 4) != 0 || !SupportedVersion(U32(header + 4)))
        return 0;
    // These are the offset and length of segment 1, the entry table. The result reaches to the end
    // of it but is at least 148 bytes: a table at 148 with 240 bytes gives 388. Zero means
    // refusal.
    const uint32_t entriesAt = U32(header + 12 + 8);
    const uint32_t entriesLength = U32(header + 12 + 12);
    if (!Fits(entriesAt, 1, entriesLength, fileSize))
        return 0;
    const uint64_t end = uint64_t(entriesAt) + entriesLength;
    return static_cast<size_t>(
        end < kWaveBankHeader + kWaveBankData ? kWaveBankHeader + kWaveBankData : end);
}

bool CheckWaveBank(const uint8_t* data, size_t available, uint64_t fileSize)
{
    const size_t prefix = WaveBankPrefixSize(data, available, fileSize);
    if (!prefix || available < prefix || fileSize < prefix)
        return false;
    uint32_t segments[5][2];
    for (int i = 0; i < 5; ++i)
    {
        segments[i][0] = U32(data + 12 + 8 * i);
        segments[i][1] = U32(data + 16 + 8 * i);
        // Segments are measured against the whole file because the wave data need not be loaded;
        // the bank data is read here, so it must lie within available.
        if (!Fits(segments[i][0], 1, segments[i][1], fileSize))
            return false;
    }
    const uint32_t bankAt = segments[0][0];
    if (segments[0][1] < kWaveBankData || !Fits(bankAt, 1, kWaveBankData, available))
        return false;
    const uint32_t flags = U32(data + bankAt);
    const uint32_t count = U32(data + bankAt + 4);
    const uint32_t entrySize = U32(data + bankAt + 72);
    if (flags & 0x00020000) // compact entries
        return false;
    // The product is taken in 64 bits so it cannot wrap. As the prefix reaches the end of segment
    // 1, this bound also keeps the entry reads below inside available.
    if (count && (entrySize < 24 || uint64_t(count) * entrySize > segments[1][1]))
        return false;
    const uint64_t waveData = segments[4][1];
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = data + segments[1][0] + uint64_t(i) * entrySize;
        const uint32_t playAt = U32(entry + 8);
        const uint32_t playLength = U32(entry + 12);
        // playAt is taken relative to the wave data, so the bound is that segment's length: with
        // 1000 bytes, playing 200 from 900 is refused.
        if (!Fits(playAt, 1, playLength, waveData))
            return false;
    }
    return true;
}

} // namespace VornEngine
