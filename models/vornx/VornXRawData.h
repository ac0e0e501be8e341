#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VornEngine
{

// The raw data a VornX writer builds: arrays appended one after the other with no alignment,
// each addressed by the byte offset where it starts.
class CVornXRawData
{
public:
    // Each appends count elements from source and returns the offset of the first; a count of
    // 0 appends nothing and returns the current length.
    uint32_t AppendDwords(const uint32_t* source, size_t count) { return Append(source, count, 4); }
    uint32_t AppendWords(const uint16_t* source, size_t count) { return Append(source, count, 2); }
    uint32_t AppendPairs(const void* source, size_t count) { return Append(source, count, 8); }
    uint32_t AppendVectors(const float* source, size_t count) { return Append(source, count, 12); }
    uint32_t AppendQuaternions(const float* source, size_t count)
    {
        return Append(source, count, 16);
    }
    uint32_t Append(const void* source, size_t count, size_t elementSize);

    size_t GetLength() const { return m_bytes.size(); }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

    // The packed data of the XDWORDArray that carries the bytes: nCount = length / 4 + 1
    // (always at least one), then the bytes and zeros up to nCount DWORDs.
    std::vector<uint8_t> ToDwordArray() const;

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace VornEngine
