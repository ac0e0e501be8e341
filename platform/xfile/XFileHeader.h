#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VornEngine
{

// Encodings a .X file can be saved in; the flags combine.
enum XFileFormat : uint32_t
{
    XFileFormat_Text = 0,
    XFileFormat_Binary = 1,
    XFileFormat_Compressed = 2,
    XFileFormat_Float64 = 0x100, // binary floats of 64 bits ("0064")
};

// The 16-byte header every .X file begins with: "xof 0303txt 0032".
struct XFileHeader
{
    bool binary = false;
    bool compressed = false;
    int floatSize = 4;

    // False when the bytes are not a .X header of a known version, encoding and float size.
    bool Parse(const uint8_t* data, size_t size);
    std::string ToString() const;
};

const size_t kXFileHeaderSize = 16;

} // namespace VornEngine
