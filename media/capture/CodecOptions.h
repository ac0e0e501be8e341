#pragma once

// The compression options of a movie as kept in "Screen Shots/codec_options.bin": a 44-byte
// record of eleven little-endian 32-bit fields (two of them pointers, meaningless in a file)
// followed by the compressor's parameter bytes.

#include "platform/video/MovieWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

constexpr size_t kCodecOptionsRecordSize = 44;

struct CodecOptions
{
    uint32_t type = MakeFourCC('v', 'i', 'd', 'c');
    uint32_t handler = MakeFourCC('M', 'J', 'P', 'G');
    uint32_t keyFrameEvery = 1;
    uint32_t quality = 7500; // 0 to 10000
    uint32_t bytesPerSecond = 0;
    uint32_t flags = 0;
    uint32_t formatSize = 0;
    uint32_t interleaveEvery = 0;
    std::vector<uint8_t> parameters;
};

// False for a record that is short or whose parameter size passes the end of the data.
bool ParseCodecOptions(const uint8_t* data, size_t size, CodecOptions& out);
std::vector<uint8_t> SerializeCodecOptions(const CodecOptions& options);

// MJPEG for 'MJPG', raw BGR for 'DIB ' or 0, else MJPEG with known false.
MovieCodec CodecForHandler(uint32_t handler, bool& known);

} // namespace VornEngine
