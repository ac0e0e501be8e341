/*
 * Packs values into a growing byte buffer at bit granularity and reads them back. Reads have to
 * mirror the writes in order, width and alignment, since the stream holds no type marks and an
 * aligned call skips padding that an unaligned one would take as data. The writer tracks how much
 * of its last byte is used, the reader its byte and bit position. A reader that has failed stays
 * failed, so a caller can chain reads and test the outcome once.
 */
#include "krt/network/CKRTBitStream.h"

#include <cstring>

namespace VornEngine
{

void CKRTBitWriter::WriteBit(bool bit)
{
    // Zero means that the last byte is full or that there is none yet, so a new one is begun.
    if (m_bitsUsed == 0)
        m_bytes.push_back(0);
    // Writing 1, 0, 1 into a new byte gives 0x80 | 0x20 = 0xA0 and leaves m_bitsUsed at 3.
    if (bit)
        m_bytes.back() |= static_cast<unsigned char>(0x80u >> m_bitsUsed);
    m_bitsUsed = (m_bitsUsed + 1) & 7;
}

void CKRTBitWriter::WriteU8(uint8_t v)
{
    Align();
    m_bytes.push_back(v);
}

void CKRTBitWriter::WriteU16(uint16_t v)
{
    Align();
    WriteUnalignedU16(v);
}

void CKRTBitWriter::WriteU32(uint32_t v)
{
    Align();
    WriteUnalignedU32(v);
}

void CKRTBitWriter::WriteBytes(const void* data, size_t length)
{
    Align();
    WriteUnalignedBytes(data, length);
}

// The text must hold no NUL of its own, because ReadText ends at the first one.
void CKRTBitWriter::WriteText(const std::string& text)
{
    WriteBytes(text.data(), text.size());
    WriteU8(0);
}

void CKRTBitWriter::WriteUnalignedU8(uint8_t v)
{
    if (m_bitsUsed == 0)
    {
        m_bytes.push_back(v);
        return;
    }
    // With 3 bits used, 0xFF puts 0x1F into the last byte and 0xE0 into a new one. m_bitsUsed
    // stays 3, since eight bits further on is the same place in the next byte.
    m_bytes.back() |= static_cast<unsigned char>(v >> m_bitsUsed);
    m_bytes.push_back(static_cast<unsigned char>(v << (8 - m_bitsUsed)));
}

void CKRTBitWriter::WriteUnalignedBytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (length == 0)
        return;
    if (m_bitsUsed == 0)
    {
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
        return;
    }
    for (size_t i = 0; i < length; ++i)
        WriteUnalignedU8(bytes[i]);
}

// Low byte first, like WriteU16. An offset whose two bytes aren't both written yet changes
// nothing.
void CKRTBitWriter::PatchU16(size_t byteOffset, uint16_t v)
{
    if (byteOffset + 2 > m_bytes.size())
        return;
    m_bytes[byteOffset] = static_cast<unsigned char>(v & 0xff);
    m_bytes[byteOffset + 1] = static_cast<unsigned char>(v >> 8);
}

bool CKRTBitReader::Need(size_t n)
{
    // m_pos never passes m_length, so the subtraction can't wrap, whereas m_pos + n could for a
    // huge n.
    if (m_failed || m_length - m_pos < n)
    {
        m_failed = true;
        return false;
    }
    return true;
}

// Counts from the exact bit position, for reads that may begin inside a byte.
bool CKRTBitReader::NeedBits(size_t bits)
{
    if (m_failed || BitLength() - BitPosition() < bits)
    {
        m_failed = true;
        return false;
    }
    return true;
}

bool CKRTBitReader::ReadBit(bool& bit)
{
    if (!Need(1))
        return false;
    bit = (m_data[m_pos] & (0x80u >> m_bitPos)) != 0;
    if (++m_bitPos == 8)
    {
        m_bitPos = 0;
        ++m_pos;
    }
    return true;
}

