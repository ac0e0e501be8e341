/*
 * Recognises image files and routes them to the codec that handles them. Reading goes by content:
 * the first bytes pick a pair of functions through ReaderFor, and GetImageInfo and DecodeImage
 * call one of the pair, sending failures through Refused. Writing goes by the type the caller
 * names: DDS takes the image as it is, other types get an A8R8G8B8 copy.
 */
#include "platform/image/Image.h"

#include "platform/image/DdsFile.h"
#include "platform/image/ImageOps.h"
#include "platform/image/LibCodecs.h"
#include "platform/image/StbCodec.h"
#include "platform/log/OutputLog.h"

#include <cctype>
#include <cstring>

namespace VornEngine
{

void Image::Allocate(PixelFormat f, uint32_t w, uint32_t h, uint32_t levelCount, uint32_t faceCount)
{
    format = f;
    width = w;
    height = h;
    levels = levelCount;
    faces = faceCount;
    // Has to follow the assignments above, since Level, LevelWidth and LevelHeight compute from
    // those fields.
    data.assign(size_t(faces) * levels, {});
    for (uint32_t face = 0; face < faces; ++face)
        for (uint32_t level = 0; level < levels; ++level)
            Level(face, level)
                .assign(size_t(GetLevelSize(format, LevelWidth(level), LevelHeight(level))), 0);
}

ImageFileType ImageFileTypeFromName(const std::string& fileName)
{
    // Only the text after the last dot counts: photo.old.JPG is a JPEG, while dir.png/file yields
    // "png/file" and so Unknown.
    size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos)
        return ImageFileType::Unknown;
    std::string ext;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char c : fileName.substr(dot + 1))
        ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "dds")
        return ImageFileType::Dds;
    if (ext == "png")
        return ImageFileType::Png;
    if (ext == "jpg" || ext == "jpeg")
        return ImageFileType::Jpeg;
    if (ext == "bmp")
        return ImageFileType::Bmp;
    if (ext == "tga")
        return ImageFileType::Tga;
    return ImageFileType::Unknown;
}

ImageFileType DetectImageFileType(const uint8_t* data, size_t size)
{
    if (!data)
        return ImageFileType::Unknown;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return ImageFileType::Dds;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return ImageFileType::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return ImageFileType::Jpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return ImageFileType::Bmp;
    // TGA has no signature; whatever else stb accepts is taken as one.
    return size >= 18 ? ImageFileType::Tga : ImageFileType::Unknown;
}

bool CheckImageSize(uint64_t width, uint64_t height, std::string* error)
{
    // The sides are tested first, so the product cannot overflow. 16384x4096 is exactly at the
    // pixel limit and passes.
    if (width > 0 && height > 0 && width <= MAX_IMAGE_DIMENSION && height <= MAX_IMAGE_DIMENSION &&
        width * height <= MAX_IMAGE_PIXELS)
        return true;
    if (error)
        *error =
            "image size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    return false;
}

namespace
{
// Every refusal is logged with its reason, whether or not the caller asked for it.
bool Refused(std::string* error, const std::string& why)
{
    OutputLog("error: image file refused: %s\n", why.c_str());
    if (error)
        *error = why;
    return false;
}
} // namespace

namespace
{
struct Reader
{
    bool (*info)(const uint8_t*, size_t, ImageInfo&, std::string*);
    bool (*decode)(const uint8_t*, size_t, Image&, std::string*);
};

Reader ReaderFor(const uint8_t* data, size_t size)
{
    switch (DetectImageFileType(data, size))
    {
    case ImageFileType::Dds:
        return {ReadDdsInfo, ReadDds};
    case ImageFileType::Png:
        return {PngReadInfo, PngDecode};
    case ImageFileType::Jpeg:
        return {JpegReadInfo, JpegDecode};
    // Covers Bmp, Tga and Unknown, so neither function pointer is ever null.
    default:
        return {StbReadInfo, StbDecode};
    }
}
} // namespace

bool GetImageInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error)
{
    std::string why;
    // Refused runs only when the codec fails, and its false becomes the result. The local string
    // keeps the reason for the log even when error is null.
    return ReaderFor(data, size).info(data, size, info, &why) || Refused(error, why);
}

bool DecodeImage(const uint8_t* data, size_t size, Image& image, std::string* error)
{
    std::string why;
    return ReaderFor(data, size).decode(data, size, image, &why) || Refused(error, why);
}

bool EncodeImage(const Image& image, ImageFileType type, std::vector<uint8_t>& out, int quality)
{
    if (type == ImageFileType::Dds)
        return WriteDds(image, out);
    Image argb;
    // Also unpacks DXT images, so these can be saved as the other types too.
    if (!ConvertToArgb(image, argb))
        return false;
    return StbEncode(argb, type, out, quality);
}

} // namespace VornEngine
