#pragma once

// Binary skeletal model files (.m2 layout) written byte by byte for the reader's tests, the
// fuzzer's seeds and the engine-level tests.

#include <cstdint>
#include <string>
#include <vector>

namespace VornFixtures
{

using Bytes = std::vector<uint8_t>;

// A file being written: the header first, then every array appended where the header (or a
// record) points at it.
class CBinaryModelWriter
{
public:
    CBinaryModelWriter();
    // Appends bytes (4-byte aligned) and answers their offset.
    uint32_t Append(const void* data, size_t size);
    uint32_t Append(const Bytes& bytes) { return Append(bytes.data(), bytes.size()); }
    // Appends count records and points the header pair at headerOffset at them.
    void SetArray(uint32_t headerOffset, uint32_t count, const Bytes& records);
    void Put32(uint32_t offset, uint32_t value);
    // A 28-byte track header whose times and keys (already encoded, triples for kind 2) are
    // appended; no ranges unless given as (first, last) pairs.
    Bytes Track(int16_t kind, int16_t globalSequence, const std::vector<uint32_t>& times,
                const Bytes& keys, uint32_t keyCount, const std::vector<uint32_t>& ranges = {});
    // A track of kind 0 and no global sequence: switched off.
    Bytes NoTrack() { return Track(0, -1, {}, {}, 0); }
    const Bytes& Data() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Little-endian encoding helpers.
void PutBytes(Bytes& out, size_t offset, const void* data, size_t size);
Bytes Floats(const std::vector<float>& values);
Bytes Shorts(const std::vector<uint16_t>& values);

// A static triangle with one file texture "x.tga" (file positions (0,0,0), (1,0,0), (0,1,2)).
Bytes MakeBinaryTriangle();
// The triangle with one bone whose tracks are all off (read only when forced).
Bytes MakeBinaryTriangleWithStillBone();
// Two bones, the second (child of the first) turning on a linear quaternion track without
// ranges over Stand (0 to 1000 ms); a quad whose upper two vertices follow bone 1; textures
// "Body.blp" (file) and a replaceable type 1; attachment id 0 on bone 1.
Bytes MakeBinaryTwoBone();
// The triangle with one light and nothing else animated.
Bytes MakeBinaryLightsOnly();

// The triangle with one still bone, a sphere particle emitter (position (1, 2, 3), 2 x 2
// tiles, rate 25, a half-transparent red birth colour) and a ribbon (resolution 8, segment
// length 0.25, texture index 0 in the file's list).
Bytes MakeBinaryEmitters();

// Damaged files: each must be refused (or cut) without reading outside it.
struct DamagedBinaryModel
{
    const char* name;
    Bytes bytes;
    bool loads; // true where the damage is cut and the model still reads
};
std::vector<DamagedBinaryModel> MakeDamagedBinaryModels();

} // namespace VornFixtures