bool CKRTBitReader::ReadU8(uint8_t& v)
{
    Align();
    return ReadUnalignedU8(v);
}

bool CKRTBitReader::ReadU16(uint16_t& v)
{
    Align();
    return ReadUnalignedU16(v);
}

bool CKRTBitReader::ReadU32(uint32_t& v)
{
    Align();
    return ReadUnalignedU32(v);
}

bool CKRTBitReader::ReadBytes(void* out, size_t length)
{
    Align();
    return ReadUnalignedBytes(out, length);
}

// Looks for the NUL only in the data that is left. On failure out keeps its old value.
bool CKRTBitReader::ReadText(std::string& out, size_t maxLength)
{
    Align();
    if (!Need(1))
        return false;
    const void* nul = std::memchr(m_data + m_pos, 0, m_length - m_pos);
    if (nul == nullptr)
    {
        m_failed = true;
        return false;
    }
    const size_t n = static_cast<size_t>(static_cast<const unsigned char*>(nul) - (m_data + m_pos));
    if (n > maxLength)
    {
        m_failed = true;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n + 1;
    return true;
}

bool CKRTBitReader::ReadUnalignedU8(uint8_t& v)
{
    if (!NeedBits(8))
        return false;
    if (m_bitPos == 0)
    {
        v = m_data[m_pos++];
        return true;
    }
    // Eight bits from inside a byte reach into the next, which NeedBits has shown to exist. At bit
    // 3, 0x1F and 0xE0 give 0xF8 | 0x07 = 0xFF.
    v = static_cast<uint8_t>((m_data[m_pos] << m_bitPos) | (m_data[m_pos + 1] >> (8 - m_bitPos)));
    ++m_pos;
    return true;
}

bool CKRTBitReader::ReadUnalignedU16(uint16_t& v)
{
    uint8_t lo = 0, hi = 0;
    // If only the second byte is missing, v stays unchanged but the reader has failed.
    if (!ReadUnalignedU8(lo) || !ReadUnalignedU8(hi))
        return false;
    v = static_cast<uint16_t>(lo | (hi << 8));
    return true;
}

bool CKRTBitReader::ReadUnalignedU32(uint32_t& v)
{
    uint16_t lo = 0, hi = 0;
    if (!ReadUnalignedU16(lo) || !ReadUnalignedU16(hi))
        return false;
    // Low half first: 0x5678 and then 0x1234 give 0x12345678.
    v = lo | (static_cast<uint32_t>(hi) << 16);
    return true;
}

bool CKRTBitReader::ReadUnalignedI32(int32_t& v)
{
    uint32_t bits = 0;
    if (!ReadUnalignedU32(bits))
        return false;
    v = static_cast<int32_t>(bits);
    return true;
}

bool CKRTBitReader::ReadUnalignedF32(float& v)
{
    uint32_t bits = 0;
    if (!ReadUnalignedU32(bits))
        return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool CKRTBitReader::ReadUnalignedBytes(void* out, size_t length)
{
    // Checking the whole length first means out is never partly filled, and the loop below can
    // ignore its results.
    if (!NeedBits(length * 8))
        return false;
    auto* bytes = static_cast<unsigned char*>(out);
    if (m_bitPos == 0)
    {
        if (length > 0)
            std::memcpy(bytes, m_data + m_pos, length);
        m_pos += length;
        return true;
    }
    for (size_t i = 0; i < length; ++i)
        ReadUnalignedU8(bytes[i]);
    return true;
}

void CKRTBitReader::Align()
{
    if (m_bitPos != 0 && !m_failed)
    {
        m_bitPos = 0;
        ++m_pos;
    }
}

// Goes forwards or backwards; bit 19 is byte 2, bit 3. Seeking doesn't revive a failed reader.
bool CKRTBitReader::SeekBit(size_t position)
{
    if (m_failed || position > BitLength())
    {
        m_failed = true;
        return false;
    }
    m_pos = position / 8;
    m_bitPos = static_cast<int>(position % 8);
    return true;
}

} // namespace VornEngine
