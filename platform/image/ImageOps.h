#pragma once

// Pixel work on decoded images: format conversion, resizing, power-of-two rounding, colour
// key and DXT compression.

#include "platform/image/Image.h"

namespace VornEngine
{

// The smallest power of two not below n (1 for 0).
uint32_t NextPowerOfTwo(uint32_t n);

// A copy of the image in A8R8G8B8 (compressed and 16-bit formats decoded). False for a format
// it cannot read.
bool ConvertToArgb(const Image& source, Image& out);

// Scales every face of an A8R8G8B8 image to the size with bilinear filtering; the result has
// one level.
bool ResizeArgb(const Image& source, uint32_t width, uint32_t height, Image& out);

// Rounds the size up to powers of two, converting to A8R8G8B8 when it must scale. An image
// already of power-of-two size is returned as it is.
bool RoundToPowerOfTwo(const Image& source, Image& out);

// Pixels equal to the key colour (0xAARRGGBB) become transparent black. Converts to A8R8G8B8
// first when needed. A key of 0 does nothing.
bool ApplyColorKey(Image& image, uint32_t key);

// Compresses an A8R8G8B8 image to DXT1, DXT3 or DXT5 (every face and level).
bool CompressToDxt(const Image& source, PixelFormat format, Image& out);

// Decodes one DXT1/3/5 level to A8R8G8B8 bytes.
bool DecompressDxt(PixelFormat format, const uint8_t* blocks, size_t size, uint32_t width,
                   uint32_t height, std::vector<uint8_t>& argb);

// Adds a full mip chain built by 2x2 averaging to an A8R8G8B8 image of one level.
bool BuildMipChain(Image& image);

} // namespace VornEngine
