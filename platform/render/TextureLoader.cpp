/*
 * Turns image files in memory into textures or surface contents, and surfaces back into images or
 * files. Loading decodes the bytes, applies the options for textures or converts and scales for a
 * surface, then copies rows into locked device memory. Reading runs the other way, with a detour
 * through a copy for render targets. Both directions go row by row because the device chooses its
 * own distance between rows. Failures come back as result codes, and the loaders taking an error
 * string can add a reason.
 */
#include "platform/render/TextureLoader.h"

#include "platform/image/ImageOps.h"

#include <cstring>

namespace VornEngine
{

namespace
{
// Stores the reason only if the caller passed a string, and returns the code so that a failing
// check can report and leave in one statement.
RenderResult Fail(std::string* error, const std::string& why, RenderResult code = RENDER_FAIL)
{
    if (error)
        *error = why;
    return code;
}

// Applies the load options to a decoded image.
bool Prepare(Image& image, const TextureLoadOptions& options, std::string* error)
{
    auto bad = [error](const char* why)
    {
        if (error)
            *error = why;
        return false;
    };
    // The key is applied first, while the pixels still have the file's colours; scaling or
    // compression could change the values it is compared with. Key 0 skips the step.
    if (options.colorKey && !ApplyColorKey(image, options.colorKey))
        return bad("colour key on an unreadable format");
    if (options.roundToPowerOfTwo)
    {
        Image rounded;
        if (!RoundToPowerOfTwo(image, rounded))
            return bad("cannot scale the image to powers of two");
        image = std::move(rounded);
    }
    // An image already in the target format skips this block, which spares compressed files a
    // lossy decode and recompression. Other images pass through 32-bit ARGB, whatever the target.
    if (options.format != PixelFormat::Unknown && options.format != image.format)
    {
        Image argb;
        if (!ConvertToArgb(image, argb))
            return bad("cannot convert the image format");
        if (IsCompressedFormat(options.format))
        {
            if (!CompressToDxt(argb, options.format, image))
                return bad("cannot compress the image");
        }
        else if (options.format == PixelFormat::A8R8G8B8 || options.format == PixelFormat::X8R8G8B8)
        {
            // Both formats use the same four-byte layout, so only the label changes and the pixel
            // bytes stay as they are.
            argb.format = options.format;
            image = std::move(argb);
        }
        else
            return bad("unsupported target format");
    }
    // Only a one-level A8R8G8B8 image gets levels built here: files with their own mips keep them,
    // and a compressed or X8R8G8B8 result stays at its stored levels.
    if (options.mipLevels > image.levels && image.levels == 1 &&
        image.format == PixelFormat::A8R8G8B8)
    {
        BuildMipChain(image);
        // For a 2D image with mipLevels 3, a longer chain is cut to the full size and the next two
        // levels.
        if (image.levels > options.mipLevels)
        {
            image.data.resize(size_t(image.faces) * options.mipLevels);
            image.levels = options.mipLevels;
        }
    }
    return true;
}

// The lock must cover the whole level in the image's own format, as bytes are copied unconverted.
// Rows are block rows for compressed data: a 16x16 DXT1 level is 4 rows of 32 bytes.
RenderResult CopyLevel(const Image& image, uint32_t face, uint32_t level, LockedRect& locked)
{
    const std::vector<uint8_t>& bytes = image.Level(face, level);
    uint32_t rowBytes = GetRowPitch(image.format, image.LevelWidth(level));
    uint32_t rows = GetRowCount(image.format, image.LevelHeight(level));
    for (uint32_t row = 0; row < rows; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(row) * locked.pitch,
                    bytes.data() + size_t(row) * rowBytes, rowBytes);
    return RENDER_OK;
}

bool DecodeBytes(const void* data, size_t size, Image& image, std::string* error)
{
    if (!data || size == 0)
    {
        if (error)
            *error = "empty image file";
        return false;
    }
    return DecodeImage(static_cast<const uint8_t*>(data), size, image, error);
}
} // namespace

RenderResult CreateTextureFromImage(IRenderDevice* device, const Image& image, ResourcePool pool,
                                    uint32_t usage, RefPtr<IRenderTexture>& out)
{
    // Cleared before the first check, so a failed call leaves null and not a texture from an
    // earlier one.
    out = nullptr;
    if (!device || image.faces != 1)
        return RENDER_INVALID_CALL;
    RefPtr<IRenderTexture> texture;
    RenderResult result = device->CreateTexture(image.width, image.height, image.levels, usage,
                                                image.format, pool, texture);
    if (RenderFailed(result))
        return result;
    // Both limits are needed: one keeps reads inside the image, the other keeps locks inside a
    // texture that has fewer levels than requested.
    for (uint32_t level = 0; level < image.levels && level < texture->GetLevelCount(); ++level)
    {
        LockedRect locked;
        result = texture->LockRect(level, locked, nullptr, 0);
        if (RenderFailed(result))
            return result;
        CopyLevel(image, 0, level, locked);
        texture->UnlockRect(level);
    }
    // Handed over only when the levels are filled, so the caller never receives a partly uploaded
    // texture.
    out = texture;
    return RENDER_OK;
}

RenderResult CreateTextureFromFileInMemory(IRenderDevice* device, const void* data, size_t size,
                                           const TextureLoadOptions& options,
                                           RefPtr<IRenderTexture>& out, ImageInfo* info,
                                           std::string* error)
{
    out = nullptr;
    if (!device)
        return Fail(error, "no device", RENDER_INVALID_CALL);
    Image image;
    if (!DecodeBytes(data, size, image, error))
        return RENDER_FAIL;
    // Reads the original bytes, since Prepare may change size, format and levels. It runs before
    // the later checks, so info can be filled even when the call fails.
    if (info)
    {
        GetImageInfo(static_cast<const uint8_t*>(data), size, *info, nullptr);
    }
    if (image.faces != 1)
        return Fail(error, "a cube map is not a 2D texture");
    if (!Prepare(image, options, error))
        return RENDER_FAIL;
    RenderResult result = CreateTextureFromImage(device, image, options.pool, options.usage, out);
    if (RenderFailed(result))
        return Fail(error, "the device refused the texture", result);
    return RENDER_OK;
}

RenderResult CreateCubeTextureFromFileInMemory(IRenderDevice* device, const void* data, size_t size,
                                               const TextureLoadOptions& options,
                                               RefPtr<IRenderCubeTexture>& out, std::string* error)
{
    out = nullptr;
    if (!device)
        return Fail(error, "no device", RENDER_INVALID_CALL);
    Image image;
    if (!DecodeBytes(data, size, image, error))
        return RENDER_FAIL;
    if (image.faces != 6)
        return Fail(error, "the file is not a cube map");
    if (!Prepare(image, options, error))
        return RENDER_FAIL;
    RefPtr<IRenderCubeTexture> cube;
    // A cube map has a single edge length, so the width is passed and the height is not consulted.
    RenderResult result = device->CreateCubeTexture(image.width, image.levels, options.usage,
                                                    image.format, options.pool, cube);
    if (RenderFailed(result))
        return Fail(error, "the device refused the cube texture", result);
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t level = 0; level < image.levels && level < cube->GetLevelCount(); ++level)
        {
            LockedRect locked;
            result = cube->LockRect(static_cast<CubeFace>(face), level, locked, nullptr, 0);
            if (RenderFailed(result))
                return Fail(error, "cannot lock the cube texture", result);
            CopyLevel(image, face, level, locked);
            cube->UnlockRect(static_cast<CubeFace>(face), level);
        }
    out = cube;
    return RENDER_OK;
}

