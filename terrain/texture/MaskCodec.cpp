/*
 * Packs masks into a byte vector and unpacks them through a bounds-checked cursor. The first int32
 * selects the record form: 1 announces a single fill byte, and a value equal to the length
 * announces raw bytes. The writer only appends, so records can follow one another in one vector.
 * The reader advances past each value it hands out, so a failed decode can leave it partway
 * through a record.
 */
#include "terrain/texture/MaskCodec.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
namespace MaskCodec
{

void AppendInt(std::vector<uint8_t>& out, int32_t value)
{
    // Shifting the unsigned value fixes the byte order on any host: -256 is written as 00 FF FF
    // FF.
    const uint32_t v = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

bool EncodeMaskBuffer(const uint8_t* bytes, int length, std::vector<uint8_t>& out)
{
    if (length < 0 || length > kMaxMaskLength)
        return false;
    if (bytes == nullptr || length == 0)
    {
        AppendInt(out, 1);
        AppendInt(out, length);
        out.push_back(255);
        return true;
    }
    // A one-byte mask always ends up here, so a first value of 1 never stands for raw bytes.
    if (std::all_of(bytes, bytes + length, [&](uint8_t b) { return b == bytes[0]; }))
    {
        AppendInt(out, 1);
        AppendInt(out, length);
        out.push_back(bytes[0]);
        return true;
    }
    AppendInt(out, length);
    AppendInt(out, length);
    out.insert(out.end(), bytes, bytes + length);
    return true;
}

bool MaskReader::PeekInt(int32_t& value) const
{
    // The subtraction cannot wrap, because each advance of m_pos is first checked against the
    // bytes left.
    if (m_size - m_pos < 4)
        return false;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<uint32_t>(m_data[m_pos + k]) << (8 * k);
    value = static_cast<int32_t>(v);
    return true;
}

bool MaskReader::ReadInt(int32_t& value)
{
    if (!PeekInt(value))
        return false;
    m_pos += 4;
    return true;
}

bool MaskReader::ReadBytes(size_t count, std::vector<uint8_t>& out)
{
    if (count > Left())
        return false;
    out.assign(m_data + m_pos, m_data + m_pos + count);
    m_pos += count;
    return true;
}

bool MaskReader::ReadText(size_t count, std::string& out)
{
    if (count > Left())
        return false;
    out.assign(reinterpret_cast<const char*>(m_data + m_pos), count);
    m_pos += count;
    return true;
}

bool DecodeMaskBuffer(MaskReader& reader, int expectedLength, std::vector<uint8_t>& mask,
                      int& recordSize)
{
    int32_t mode = 0, length = 0;
    mask.clear();
    if (!reader.ReadInt(mode) || !reader.ReadInt(length) || length != expectedLength)
        return false;
    if (mode == 1)
    {
        std::vector<uint8_t> fill;
        if (!reader.ReadBytes(1, fill))
            return false;
        recordSize = 9;
        // A mask of 255 throughout therefore decodes to an empty vector, just like a null one.
        if (fill[0] != 255)
            mask.assign(static_cast<size_t>(length), fill[0]);
        return true;
    }
    if (mode != length || !reader.ReadBytes(static_cast<size_t>(length), mask))
        return false;
    recordSize = mode + 8;
    return true;
}

} // namespace MaskCodec
} // namespace VornEngine
