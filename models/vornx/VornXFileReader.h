#pragma once

#include "models/vornx/VornXHeader.h"
#include "platform/xfile/XFile.h"

#include <memory>

namespace VornEngine
{

// The first step of reading a VornX model file: finds the header, the body and the raw data
// among the top-level objects. The model reader then walks the body's children and resolves
// their offsets through GetRaw.
class CVornXFileReader
{
public:
    // Reads the file's bytes with the process-wide .X file object. Without that object, with
    // no bytes or with a damaged file, the reader stays invalid. A file whose first object is
    // not a VornXHeader, or whose header is too short, opens with header type 2 or 3.
    bool Open(const void* data, size_t size);

    bool IsValid() const { return m_valid; }
    bool IsOpened() const { return m_opened; }

    const VornXHeader& GetHeader() const { return m_header; }
    // A body is read only with a header of type 0.
    bool HasReadableBody() const { return m_opened && m_body.IsValid() && m_header.type == 0; }
    const CXFileData& GetBody() const { return m_body; }
    const CXFileData& GetRawData() const { return m_rawData; }

    // The raw bytes after the array's count; empty without a raw-data object.
    const uint8_t* GetRawBase() const;
    size_t GetRawSize() const;
    // The start of count elements of elementSize bytes at a byte offset of the raw data, or
    // null when they do not all lie inside it (or count is 0).
    const uint8_t* GetRaw(uint64_t offset, uint64_t count, size_t elementSize) const;

private:
    bool m_valid = false;
    bool m_opened = false;
    VornXHeader m_header;
    std::unique_ptr<CXFileEnumObject> m_file;
    CXFileData m_body;
    CXFileData m_rawData;
};

} // namespace VornEngine
