// DXT1/3/5 blocks: compression through stb_dxt (compiled here only), decompression of our own.
#include <algorithm>
#include <cstring>

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include "platform/image/ImageOps.h"

namespace VornEngine
{

namespace
{
// Scales each channel to the full range, so 31 becomes 255, where a plain shift left by 3 would
// stop at 248. The output order is r, g, b.
void Color565(uint16_t c, uint8_t out[3])
{
    out[0] = uint8_t(((c >> 11) & 31) * 255 / 31);
    out[1] = uint8_t(((c >> 5) & 63) * 255 / 63);
    out[2] = uint8_t((c & 31) * 255 / 31);
}

// Decodes the colour half of a block into 16 pixels of r, g, b, a.
void DecodeColorBlock(const uint8_t* block, bool allowTransparent, uint8_t rgba[16][4])
{
    uint16_t c0 = uint16_t(block[0] | block[1] << 8), c1 = uint16_t(block[2] | block[3] << 8);
    uint8_t palette[4][4];
    Color565(c0, palette[0]);
    Color565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    // In DXT1 the order of the two end colours selects the mode: c0 > c1 gives four opaque
    // colours, otherwise three and a transparent black. The colour half of DXT3 and DXT5 has no
    // such mode, so their caller passes false.
    if (c0 > c1 || !allowTransparent)
    {
        for (int i = 0; i < 3; ++i)
        {
            // Steps at one third and two thirds: ends of 255 and 0 give 170 and 85.
            palette[2][i] = uint8_t((2 * palette[0][i] + palette[1][i]) / 3);
            palette[3][i] = uint8_t((palette[0][i] + 2 * palette[1][i]) / 3);
        }
        palette[2][3] = palette[3][3] = 255;
    }
    else
    {
        for (int i = 0; i < 3; ++i)
        {
            palette[2][i] = uint8_t((palette[0][i] + palette[1][i]) / 2);
            palette[3][i] = 0;
        }
        palette[2][3] = 255;
        palette[3][3] = 0;
    }
    uint32_t bits = uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 |
                    uint32_t(block[7]) << 24;
    // Two bits per pixel, lowest first, row by row: pixel 5 takes bits 10 and 11.
    for (int i = 0; i < 16; ++i)
        std::memcpy(rgba[i], palette[(bits >> (2 * i)) & 3], 4);
}

// Sets only the alpha of each pixel, so it must run after DecodeColorBlock, which writes all four
// bytes.
void DecodeAlphaBlock(const uint8_t* block, uint8_t rgba[16][4])
{
    uint8_t a[8] = {block[0], block[1]};
    // The larger value first means six steps in between: 255 and 0 give 6 * 255 / 7 = 218 for
    // a[2]. Otherwise there are four steps, and the last two entries are fixed at 0 and 255.
    if (a[0] > a[1])
        for (int i = 1; i < 7; ++i)
            a[i + 1] = uint8_t(((7 - i) * a[0] + i * a[1]) / 7);
    else
    {
        for (int i = 1; i < 5; ++i)
            a[i + 1] = uint8_t(((5 - i) * a[0] + i * a[1]) / 5);
        a[6] = 0;
        a[7] = 255;
    }
    // The 16 indices of 3 bits can straddle bytes, as pixel 2 does with bits 6 to 8, so all 48
    // bits are gathered first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        rgba[i][3] = a[(bits >> (3 * i)) & 7];
}
} // namespace

// Writes pixels as bytes b, g, r, a. Input beyond the level's size is ignored, and argb is
// untouched when this returns false.
bool DecompressDxt(PixelFormat format, const uint8_t* blocks, size_t size, uint32_t width,
                   uint32_t height, std::vector<uint8_t>& argb)
{
    if (!IsCompressedFormat(format) || size < GetLevelSize(format, width, height))
        return false;
    uint32_t blockBytes = GetPixelFormatInfo(format).blockBytes;
    argb.assign(size_t(width) * height * 4, 0);
    // Rounded up, so a side of 5 pixels takes 2 blocks.
    uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx)
        {
            const uint8_t* block = blocks + (size_t(by) * bw + bx) * blockBytes;
            uint8_t rgba[16][4];
            if (format == PixelFormat::DXT1)
                DecodeColorBlock(block, true, rgba);
            else
            {
                // The first 8 bytes of these blocks hold alpha and the colour half follows.
                DecodeColorBlock(block + 8, false, rgba);
                // DXT3 stores 4 bits of alpha per pixel, even pixels in the low half of the byte.
                // Times 17 spreads them over the full range: 8 gives 136 and 15 gives 255.
                if (format == PixelFormat::DXT3)
                    for (int i = 0; i < 16; ++i)
                        rgba[i][3] = uint8_t(((block[i / 2] >> (4 * (i % 2))) & 15) * 17);
                else
                    DecodeAlphaBlock(block, rgba);
            }
            for (int i = 0; i < 16; ++i)
            {
                uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Blocks at the right and bottom edges can reach past the image; those pixels have
                // no place in argb.
                if (x >= width || y >= height)
                    continue;
                uint8_t* p = &argb[(size_t(y) * width + x) * 4];
                p[0] = rgba[i][2];
                p[1] = rgba[i][1];
                p[2] = rgba[i][0];
                p[3] = rgba[i][3];
            }
        }
    return true;
}

