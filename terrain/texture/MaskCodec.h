#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

// The records of ".mask" files: little-endian int32 values and raw mask bytes.
namespace MaskCodec
{

// The largest mask record the writer makes.
constexpr int kMaxMaskLength = 65544;
// The texture index of a layer slot without a layer.
constexpr int32_t kNoLayer = -256;

// A base-layer mask record: {1, length, 255} without bytes, {1, length, byte} when all bytes
// are equal, else {length, length, bytes}. False (nothing written) above kMaxMaskLength.
bool EncodeMaskBuffer(const uint8_t* bytes, int length, std::vector<uint8_t>& out);

// Reads the little-endian int32 values and raw bytes of a mask file, never past its end.
class MaskReader
{
public:
    MaskReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool ReadInt(int32_t& value);
    bool PeekInt(int32_t& value) const;
    bool ReadBytes(size_t count, std::vector<uint8_t>& out);
    bool ReadText(size_t count, std::string& out);
    size_t Left() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A base-layer mask record of expectedLength bytes: the mask (empty for the fill 255, which
// means no mask). False when the record is damaged or of another length.
bool DecodeMaskBuffer(MaskReader& reader, int expectedLength, std::vector<uint8_t>& mask,
                      int& recordSize);

void AppendInt(std::vector<uint8_t>& out, int32_t value);

} // namespace MaskCodec
} // namespace VornEngine
