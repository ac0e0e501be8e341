/*
 * Converts movie compression options to and from their binary record and maps a compressor's
 * handler code to a codec. Parsing and serializing walk the same eleven 32-bit fields in the same
 * order, so a change to one must be mirrored in the other. The two pointer fields are skipped on
 * reading and written as 0, and the parameter bytes follow directly after the record.
 */
#include "media/capture/CodecOptions.h"

namespace VornEngine
{
namespace
{
// Builds the value byte by byte, so neither the alignment of data nor the byte order of the
// machine matters: 2C 01 00 00 gives 300. The caller has checked the size.
uint32_t ReadField(const uint8_t* data, size_t index)
{
    const uint8_t* p = data + index * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteField(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}
} // namespace

bool ParseCodecOptions(const uint8_t* data, size_t size, CodecOptions& out)
{
    if (!data || size < kCodecOptionsRecordSize)
        return false;
    CodecOptions options;
    options.type = ReadField(data, 0);
    options.handler = ReadField(data, 1);
    options.keyFrameEvery = ReadField(data, 2);
    options.quality = ReadField(data, 3);
    options.bytesPerSecond = ReadField(data, 4);
    options.flags = ReadField(data, 5);
    // Field 6 is the format pointer: none.
    options.formatSize = ReadField(data, 7);
    // Field 8 is the parameters pointer: the bytes after the record.
    const uint32_t parametersSize = ReadField(data, 9);
    options.interleaveEvery = ReadField(data, 10);
    // The size check above keeps this subtraction from wrapping. With 50 bytes of data, up to 6
    // parameter bytes are accepted; bytes beyond the stated size are ignored.
    if (parametersSize > size - kCodecOptionsRecordSize)
        return false;
    options.parameters.assign(data + kCodecOptionsRecordSize,
                              data + kCodecOptionsRecordSize + parametersSize);
    // Written only here, so a refused record leaves the caller's options untouched.
    out = std::move(options);
    return true;
}

std::vector<uint8_t> SerializeCodecOptions(const CodecOptions& options)
{
    std::vector<uint8_t> out;
    out.reserve(kCodecOptionsRecordSize + options.parameters.size());
    WriteField(out, options.type);
    WriteField(out, options.handler);
    WriteField(out, options.keyFrameEvery);
    WriteField(out, options.quality);
    WriteField(out, options.bytesPerSecond);
    WriteField(out, options.flags);
    WriteField(out, 0);
    WriteField(out, options.formatSize);
    WriteField(out, 0);
    WriteField(out, uint32_t(options.parameters.size()));
    WriteField(out, options.interleaveEvery);
    out.insert(out.end(), options.parameters.begin(), options.parameters.end());
    return out;
}

MovieCodec CodecForHandler(uint32_t handler, bool& known)
{
    known = true;
    if (handler == MakeFourCC('M', 'J', 'P', 'G') || handler == MakeFourCC('m', 'j', 'p', 'g'))
        return MovieCodec::Mjpeg;
    if (handler == MakeFourCC('D', 'I', 'B', ' ') || handler == 0)
        return MovieCodec::RawBgr;
    known = false;
    return MovieCodec::Mjpeg;
}

} // namespace VornEngine
