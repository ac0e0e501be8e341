/*
 * Tests the DDS reader and writer from three sides. Generated images go through WriteDds, ReadDds
 * and WriteDds again, and both the pixels and the file bytes must survive. A valid file is then
 * damaged one way at a time, and both the full reader and the header reader must refuse it. Last,
 * files from an independent encoder are decoded, so that an error shared by the writer and the
 * reader can't hide.
 */
#include "platform/image/DdsFile.h"
#include "platform/image/ImageOps.h"
#include "tests/platform/image/ImagePixel.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace VornEngine;
using VornTest::Pixel;

namespace
{
// A gradient with a distinct value in every channel of every pixel.
Image Pattern(uint32_t w, uint32_t h, uint32_t levels, uint32_t faces)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, w, h, levels, faces);
    for (uint32_t face = 0; face < faces; ++face)
        for (uint32_t level = 0; level < levels; ++level)
        {
            // The cast keeps the low 8 bits. As 7 is odd, a level runs through all 256 byte values
            // before it repeats, while face and level move the start: face 1, level 2 begins at 31
            // + 26 = 57, so swapped faces or levels show up.
            std::vector<uint8_t>& bytes = image.Level(face, level);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = uint8_t(i * 7 + face * 31 + level * 13);
        }
    return image;
}
} // namespace

TEST(DdsFile, WrittenFilesReadBackIdentical)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        uint32_t w, h, levels, faces;
    };
    // The mip counts above 1 are full chains: 16 x 8 has 5 levels, since its longer side goes 16,
    // 8, 4, 2, 1.
    const Case cases[] = {
        {"2D with mips", PixelFormat::A8R8G8B8, 16, 8, 5, 1},
        {"cube", PixelFormat::A8R8G8B8, 8, 8, 4, 6},
        {"odd size", PixelFormat::A8R8G8B8, 5, 3, 1, 1},
        {"DXT1", PixelFormat::DXT1, 16, 16, 5, 1},
        {"DXT3", PixelFormat::DXT3, 8, 4, 1, 1},
        {"DXT5 cube", PixelFormat::DXT5, 4, 4, 3, 6},
        {"R5G6B5", PixelFormat::R5G6B5, 4, 4, 1, 1},
        {"R32F", PixelFormat::R32F, 4, 2, 1, 1},
    };
    for (const Case& c : cases)
    {
        Image image = Pattern(c.w, c.h, c.levels, c.faces);
        // Source and destination are the same image here, so CompressToDxt must cope with being
        // called in place.
        if (IsCompressedFormat(c.format))
            ASSERT_TRUE(CompressToDxt(image, c.format, image)) << c.name;
        else if (c.format != PixelFormat::A8R8G8B8)
        {
            // Reinterpret the pattern bytes in the other format at the right sizes.
            Image other;
            other.Allocate(c.format, c.w, c.h, c.levels, c.faces);
            // The sizes come from the destination, whose pixels are no wider than the 4 bytes of
            // the source: a 4 x 4 R5G6B5 level takes 32 of the 64 pattern bytes, so the copy never
            // reads past the source.
            for (size_t i = 0; i < other.data.size(); ++i)
                std::memcpy(other.data[i].data(), image.data[i].data(), other.data[i].size());
            image = other;
        }
        std::vector<uint8_t> file;
        ASSERT_TRUE(WriteDds(image, file)) << c.name;
        Image back;
        std::string error;
        ASSERT_TRUE(ReadDds(file.data(), file.size(), back, &error)) << c.name << ": " << error;
        EXPECT_EQ(image.format, back.format) << c.name;
        EXPECT_EQ(image.width, back.width) << c.name;
        EXPECT_EQ(image.levels, back.levels) << c.name;
        EXPECT_EQ(image.faces, back.faces) << c.name;
        EXPECT_EQ(image.data, back.data) << c.name;
        // A second write must give the same bytes, which also covers header fields that the
        // comparisons above don't look at.
        std::vector<uint8_t> again;
        WriteDds(back, again);
        EXPECT_EQ(file, again) << c.name;
    }
}

