#pragma once

// Pixel formats of images and device surfaces, and what each one holds. Numeric values are
// the classic device codes, which DDS files and stored settings carry.

#include <cstdint>

namespace VornEngine
{

enum class PixelFormat : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8 = 28,
    A2R10G10B10 = 35,
    A8B8G8R8 = 32,
    L8 = 50,
    A8L8 = 51,
    D16Lockable = 70,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
    R16F = 111,
    R32F = 114,
    A16B16G16R16F = 113,
    A32B32G32R32F = 116,
    DXT1 = 0x31545844, // 'DXT1'
    DXT3 = 0x33545844, // 'DXT3'
    DXT5 = 0x35545844, // 'DXT5'
};

struct PixelFormatInfo
{
    uint32_t bitsPerPixel; // 0 for block-compressed formats
    uint32_t blockBytes;   // bytes of one 4x4 block, 0 for uncompressed formats
    uint8_t redBits, greenBits, blueBits, alphaBits;
    uint8_t depthBits, stencilBits;
    bool isFloat;
};

// Zeroes for Unknown and unlisted formats.
PixelFormatInfo GetPixelFormatInfo(PixelFormat format);

bool IsCompressedFormat(PixelFormat format);
bool IsDepthFormat(PixelFormat format);

// Bytes of one row of pixels (of one row of 4x4 blocks for compressed formats).
uint32_t GetRowPitch(PixelFormat format, uint32_t width);
// Rows of the pitch that hold an image of the height (block rows for compressed formats).
uint32_t GetRowCount(PixelFormat format, uint32_t height);
// Bytes of a whole level; 0 for an unknown format.
uint64_t GetLevelSize(PixelFormat format, uint32_t width, uint32_t height);

// "A8R8G8B8", "DXT1", "D24S8"...; "UNKNOWN" for others.
const char* GetPixelFormatName(PixelFormat format);

// Mip levels of a full chain down to 1 x 1.
uint32_t FullMipCount(uint32_t width, uint32_t height);

} // namespace VornEngine
