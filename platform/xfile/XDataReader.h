#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace VornEngine
{

// Reads the packed data of a data object front to back. Every read is checked against the
// bytes left: a read past the end gives zero (or empty text) and marks the reader failed, so a
// loader can read a whole record and check once.
class CXDataReader
{
public:
    CXDataReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    bool Failed() const { return m_failed; }
    size_t GetPosition() const { return m_pos; }
    size_t GetRemaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos == m_size; }

    uint8_t ReadByte() { return static_cast<uint8_t>(ReadUnsigned(1)); }
    uint16_t ReadWord() { return static_cast<uint16_t>(ReadUnsigned(2)); }
    uint32_t ReadDword() { return static_cast<uint32_t>(ReadUnsigned(4)); }
    uint64_t ReadUnsigned(size_t bytes);
    float ReadFloat();
    double ReadDouble();
    // Inline text up to its zero byte.
    std::string ReadString();
    // Copies bytes out; false (and nothing copied) when fewer are left.
    bool ReadBytes(void* out, size_t bytes);
    // Whether count elements of elementSize bytes are left; marks the reader failed when not.
    // Call it before sizing anything from a count read out of the data.
    bool HasRoomFor(uint64_t count, size_t elementSize);
    bool Skip(size_t bytes);

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_failed = false;
};

} // namespace VornEngine
