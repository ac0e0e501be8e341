// stb_image's PNG and JPEG readers, compiled here only, as the baseline the engine's readers are
// measured against.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "bench/image/StbReference.h"

bool StbReferenceDecode(const uint8_t* data, size_t size)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    stbi_image_free(pixels);
    return pixels != nullptr;
}
