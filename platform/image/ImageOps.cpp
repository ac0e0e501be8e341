/*
 * Converts, resizes and keys images and builds their mip chains, with A8R8G8B8 as the common
 * working format. ConvertToArgb brings other formats to it, unpacking DXT through DecompressDxt;
 * RoundToPowerOfTwo and ApplyColorKey call it when needed, while ResizeArgb and BuildMipChain
 * refuse other formats. Resizing yields a single level per face, so a mip chain has to be built
 * after it.
 */
#include "platform/image/ImageOps.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

// Rounds up and keeps exact powers: 5 gives 8, 8 stays 8, and 0 gives 1. Without the bound at
// 2^31, a larger n would shift p to 0 and the loop would never end.
uint32_t NextPowerOfTwo(uint32_t n)
{
    uint32_t p = 1;
    while (p < n && p < 0x80000000u)
        p <<= 1;
    return p;
}

namespace
{
// Maps the largest value of the given width to 255: for 5 bits, 31 gives 255 and 16 gives 131.
uint8_t Expand(uint32_t value, uint32_t bits)
{
    return bits == 0 ? 0 : uint8_t(value * 255 / ((1u << bits) - 1));
}

// Writes one level as bytes b, g, r, a. Formats without a case, such as the float ones, return
// false. For uncompressed formats in must hold the whole level.
bool ConvertLevel(PixelFormat format, const std::vector<uint8_t>& in, uint32_t w, uint32_t h,
                  std::vector<uint8_t>& out)
{
    size_t pixels = size_t(w) * h;
    if (IsCompressedFormat(format))
        return DecompressDxt(format, in.data(), in.size(), w, h, out);
    out.assign(pixels * 4, 0);
    for (size_t i = 0; i < pixels; ++i)
    {
        uint8_t* p = &out[i * 4];
        uint16_t v16 = 0;
        if (GetPixelFormatInfo(format).bitsPerPixel == 16)
            std::memcpy(&v16, &in[i * 2], 2);
        switch (format)
        {
        case PixelFormat::A8R8G8B8:
            std::memcpy(p, &in[i * 4], 4);
            break;
        case PixelFormat::X8R8G8B8:
            std::memcpy(p, &in[i * 4], 3);
            p[3] = 0xFF;
            break;
        case PixelFormat::A8B8G8R8:
            p[0] = in[i * 4 + 2], p[1] = in[i * 4 + 1], p[2] = in[i * 4], p[3] = in[i * 4 + 3];
            break;
        case PixelFormat::R5G6B5:
            p[2] = Expand(v16 >> 11, 5), p[1] = Expand((v16 >> 5) & 63, 6);
            p[0] = Expand(v16 & 31, 5), p[3] = 0xFF;
            break;
        case PixelFormat::X1R5G5B5:
        case PixelFormat::A1R5G5B5:
            p[2] = Expand((v16 >> 10) & 31, 5), p[1] = Expand((v16 >> 5) & 31, 5);
            p[0] = Expand(v16 & 31, 5);
            // One bit of alpha gives 0 or 255; X1R5G5B5 has no alpha, so its top bit is ignored.
            p[3] = (format == PixelFormat::X1R5G5B5 || (v16 & 0x8000)) ? 0xFF : 0;
            break;
        case PixelFormat::A4R4G4B4:
            p[3] = Expand(v16 >> 12, 4), p[2] = Expand((v16 >> 8) & 15, 4);
            p[1] = Expand((v16 >> 4) & 15, 4), p[0] = Expand(v16 & 15, 4);
            break;
        // The colour bytes keep the zeros from assign, so an alpha-only image turns black with its
        // alpha.
        case PixelFormat::A8:
            p[3] = in[i];
            break;
        case PixelFormat::L8:
            p[0] = p[1] = p[2] = in[i], p[3] = 0xFF;
            break;
        case PixelFormat::A8L8:
            p[0] = p[1] = p[2] = in[i * 2], p[3] = in[i * 2 + 1];
            break;
        default:
            return false;
        }
    }
    return true;
}
} // namespace

