#pragma once

// Textures from image files held in memory, and device surfaces saved as image files: the
// one place that moves pixels between the image layer and the device.

#include "platform/image/Image.h"
#include "platform/render/IRenderDevice.h"

#include <string>

namespace VornEngine
{

struct TextureLoadOptions
{
    bool roundToPowerOfTwo = true; // scale up to power-of-two sizes
    uint32_t mipLevels = 0;        // 0: as stored in the file; a count above it builds them
    PixelFormat format = PixelFormat::Unknown; // Unknown: the file's format
    ResourcePool pool = ResourcePool::Managed;
    uint32_t usage = 0;
    uint32_t colorKey = 0; // 0xAARRGGBB turned transparent black; 0 for none
};

// Decodes and uploads a 2D texture. info (may be null) receives the file's own description.
RenderResult CreateTextureFromFileInMemory(IRenderDevice* device, const void* data, size_t size,
                                           const TextureLoadOptions& options,
                                           RefPtr<IRenderTexture>& out, ImageInfo* info,
                                           std::string* error);

// The same for a cube map (a DDS file with six faces).
RenderResult CreateCubeTextureFromFileInMemory(IRenderDevice* device, const void* data, size_t size,
                                               const TextureLoadOptions& options,
                                               RefPtr<IRenderCubeTexture>& out, std::string* error);

// Uploads a decoded image (already in a format the device takes) into a new texture.
RenderResult CreateTextureFromImage(IRenderDevice* device, const Image& image, ResourcePool pool,
                                    uint32_t usage, RefPtr<IRenderTexture>& out);

// Loads an image file into a lockable surface (scaled to its size, no filtering beyond
// nearest, converted to the surface's 32-bit format).
RenderResult LoadSurfaceFromFileInMemory(IRenderSurface* surface, const void* data, size_t size,
                                         std::string* error);

// Reads a surface back into an image: render targets and the back buffer through a
// system-memory copy, lockable surfaces directly.
RenderResult ReadSurfaceImage(IRenderDevice* device, IRenderSurface* surface, Image& out);

// Reads a surface and encodes it as a file of the type.
RenderResult SaveSurfaceToFileInMemory(IRenderDevice* device, IRenderSurface* surface,
                                       ImageFileType type, std::vector<uint8_t>& out);

} // namespace VornEngine
