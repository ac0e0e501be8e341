/*
 * Tests the image codecs and the pixel operations on small images built in memory. The codec tests
 * encode one image to each listed file type, detect, measure and decode it again, then feed in
 * broken input that must fail with a message. The ImageOps tests check rounding to powers of two,
 * the colour key, mip averaging and DXT compression. They read single pixels as ARGB values but
 * write them as raw bytes, which lie in memory as B, G, R, A.
 */
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"
#include "tests/platform/image/ImagePixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace VornEngine;
using VornTest::Pixel;

namespace
{
Image Solid(uint32_t w, uint32_t h, uint32_t argb)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, w, h, 1, 1);
    for (size_t i = 0; i < size_t(w) * h; ++i)
        std::memcpy(&image.Level(0, 0)[i * 4], &argb, 4);
    return image;
}
} // namespace

TEST(ImageCodec, EncodesAndDecodesEveryFileType)
{
    // The background alpha of 0x80 makes a lost alpha channel visible, and the one odd pixel at a
    // corner makes a flipped or mirrored image visible.
    Image image = Solid(6, 5, 0x80FF8000);
    std::memcpy(&image.Level(0, 0)[0], "\x10\x20\x30\xFF", 4); // pixel (0,0) = 0xFF302010
    struct Case
    {
        ImageFileType type;
        bool lossless;
        bool alpha;
    };
    for (Case c : {Case{ImageFileType::Png, true, true}, Case{ImageFileType::Tga, true, true},
                   Case{ImageFileType::Bmp, true, false}, Case{ImageFileType::Jpeg, false, false},
                   Case{ImageFileType::Dds, true, true}})
    {
        std::vector<uint8_t> file;
        ASSERT_TRUE(EncodeImage(image, c.type, file)) << int(c.type);
        EXPECT_EQ(c.type, DetectImageFileType(file.data(), file.size())) << int(c.type);
        ImageInfo info;
        ASSERT_TRUE(GetImageInfo(file.data(), file.size(), info, nullptr));
        EXPECT_EQ(6u, info.width);
        EXPECT_EQ(5u, info.height);
        Image back;
        std::string error;
        ASSERT_TRUE(DecodeImage(file.data(), file.size(), back, &error)) << error;
        ASSERT_EQ(PixelFormat::A8R8G8B8, back.format);
        // What is compared depends on what the format keeps. BMP is checked at (0, 0), where alpha
        // is 0xFF anyway; JPEG is checked only for red, within 12, at the corner farthest from the
        // odd pixel, whose colour could bleed into its neighbours.
        if (c.lossless && c.alpha)
            EXPECT_EQ(image.data, back.data) << int(c.type);
        else if (c.lossless)
            EXPECT_EQ(0xFF302010u, Pixel(back, 0, 0)) << int(c.type);
        else
            EXPECT_NEAR(0xFF, (Pixel(back, 5, 4) >> 16) & 0xFF, 12) << "jpeg red";
    }
}