// Converts all faces and levels. out is set only on success, and may be the same object as source.
bool ConvertToArgb(const Image& source, Image& out)
{
    if (source.format == PixelFormat::A8R8G8B8)
    {
        out = source;
        return true;
    }
    Image result;
    result.format = PixelFormat::A8R8G8B8;
    result.width = source.width;
    result.height = source.height;
    result.levels = source.levels;
    result.faces = source.faces;
    result.data.resize(source.data.size());
    for (uint32_t face = 0; face < source.faces; ++face)
        for (uint32_t level = 0; level < source.levels; ++level)
            if (!ConvertLevel(source.format, source.Level(face, level), source.LevelWidth(level),
                              source.LevelHeight(level), result.Level(face, level)))
                return false;
    out = std::move(result);
    return true;
}

// Bilinear resize that reads only level 0 of each face; smaller source levels are not carried
// over.
bool ResizeArgb(const Image& source, uint32_t width, uint32_t height, Image& out)
{
    if (source.format != PixelFormat::A8R8G8B8 || width == 0 || height == 0 ||
        width > MAX_IMAGE_DIMENSION || height > MAX_IMAGE_DIMENSION)
        return false;
    Image result;
    result.Allocate(PixelFormat::A8R8G8B8, width, height, 1, source.faces);
    uint32_t sw = source.width, sh = source.height;
    for (uint32_t face = 0; face < source.faces; ++face)
    {
        const std::vector<uint8_t>& in = source.Level(face, 0);
        std::vector<uint8_t>& dst = result.Level(face, 0);
        for (uint32_t y = 0; y < height; ++y)
        {
            // Lines up pixel centres. Shrinking 4 rows to 2 puts row 0 at 0.5, halfway between
            // source rows 0 and 1; enlarging 2 to 4 gives -0.25, which is raised to 0 before the
            // unsigned cast.
            float fy = std::max(0.0f, (y + 0.5f) * sh / height - 0.5f);
            // The last source row pairs with itself, so the blend does not read past the image.
            uint32_t y0 = std::min(uint32_t(fy), sh - 1), y1 = std::min(y0 + 1, sh - 1);
            float ty = fy - y0;
            for (uint32_t x = 0; x < width; ++x)
            {
                float fx = std::max(0.0f, (x + 0.5f) * sw / width - 0.5f);
                uint32_t x0 = std::min(uint32_t(fx), sw - 1), x1 = std::min(x0 + 1, sw - 1);
                float tx = fx - x0;
                for (int c = 0; c < 4; ++c)
                {
                    auto at = [&](uint32_t px, uint32_t py)
                    { return float(in[(size_t(py) * sw + px) * 4 + c]); };
                    float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                    float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                    // The cast truncates, so the added 0.5 rounds to nearest, and min keeps 255
                    // from going over.
                    dst[(size_t(y) * width + x) * 4 + c] =
                        uint8_t(std::min(255.0f, top + (bottom - top) * ty + 0.5f));
                }
            }
        }
    }
    out = std::move(result);
    return true;
}

// An image whose sides are already powers of two is copied with its format and levels. Otherwise
// sides only grow, 300x200 to 512x256, and the result is one A8R8G8B8 level per face.
bool RoundToPowerOfTwo(const Image& source, Image& out)
{
    uint32_t w = NextPowerOfTwo(source.width), h = NextPowerOfTwo(source.height);
    if (w == source.width && h == source.height)
    {
        out = source;
        return true;
    }
    Image argb;
    if (!ConvertToArgb(source, argb))
        return false;
    return ResizeArgb(argb, w, h, out);
}

// A key of 0 means no key. The comparison includes alpha, in the top byte: 0xFFFF00FF clears
// opaque magenta but not magenta with alpha 0x80.
bool ApplyColorKey(Image& image, uint32_t key)
{
    if (key == 0)
        return true;
    if (image.format != PixelFormat::A8R8G8B8)
    {
        Image argb;
        if (!ConvertToArgb(image, argb))
            return false;
        // The caller's image stays in A8R8G8B8 from here on, even if no pixel matches the key.
        image = std::move(argb);
    }
    for (std::vector<uint8_t>& level : image.data)
        for (size_t i = 0; i + 4 <= level.size(); i += 4)
        {
            uint32_t pixel;
            std::memcpy(&pixel, &level[i], 4);
            if (pixel == key)
                std::memset(&level[i], 0, 4);
        }
    return true;
}

