#pragma once

#include <cstddef>
#include <cstdint>

// Decodes a PNG or JPEG file to 8-bit RGBA with stb_image and drops the pixels.
bool StbReferenceDecode(const uint8_t* data, size_t size);
