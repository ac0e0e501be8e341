/*
 * Splits the bytes of a .X file at the top level only. Open keeps a copy of the header, the body
 * object and the raw-data object, and GetRaw later turns byte offsets into pointers into that raw
 * data. Each Open starts from a fresh reader, so nothing of an earlier file remains.
 */
#include "models/vornx/VornXFileReader.h"

#include "models/vornx/VornXTemplateIds.h"
#include "platform/xfile/XFileObject.h"

#include <cstring>

namespace VornEngine
{

bool CVornXFileReader::Open(const void* data, size_t size)
{
    *this = CVornXFileReader();
    CXFile* xfile = GetXFileObject();
    if (!xfile || !data || size == 0)
        return false;
    m_file = xfile->CreateEnumObject(data, size);
    if (!m_file)
        return false;
    m_valid = true;

    for (size_t i = 0; i < m_file->GetChildrenCount(); ++i)
    {
        CXFileData object = m_file->GetChild(i);
        XGuid id = object.GetTemplateId();
        if (i == 0)
        {
            if (id != kVornXHeaderId)
            {
                m_header.type = kVornXHeaderMissing;
                break;
            }
            if (object.GetDataSize() < sizeof(VornXHeader))
            {
                m_header.type = kVornXHeaderUnreadable;
                break;
            }
            // Data longer than the header is accepted and its tail ignored.
            std::memcpy(&m_header, object.GetData(), sizeof(VornXHeader));
        }
        else if (id == kVornXBodyId)
        {
            // A later body replaces an earlier one, as does later raw data.
            m_body = object;
        }
        else if (id == kXDWORDArrayId)
        {
            m_rawData = object;
        }
    }
    if (m_file->GetChildrenCount() == 0)
        m_header.type = kVornXHeaderMissing;
    m_opened = true;
    return true;
}

const uint8_t* CVornXFileReader::GetRawBase() const
{
    return m_rawData.GetDataSize() > 4 ? m_rawData.GetData() + 4 : nullptr;
}

size_t CVornXFileReader::GetRawSize() const
{
    return m_rawData.GetDataSize() > 4 ? m_rawData.GetDataSize() - 4 : 0;
}

const uint8_t* CVornXFileReader::GetRaw(uint64_t offset, uint64_t count, size_t elementSize) const
{
    size_t size = GetRawSize();
    // Dividing the room left avoids the overflow that offset + count * elementSize could meet.
    // With 100 raw bytes, offset 40 and 32-byte elements, 60 / 32 = 1, so a count of 2 gives null.
    if (count == 0 || elementSize == 0 || offset > size || count > (size - offset) / elementSize)
        return nullptr;
    return GetRawBase() + offset;
}

} // namespace VornEngine
