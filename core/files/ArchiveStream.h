#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VornEngine
{

// A read-only archive file on disk, read at explicit offsets. Every read is bounded by the
// size measured at open.
class ArchiveStream
{
public:
    ArchiveStream() = default;
    ~ArchiveStream();
    ArchiveStream(const ArchiveStream&) = delete;
    ArchiveStream& operator=(const ArchiveStream&) = delete;

    bool Open(const std::string& name);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    uint64_t GetSize() const { return m_size; }
    const std::string& GetFileName() const { return m_name; }

    // Reads up to count bytes at offset; returns the count read (short at the end).
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) const;
    // True only when all count bytes were read.
    bool ReadExact(uint64_t offset, void* buffer, size_t count) const
    {
        return ReadAt(offset, buffer, count) == count;
    }

private:
    int m_fd = -1;
    uint64_t m_size = 0;
    std::string m_name;
};

inline uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace VornEngine
