#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderResources.h"

namespace VornEngine
{

class IRenderDevice;
class TextureEntity;

// One terrain texture: pixels of 1, 3 or 4 bytes that become a device texture on first use
// (A8 for masks, A8R8G8B8 otherwise, with a full automatically generated mip chain in the
// managed pool), or a texture asset of the asset manager.
class TerrainTexture
{
public:
    enum Flags : uint8_t
    {
        kFromPixels = 0x10,
        kAssetBacked = 0x08,
    };

    TerrainTexture() = default;
    // Pixels copied from rows of rowLength pixels; throws TerrainException for 2 bytes a pixel.
    TerrainTexture(const uint8_t* pixels, int width, int height, int rowLength, int bytesPerPixel);
    // A view of width x height pixels of a shared image of rows of rowLength pixels, starting
    // at byte offset: the cells of one main texture share its decoded pixels.
    TerrainTexture(std::shared_ptr<const std::vector<uint8_t>> image, size_t offset, int width,
                   int height, int rowLength, int bytesPerPixel);
    // Holds one reference on the asset (none for null) and remembers the file name.
    TerrainTexture(TextureEntity* asset, const std::string& fileName);
    ~TerrainTexture();
    TerrainTexture(const TerrainTexture&) = delete;
    TerrainTexture& operator=(const TerrainTexture&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBytesPerPixel() const { return m_bytesPerPixel; }
    uint8_t GetFlags() const { return m_flags; }
    // The pixels a texture owns (masks and textures made from copied pixels); empty for a view
    // of a shared image.
    std::vector<uint8_t>& GetPixels() { return m_pixels; }
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    // Row r of the texture, owned or shared; rows are GetRowLength() pixels apart.
    const uint8_t* GetRow(int r) const;
    int GetRowLength() const { return m_rowLength; }
    TextureEntity* GetAsset() const { return m_asset; }
    const std::string& GetFileName() const { return m_fileName; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    // The texture to draw with, made from the pixels on first use; null when it cannot be.
    IRenderBaseTexture* GetDeviceTexture(IRenderDevice* device);
    // Drops the device texture; the next use makes it again from the pixels.
    void ReleaseDeviceTexture();
    bool HasDeviceTexture() const { return m_device.Get() != nullptr; }

    // Device textures alive (counted while the leak report is on).
    static int GetLiveTextureCount();

private:
    bool CreateDeviceTexture(IRenderDevice* device);

    std::vector<uint8_t> m_pixels;
    std::shared_ptr<const std::vector<uint8_t>> m_shared;
    size_t m_offset = 0;
    int m_width = 0, m_height = 0, m_rowLength = 0, m_bytesPerPixel = 0;
    uint8_t m_flags = 0;
    RefPtr<IRenderTexture> m_device;
    bool m_counted = false;
    TextureEntity* m_asset = nullptr;
    std::string m_fileName;
    int m_index = -1;
};

} // namespace VornEngine
