/*
 * Holds terrain pixels in one of two forms, owned or as a window into a shared image, and uploads
 * them when a device texture is first asked for. GetRow hides the difference between the two, so
 * the upload loop works row by row on either. Asset-backed textures bypass all of this and hand
 * out the asset's own texture. Releasing the device texture keeps the pixels, so the next request
 * uploads them again.
 */
#include "terrain/texture/TerrainTexture.h"

#include <cstring>

#include "core/assets/TextureEntity.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderDevice.h"
#include "terrain/TerrainException.h"
#include "terrain/TerrainSettings.h"

namespace VornEngine
{
namespace
{
// Counts only textures created while leakReport is on. Each texture records in m_counted whether
// it was added, so switching the setting between creation and release does not unbalance the
// count.
int g_liveTextures = 0;
// Keeps the A8 warning to one per process, however many masks fall back.
bool g_warnedA8 = false;
} // namespace

// The copy is packed tightly, so m_rowLength becomes width and not the rowLength argument, which
// only describes the source. Null pixels give a zero-filled texture of the same size.
TerrainTexture::TerrainTexture(const uint8_t* pixels, int width, int height, int rowLength,
                               int bytesPerPixel)
    : m_width(width), m_height(height), m_rowLength(width), m_bytesPerPixel(bytesPerPixel)
{
    if (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4)
        throw TerrainException("Unsupported texture format (bits per pixel must be 8,24, or 32)");
    if (TerrainSettings::GetInstance().pixelTextureFlag)
        m_flags |= kFromPixels;
    const size_t row = static_cast<size_t>(width) * bytesPerPixel;
    m_pixels.resize(row * height);
    for (int y = 0; y < height && pixels != nullptr; ++y)
        std::memcpy(&m_pixels[y * row], pixels + static_cast<size_t>(y) * rowLength * bytesPerPixel,
                    row);
}

TerrainTexture::TerrainTexture(std::shared_ptr<const std::vector<uint8_t>> image, size_t offset,
                               int width, int height, int rowLength, int bytesPerPixel)
    : m_shared(std::move(image)), m_offset(offset), m_width(width), m_height(height),
      m_rowLength(rowLength), m_bytesPerPixel(bytesPerPixel)
{
    if (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4)
        throw TerrainException("Unsupported texture format (bits per pixel must be 8,24, or 32)");
    // One past the last byte the view reads; the last row needs only width pixels, not a full
    // rowLength. A 64 x 64 view at offset 0 in rows of 256 pixels of 3 bytes ends at (63 * 256 +
    // 64) * 3 = 48576.
    const size_t last = offset + (static_cast<size_t>(height - 1) * rowLength + width) *
                                     static_cast<size_t>(bytesPerPixel);
    if (m_shared == nullptr || width <= 0 || height <= 0 || rowLength < width ||
        last > m_shared->size())
        throw TerrainException("A texture cell lies outside its image");
    if (TerrainSettings::GetInstance().pixelTextureFlag)
        m_flags |= kFromPixels;
}

// The row number is not checked, so r must lie in 0..height - 1. For owned pixels the pointer
// lasts only until the vector is resized.
const uint8_t* TerrainTexture::GetRow(int r) const
{
    const size_t start = static_cast<size_t>(r) * m_rowLength * m_bytesPerPixel;
    return m_shared != nullptr ? m_shared->data() + m_offset + start : m_pixels.data() + start;
}

TerrainTexture::TerrainTexture(TextureEntity* asset, const std::string& fileName)
    : m_flags(kAssetBacked), m_asset(asset), m_fileName(fileName)
{
    if (m_asset != nullptr)
        m_asset->AddRef();
}

TerrainTexture::~TerrainTexture()
{
    ReleaseDeviceTexture();
    if (m_asset != nullptr)
        m_asset->Release();
}

int TerrainTexture::GetLiveTextureCount()
{
    return g_liveTextures;
}

// A repeated call changes nothing, since m_counted is cleared with the first decrement.
void TerrainTexture::ReleaseDeviceTexture()
{
    m_device = nullptr;
    if (m_counted)
    {
        --g_liveTextures;
        m_counted = false;
    }
}

IRenderBaseTexture* TerrainTexture::GetDeviceTexture(IRenderDevice* device)
{
    if (m_flags & kAssetBacked)
        return m_asset != nullptr ? m_asset->GetTexture() : nullptr;
    // A failed creation leaves m_device null, so each later call tries again.
    if (m_device.Get() == nullptr && device != nullptr && (!m_pixels.empty() || m_shared))
        CreateDeviceTexture(device);
    return m_device.Get();
}

bool TerrainTexture::CreateDeviceTexture(IRenderDevice* device)
{
    const uint32_t usage = USAGE_AUTOGENMIPMAP;
    const uint32_t w = static_cast<uint32_t>(m_width), h = static_cast<uint32_t>(m_height);
    bool alpha = m_bytesPerPixel == 1;
    bool expandAlpha = false;
    RefPtr<IRenderTexture> texture;
    // Only one-byte textures try A8. If the device refuses it, the mask goes into the alpha
    // channel of a 32-bit texture instead.
    if (alpha && device->CreateTexture(w, h, 0, usage, PixelFormat::A8, ResourcePool::Managed,
                                       texture) != RENDER_OK)
    {
        if (!g_warnedA8)
        {
            g_warnedA8 = true;
            OutputLog("warning: D3DFMT_A8 is not supported by your GPU.Default to "
                      "D3DFMT_A8R8G8B8. \n");
        }
        expandAlpha = true;
        texture = nullptr;
    }
    if (texture.Get() == nullptr &&
        device->CreateTexture(w, h, 0, usage, PixelFormat::A8R8G8B8, ResourcePool::Managed,
                              texture) != RENDER_OK)
    {
        OutputLog(alpha ? "failed creating alpha terrain texture\n"
                        : "failed creating terrain texture\n");
        return false;
    }
    LockedRect rect;
    if (texture->LockRect(0, rect, nullptr, 0) != RENDER_OK)
    {
        OutputLog(alpha ? "failed creating alpha terrain texture\n"
                        : "failed creating terrain texture\n");
        return false;
    }
    const size_t pixelsPerRow = static_cast<size_t>(m_width);
    for (int y = 0; y < m_height; ++y)
    {
        // The device chooses the pitch, which may exceed the bytes of a row, so each output row
        // starts from rect.pitch.
        uint8_t* out = static_cast<uint8_t*>(rect.bits) + static_cast<size_t>(y) * rect.pitch;
        const uint8_t* in = GetRow(y);
        if (alpha && !expandAlpha)
        {
            std::memcpy(out, in, pixelsPerRow);
            continue;
        }
        for (size_t x = 0; x < pixelsPerRow; ++x, out += 4)
        {
            if (alpha)
            {
                // A8R8G8B8 lies in memory as blue, green, red, alpha, so byte 3 carries the mask
                // value and the colour stays black.
                out[0] = out[1] = out[2] = 0;
                out[3] = in[x];
            }
            else if (m_bytesPerPixel == 3)
            {
                std::memcpy(out, in + x * 3, 3);
                out[3] = 255;
            }
            else if (m_shared != nullptr)
            {
                // Views of a shared image are made opaque and drop the image's fourth byte; owned
                // 4-byte pixels keep theirs in the branch below.
                std::memcpy(out, in + x * 4, 3);
                out[3] = 255;
            }
            else
            {
                std::memcpy(out, in + x * 4, 4);
            }
        }
    }
    texture->UnlockRect(0);
    // The smaller levels are derived from level 0, so this has to follow the copy and the unlock.
    texture->GenerateMipSubLevels();
    // Stored only after the upload has succeeded, so the early returns above leave no half-filled
    // texture behind.
    m_device = texture;
    if (TerrainSettings::GetInstance().leakReport)
    {
        m_counted = true;
        ++g_liveTextures;
    }
    return true;
}

} // namespace VornEngine
