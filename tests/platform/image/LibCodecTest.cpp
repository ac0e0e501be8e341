// PNG through libpng and JPEG through libjpeg-turbo: every layout lands as b, g, r, a, and
// damage or oversize gives a logged reason.
#include "platform/image/Image.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/platform/image/ImagePixel.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

using namespace VornEngine;
using VornTest::Pixel;

namespace
{
// PNG stores its integers most significant byte first, so 9000 (0x2328) becomes 00 00 23 28. The
// characters are listed one by one, which keeps zero bytes in the string.
std::string Be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The length field counts the data alone, while the CRC covers the type and the data but not the
// length. Both follow the PNG layout, so the chunks built here reach the decoder without a framing
// error.
std::string Chunk(const char* type, const std::string& data)
{
    std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return Be32(uint32_t(data.size())) + body + Be32(uint32_t(crc));
}

// A PNG (2x2 unless given) of the given scanlines (filter bytes included).
std::string Png(int depth, int colorType, int interlace, const std::string& extra,
                const std::string& raw, uint32_t w = 2, uint32_t h = 2)
{
    // The header data is 13 bytes: two four-byte sizes, then depth, colour type, compression 0,
    // filter 0 and the interlace flag. The sum starts with a string, so each char is appended as
    // one byte and not added as a number.
    std::string header =
        Be32(w) + Be32(h) + char(depth) + char(colorType) + '\0' + '\0' + char(interlace);
    // compressBound gives the worst-case size. compress then overwrites zSize with the real
    // length, and the buffer is cut to it so that no padding ends up in the IDAT chunk.
    std::string z(compressBound(uLong(raw.size())), '\0');
    uLongf zSize = uLongf(z.size());
    compress(reinterpret_cast<Bytef*>(&z[0]), &zSize, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    z.resize(zSize);
    // The signature is built with an explicit length of 8. The extra chunks go between IHDR and
    // IDAT, where PNG wants PLTE and tRNS.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extra + Chunk("IDAT", z) +
           Chunk("IEND", "");
}

// Taking int lets callers write values above 127 in braces without a narrowing error. Zeros are
// kept because the bytes are appended singly.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

bool Decode(const std::string& file, Image& image, std::string* error = nullptr)
{
    return DecodeImage(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image, error);
}

// A JPEG of w x h samples of the given colour space through libjpeg itself.
std::string Jpeg(uint32_t w, uint32_t h, J_COLOR_SPACE space, int components, bool progressive,
                 const std::string& samples)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // libjpeg reports through this error manager, so it has to be set before jpeg_create_compress.
    // The standard one ends the process on a fatal error, so the arguments given here must be
    // valid.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // With a null buffer and size 0, jpeg_mem_dest allocates the output itself and leaves it to
    // the caller to free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    // jpeg_set_defaults derives the file's colour space from this field, so it must be set first.
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // The progressive scan script builds on the defaults and has to be in place before compression
    // starts.
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < h)
    {
        // next_scanline is advanced by jpeg_write_scanlines, so it also gives the source offset:
        // row 2 of a 16-wide RGB image starts at 2 * 16 * 3 = 96. The const_cast only suits
        // libjpeg's parameter type; the samples are read, not written.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<char*>(samples.data() + size_t(cinfo.next_scanline) * w * components));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The pointer and size are final only after jpeg_finish_compress has flushed the destination.
    // The copy is made before the buffer is freed, which jpeg_destroy_compress does not do.
    std::string file(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return file;
}

// One file that must be turned down, with a fragment that its error text must contain.
struct Refusal
{
    const char* name;
    std::string file;
    const char* reason;
};

void ExpectLoggedRefusal(const Refusal& c)
{
    // The capture has to exist before the decode, or the logged line would be missed.
    VornTest::LogCapture log;
    Image image;
    std::string error;
    EXPECT_FALSE(Decode(c.file, image, &error)) << c.name;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << c.name << ": " << error;
    // The whole error text handed to the caller must also appear in the log behind the fixed
    // prefix, so the two cannot drift apart.
    EXPECT_NE(std::string::npos, log.Take().find("error: image file refused: " + error)) << c.name;
}

std::string Repeat(const std::string& s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}
} // namespace

TEST(PngRead, EveryLayoutDecodesToBgra)
{
    struct Case
    {
        const char* name;
        std::string file;
        // Expected values read as 0xAARRGGBB, which is how the bytes b, g, r, a look when loaded
        // as a little-endian integer.
        uint32_t topLeft, bottomRight;
        // The format GetImageInfo reports for the file, with X8 when it has no alpha. The decoded
        // image is A8R8G8B8 in all the cases.
        PixelFormat format;
    };
    // Two scanlines of 7 bytes: filter byte 0, then two RGB pixels. The first pixel is red and the
    // last is 1, 2, 3, hence 0xFFFF0000 and 0xFF010203.
    const std::string rgb = Bytes({0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 1, 2, 3});
    // Sixteen-bit samples keep their high byte, so 0x1234 becomes 0x12. One-bit gray reads from
    // the top bit: 0x80 lights the left pixel and 0x40 the right one. The tRNS chunk covers
    // palette entry 0 only, so entry 1 stays opaque.
    const Case cases[] = {
        {"rgb8", Png(8, 2, 0, "", rgb), 0xFFFF0000, 0xFF010203, PixelFormat::X8R8G8B8},
        {"rgba16",
         Png(16, 6, 0, "",
             Bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x80, 0}) + std::string(9, '\0') +
                 std::string(8, '\0') + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0})),
         0x8012569A, 0x40FFFFFF, PixelFormat::A8R8G8B8},
        {"gray1", Png(1, 0, 0, "", Bytes({0, 0x80, 0, 0x40})), 0xFFFFFFFF, 0xFFFFFFFF,
         PixelFormat::X8R8G8B8},
        {"grayalpha8", Png(8, 4, 0, "", Bytes({0, 0x20, 0x30, 0, 0, 0, 0, 0, 0x90, 0xA0})),
         0x30202020, 0xA0909090, PixelFormat::A8R8G8B8},
        {"palette with transparency",
         Png(8, 3, 0, Chunk("PLTE", Bytes({10, 20, 30, 40, 50, 60})) + Chunk("tRNS", Bytes({0})),
             Bytes({0, 0, 1, 0, 1, 1})),
         0x000A141E, 0xFF28323C, PixelFormat::A8R8G8B8},
        // Adam7 of 2x2: pass 1 holds (0,0), pass 6 (1,0), pass 7 the second row.
        {"interlaced", Png(8, 2, 1, "", Bytes({0, 255, 0, 0, 0, 0, 255, 0, 0, 9, 9, 9, 1, 2, 3})),
         0xFFFF0000, 0xFF010203, PixelFormat::X8R8G8B8},
    };
    for (const Case& c : cases)
    {
        ImageInfo info;
        ASSERT_TRUE(GetImageInfo(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(),
                                 info, nullptr))
            << c.name;
        EXPECT_EQ(c.format, info.format) << c.name;
        EXPECT_EQ(ImageFileType::Png, info.fileType) << c.name;
        Image image;
        std::string error;
        ASSERT_TRUE(Decode(c.file, image, &error)) << c.name << ": " << error;
        ASSERT_EQ(PixelFormat::A8R8G8B8, image.format);
        ASSERT_EQ(2u, image.width);
        EXPECT_EQ(c.topLeft, Pixel(image, 0, 0)) << std::hex << c.name;
        EXPECT_EQ(c.bottomRight, Pixel(image, 1, 1)) << std::hex << c.name;
    }
}

