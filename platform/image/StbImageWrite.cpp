// The one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "platform/image/StbCodec.h"

namespace VornEngine
{

namespace
{
// The callback through which stb hands over encoded bytes. It may be called many times for one
// file, so it appends to the vector passed as context.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool StbEncode(const Image& argb, ImageFileType type, std::vector<uint8_t>& out, int quality)
{
    if (argb.format != PixelFormat::A8R8G8B8 || argb.data.empty())
        return false;
    int w = static_cast<int>(argb.width), h = static_cast<int>(argb.height);
    const std::vector<uint8_t>& in = argb.Level(0, 0);
    // The encoders expect r, g, b, a. The swap goes into a copy because the source image is const.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < size_t(w) * h; ++i)
    {
        rgba[i * 4 + 0] = in[i * 4 + 2];
        rgba[i * 4 + 1] = in[i * 4 + 1];
        rgba[i * 4 + 2] = in[i * 4 + 0];
        rgba[i * 4 + 3] = in[i * 4 + 3];
    }
    // Append only adds, so old content has to go first. A wrong format or an empty image returns
    // above and leaves the output as it was.
    out.clear();
    int ok = 0;
    switch (type)
    {
    case ImageFileType::Png:
        ok = stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
        break;
    case ImageFileType::Jpeg:
        // The only encoder that uses the quality; JPEG has no alpha, so the fourth byte is
        // dropped.
        ok = stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), quality);
        break;
    case ImageFileType::Bmp:
        ok = stbi_write_bmp_to_func(Append, &out, w, h, 4, rgba.data());
        break;
    case ImageFileType::Tga:
        ok = stbi_write_tga_to_func(Append, &out, w, h, 4, rgba.data());
        break;
    default:
        return false;
    }
    return ok != 0 && !out.empty();
}

} // namespace VornEngine
