#pragma once

// The PNG reader over libpng and the JPEG reader over libjpeg-turbo (internal to the image
// layer). Both check the engine's size limits from the header before any pixel is decoded and
// turn every error of the library into a false result with its message.

#include "platform/image/Image.h"

namespace VornEngine
{

bool PngReadInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error);
// One level of A8R8G8B8.
bool PngDecode(const uint8_t* data, size_t size, Image& image, std::string* error);

bool JpegReadInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error);
// One level of A8R8G8B8 (opaque).
bool JpegDecode(const uint8_t* data, size_t size, Image& image, std::string* error);

} // namespace VornEngine
