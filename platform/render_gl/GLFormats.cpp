/*
 * Maps each pixel format to the GL storage, upload layout and sampling swizzle that stand in for
 * it, and decodes DXT blocks on the CPU. GetGLFormatInfo builds its answers from three small
 * helpers, one each for colour, swizzled colour and depth storage. When S3TC is missing it
 * describes plain BGRA storage, and DecompressDXT produces pixels in exactly that layout. The
 * decoder works block by block: it builds a colour palette, and for DXT5 an alpha palette, then
 * looks up each texel by its packed index. Nothing here calls GL or keeps state.
 */
#include "platform/render_gl/GLFormats.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

namespace
{
GLFormatInfo Color(GLenum internal, GLenum format, GLenum type, bool renderable = true)
{
    GLFormatInfo f;
    f.internalFormat = internal;
    f.format = format;
    f.type = type;
    f.renderable = renderable;
    return f;
}

// Takes the description by value, so it can wrap a Color() call directly. Argument n names the
// stored channel that the shader sees as component n.
GLFormatInfo Swizzled(GLFormatInfo f, GLint r, GLint g, GLint b, GLint a)
{
    f.swizzle[0] = r;
    f.swizzle[1] = g;
    f.swizzle[2] = b;
    f.swizzle[3] = a;
    return f;
}

// Leaves renderable false, because that flag speaks only of colour attachments.
GLFormatInfo Depth(GLenum internal, GLenum format, GLenum type, bool stencil)
{
    GLFormatInfo f;
    f.internalFormat = internal;
    f.format = format;
    f.type = type;
    f.depth = true;
    f.stencil = stencil;
    return f;
}
} // namespace

