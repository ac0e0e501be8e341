/*
 * Translates between the 16-byte .X header and the fields binary, compressed and floatSize. The
 * header is four tags of four characters: magic, version, encoding and float width. Parse refuses
 * any tag it does not know.
 */
#include "platform/xfile/XFileHeader.h"

#include <cstring>

namespace VornEngine
{

bool XFileHeader::Parse(const uint8_t* data, size_t size)
{
    // The size test comes first, so the comparisons below stay inside the buffer.
    if (size < kXFileHeaderSize || std::memcmp(data, "xof ", 4) != 0)
        return false;
    const char* text = reinterpret_cast<const char*>(data);
    // Versions 3.2 and 3.3 share the encodings.
    if (std::memcmp(text + 4, "0302", 4) != 0 && std::memcmp(text + 4, "0303", 4) != 0)
        return false;
    if (std::memcmp(text + 8, "txt ", 4) == 0)
        binary = false, compressed = false;
    else if (std::memcmp(text + 8, "bin ", 4) == 0)
        binary = true, compressed = false;
    else if (std::memcmp(text + 8, "tzip", 4) == 0)
        binary = false, compressed = true;
    else if (std::memcmp(text + 8, "bzip", 4) == 0)
        binary = true, compressed = true;
    else
        return false;
    // A failure here returns false with binary and compressed already changed.
    if (std::memcmp(text + 12, "0032", 4) == 0)
        floatSize = 4;
    else if (std::memcmp(text + 12, "0064", 4) == 0)
        floatSize = 8;
    else
        return false;
    return true;
}

std::string XFileHeader::ToString() const
{
    // Writes version 0303 even after parsing 0302; binary, compressed and 8-byte floats give "xof
    // 0303bzip0064".
    std::string out = "xof 0303";
    out += compressed ? (binary ? "bzip" : "tzip") : (binary ? "bin " : "txt ");
    out += floatSize == 8 ? "0064" : "0032";
    return out;
}

} // namespace VornEngine
