#include "krt/network/CKRTBitStream.h"

#include <cstring>

namespace VornEngine
{

void CKRTBitWriter::WriteBit(bool bit)
{
    if (m_bitsUsed == 0)
        m_bytes.push_back(0);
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
    WriteU8(static_cast<uint8_t>(v & 0xff));
    WriteU8(static_cast<uint8_t>(v >> 8));
}

void CKRTBitWriter::WriteU32(uint32_t v)
{
    WriteU16(static_cast<uint16_t>(v & 0xffff));
    WriteU16(static_cast<uint16_t>(v >> 16));
}

void CKRTBitWriter::WriteBytes(const void* data, size_t length)
{
    Align();
    if (length > 0)
        m_bytes.insert(m_bytes.end(), static_cast<const unsigned char*>(data),
                       static_cast<const unsigned char*>(data) + length);
}

void CKRTBitWriter::WriteText(const std::string& text)
{
    WriteBytes(text.data(), text.size());
    WriteU8(0);
}

bool CKRTBitReader::Need(size_t n)
{
    if (m_failed || m_length - m_pos < n)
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
    if (m_bitPos != 0)
    {
        m_bitPos = 0;
        ++m_pos;
    }
    if (!Need(1))
        return false;
    v = m_data[m_pos++];
    return true;
}

bool CKRTBitReader::ReadU16(uint16_t& v)
{
    uint8_t lo = 0, hi = 0;
    if (!ReadU8(lo) || !ReadU8(hi))
        return false;
    v = static_cast<uint16_t>(lo | (hi << 8));
    return true;
}

bool CKRTBitReader::ReadU32(uint32_t& v)
{
    uint16_t lo = 0, hi = 0;
    if (!ReadU16(lo) || !ReadU16(hi))
        return false;
    v = lo | (static_cast<uint32_t>(hi) << 16);
    return true;
}

bool CKRTBitReader::ReadBytes(void* out, size_t length)
{
    if (m_bitPos != 0)
    {
        m_bitPos = 0;
        ++m_pos;
    }
    if (!Need(length))
        return false;
    if (length > 0)
        std::memcpy(out, m_data + m_pos, length);
    m_pos += length;
    return true;
}

bool CKRTBitReader::ReadText(std::string& out, size_t maxLength)
{
    if (m_bitPos != 0)
    {
        m_bitPos = 0;
        ++m_pos;
    }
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

} // namespace VornEngine
