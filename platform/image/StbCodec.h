#pragma once

// The stb decoders behind BMP and TGA and the encoders behind PNG, JPEG, BMP and TGA (internal
// to the image layer).

#include "platform/image/Image.h"

namespace VornEngine
{

bool StbReadInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error);
// One level of A8R8G8B8.
bool StbDecode(const uint8_t* data, size_t size, Image& image, std::string* error);
// Top level of an A8R8G8B8 image.
bool StbEncode(const Image& argb, ImageFileType type, std::vector<uint8_t>& out, int quality);

} // namespace VornEngine
