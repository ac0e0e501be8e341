#pragma once

#include <cstddef>
#include <cstdint>

#include "core/files/ArchiveStream.h"

// The engine's PKG archive, little-endian: ".pkg", u32 version (0 or 1), 16 reserved bytes,
// u32 n and n skipped bytes, u32 entry count, then per entry: u16 name length, the name,
// u16 method (0 stored, 8 raw deflate), u32 compressed size, u32 uncompressed size, u32 data
// offset. Entries stand in ascending order of their lower-cased names.

namespace VornEngine
{

// The stored data offset of a name of four characters or more is the true offset XOR its
// first four bytes (as stored, little-endian); shorter names store it unchanged.
inline uint32_t PkgOffsetKey(const char* name, size_t length)
{
    return length < 4 ? 0 : ReadU32(reinterpret_cast<const unsigned char*>(name));
}

} // namespace VornEngine
