#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace VornEngine
{

// Bits most significant first; multi-byte values little-endian. The plain writes align to a
// byte first; the Unaligned ones put each byte at the current bit position.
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
    void WriteUnalignedU16(uint16_t v) { WriteLittleEndian(v, 2); }
    void WriteUnalignedU32(uint32_t v) { WriteLittleEndian(v, 4); }
    void WriteUnalignedI32(int32_t v) { WriteUnalignedU32(static_cast<uint32_t>(v)); }
    void WriteUnalignedF32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        WriteUnalignedU32(bits);
    }
    void WriteUnalignedBytes(const void* data, size_t length);
    // Skips to the next byte boundary (nothing when already there).
    void Align() { m_bitsUsed = 0; }
    // Aligns and appends length zero bytes for the caller to fill; the pointer holds until
    // the next write.
    unsigned char* AppendAligned(size_t length)
    {
        Align();
        const size_t n = m_bytes.size();
        m_bytes.resize(n + length);
        return m_bytes.data() + n;
    }
    // Replaces the aligned u16 that starts at a byte offset already written (a length field
    // filled in once what it measures is written).
    void PatchU16(size_t byteOffset, uint16_t v);
    void Clear()
    {
        m_bytes.clear();
        m_bitsUsed = 0;
    }
    size_t BitCount() const { return m_bytes.size() * 8 - (m_bitsUsed == 0 ? 0 : 8 - m_bitsUsed); }
    // Whole bytes written (bits rounded up).
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    void WriteUnalignedU8(uint8_t v);
    // The count low bytes of v, least significant first, at the current bit position.
    void WriteLittleEndian(uint32_t v, int count)
    {
        if (m_bitsUsed == 0)
        {
            for (int i = 0; i < count; ++i)
                m_bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
            return;
        }
        // Each byte ends the partial byte before it and starts a new one.
        for (int i = 0; i < count; ++i)
        {
            const unsigned b = (v >> (8 * i)) & 0xffu;
            m_bytes.back() |= static_cast<unsigned char>(b >> m_bitsUsed);
            m_bytes.push_back(static_cast<unsigned char>(b << (8 - m_bitsUsed)));
        }
    }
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
    bool ReadUnalignedU16(uint16_t& v);
    bool ReadUnalignedU32(uint32_t& v);
    bool ReadUnalignedI32(int32_t& v);
    bool ReadUnalignedF32(float& v);
    bool ReadUnalignedBytes(void* out, size_t length);
    void Align();
    size_t BitPosition() const { return m_pos * 8 + static_cast<size_t>(m_bitPos); }
    size_t BitLength() const { return m_length * 8; }
    size_t RemainingBits() const { return m_failed ? 0 : BitLength() - BitPosition(); }
    // Moves to a bit position inside the data (or its end); anywhere else fails.
    bool SeekBit(size_t position);
    size_t Remaining() const { return m_failed ? 0 : m_length - m_pos; }
    bool Failed() const { return m_failed; }

private:
    bool Need(size_t n);
    bool NeedBits(size_t bits);
    bool ReadUnalignedU8(uint8_t& v);
    const unsigned char* m_data;
    size_t m_length;
    size_t m_pos = 0;
    int m_bitPos = 0; // bits read of the current byte; 0 = aligned
    bool m_failed = false;
};

} // namespace VornEngine
