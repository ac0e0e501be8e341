/*
 * Builds global settings, wave banks and sound banks as byte vectors, and the PCM sine waves to
 * fill them. Each writer appends front to back through one ByteWriter: it reserves a zeroed offset
 * table near the start and patches a slot when that section's position is known. Cues name their
 * wave bank, wave and category by index, so the order of the vectors given to the three writers
 * has to agree.
 */
#include "tools/audiobank/XactBankWriter.h"

#include <cmath>
#include <cstring>

namespace VornTools
{
namespace
{

constexpr uint16_t kContentVersion = 46;
constexpr uint8_t kZeroDecibels = 0xB4; // the volume byte of 0 dB

// A growing little-endian buffer. Integers are split by shifts, so the result does not depend on
// the host's byte order: U32(0x11223344) appends 44 33 22 11.
class ByteWriter
{
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void F32(float v)
    {
        // Copies the bit pattern rather than converting the number: 1.0f becomes 0x3F800000.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Text(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    // Writes exactly size bytes and keeps the last one zero, so a 64-byte field holds at most 63
    // characters and a longer text is cut.
    void FixedText(const std::string& text, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            U8(i < text.size() && i + 1 < size ? static_cast<uint8_t>(text[i]) : 0);
    }
    void Zeros(size_t count) { bytes.insert(bytes.end(), count, 0); }
    void AlignTo(size_t alignment)
    {
        while (bytes.size() % alignment)
            U8(0);
    }
    // A name index (offset and a free hash link per name), then the names; atNames runs
    // where the names begin.
    template <typename F>
    void NameTable(const std::vector<std::string>& names, F atNames)
    {
        // An index entry is six bytes, a 4-byte offset and a 2-byte link. The offsets stay 0 until
        // the names are written, so the start of the index is kept for patching.
        const size_t index = Size();
        for (size_t i = 0; i < names.size(); ++i)
        {
            U32(0);
            U16(0xFFFF);
        }
        atNames();
        for (size_t i = 0; i < names.size(); ++i)
        {
            // Offsets count from the start of the buffer. If the text begins at 200, "Music" gets
            // 200 and the name after it 206, as the terminator counts.
            Patch32(index + 6 * i, Size());
            Text(names[i]);
            U8(0);
        }
    }
    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }
    // Overwrites bytes that already exist and does not grow the buffer, so the four bytes at the
    // position must have been reserved.
    void Patch32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    std::vector<uint8_t> bytes;
};

} // namespace

std::vector<uint8_t> WriteGlobalSettings(const std::vector<XactCategory>& categories,
                                         const std::vector<XactVariable>& variables)
{
    ByteWriter w;
    w.Text("XGSF");
    w.U16(kContentVersion);
    w.U16(42);  // tool version
    w.U16(0);   // checksum (not checked)
    w.Zeros(8); // last modified
    w.U8(3);    // Windows
    w.U16(static_cast<uint16_t>(categories.size()));
    w.U16(static_cast<uint16_t>(variables.size()));
    w.U16(0); // two unknown tables, empty
    w.U16(0);
    w.U16(0); // run-time parameter curves
    w.U16(0); // DSP presets
    w.U16(0); // DSP parameters
    const size_t offsets = w.Size();
    // One 4-byte slot for each of the eleven enum values below. The number and the enum must
    // change together, or a patch would land in the category records.
    w.Zeros(11 * 4);
    enum
    {
        kCats,
        kVars,
        kBlob1,
        kCatNameIndex,
        kBlob2,
        kVarNameIndex,
        kCatNames,
        kVarNames,
        kRpc,
        kDspPresets,
        kDspParams
    };
    // Stores the current end of the buffer, so it must run just before the first byte of its
    // section.
    auto mark = [&](int slot) { w.Patch32(offsets + 4 * slot, w.Size()); };

    mark(kCats);
    // The records carry no name; record i belongs to name i, so both loops must walk the
    // categories in the same order.
    for (size_t i = 0; i < categories.size(); ++i)
    {
        w.U8(0xFF);    // instance limit
        w.U16(0);      // fade in
        w.U16(0);      // fade out
        w.U8(0);       // instance behaviour
        w.U16(0xFFFF); // no parent
        w.U8(kZeroDecibels);
        w.U8(1); // visible
    }
    mark(kVars);
    for (const XactVariable& v : variables)
    {
        w.U8(v.flags);
        w.F32(v.initial);
        w.F32(v.minimum);
        w.F32(v.maximum);
    }
    // Nothing is written for this slot, so it holds the same offset as the name index after it.
    mark(kBlob1);
    mark(kCatNameIndex);
    std::vector<std::string> names;
    for (const XactCategory& c : categories)
        names.push_back(c.name);
    w.NameTable(names, [&] { mark(kCatNames); });
    mark(kBlob2);
    mark(kVarNameIndex);
    names.clear();
    for (const XactVariable& v : variables)
        names.push_back(v.name);
    w.NameTable(names, [&] { mark(kVarNames); });
    // These tables have a count of 0 in the header, so their three slots all hold the end of the
    // file.
    mark(kRpc);
    mark(kDspPresets);
    mark(kDspParams);
    return w.bytes;
}

std::vector<uint8_t> WriteWaveBank(const std::string& name, const std::vector<XactWave>& waves,
                                   bool streaming)
{
    // Waves start on multiples of this: 2048 bytes in a streaming bank, 4 in an in-memory one.
    const uint32_t alignment = streaming ? 2048 : 4;
    ByteWriter w;
    w.Text("WBND");
    w.U32(kContentVersion);
    w.U32(44); // header version
    const size_t segments = w.Size();
    w.Zeros(5 * 8);
    // Fills one of the five segment entries, an offset and a length of four bytes each.
    auto region = [&](int index, uint32_t offset, uint32_t length)
    {
        w.Patch32(segments + 8 * index, offset);
        w.Patch32(segments + 8 * index + 4, length);
    };

    const uint32_t bankData = w.Size();
    w.U32(streaming ? 1 : 0); // type, no entry names
    w.U32(static_cast<uint32_t>(waves.size()));
    w.FixedText(name, 64);
    w.U32(24); // entry metadata size
    w.U32(64); // entry name size
    w.U32(alignment);
    w.U32(0);   // compact format (unused)
    w.Zeros(8); // build time
    region(0, bankData, w.Size() - bankData);

    const uint32_t entries = w.Size();
    uint32_t dataOffset = 0;
    std::vector<uint32_t> playOffsets;
    for (const XactWave& wave : waves)
    {
        // Bytes in one frame over all channels, 4 for 16-bit stereo. It is a divisor on the next
        // line, so channels * bits must be at least 8.
        const uint32_t blockAlign = static_cast<uint32_t>(wave.channels * wave.bits / 8);
        const uint32_t samples = static_cast<uint32_t>(wave.data.size() / blockAlign);
        // The duration is in frames and sits above four flag bits, which leaves it 28 bits.
        w.U32(samples << 4); // flags 0, duration
        // Packs channels from bit 2, rate from bit 5, block size from bit 23 and the 16-bit mark
        // in bit 31. Mono 16-bit at 22050 Hz gives 0x810AC444. The rate must stay below 262144 and
        // the channels below 8, or they spill into the next field.
        const uint32_t format = 0u | (static_cast<uint32_t>(wave.channels) << 2) |
                                (static_cast<uint32_t>(wave.rate) << 5) | (blockAlign << 23) |
                                (wave.bits == 16 ? 1u << 31 : 0u);
        w.U32(format);
        w.U32(dataOffset);
        w.U32(static_cast<uint32_t>(wave.data.size()));
        w.U32(0); // no loop region
        w.U32(0);
        // Play offsets count from the start of the wave data, not of the file. The entry stores
        // the unpadded size, while the next offset is rounded up: 6000 becomes 6144 when
        // streaming.
        playOffsets.push_back(dataOffset);
        dataOffset += static_cast<uint32_t>(wave.data.size());
        dataOffset = (dataOffset + alignment - 1) / alignment * alignment;
    }
    region(1, entries, w.Size() - entries);
    region(2, w.Size(), 0);
    region(3, w.Size(), 0);
    w.AlignTo(alignment);
    // Taken after the alignment, so that waves aligned relative to the data are aligned in the
    // file too.
    const uint32_t data = w.Size();
    for (size_t i = 0; i < waves.size(); ++i)
    {
        // Pads up to the offset promised in the entry. That offset is at or past the end of the
        // previous wave, so the unsigned subtraction cannot wrap.
        w.Zeros(data + playOffsets[i] - w.Size());
        w.bytes.insert(w.bytes.end(), waves[i].data.begin(), waves[i].data.end());
    }
    w.AlignTo(alignment);
    region(4, data, w.Size() - data);
    return w.bytes;
}

std::vector<uint8_t> WriteSoundBank(const std::string& name,
                                    const std::vector<std::string>& waveBanks,
                                    const std::vector<XactCue>& cues)
{
    ByteWriter w;
    w.Text("SDBK");
    w.U16(kContentVersion);
    w.U16(43); // tool version
    w.U16(0);  // checksum
    w.Zeros(8);
    w.U8(1);                                   // Windows
    w.U16(static_cast<uint16_t>(cues.size())); // simple cues
    w.U16(0);                                  // complex cues
    w.U16(0);
    w.U16(static_cast<uint16_t>(cues.size())); // hash table size
    w.U8(static_cast<uint8_t>(waveBanks.size()));
    w.U16(static_cast<uint16_t>(cues.size())); // one sound a cue
    // Counts the terminators too: "Music" and "Bell3D" make 6 + 7 = 13. The sum is stored in 16
    // bits.
    uint32_t namesLength = 0;
    for (const XactCue& cue : cues)
        namesLength += static_cast<uint32_t>(cue.name.size() + 1);
    w.U16(static_cast<uint16_t>(namesLength));
    w.U16(0);
    const size_t offsets = w.Size();
    w.Zeros(10 * 4);
    enum
    {
        kSimpleCues,
        kComplexCues,
        kCueNames,
        kUnknown,
        kVariations,
        kTransitions,
        kWaveBankNames,
        kCueHash,
        kCueNameIndex,
        kSounds
    };
    // Patches one of the ten slots. 0xFFFFFFFF marks sections this writer leaves out.
    auto set = [&](int slot, uint32_t value) { w.Patch32(offsets + 4 * slot, value); };
    set(kComplexCues, 0xFFFFFFFF);
    set(kUnknown, 0xFFFFFFFF);
    set(kVariations, 0xFFFFFFFF);
    set(kTransitions, 0xFFFFFFFF);
    w.FixedText(name, 64);

    set(kWaveBankNames, w.Size());
    for (const std::string& bank : waveBanks)
        w.FixedText(bank, 64);

    set(kSounds, w.Size());
    std::vector<uint32_t> soundOffsets;
    for (const XactCue& cue : cues)
    {
        // The cue records further down point at these offsets, so the sounds have to be written
        // first. The fields below add up to the 12 bytes given as the entry length.
        soundOffsets.push_back(w.Size());
        w.U8(0); // simple sound, no curves, no DSP
        w.U16(cue.category);
        w.U8(kZeroDecibels);
        w.U16(0);  // pitch
        w.U8(0);   // priority
        w.U16(12); // entry length
        w.U16(cue.track);
        w.U8(cue.waveBank);
    }

    set(kSimpleCues, w.Size());
    for (size_t i = 0; i < cues.size(); ++i)
    {
        w.U8(0x04); // the cue plays a sound
        w.U32(soundOffsets[i]);
    }

    set(kCueHash, w.Size());
    // Slot i holds cue i, and NameTable gives each name a link of 0xFFFF, so no two cues share a
    // chain.
    for (size_t i = 0; i < cues.size(); ++i)
        w.U16(static_cast<uint16_t>(i));
    set(kCueNameIndex, w.Size());
    std::vector<std::string> names;
    for (const XactCue& cue : cues)
        names.push_back(cue.name);
    w.NameTable(names, [&] { set(kCueNames, w.Size()); });
    return w.bytes;
}

XactWave MakeSineWave(double frequency, double seconds, int rate, int channels, int bits,
                      double amplitude)
{
    XactWave wave;
    wave.rate = rate;
    wave.channels = channels;
    wave.bits = bits;
    // The fraction is dropped: 0.5 s at 11025 Hz is 5512 frames.
    const size_t frames = static_cast<size_t>(seconds * rate);
    wave.data.reserve(frames * channels * bits / 8);
    for (size_t i = 0; i < frames; ++i)
    {
        const double s = amplitude * std::sin(2.0 * M_PI * frequency * double(i) / rate);
        for (int c = 0; c < channels; ++c)
        {
            // 16-bit samples are signed, and any other depth takes the 8-bit path, which is
            // unsigned around 128: s of -1, 0 and 1 gives 1, 128 and 255. Channels are interleaved
            // and carry the same sample.
            if (bits == 16)
            {
                const int16_t v = static_cast<int16_t>(std::lround(s * 32767.0));
                wave.data.push_back(static_cast<uint8_t>(v));
                wave.data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
            }
            else
                wave.data.push_back(static_cast<uint8_t>(std::lround(128.0 + s * 127.0)));
        }
    }
    return wave;
}

} // namespace VornTools
