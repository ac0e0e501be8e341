#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

// Bits most significant first; multi-byte values little-endian and byte-aligned.
class CKRTBitWriter
{
public:
    void WriteBit(bool bit);
    void WriteU8(uint8_t v);
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteBytes(const void* data, size_t length);
    // The text and its NUL.
    void WriteText(const std::string& text);
    // Whole bytes written (bits rounded up).
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    void Align() { m_bitsUsed = 0; }
    std::vector<unsigned char> m_bytes;
    int m_bitsUsed = 0; // bits used of the last byte; 0 = aligned
};

// Every read is checked against the data: a read past the end fails (and every later one),
// so a message is either read whole or refused.
class CKRTBitReader
{
public:
    CKRTBitReader(const unsigned char* data, size_t length) : m_data(data), m_length(length) {}

    bool ReadBit(bool& bit);
    bool ReadU8(uint8_t& v);
    bool ReadU16(uint16_t& v);
    bool ReadU32(uint32_t& v);
    bool ReadBytes(void* out, size_t length);
    // A text up to its NUL, which must lie inside the data; at most maxLength characters.
    bool ReadText(std::string& out, size_t maxLength);
    size_t Remaining() const { return m_failed ? 0 : m_length - m_pos; }
    bool Failed() const { return m_failed; }

private:
    bool Need(size_t n);
    const unsigned char* m_data;
    size_t m_length;
    size_t m_pos = 0;
    int m_bitPos = 0; // bits read of the current byte; 0 = aligned
    bool m_failed = false;
};

} // namespace VornEngine