GLFormatInfo GetGLFormatInfo(PixelFormat format, bool s3tcAvailable)
{
    switch (format)
    {
    // 32-bit ARGB formats sit in memory as B, G, R, A bytes.
    case PixelFormat::A8R8G8B8:
        return Color(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
    case PixelFormat::X8R8G8B8:
        // The fourth byte is still uploaded into alpha, but it holds no defined value in an X
        // format, so sampling reads one instead.
        return Swizzled(Color(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE), GL_RED, GL_GREEN, GL_BLUE,
                        GL_ONE);
    case PixelFormat::A8B8G8R8:
        return Color(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    case PixelFormat::R8G8B8:
        return Color(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE);
    case PixelFormat::R5G6B5:
        return Color(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    case PixelFormat::X1R5G5B5:
        // The REV type puts the first component in the low bits: with GL_BGRA, blue is bits 0-4,
        // green 5-9, red 10-14, and the top bit lands in alpha, which the swizzle then hides.
        return Swizzled(Color(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV), GL_RED, GL_GREEN,
                        GL_BLUE, GL_ONE);
    case PixelFormat::A1R5G5B5:
        return Color(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
    case PixelFormat::A4R4G4B4:
        return Color(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV);
    case PixelFormat::A2R10G10B10:
        return Color(GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV);
    case PixelFormat::A8:
        // Alpha is kept in the red channel, so a stored value a samples as (0, 0, 0, a).
        return Swizzled(Color(GL_R8, GL_RED, GL_UNSIGNED_BYTE), GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
    case PixelFormat::L8:
        return Swizzled(Color(GL_R8, GL_RED, GL_UNSIGNED_BYTE), GL_RED, GL_RED, GL_RED, GL_ONE);
    case PixelFormat::A8L8:
        // The first byte of a texel, luminance, goes to red and the second, alpha, to green; the
        // swizzle spreads them back as (l, l, l, a).
        return Swizzled(Color(GL_RG8, GL_RG, GL_UNSIGNED_BYTE), GL_RED, GL_RED, GL_RED, GL_GREEN);
    // Single-channel float formats read as (r, 1, 1, 1).
    case PixelFormat::R16F:
        return Swizzled(Color(GL_R16F, GL_RED, GL_HALF_FLOAT), GL_RED, GL_ONE, GL_ONE, GL_ONE);
    case PixelFormat::R32F:
        return Swizzled(Color(GL_R32F, GL_RED, GL_FLOAT), GL_RED, GL_ONE, GL_ONE, GL_ONE);
    case PixelFormat::A16B16G16R16F:
        return Color(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT);
    case PixelFormat::A32B32G32R32F:
        return Color(GL_RGBA32F, GL_RGBA, GL_FLOAT);
    case PixelFormat::DXT1:
    case PixelFormat::DXT3:
    case PixelFormat::DXT5:
    {
        if (!s3tcAvailable)
            return Color(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false);
        GLFormatInfo f;
        // Upload format and type stay 0, since compressed uploads take only the internal format.
        f.internalFormat = format == PixelFormat::DXT1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                           : format == PixelFormat::DXT3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                         : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        f.compressed = true;
        return f;
    }
    case PixelFormat::D16:
    case PixelFormat::D16Lockable:
        return Depth(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false);
    // These three share one packed storage, which has at least as many depth and stencil bits as
    // each of them asks for.
    case PixelFormat::D15S1:
    case PixelFormat::D24S8:
    case PixelFormat::D24X4S4:
        return Depth(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, true);
    case PixelFormat::D24X8:
        return Depth(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false);
    case PixelFormat::D32:
        return Depth(GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false);
    default:
        // internalFormat 0 tells the caller that the format has no mapping.
        return GLFormatInfo();
    }
}

namespace
{
struct Rgba
{
    uint8_t r, g, b, a;
};

// Widens each channel to 8 bits by repeating its top bits below, so both ends of the range are
// exact: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
Rgba Expand565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
            static_cast<uint8_t>((b << 3) | (b >> 2)), 255};
}

// Weighted average, rounded down. The weights must add up to div to keep the result within a byte:
// 255 and 0 at 2:1 over 3 give 170.
uint8_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t div)
{
    return static_cast<uint8_t>((a * wa + b * wb) / div);
}

// The four colours of a colour block; `alphaOneBit` selects the three-colour mode of DXT1.
void ColorPalette(const uint8_t* block, bool allowThreeColor, Rgba out[4])
{
    // Assembled from single bytes, low byte first, so neither host byte order nor alignment
    // matters.
    const uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
    const uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
    out[0] = Expand565(c0);
    out[1] = Expand565(c1);
    // The order of the raw 16-bit endpoints is itself the mode switch, so it must be tested before
    // expansion. Equal endpoints fall into the three-colour mode when that is allowed.
    if (c0 > c1 || !allowThreeColor)
    {
        out[2] = {Mix(out[0].r, out[1].r, 2, 1, 3), Mix(out[0].g, out[1].g, 2, 1, 3),
                  Mix(out[0].b, out[1].b, 2, 1, 3), 255};
        out[3] = {Mix(out[0].r, out[1].r, 1, 2, 3), Mix(out[0].g, out[1].g, 1, 2, 3),
                  Mix(out[0].b, out[1].b, 1, 2, 3), 255};
    }
    else
    {
        out[2] = {Mix(out[0].r, out[1].r, 1, 1, 2), Mix(out[0].g, out[1].g, 1, 1, 2),
                  Mix(out[0].b, out[1].b, 1, 1, 2), 255};
        // Index 3 is transparent black in this mode.
        out[3] = {0, 0, 0, 0};
    }
}

// Endpoint order picks the mode here too. With a0 = 255 and a1 = 0, six values lie between them,
// the first being 6 * 255 / 7 = 218.
void AlphaPalette(uint8_t a0, uint8_t a1, uint8_t out[8])
{
    out[0] = a0;
    out[1] = a1;
    if (a0 > a1)
        for (int i = 1; i < 7; ++i)
            out[i + 1] = static_cast<uint8_t>(((7 - i) * a0 + i * a1) / 7);
    else
    {
        // Only four steps here: 0 and 255 as endpoints give 51, 102, 153 and 204, leaving the last
        // two entries for fixed 0 and 255.
        for (int i = 1; i < 5; ++i)
            out[i + 1] = static_cast<uint8_t>(((5 - i) * a0 + i * a1) / 5);
        out[6] = 0;
        out[7] = 255;
    }
}
} // namespace

// The output must hold width * height * 4 bytes; a zero width or height writes nothing.
void DecompressDXT(PixelFormat format, const uint8_t* blocks, uint32_t pitch, uint32_t width,
                   uint32_t height, uint8_t* bgra)
{
    const uint32_t blockBytes = format == PixelFormat::DXT1 ? 8 : 16;
    // Rounds up so that a partial block at the edge is still read: width 5 needs 2 blocks.
    const uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    for (uint32_t by = 0; by < bh; ++by)
    {
        for (uint32_t bx = 0; bx < bw; ++bx)
        {
            const uint8_t* block = blocks + by * pitch + bx * blockBytes;
            const uint8_t* colorBlock = format == PixelFormat::DXT1 ? block : block + 8;
            Rgba palette[4];
            // Only DXT1 may use the three-colour mode; the other formats carry alpha in the 8
            // bytes before the colour block.
            ColorPalette(colorBlock, format == PixelFormat::DXT1, palette);
            uint8_t alphas[8] = {};
            uint64_t alphaBits = 0;
            if (format == PixelFormat::DXT5)
            {
                AlphaPalette(block[0], block[1], alphas);
                // Sixteen 3-bit indices fill 48 bits, hence the 64-bit accumulator.
                for (int i = 0; i < 6; ++i)
                    alphaBits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
            }
            const uint32_t indices = static_cast<uint32_t>(colorBlock[4]) |
                                     (static_cast<uint32_t>(colorBlock[5]) << 8) |
                                     (static_cast<uint32_t>(colorBlock[6]) << 16) |
                                     (static_cast<uint32_t>(colorBlock[7]) << 24);
            for (uint32_t py = 0; py < 4; ++py)
            {
                const uint32_t y = by * 4 + py;
                // Rows past the image edge are padding within the block; writing them would run
                // beyond the output.
                if (y >= height)
                    break;
                for (uint32_t px = 0; px < 4; ++px)
                {
                    const uint32_t x = bx * 4 + px;
                    if (x >= width)
                        break;
                    // Texel number within the block, row by row. Texel 5 takes its colour index
                    // from bits 10-11, its DXT3 alpha from the high half of byte 2, and its DXT5
                    // alpha index from bits 15-17.
                    const uint32_t i = py * 4 + px;
                    Rgba c = palette[(indices >> (2 * i)) & 3];
                    if (format == PixelFormat::DXT3)
                    {
                        const uint32_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
                        // Multiplying by 17 repeats the nibble in both halves, so 15 becomes 255
                        // and 8 becomes 136.
                        c.a = static_cast<uint8_t>(nibble * 17);
                    }
                    else if (format == PixelFormat::DXT5)
                        c.a = alphas[(alphaBits >> (3 * i)) & 7];
                    uint8_t* p = bgra + (static_cast<size_t>(y) * width + x) * 4;
                    p[0] = c.b;
                    p[1] = c.g;
                    p[2] = c.r;
                    p[3] = c.a;
                }
            }
        }
    }
}

} // namespace VornEngine
