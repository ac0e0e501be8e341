/*
 * Reads PCM WAV data from memory and writes PCM WAV files, handling each multi-byte field byte by
 * byte in little-endian order. The parser walks the chunks up to the samples, and its result
 * points into the caller's buffer, which must outlive it. The writer needs Open, then Write, then
 * Close: the header starts with zero sizes that only Close fills in. A failed write is remembered,
 * so Close returns false even if later writes succeed.
 */
#include "media/audio/WaveFile.h"

#include "core/files/DiskFiles.h"

#include <cstring>

namespace VornEngine
{
namespace
{

uint32_t Read32(const uint8_t* p)
{
    // Casting before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

bool ParseWaveFile(const uint8_t* data, size_t size, WaveData& out)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    // A RIFF size past the end is common in files cut short: the file's end bounds the chunks.
    size_t end = size;
    const uint32_t riffSize = Read32(data + 4);
    // The RIFF size counts from byte 8. With 100 data bytes behind a 44-byte header it is 136, so
    // end becomes 144 and bytes after that are not read as chunks.
    if (riffSize >= 4 && riffSize - 4u <= size - 12)
        end = 12 + (riffSize - 4u);
    bool haveFormat = false;
    size_t pos = 12;
    while (end - pos >= 8)
    {
        const uint8_t* chunk = data + pos;
        const uint32_t chunkSize = Read32(chunk + 4);
        pos += 8;
        if (chunkSize > end - pos)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (chunkSize < 16)
                return false;
            const uint16_t tag = Read16(data + pos);
            out.format.channels = Read16(data + pos + 2);
            out.format.rate = static_cast<int>(Read32(data + pos + 4));
            const uint16_t blockAlign = Read16(data + pos + 12);
            out.format.bits = Read16(data + pos + 14);
            if (tag != 1 || (out.format.bits != 8 && out.format.bits != 16) ||
                out.format.channels < 1 || out.format.channels > 8 || out.format.rate < 1000 ||
                out.format.rate > 200000 || blockAlign != out.format.BlockAlign())
                return false;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return false;
            out.samples = data + pos;
            // A partial frame at the end is cut off: with a block align of 4, a 10-byte chunk
            // gives 8 bytes.
            out.size = chunkSize - chunkSize % out.format.BlockAlign();
            return out.size > 0;
        }
        // An odd chunk is followed by a pad byte that its size does not count.
        pos += chunkSize + (chunkSize & 1u);
        if (pos > end)
            return false;
    }
    return false;
}

bool CWaveWriter::Open(const std::string& path, const PcmFormat& format)
{
    Close();
    const std::string diskPath = DiskFiles::ResolveForCreate(DiskFiles::ToSlashes(path));
    DiskFiles::MakeParentDirectories(diskPath);
    m_file = std::fopen(diskPath.c_str(), "wb");
    if (!m_file)
        return false;
    uint8_t header[44] = {};
    std::memcpy(header, "RIFF", 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);
    Put16(header + 22, static_cast<uint16_t>(format.channels));
    Put32(header + 24, static_cast<uint32_t>(format.rate));
    Put32(header + 28, static_cast<uint32_t>(format.BytesPerSecond()));
    Put16(header + 32, static_cast<uint16_t>(format.BlockAlign()));
    Put16(header + 34, static_cast<uint16_t>(format.bits));
    std::memcpy(header + 36, "data", 4);
    m_dataSize = 0;
    m_failed = std::fwrite(header, 1, sizeof(header), m_file) != sizeof(header);
    return !m_failed;
}

bool CWaveWriter::Write(const void* data, size_t size)
{
    if (!m_file)
        return false;
    if (size && std::fwrite(data, 1, size, m_file) != size)
        m_failed = true;
    m_dataSize += size;
    return !m_failed;
}

bool CWaveWriter::Close()
{
    if (!m_file)
        return false;
    // A RIFF file holds at most 4 GiB; an odd data chunk gets its pad byte.
    const uint32_t dataSize =
        m_dataSize > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<uint32_t>(m_dataSize);
    // dataSize was taken before the pad, which counts only in the RIFF size: 5 sample bytes give a
    // data size of 5 and a RIFF size of 36 + 5 + 1 = 42, in a file of 50 bytes.
    if (dataSize & 1u)
        Write("", 1);
    uint8_t size[4];
    Put32(size, 36 + dataSize + (dataSize & 1u));
    bool ok = std::fseek(m_file, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, m_file) == 4;
    Put32(size, dataSize);
    ok = ok && std::fseek(m_file, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, m_file) == 4;
    // fclose stands first so that the file is closed even when a size could not be written.
    ok = std::fclose(m_file) == 0 && ok && !m_failed;
    m_file = nullptr;
    return ok;
}

} // namespace VornEngine
