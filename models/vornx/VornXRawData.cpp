/*
 * Grows one block of bytes to which the VornX writers append their arrays, handing back the offset
 * where each starts.
 */
#include "models/vornx/VornXRawData.h"

#include <cstring>

namespace VornEngine
{

uint32_t CVornXRawData::Append(const void* source, size_t count, size_t elementSize)
{
    uint32_t offset = static_cast<uint32_t>(m_bytes.size());
    if (count == 0 || !source)
        return offset;
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count * elementSize);
    return offset;
}

std::vector<uint8_t> CVornXRawData::ToDwordArray() const
{
    // Lengths 8 and 11 both give 3 DWORDs, so at least one zero byte follows the data.
    uint32_t count = static_cast<uint32_t>(m_bytes.size() / 4 + 1);
    std::vector<uint8_t> out(4 + size_t(count) * 4, 0);
    std::memcpy(out.data(), &count, 4);
    if (!m_bytes.empty())
        std::memcpy(out.data() + 4, m_bytes.data(), m_bytes.size());
    return out;
}

} // namespace VornEngine
