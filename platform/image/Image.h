#pragma once

// A decoded image in memory: one or six faces, each with its mip chain, in a pixel format
// that device textures take as they are (A8R8G8B8 is stored as bytes b, g, r, a).

#include "platform/image/PixelFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

enum class ImageFileType
{
    Unknown,
    Dds,
    Png,
    Jpeg,
    Bmp,
    Tga,
};

// The largest width or height any image file may declare, and the most pixels a compressed
// file (PNG, JPEG) may unpack to, so that a small damaged file cannot ask for gigabytes.
constexpr uint32_t MAX_IMAGE_DIMENSION = 16384;
constexpr uint64_t MAX_IMAGE_PIXELS = uint64_t(8192) * 8192;

// Whether a header's size passes those limits; false with a reason otherwise.
bool CheckImageSize(uint64_t width, uint64_t height, std::string* error);

struct ImageInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t levels = 1;
    uint32_t faces = 1; // 6 for a cube map
    PixelFormat format = PixelFormat::Unknown;
    ImageFileType fileType = ImageFileType::Unknown;
};

struct Image
{
    PixelFormat format = PixelFormat::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t levels = 1;
    uint32_t faces = 1;
    // Face-major: the levels of face 0, then of face 1...
    std::vector<std::vector<uint8_t>> data;

    uint32_t LevelWidth(uint32_t level) const { return width >> level ? width >> level : 1; }
    uint32_t LevelHeight(uint32_t level) const { return height >> level ? height >> level : 1; }
    std::vector<uint8_t>& Level(uint32_t face, uint32_t level)
    {
        return data[face * levels + level];
    }
    const std::vector<uint8_t>& Level(uint32_t face, uint32_t level) const
    {
        return data[face * levels + level];
    }
    // Sizes the data for the format, faces and levels (zero-filled).
    void Allocate(PixelFormat format, uint32_t width, uint32_t height, uint32_t levels,
                  uint32_t faces);
};

// The file type from the name's extension ("dds", "png", "jpg"/"jpeg", "bmp", "tga").
ImageFileType ImageFileTypeFromName(const std::string& fileName);

// The file type from the first bytes.
ImageFileType DetectImageFileType(const uint8_t* data, size_t size);

// Reads the size, levels and format without decoding. False with a reason for a damaged or
// unknown file; every refusal is also logged.
bool GetImageInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error);

// Decodes a whole file (refusals logged as above). DDS keeps its format, faces and levels; the
// other types decode to one level of A8R8G8B8.
bool DecodeImage(const uint8_t* data, size_t size, Image& image, std::string* error);

// Encodes an image as a file of the type. DDS keeps the format and all levels and faces;
// the other types take the top level of face 0, converted to 8-bit colour (JPEG and BMP drop
// alpha). quality applies to JPEG.
bool EncodeImage(const Image& image, ImageFileType type, std::vector<uint8_t>& out,
                 int quality = 90);

} // namespace VornEngine
