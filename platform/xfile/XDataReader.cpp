/*
 * Reads numbers, strings and raw bytes from a memory block through one moving position. m_pos
 * never passes m_size, so the subtraction that gives the bytes left cannot wrap. A read that does
 * not fit sets the sticky failure flag and jumps to the end, which makes later non-empty reads
 * fail too.
 */
#include "platform/xfile/XDataReader.h"

namespace VornEngine
{

uint64_t CXDataReader::ReadUnsigned(size_t bytes)
{
    if (bytes > 8 || m_size - m_pos < bytes)
    {
        m_failed = true;
        m_pos = m_size;
        return 0;
    }
    // Lowest byte first: 0x34, 0x12 gives 0x1234.
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
    m_pos += bytes;
    return value;
}

float CXDataReader::ReadFloat()
{
    // Stays zero when ReadBytes fails, which is what the caller then gets.
    float value = 0.0f;
    ReadBytes(&value, sizeof(value));
    return value;
}

double CXDataReader::ReadDouble()
{
    double value = 0.0;
    ReadBytes(&value, sizeof(value));
    return value;
}

std::string CXDataReader::ReadString()
{
    // The search stops at the end of the data, so text without a zero byte is a failure, not an
    // overrun.
    const void* zero = m_size > m_pos ? std::memchr(m_data + m_pos, 0, m_size - m_pos) : nullptr;
    if (!zero)
    {
        m_failed = true;
        m_pos = m_size;
        return std::string();
    }
    size_t length = static_cast<const uint8_t*>(zero) - (m_data + m_pos);
    std::string text(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length + 1;
    return text;
}

bool CXDataReader::ReadBytes(void* out, size_t bytes)
{
    if (m_size - m_pos < bytes)
    {
        m_failed = true;
        m_pos = m_size;
        return false;
    }
    // A zero-byte read may come with a null m_data, which memcpy must not be given.
    if (bytes)
        std::memcpy(out, m_data + m_pos, bytes);
    m_pos += bytes;
    return true;
}

bool CXDataReader::HasRoomFor(uint64_t count, size_t elementSize)
{
    // Dividing avoids the overflow that count * elementSize could have; with 10 bytes left and
    // 4-byte elements, 2 fit and 3 fail. Unlike a failed read, this leaves the position alone.
    if (elementSize != 0 && count > (m_size - m_pos) / elementSize)
    {
        m_failed = true;
        return false;
    }
    return true;
}

bool CXDataReader::Skip(size_t bytes)
{
    if (m_size - m_pos < bytes)
    {
        m_failed = true;
        m_pos = m_size;
        return false;
    }
    m_pos += bytes;
    return true;
}

} // namespace VornEngine
