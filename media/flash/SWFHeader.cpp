/*
 * Parses eight fixed bytes, then a bit-packed stage rectangle and the frame rate and count from at
 * most 64 bytes of body, inflated first when the signature starts with C. The rectangle is stored
 * only once the body is known to hold it, so a failed read keeps the default 11000 x 8000 twips,
 * 550 x 400 pixels.
 */
#include "media/flash/SWFHeader.h"

#include "core/files/CVornFile.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace VornEngine
{
namespace
{
// The stage rectangle (at most 5 + 4 x 31 bits) and the frame rate and count fit in this.
constexpr unsigned kBodyBytes = 64;

// Inflates the rest of the file into body with one sync-flush step; the bytes made, or -1
// when inflate cannot start.
int InflateBody(CVornFile& file, unsigned char* body)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        return -1;
    // A position at or past the end gives 0 rather than a wrapped unsigned difference; inflate
    // then makes nothing and Read fails.
    const unsigned rest = file.getSize() > file.getPos() ? file.getSize() - file.getPos() : 0;
    zs.next_in = reinterpret_cast<Bytef*>(file.getPointer());
    zs.avail_in = rest;
    zs.next_out = body;
    zs.avail_out = kBodyBytes;
    inflate(&zs, Z_SYNC_FLUSH);
    const int made = int(kBodyBytes - zs.avail_out);
    inflateEnd(&zs);
    return made;
}
} // namespace

bool SWFHeader::Read(CVornFile& file)
{
    *this = SWFHeader();
    unsigned char head[8] = {};
    if (file.read(head, 8) != 8)
        return false;
    std::memcpy(signature, head, 3);
    version = head[3];
    fileLength = uint32_t(head[4]) | uint32_t(head[5]) << 8 | uint32_t(head[6]) << 16 |
                 uint32_t(head[7]) << 24;
    const bool compressed = head[0] == 'C';
    if ((!compressed && head[0] != 'F') || head[1] != 'W' || head[2] != 'S')
        return false;
    unsigned char body[kBodyBytes] = {};
    int size = 0;
    if (compressed)
        size = InflateBody(file, body);
    else
        size = int(file.read(body, kBodyBytes));
    if (size <= 0)
        return false;
    CVornFile bits(reinterpret_cast<char*>(body), size);
    bits.synchBits();
    const int width = int(bits.readUBits(5));
    // Bytes for the 5-bit width and four fields, rounded up, plus 4 for rate and count: width 15
    // gives 65 bits, so 9 + 4 = 13.
    const int needed = (5 + 4 * width + 7) / 8 + 4;
    if (needed > size)
        return false;
    fieldSize = width;
    xMin = bits.readSBits(width);
    xMax = bits.readSBits(width);
    yMin = bits.readSBits(width);
    yMax = bits.readSBits(width);
    bits.synchBits();
    unsigned char tail[4] = {};
    bits.read(tail, 4);
    // tail[0] is the fraction of the 8.8 fixed-point rate and is dropped.
    frameRate = tail[1];
    frameCount = uint16_t(tail[2] | tail[3] << 8);
    return true;
}

} // namespace VornEngine