TEST(PngRead, DamageAndOversizeAreLoggedRefusals)
{
    const std::string good = Png(8, 2, 0, "", Bytes({0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 1, 2, 3}));
    std::string damaged = good;
    // Offset 41 is 8 bytes of signature, 25 of IHDR chunk, and 8 of IDAT length and type.
    damaged[41] = 0x7F; // the zlib header of the image data
    // Cutting 16 bytes removes the 12-byte IEND chunk and the CRC of IDAT. The two oversize files
    // carry no scanlines, so their dimensions alone must cause the refusal.
    const Refusal cases[] = {
        // Found by the fuzzer: a chunk whose length runs far past the end of the file.
        {"huge chunk",
         VornTest::ReadFile(VornTest::SourcePath("tests/fuzz/image/seeds/huge_chunk.png")),
         "PNG file: "},
        {"cut short", good.substr(0, good.size() - 16), "PNG file: "},
        {"damaged data", damaged, "IDAT: "},
        {"too wide", Png(8, 2, 0, "", "", 16385, 1), "Invalid IHDR data"},
        {"too many pixels", Png(8, 2, 0, "", "", 9000, 9000), "9000x9000 out of range"},
    };
    for (const Refusal& c : cases)
        ExpectLoggedRefusal(c);
}

TEST(JpegRead, ColourSpacesAndProgressiveFilesDecode)
{
    // 16x16 of one colour each, so the lossy codec keeps it within a few steps.
    const std::string red = Repeat(Bytes({250, 10, 10}), 256);
    const std::string gray = Repeat(Bytes({100}), 256);
    // Adobe CMYK is stored inverted: 255 is no ink. Red: no cyan, full magenta and yellow.
    const std::string cmyk = Repeat(Bytes({255, 0, 0, 255}), 256);
    struct Case
    {
        const char* name;
        std::string file;
        uint32_t rgb;
    };
    const Case cases[] = {
        {"baseline", Jpeg(16, 16, JCS_RGB, 3, false, red), 0xFA0A0A},
        {"progressive", Jpeg(16, 16, JCS_RGB, 3, true, red), 0xFA0A0A},
        {"gray", Jpeg(16, 16, JCS_GRAYSCALE, 1, false, gray), 0x646464},
        {"cmyk", Jpeg(16, 16, JCS_CMYK, 4, false, cmyk), 0xFF0000},
    };
    for (const Case& c : cases)
    {
        Image image;
        std::string error;
        ASSERT_TRUE(Decode(c.file, image, &error)) << c.name << ": " << error;
        ASSERT_EQ(16u, image.width);
        // Position (9, 9) lies inside the second 8x8 block in both directions, so more than the
        // first block has to decode properly.
        const uint32_t p = Pixel(image, 9, 9);
        EXPECT_EQ(0xFFu, p >> 24) << c.name;
        // Compares red, green and blue in turn. For red 0xFA, which is 250, values from 246 to 254
        // pass.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((c.rgb >> shift) & 0xFF), int((p >> shift) & 0xFF), 4)
                << c.name << " shift " << shift;
    }
}

