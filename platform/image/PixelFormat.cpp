/*
 * Answers size and layout questions about pixel formats from one constant table. Lookups go
 * through Find, and GetPixelFormatInfo turns a miss into a record of zeroes, so an unlisted format
 * counts as neither compressed nor depth and gets a pitch and level size of 0. The size functions
 * branch on blockBytes: nonzero means the image is measured in 4x4 blocks, zero means plain
 * pixels. Nothing here changes after start-up, so calls may come in any order.
 */
#include "platform/image/PixelFormat.h"

namespace VornEngine
{

namespace
{
struct FormatEntry
{
    PixelFormat format;
    const char* name;
    // Filled by position in the table below, so the order of the fields in PixelFormatInfo must
    // match the order of the numbers in each row.
    PixelFormatInfo info;
};

// bpp, block bytes, r g b a, depth stencil, float
const FormatEntry kFormats[] = {
    {PixelFormat::R8G8B8, "R8G8B8", {24, 0, 8, 8, 8, 0, 0, 0, false}},
    {PixelFormat::A8R8G8B8, "A8R8G8B8", {32, 0, 8, 8, 8, 8, 0, 0, false}},
    {PixelFormat::X8R8G8B8, "X8R8G8B8", {32, 0, 8, 8, 8, 0, 0, 0, false}},
    {PixelFormat::R5G6B5, "R5G6B5", {16, 0, 5, 6, 5, 0, 0, 0, false}},
    {PixelFormat::X1R5G5B5, "X1R5G5B5", {16, 0, 5, 5, 5, 0, 0, 0, false}},
    {PixelFormat::A1R5G5B5, "A1R5G5B5", {16, 0, 5, 5, 5, 1, 0, 0, false}},
    {PixelFormat::A4R4G4B4, "A4R4G4B4", {16, 0, 4, 4, 4, 4, 0, 0, false}},
    {PixelFormat::A8, "A8", {8, 0, 0, 0, 0, 8, 0, 0, false}},
    {PixelFormat::A2R10G10B10, "A2R10G10B10", {32, 0, 10, 10, 10, 2, 0, 0, false}},
    {PixelFormat::A8B8G8R8, "A8B8G8R8", {32, 0, 8, 8, 8, 8, 0, 0, false}},
    {PixelFormat::L8, "L8", {8, 0, 8, 0, 0, 0, 0, 0, false}},
    {PixelFormat::A8L8, "A8L8", {16, 0, 8, 0, 0, 8, 0, 0, false}},
    {PixelFormat::D16Lockable, "D16_LOCKABLE", {16, 0, 0, 0, 0, 0, 16, 0, false}},
    {PixelFormat::D32, "D32", {32, 0, 0, 0, 0, 0, 32, 0, false}},
    {PixelFormat::D15S1, "D15S1", {16, 0, 0, 0, 0, 0, 15, 1, false}},
    {PixelFormat::D24S8, "D24S8", {32, 0, 0, 0, 0, 0, 24, 8, false}},
    {PixelFormat::D24X8, "D24X8", {32, 0, 0, 0, 0, 0, 24, 0, false}},
    {PixelFormat::D24X4S4, "D24X4S4", {32, 0, 0, 0, 0, 0, 24, 4, false}},
    {PixelFormat::D16, "D16", {16, 0, 0, 0, 0, 0, 16, 0, false}},
    {PixelFormat::R16F, "R16F", {16, 0, 16, 0, 0, 0, 0, 0, true}},
    {PixelFormat::R32F, "R32F", {32, 0, 32, 0, 0, 0, 0, 0, true}},
    {PixelFormat::A16B16G16R16F, "A16B16G16R16F", {64, 0, 16, 16, 16, 16, 0, 0, true}},
    {PixelFormat::A32B32G32R32F, "A32B32G32R32F", {128, 0, 32, 32, 32, 32, 0, 0, true}},
    {PixelFormat::DXT1, "DXT1", {0, 8, 5, 6, 5, 1, 0, 0, false}},
    {PixelFormat::DXT3, "DXT3", {0, 16, 5, 6, 5, 4, 0, 0, false}},
    {PixelFormat::DXT5, "DXT5", {0, 16, 5, 6, 5, 8, 0, 0, false}},
};

// A linear search by value, since the format codes are sparse and cannot index the table. Null
// means the format is not listed, and callers must test for it.
const FormatEntry* Find(PixelFormat format)
{
    for (const FormatEntry& e : kFormats)
        if (e.format == format)
            return &e;
    return nullptr;
}
} // namespace

PixelFormatInfo GetPixelFormatInfo(PixelFormat format)
{
    const FormatEntry* e = Find(format);
    return e ? e->info : PixelFormatInfo{0, 0, 0, 0, 0, 0, 0, 0, false};
}

bool IsCompressedFormat(PixelFormat format)
{
    return GetPixelFormatInfo(format).blockBytes != 0;
}

bool IsDepthFormat(PixelFormat format)
{
    return GetPixelFormatInfo(format).depthBits != 0;
}

uint32_t GetRowPitch(PixelFormat format, uint32_t width)
{
    PixelFormatInfo info = GetPixelFormatInfo(format);
    // A partly covered block is still stored whole, so the width rounds up: a DXT1 row 5 pixels
    // wide takes (5 + 3) / 4 = 2 blocks, or 16 bytes.
    if (info.blockBytes)
        return ((width + 3) / 4) * info.blockBytes;
    return width * (info.bitsPerPixel / 8);
}

uint32_t GetRowCount(PixelFormat format, uint32_t height)
{
    return IsCompressedFormat(format) ? (height + 3) / 4 : height;
}

uint64_t GetLevelSize(PixelFormat format, uint32_t width, uint32_t height)
{
    PixelFormatInfo info = GetPixelFormatInfo(format);
    // Both sides round up to blocks, so a 5 x 5 DXT5 level is 2 * 2 * 16 = 64 bytes. The product
    // is widened to 64 bits first because 16384 x 16384 at 16 bytes a pixel is 2^32, which no
    // longer fits 32 bits.
    if (info.blockBytes)
        return uint64_t((width + 3) / 4) * ((height + 3) / 4) * info.blockBytes;
    return uint64_t(width) * height * (info.bitsPerPixel / 8);
}

const char* GetPixelFormatName(PixelFormat format)
{
    const FormatEntry* e = Find(format);
    return e ? e->name : "UNKNOWN";
}

uint32_t FullMipCount(uint32_t width, uint32_t height)
{
    // The level at full size counts as the first. Each side halves, rounding down, and stays at 1
    // while the other catches up: 8 x 2 goes to 4 x 1, 2 x 1 and 1 x 1, which gives 4.
    uint32_t levels = 1;
    while (width > 1 || height > 1)
    {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

} // namespace VornEngine