// Averages each 2x2 group of one level into a pixel of the next. The image must have exactly one
// level, and is left unchanged when refused.
bool BuildMipChain(Image& image)
{
    if (image.format != PixelFormat::A8R8G8B8 || image.levels != 1)
        return false;
    const uint32_t levels = FullMipCount(image.width, image.height);
    std::vector<std::vector<uint8_t>> data(size_t(image.faces) * levels);
    for (uint32_t face = 0; face < image.faces; ++face)
    {
        // Points at the level just finished, the source of the next one. data has its full size
        // already, so the pointer stays valid.
        std::vector<uint8_t>* up = &data[size_t(face) * levels];
        *up = std::move(image.Level(face, 0));
        for (uint32_t level = 1; level < levels; ++level)
        {
            std::vector<uint8_t>& dst = data[size_t(face) * levels + level];
            const uint32_t uw = image.LevelWidth(level - 1), uh = image.LevelHeight(level - 1);
            const uint32_t w = image.LevelWidth(level), h = image.LevelHeight(level);
            dst.resize(size_t(w) * h * 4);
            uint8_t* out = dst.data();
            for (uint32_t y = 0; y < h; ++y)
            {
                // A side of one pixel repeats its only row or column.
                const uint8_t* r0 = up->data() + size_t(std::min(y * 2, uh - 1)) * uw * 4;
                const uint8_t* r1 = up->data() + size_t(std::min(y * 2 + 1, uh - 1)) * uw * 4;
                // True for even widths, where each output pixel has two whole source pixels, 8
                // bytes, in either row. Odd widths, including 1, take the loop below.
                if (uw == w * 2)
                {
                    // Two channels at a time in 16-bit lanes: (sum of four + 2) / 4 each.
                    constexpr uint32_t kLanes = 0x00FF00FF, kHalf = 0x00020002;
                    for (uint32_t x = 0; x < w; ++x, out += 4)
                    {
                        uint32_t p[4];
                        std::memcpy(p, r0 + size_t(x) * 8, 8);
                        std::memcpy(p + 2, r1 + size_t(x) * 8, 8);
                        // A lane reaches at most 4 * 255 + 2 = 1022, so no carry spills into its
                        // neighbour.
                        const uint32_t even = (p[0] & kLanes) + (p[1] & kLanes) + (p[2] & kLanes) +
                                              (p[3] & kLanes) + kHalf;
                        const uint32_t odd = ((p[0] >> 8) & kLanes) + ((p[1] >> 8) & kLanes) +
                                             ((p[2] >> 8) & kLanes) + ((p[3] >> 8) & kLanes) +
                                             kHalf;
                        // The shift pushes the low bits of the upper lane into the lower one, and
                        // the mask removes them. The odd channels then move back up by 8.
                        const uint32_t v = ((even >> 2) & kLanes) | (((odd >> 2) & kLanes) << 8);
                        std::memcpy(out, &v, 4);
                    }
                    continue;
                }
                for (uint32_t x = 0; x < w; ++x, out += 4)
                {
                    const size_t x0 = size_t(std::min(x * 2, uw - 1)) * 4;
                    const size_t x1 = size_t(std::min(x * 2 + 1, uw - 1)) * 4;
                    // Rounds like the fast path: 0, 0, 0 and 2 give (2 + 2) / 4 = 1.
                    for (int c = 0; c < 4; ++c)
                        out[c] =
                            uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
                }
            }
            up = &dst;
        }
    }
    // data and levels must change together, as Level() uses levels to find a face's vectors.
    image.data = std::move(data);
    image.levels = levels;
    return true;
}

} // namespace VornEngine
