// The one place stb_image is compiled: BMP and TGA only (PNG and JPEG go through libpng and
// libjpeg-turbo, which are hardened for files from outside).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
// The largest side stb_image itself accepts, which holds in its own parsing before CheckImageSize
// sees the numbers.
#define STBI_MAX_DIMENSIONS 16384
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include "platform/image/StbCodec.h"

#include <climits>

namespace VornEngine
{

namespace
{
// The reason may be null, because it can come straight from stbi_failure_reason; a general text
// then stands in.
bool Fail(std::string* error, const char* why)
{
    if (error)
        *error = why ? why : "image decoding failed";
    return false;
}
} // namespace

bool StbReadInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error)
{
    // stb_image takes the length as an int, so a larger size would not survive the casts here and
    // in StbDecode.
    if (!data || size == 0 || size > size_t(INT_MAX))
        return Fail(error, "empty or oversized image file");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels))
        return Fail(error, stbi_failure_reason());
    // Must precede the casts to unsigned, which would turn a negative size into a huge one.
    if (w <= 0 || h <= 0)
        return Fail(error, "image size out of range");
    if (!CheckImageSize(uint64_t(w), uint64_t(h), error))
        return false;
    info = ImageInfo();
    info.width = uint32_t(w);
    info.height = uint32_t(h);
    // Two channels are grey with alpha and four are colour with alpha; one and three carry none.
    info.format = (channels == 2 || channels == 4) ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    info.fileType = DetectImageFileType(data, size);
    return true;
}

bool StbDecode(const uint8_t* data, size_t size, Image& image, std::string* error)
{
    ImageInfo info;
    // Reads the header first, so the engine's size limits apply before memory for the pixels is
    // taken.
    if (!StbReadInfo(data, size, info, error))
        return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the loop below can count on four bytes
    // a pixel.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels)
        return Fail(error, stbi_failure_reason());
    image.Allocate(PixelFormat::A8R8G8B8, uint32_t(w), uint32_t(h), 1, 1);
    std::vector<uint8_t>& out = image.Level(0, 0);
    size_t count = size_t(w) * size_t(h);
    for (size_t i = 0; i < count; ++i)
    {
        // stb gives r, g, b, a, while A8R8G8B8 lies in memory as b, g, r, a, so red and blue trade
        // places: 255, 0, 0, 255 becomes 0, 0, 255, 255.
        out[i * 4 + 0] = pixels[i * 4 + 2];
        out[i * 4 + 1] = pixels[i * 4 + 1];
        out[i * 4 + 2] = pixels[i * 4 + 0];
        out[i * 4 + 3] = pixels[i * 4 + 3];
    }
    stbi_image_free(pixels);
    return true;
}

} // namespace VornEngine