// Works in a local image that is moved at the end, so out may be the same object as source and is
// unchanged on failure.
bool CompressToDxt(const Image& source, PixelFormat format, Image& out)
{
    if (source.format != PixelFormat::A8R8G8B8 || !IsCompressedFormat(format))
        return false;
    uint32_t blockBytes = GetPixelFormatInfo(format).blockBytes;
    Image result;
    result.Allocate(format, source.width, source.height, source.levels, source.faces);
    for (uint32_t face = 0; face < source.faces; ++face)
        for (uint32_t level = 0; level < source.levels; ++level)
        {
            uint32_t w = source.LevelWidth(level), h = source.LevelHeight(level);
            const std::vector<uint8_t>& in = source.Level(face, level);
            std::vector<uint8_t>& dst = result.Level(face, level);
            uint32_t bw = (w + 3) / 4, bh = (h + 3) / 4;
            for (uint32_t by = 0; by < bh; ++by)
                for (uint32_t bx = 0; bx < bw; ++bx)
                {
                    // Edge blocks repeat the last row and column.
                    uint8_t rgba[64];
                    for (int i = 0; i < 16; ++i)
                    {
                        // With w = 5 the second block asks for columns 4 to 7 and gets column 4
                        // each time.
                        uint32_t x = std::min(bx * 4 + i % 4, w - 1);
                        uint32_t y = std::min(by * 4 + i / 4, h - 1);
                        const uint8_t* p = &in[(size_t(y) * w + x) * 4];
                        // stb_dxt takes r, g, b, a, while the source holds b, g, r, a.
                        rgba[i * 4 + 0] = p[2];
                        rgba[i * 4 + 1] = p[1];
                        rgba[i * 4 + 2] = p[0];
                        rgba[i * 4 + 3] = p[3];
                    }
                    uint8_t* block = &dst[(size_t(by) * bw + bx) * blockBytes];
                    if (format == PixelFormat::DXT1)
                        stb_compress_dxt_block(block, rgba, 0, STB_DXT_HIGHQUAL);
                    else if (format == PixelFormat::DXT5)
                        stb_compress_dxt_block(block, rgba, 1, STB_DXT_HIGHQUAL);
                    else
                    {
                        // stb_dxt has no DXT3 mode, so the alpha half is packed here from the top
                        // 4 bits of each pixel: alphas 255 and 128 give the byte 0x8F. The call
                        // below then adds a colour-only block.
                        for (int i = 0; i < 8; ++i)
                            block[i] = uint8_t((rgba[(2 * i) * 4 + 3] >> 4) |
                                               ((rgba[(2 * i + 1) * 4 + 3] >> 4) << 4));
                        stb_compress_dxt_block(block + 8, rgba, 0, STB_DXT_HIGHQUAL);
                    }
                }
        }
    out = std::move(result);
    return true;
}

} // namespace VornEngine
