/*
 * Stores and loads 16-bit and 32-bit values byte by byte, lowest byte first, so the result does
 * not depend on the host's byte order.
 */
#pragma once

#include <cstdint>
#include <string>

namespace VornEngine
{

// Little-endian numbers in .X byte streams.

inline void PutX16(std::string& out, uint32_t value)
{
    // Bits above the low 16 are dropped; 0x1234 goes out as 0x34, 0x12.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void PutX32(std::string& out, uint32_t value)
{
    PutX16(out, value & 0xFFFF);
    PutX16(out, value >> 16);
}

inline uint16_t GetX16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetX32(const uint8_t* p)
{
    // Widening before the shift keeps a high top byte out of the sign bit of int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace VornEngine