// A PNG signature and header chunk declaring a size, and nothing more.
std::string PngHeader(uint32_t w, uint32_t h)
{
    // The explicit length matters: without it the string would end at the first zero byte. The 16
    // bytes are the 8 of the signature, the chunk length 13 and the chunk name.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the high byte first, so 20000 = 0x4E20 is appended as 00 00 4E 20.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((v >> shift) & 0xFF);
    // Five bytes complete the 13 of the header chunk (8 bits a channel, colour type 6 for RGBA,
    // three zeros); the last four stand in the checksum's place.
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

TEST(ImageCodec, GarbageIsRefusedWithAReason)
{
    const std::string inputs[] = {"",
                                  "BM",
                                  std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12),
                                  std::string(40, '\xFF'),
                                  PngHeader(20000, 16),  // wider than any texture
                                  PngHeader(9000, 9000), // more pixels than allowed
                                  PngHeader(16, 16)};    // no image data
    ImageInfo info;
    // Index 5 is the 9000 x 9000 header, 81 million pixels: the size limit must already apply when
    // only the info is asked for. Keep the index in step with the list.
    EXPECT_FALSE(GetImageInfo(reinterpret_cast<const uint8_t*>(inputs[5].data()), inputs[5].size(),
                              info, nullptr));
    for (const std::string& in : inputs)
    {
        Image image;
        std::string error;
        EXPECT_FALSE(
            DecodeImage(reinterpret_cast<const uint8_t*>(in.data()), in.size(), image, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ImageOps, PowerOfTwoRoundingAndColourKey)
{
    EXPECT_EQ(1u, NextPowerOfTwo(0));
    EXPECT_EQ(64u, NextPowerOfTwo(64));
    EXPECT_EQ(128u, NextPowerOfTwo(65));

    Image image = Solid(3, 5, 0xFF000000);
    std::memcpy(&image.Level(0, 0)[0], "\x00\x00\xFF\xFF", 4); // one red pixel
    Image rounded;
    ASSERT_TRUE(RoundToPowerOfTwo(image, rounded));
    EXPECT_EQ(4u, rounded.width);
    EXPECT_EQ(8u, rounded.height);
    // The far corner exists only in the rounded image and must be opaque black like the rest, not
    // left unset.
    EXPECT_EQ(0xFF000000u, Pixel(rounded, 3, 7));
    Image same;
    ASSERT_TRUE(RoundToPowerOfTwo(rounded, same));
    EXPECT_EQ(rounded.data, same.data);

    // Opaque black is the key: it turns transparent, the red pixel stays.
    ASSERT_TRUE(ApplyColorKey(image, 0xFF000000));
    // A keyed pixel becomes 0 as a whole. The call changes image in place, so it has to follow the
    // rounding checks.
    EXPECT_EQ(0u, Pixel(image, 2, 4));
    EXPECT_EQ(0xFFFF0000u, Pixel(image, 0, 0));
}

// Each mip level is the rounded mean of the 2x2 block above it (a side of one pixel repeating
// its row or column), for even and odd sizes and for bytes up to 255 in every channel.
TEST(ImageOps, MipLevelsAverageTheirBlocks)
{
    const uint32_t sizes[][2] = {{8, 8}, {6, 3}, {5, 2}, {1, 4}, {16, 1}};
    for (const auto& size : sizes)
    {
        Image image;
        image.Allocate(PixelFormat::A8R8G8B8, size[0], size[1], 1, 1);
        uint32_t seed = 7;
        for (uint8_t& byte : image.Level(0, 0))
        {
            // A fixed seed makes failures repeatable. One bit of the state picks 255 for about
            // half of the bytes, so that sums near the maximum of 4 * 255 = 1020 occur; the others
            // take the top byte.
            seed = seed * 1103515245u + 12345u;
            byte = (seed >> 16) & 1 ? 255 : uint8_t(seed >> 24);
        }
        // BuildMipChain works in place, so a copy is kept to show that level 0 stays untouched.
        const Image top = image;
        ASSERT_TRUE(BuildMipChain(image));
        ASSERT_EQ(image.data[0], top.data[0]);
        // Without this a chain of one level would skip the loop below and pass unchecked.
        ASSERT_GT(image.levels, 1u);
        for (uint32_t level = 1; level < image.levels; ++level)
        {
            const std::vector<uint8_t>& up = image.Level(0, level - 1);
            const uint32_t uw = image.LevelWidth(level - 1), uh = image.LevelHeight(level - 1);
            const uint32_t w = image.LevelWidth(level), h = image.LevelHeight(level);
            ASSERT_EQ(image.Level(0, level).size(), size_t(w) * h * 4);
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x)
                    for (uint32_t c = 0; c < 4; ++c)
                    {
                        // The clamp does the repeating: in a 1 x 4 image, 2 * x + 1 = 1 falls back
                        // to column 0, which then counts twice.
                        auto at = [&](uint32_t px, uint32_t py) {
                            return up[(size_t(std::min(py, uh - 1)) * uw + std::min(px, uw - 1)) *
                                          4 +
                                      c];
                        };
                        const unsigned sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) +
                                             at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                        // Adding 2 before the division rounds to nearest: 255, 255, 0, 0 sum to
                        // 510, and 512 / 4 = 128, where plain division gives 127.
                        ASSERT_EQ(image.Level(0, level)[(size_t(y) * w + x) * 4 + c], (sum + 2) / 4)
                            << size[0] << "x" << size[1] << " level " << level << " at " << x << ","
                            << y << " channel " << c;
                    }
        }
    }
}

TEST(ImageOps, DxtKeepsColoursAndAlphaClose)
{
    Image image = Solid(8, 8, 0x80FF0000);
    // Index i * 8 + 7 is the last pixel of row i. The right-hand blocks then hold just red and
    // blue, which fit a block's two end colours, and both survive 5-6-5 exactly.
    for (uint32_t i = 0; i < 8; ++i)
        std::memcpy(&image.Level(0, 0)[(i * 8 + 7) * 4], "\xFF\x00\x00\xFF", 4); // blue column
    for (PixelFormat format : {PixelFormat::DXT1, PixelFormat::DXT3, PixelFormat::DXT5})
    {
        Image compressed, back;
        ASSERT_TRUE(CompressToDxt(image, format, compressed));
        EXPECT_EQ(GetLevelSize(format, 8, 8), compressed.Level(0, 0).size());
        ASSERT_TRUE(ConvertToArgb(compressed, back));
        uint32_t red = Pixel(back, 0, 3), blue = Pixel(back, 7, 3);
        EXPECT_EQ(0xFF0000u, red & 0xFFFFFFu) << GetPixelFormatName(format);
        EXPECT_EQ(0x0000FFu, blue & 0xFFFFFFu) << GetPixelFormatName(format);
        uint32_t alpha = red >> 24;
        // DXT1 must turn the alpha of 0x80 opaque. DXT3 has 4 bits of alpha: the nearest step to
        // 128 is 8 * 17 = 136, which is just within the tolerance of 8.
        if (format == PixelFormat::DXT1)
            EXPECT_EQ(0xFFu, alpha);
        else
            EXPECT_NEAR(0x80, int(alpha), 8) << GetPixelFormatName(format);
    }
}