TEST(JpegRead, DamageOversizeAndEndlessScansAreLoggedRefusals)
{
    const std::string gray = Repeat(Bytes({100}), 256);
    std::string wide = Jpeg(16, 16, JCS_GRAYSCALE, 1, false, gray);
    // FF C0 starts the baseline frame header.
    const size_t sof = wide.find("\xFF\xC0");
    ASSERT_NE(std::string::npos, sof);
    // Five bytes are skipped: marker 2, length 2, precision 1. Height comes before width, so 00 10
    // keeps 16 rows and 4E 20 sets the width to 20000.
    wide.replace(sof + 5, 4, Bytes({0x00, 0x10, 0x4E, 0x20})); // 20000 wide
    // The last scan of a progressive file repeated: the decoder takes each as another pass.
    const std::string progressive = Jpeg(16, 16, JCS_GRAYSCALE, 1, true, gray);
    // FF DA starts a scan. Compressed data follows an FF byte with 00, so the search cannot match
    // inside it.
    const size_t lastScan = progressive.rfind("\xFF\xDA");
    // The copied piece stops 2 bytes short of the end, leaving out the end marker, which is added
    // back once after the 600 copies. That count is above the 500 scans named in the expected
    // reason.
    const std::string scans =
        progressive.substr(0, lastScan) +
        Repeat(progressive.substr(lastScan, progressive.size() - 2 - lastScan), 600) + "\xFF\xD9";
    const Refusal cases[] = {
        {"no frame", std::string("\xFF\xD8\xFF\xD9", 4), "JPEG file: "},
        {"bad marker", std::string("\xFF\xD8\xFF\x01\x00\x00", 6), "JPEG file: "},
        {"too wide", wide, "20000x16 out of range"},
        {"endless scans", scans, "more than 500 scans"},
    };
    for (const Refusal& c : cases)
        ExpectLoggedRefusal(c);
}
