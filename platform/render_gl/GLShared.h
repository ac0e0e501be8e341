#pragma once

// What a GL device and its resources share: a resource outlives its device safely (its GL
// objects are dropped with the context) and counts itself while it sits in the Default pool.
// Internal to the GL backend.

#include "platform/image/PixelFormat.h"

#include <cstdint>
#include <memory>

namespace VornEngine
{

class CGLDevice;

struct GLShared
{
    CGLDevice* device = nullptr; // null once the device is gone
    bool s3tc = false;
    int defaultPoolCount = 0;
    uint64_t nextSerial = 1;

    bool Alive() const { return device != nullptr; }
    // Drops cached framebuffers that use the surface of this serial.
    void SurfaceGone(uint64_t serial);
};

using GLSharedPtr = std::shared_ptr<GLShared>;

// Set by SetGLForceDXTDecompression.
extern bool g_glForceDXTDecompression;
// Whether SetGLRefusedTextureFormats named the format.
bool IsGLTextureFormatRefused(PixelFormat format);

} // namespace VornEngine
