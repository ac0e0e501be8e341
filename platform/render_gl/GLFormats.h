#pragma once

// How each device pixel format is stored in GL: internal format, upload format and type,
// and the swizzle that makes a sampled texel read as the format does on the original device.
// Internal to the GL backend.

#include "platform/image/PixelFormat.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace VornEngine
{

struct GLFormatInfo
{
    GLenum internalFormat = 0; // 0: not supported
    GLenum format = 0;         // upload format (0 for compressed formats)
    GLenum type = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool compressed = false;
    bool depth = false;
    bool stencil = false;
    bool renderable = false; // usable as a colour attachment
};

// The storage of a format. Compressed formats come back as compressed only when
// `s3tcAvailable`; otherwise as A8R8G8B8 storage that uploads decompress into.
GLFormatInfo GetGLFormatInfo(PixelFormat format, bool s3tcAvailable);

// Decompresses one DXT1/3/5 image of width x height (block rows of `pitch` bytes) into
// B, G, R, A bytes, `width * 4` a row.
void DecompressDXT(PixelFormat format, const uint8_t* blocks, uint32_t pitch, uint32_t width,
                   uint32_t height, uint8_t* bgra);

} // namespace VornEngine