RenderResult LoadSurfaceFromFileInMemory(IRenderSurface* surface, const void* data, size_t size,
                                         std::string* error)
{
    if (!surface)
        return Fail(error, "no surface", RENDER_INVALID_CALL);
    Image image, argb, sized;
    if (!DecodeBytes(data, size, image, error))
        return RENDER_FAIL;
    SurfaceDesc desc = surface->GetDesc();
    // CopyLevel will write ARGB rows as they are, so the surface must use four bytes per pixel in
    // that layout.
    if (desc.format != PixelFormat::A8R8G8B8 && desc.format != PixelFormat::X8R8G8B8)
        return Fail(error, "the surface is not 32-bit colour", RENDER_INVALID_CALL);
    if (!ConvertToArgb(image, argb) || !ResizeArgb(argb, desc.width, desc.height, sized))
        return Fail(error, "cannot convert the image for the surface");
    LockedRect locked;
    RenderResult result = surface->LockRect(locked, nullptr, 0);
    if (RenderFailed(result))
        return Fail(error, "cannot lock the surface", result);
    CopyLevel(sized, 0, 0, locked);
    surface->UnlockRect();
    return RENDER_OK;
}

RenderResult ReadSurfaceImage(IRenderDevice* device, IRenderSurface* surface, Image& out)
{
    if (!surface)
        return RENDER_INVALID_CALL;
    SurfaceDesc desc = surface->GetDesc();
    RefPtr<IRenderSurface> readable(surface);
    // Only this branch needs the device, so a surface that is no render target can be read with a
    // null one.
    if (desc.usage & USAGE_RENDERTARGET)
    {
        if (!device)
            return RENDER_INVALID_CALL;
        RefPtr<IRenderSurface> copy;
        RenderResult result = device->CreateOffscreenPlainSurface(
            desc.width, desc.height, desc.format, ResourcePool::SystemMem, copy);
        if (RenderFailed(result))
            return result;
        result = device->GetRenderTargetData(surface, copy.Get());
        if (RenderFailed(result))
            return result;
        readable = copy;
    }
    LockedRect locked;
    RenderResult result = readable->LockRect(locked, nullptr, LOCK_READONLY);
    if (RenderFailed(result))
        return result;
    Image image;
    image.Allocate(desc.format, desc.width, desc.height, 1, 1);
    // Image rows are packed while locked rows lie pitch bytes apart: a 3-pixel row of 32-bit
    // colour is 12 bytes even if the pitch is 16.
    uint32_t rowBytes = GetRowPitch(desc.format, desc.width);
    for (uint32_t row = 0; row < GetRowCount(desc.format, desc.height); ++row)
        std::memcpy(image.Level(0, 0).data() + size_t(row) * rowBytes,
                    static_cast<const uint8_t*>(locked.bits) + size_t(row) * locked.pitch,
                    rowBytes);
    readable->UnlockRect();
    // Assigned last, so a failed read leaves the caller's image untouched.
    out = std::move(image);
    return RENDER_OK;
}

RenderResult SaveSurfaceToFileInMemory(IRenderDevice* device, IRenderSurface* surface,
                                       ImageFileType type, std::vector<uint8_t>& out)
{
    Image image;
    RenderResult result = ReadSurfaceImage(device, surface, image);
    if (RenderFailed(result))
        return result;
    // The encoder reports only true or false, so its failure becomes RENDER_FAIL, while a failed
    // read keeps the device's own code.
    return EncodeImage(image, type, out) ? RENDER_OK : RENDER_FAIL;
}

} // namespace VornEngine
