/*
 * Converts .X file bodies to and from a chain of deflate blocks, using zlib. Both directions reuse
 * one z_stream, reset for each block and then primed with up to 32768 bytes of the plain text
 * before that block. Blocks therefore depend on their predecessors and must be handled in order.
 * The plain text itself serves as the history, so no separate window is kept.
 */
#include "platform/xfile/XCompression.h"

#include "platform/xfile/XBytes.h"
#include "platform/xfile/XFileHeader.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace VornEngine
{

namespace
{

// Also the farthest a deflate match can reach back, so this much history is enough.
const size_t kBlockSize = 32768;
// Far past any real model; a damaged size field must not make us reserve gigabytes.
const size_t kMaxUncompressed = size_t(1) << 30;

} // namespace

bool XInflateBlocks(const uint8_t* data, size_t size, std::string& out, std::string& error)
{
    out.clear();
    if (size < 4)
    {
        error = "compressed data without its size";
        return false;
    }
    uint32_t total = GetX32(data);
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (total < kXFileHeaderSize || total - kXFileHeaderSize > kMaxUncompressed)
    {
        error = "compressed data announces an impossible size";
        return false;
    }
    // The size counts the header; a writer that leaves it out is read as well.
    size_t expected = total - kXFileHeaderSize;
    // A 100-byte body is announced as 116 with the header counted (expected is 100) or as 100
    // without it (largest is 100); the last check accepts either.
    size_t largest = total;

    z_stream stream{};
    // Negative window bits select raw deflate, without a zlib header or checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    {
        error = "inflate could not start";
        return false;
    }
    size_t pos = 4;
    // 65536 bytes, one more than a WORD size can state.
    std::vector<uint8_t> block(kBlockSize * 2);
    bool ok = true;
    while (ok && pos < size && out.size() < largest)
    {
        if (size - pos < 4)
        {
            error = "truncated block header";
            ok = false;
            break;
        }
        size_t plain = GetX16(data + pos);
        size_t packed = GetX16(data + pos + 2);
        pos += 4;
        // packed counts the two marker bytes, and the size tests come first so that reading the
        // marker stays inside the input.
        if (packed < 2 || packed > size - pos || data[pos] != 'C' || data[pos + 1] != 'K')
        {
            error = "damaged compressed block";
            ok = false;
            break;
        }
        if (plain > largest - out.size())
        {
            error = "compressed block larger than the file";
            ok = false;
            break;
        }
        inflateReset(&stream);
        // The reset dropped the window; back references into earlier blocks need it restored from
        // out.
        if (!out.empty())
        {
            size_t history = std::min(out.size(), kBlockSize);
            inflateSetDictionary(&stream,
                                 reinterpret_cast<const Bytef*>(out.data() + out.size() - history),
                                 static_cast<uInt>(history));
        }
        stream.next_in = const_cast<Bytef*>(data + pos + 2);
        stream.avail_in = static_cast<uInt>(packed - 2);
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        int rc = inflate(&stream, Z_FINISH);
        size_t produced = block.size() - stream.avail_out;
        // Z_OK and Z_BUF_ERROR are let through because the produced byte count decides whether the
        // block is whole.
        if ((rc != Z_STREAM_END && rc != Z_OK && rc != Z_BUF_ERROR) || produced != plain)
        {
            error = "damaged compressed block";
            ok = false;
            break;
        }
        out.append(reinterpret_cast<const char*>(block.data()), produced);
        pos += packed;
    }
    inflateEnd(&stream);
    if (ok && out.size() != expected && out.size() != largest)
    {
        error = "compressed data shorter than announced";
        ok = false;
    }
    return ok;
}

std::string XDeflateBlocks(const std::string& body)
{
    std::string out;
    PutX32(out, static_cast<uint32_t>(body.size() + kXFileHeaderSize));
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case of one block, so a single Z_FINISH call can complete it.
    std::vector<uint8_t> packed(deflateBound(&stream, kBlockSize) + 64);
    // A body of 70000 bytes becomes blocks of 32768, 32768 and 4464; an empty one yields just the
    // size field.
    for (size_t start = 0; start < body.size(); start += kBlockSize)
    {
        size_t length = std::min(kBlockSize, body.size() - start);
        deflateReset(&stream);
        if (start > 0)
        {
            size_t history = std::min(start, kBlockSize);
            deflateSetDictionary(&stream,
                                 reinterpret_cast<const Bytef*>(body.data() + start - history),
                                 static_cast<uInt>(history));
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + start));
        stream.avail_in = static_cast<uInt>(length);
        stream.next_out = packed.data();
        stream.avail_out = static_cast<uInt>(packed.size());
        deflate(&stream, Z_FINISH);
        size_t used = packed.size() - stream.avail_out;
        // The packed size precedes the data but is known only after deflating, hence the scratch
        // buffer.
        PutX16(out, static_cast<uint32_t>(length));
        PutX16(out, static_cast<uint32_t>(used + 2));
        out += "CK";
        out.append(reinterpret_cast<const char*>(packed.data()), used);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace VornEngine
