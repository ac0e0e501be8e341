#pragma once

// DDS files: the 128-byte header, 2D and cube images with their mip chains, DXT1/3/5 and the
// uncompressed formats that carry RGB masks or a format code.

#include "platform/image/Image.h"

namespace VornEngine
{

bool ReadDdsInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error);
bool ReadDds(const uint8_t* data, size_t size, Image& image, std::string* error);
// False for a format DDS cannot carry here.
bool WriteDds(const Image& image, std::vector<uint8_t>& out);

} // namespace VornEngine
