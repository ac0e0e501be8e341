#pragma once

// Fixed-offset access to the packed records of VornX files.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace VornEngine
{

// A record being read: values at byte offsets of a block the caller has checked is long
// enough.
class RecordIn
{
public:
    explicit RecordIn(const uint8_t* data) : m_data(data) {}
    template <class T> T Get(size_t offset) const
    {
        T value;
        std::memcpy(&value, m_data + offset, sizeof(T));
        return value;
    }
    // A WORD that may hold -1, sign-extended.
    int32_t GetSignedWord(size_t offset) const { return Get<int16_t>(offset); }
    const uint8_t* At(size_t offset) const { return m_data + offset; }

private:
    const uint8_t* m_data;
};

// A zero-filled record being written.
class RecordOut
{
public:
    explicit RecordOut(size_t size) : m_bytes(size, 0) {}
    template <class T> void Put(size_t offset, const T& value)
    {
        std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
    }
    uint8_t* At(size_t offset) { return m_bytes.data() + offset; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// An object's data: a DWORD count, then count records of a fixed size. False when the data is
// shorter than the count says.
inline bool ReadCountedRecords(const uint8_t* data, size_t size, size_t recordSize, uint32_t& count,
                               const uint8_t*& records)
{
    if (size < 4)
        return false;
    std::memcpy(&count, data, 4);
    if (recordSize != 0 && count > (size - 4) / recordSize)
        return false;
    records = data + 4;
    return true;
}

// The writing side: the count, then the records appended in order.
class CountedRecordsOut
{
public:
    explicit CountedRecordsOut(uint32_t count) : m_bytes(4, 0)
    {
        std::memcpy(m_bytes.data(), &count, 4);
    }
    void Append(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    void Append(const RecordOut& record) { Append(record.Bytes().data(), record.Bytes().size()); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace VornEngine