TEST(DdsFile, DamagedHeadersAreRefused)
{
    std::vector<uint8_t> good;
    // 8 x 8 with 4 levels is the full chain (8, 4, 2, 1), so the mip count of 5 patched in below
    // is just one too many.
    ASSERT_TRUE(WriteDds(Pattern(8, 8, 4, 1), good));
    // Returns a copy with one 32-bit field replaced, leaving good intact for the next case.
    // Offsets count from the start of the file, so the 4-byte magic is at 0 and the header starts
    // at 4.
    auto with = [&](size_t offset, uint32_t value)
    {
        std::vector<uint8_t> f = good;
        std::memcpy(&f[offset], &value, 4);
        return f;
    };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"levels cut", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"bad magic", with(0, 0x12345678)},
        {"bad header size", with(4, 100)},
        {"zero height", with(12, 0)},
        {"huge width", with(16, 0x40000000)},
        {"mip count above the chain", with(28, 5)},
        {"cube with one face", with(112, 0x200 | 0x400)},
        {"volume", with(112, 0x200000)},
        {"unknown format code",
         [&]
         {
             // A format code is read only when the pixel format flags at 80 announce one, so the
             // flag is patched along with the code at 84.
             std::vector<uint8_t> f = with(80, 0x4);
             std::memcpy(&f[84], "ABCD", 4);
             return f;
         }()},
        {"extended header",
         [&]
         {
             std::vector<uint8_t> f = with(80, 0x4);
             std::memcpy(&f[84], "DX10", 4);
             return f;
         }()},
        {"unknown masks", with(92, 0x0F0F0F0F)},
    };
    // The header reader gets the same inputs, including the file that lacks just its last byte, so
    // it too has to compare the declared levels with the length. It must also accept a null error
    // pointer.
    for (const Case& c : cases)
    {
        Image image;
        ImageInfo info;
        std::string error;
        EXPECT_FALSE(ReadDds(c.file.data(), c.file.size(), image, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(ReadDdsInfo(c.file.data(), c.file.size(), info, nullptr)) << c.name;
    }
}

// Files made by another tool: ImageMagick's convert, run at test time.
TEST(DdsFile, ReadsFilesMadeByImageMagick)
{
    // The shell's exit status tells whether the tool exists; without it the test is skipped, not
    // failed.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    // 12 x 8: left half red, right half blue, one row of green at the top of the red half.
    const char* draw = "convert -size 12x8 xc:blue -fill red -draw 'rectangle 0,0 5,7' "
                       "-fill lime -draw 'rectangle 0,0 5,0' ";
    ASSERT_EQ(0, std::system((std::string(draw) + "-define dds:compression=dxt1 "
                                                  "-define dds:mipmaps=0 dxt1.dds")
                                 .c_str()));
    ASSERT_EQ(0,
              std::system((std::string(draw) + "-define dds:compression=none plain.dds").c_str()));

    struct Case
    {
        const char* file;
        bool compressed;
    };
    for (const Case c : {Case{"dxt1.dds", true}, Case{"plain.dds", false}})
    {
        std::string bytes = VornTest::ReadFile(c.file);
        Image image;
        std::string error;
        ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image,
                                &error))
            << c.file << ": " << error;
        EXPECT_EQ(12u, image.width) << c.file;
        EXPECT_EQ(8u, image.height) << c.file;
        // An uncompressed file may come back with or without an alpha channel, and either is
        // accepted.
        if (c.compressed)
            EXPECT_EQ(PixelFormat::DXT1, image.format);
        else
            EXPECT_TRUE(image.format == PixelFormat::A8R8G8B8 ||
                        image.format == PixelFormat::X8R8G8B8)
                << GetPixelFormatName(image.format);
        Image argb;
        ASSERT_TRUE(ConvertToArgb(image, argb));
        // Colours pass through 5-6-5 in DXT1; compare the top bits.
        auto rgb = [&](uint32_t x, uint32_t y) { return Pixel(argb, x, y) & 0x00F0F0F0u; };
        // In DXT1 the samples avoid the block at x 4 to 7, y 0 to 3, where green, red and blue
        // meet: a block stores just two end colours. The first block holds only green and red, the
        // last only blue.
        EXPECT_EQ(0x0000F000u, rgb(0, 0)) << c.file << " green top row";
        EXPECT_EQ(0x00F00000u, rgb(1, 1)) << c.file << " red";
        EXPECT_EQ(0x000000F0u, rgb(11, 7)) << c.file << " blue";
    }
}
