// Terrain textures become device textures on the recording backend.
#include <gtest/gtest.h>

#include "platform/render/IRenderSystem.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "terrain/TerrainException.h"
#include "terrain/texture/TerrainTexture.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{
// A device whose driver has no A8 format.
class NoAlphaDevice : public CMemoryRenderDevice
{
public:
    // Only the format differs from the plain recording device: A8 is refused in CreateTexture, and
    // every other format is passed on to the base class.
    NoAlphaDevice() : CMemoryRenderDevice(true, PresentParameters(), DeviceCaps(), DisplayMode()) {}
    RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               PixelFormat format, ResourcePool pool,
                               RefPtr<IRenderTexture>& out) override
    {
        if (format == PixelFormat::A8)
            return RENDER_INVALID_CALL;
        return CMemoryRenderDevice::CreateTexture(width, height, levels, usage, format, pool, out);
    }
};
} // namespace

TEST(TerrainTexture, MasksAreA8WithAutomaticMips)
{
    VornTest::RecordingDeviceScope scope;
    IRenderDevice* device = scope.device.Get();
    CMemoryRenderDevice* recorder = scope.recorder;
    ASSERT_NE(recorder, nullptr);
    std::vector<uint8_t> alpha(16 * 16, 9);
    // The arguments after the pixels are width, height, pixels from one row to the next, and bytes
    // a pixel. One byte a pixel makes a mask.
    TerrainTexture mask(alpha.data(), 16, 16, 16, 1);
    IRenderBaseTexture* texture = mask.GetDeviceTexture(device);
    ASSERT_NE(texture, nullptr);
    const auto calls = recorder->CallsStartingWith("CreateTexture(16, 16, 0, A8");
    EXPECT_EQ(calls.size(), 1u);
    // The first call creates the device texture and later calls return the same one.
    EXPECT_EQ(mask.GetDeviceTexture(device), texture) << "made once";
    SurfaceDesc desc;
    static_cast<IRenderTexture*>(texture)->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.format, PixelFormat::A8);
    EXPECT_TRUE(desc.usage & USAGE_AUTOGENMIPMAP);

    std::vector<uint8_t> rgb(8 * 8 * 3, 200);
    // Three bytes a pixel become a 32-bit texture, since the alpha byte is added on upload.
    TerrainTexture colour(rgb.data(), 8, 8, 8, 3);
    ASSERT_NE(colour.GetDeviceTexture(device), nullptr);
    EXPECT_EQ(recorder->CallsStartingWith("CreateTexture(8, 8, 0, A8R8G8B8").size(), 1u);
    EXPECT_EQ(colour.GetFlags() & TerrainTexture::kFromPixels, TerrainTexture::kFromPixels);
    // Two bytes a pixel is neither a mask nor a colour image, so the constructor throws.
    EXPECT_THROW(TerrainTexture(rgb.data(), 4, 4, 4, 2), TerrainException);
}

TEST(TerrainTexture, AMissingA8FormatFallsBackAndWarnsOnce)
{
    RefPtr<IRenderDevice> device(new NoAlphaDevice());
    std::vector<uint8_t> alpha(4 * 4, 77);
    // Two masks fall back on the same device, so a warning given for each texture would show up
    // twice in the log.
    TerrainTexture first(alpha.data(), 4, 4, 4, 1), second(alpha.data(), 4, 4, 4, 1);
    IRenderBaseTexture* texture = first.GetDeviceTexture(device.Get());
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(second.GetDeviceTexture(device.Get()), nullptr);
    auto* argb = static_cast<IRenderTexture*>(texture);
    LockedRect rect;
    ASSERT_EQ(argb->LockRect(0, rect, nullptr, LOCK_READONLY), RENDER_OK);
    const uint8_t* pixel = static_cast<const uint8_t*>(rect.bits);
    // In A8R8G8B8 the bytes lie in memory as blue, green, red, alpha. The mask value 77 therefore
    // goes to byte 3, and the colour stays 0.
    EXPECT_EQ(pixel[3], 77);
    EXPECT_EQ(pixel[0], 0);
    argb->UnlockRect(0);
    const std::string log = VornTest::ReadFile("log.txt");
    const std::string warning = "warning: D3DFMT_A8 is not supported by your GPU.";
    const size_t at = log.find(warning);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(log.find(warning, at + 1), std::string::npos) << "once per run";
}

TEST(TerrainTexture, CellsAreViewsOfTheirMainImage)
{
    VornTest::RecordingDeviceScope scope;
    auto image = std::make_shared<std::vector<uint8_t>>(8 * 8 * 4);
    // The image has 8 * 8 * 4 = 256 bytes, each holding its own index, so any byte read back tells
    // where it came from.
    for (size_t p = 0; p < image->size(); ++p)
        (*image)[p] = uint8_t(p);
    // The cell starts at row 2, column 4 of the image: (16 + 4) * 4 = byte 80.
    const size_t offset = (2 * 8 + 4) * 4;
    TerrainTexture cell(image, offset, 4, 4, 8, 4);
    EXPECT_TRUE(cell.GetPixels().empty()) << "no copy";
    // Rows advance by the width of the main image, not of the cell: row 1 starts at 80 + 32 = 112.
    EXPECT_EQ(cell.GetRow(1), image->data() + offset + 8 * 4);
    auto* texture = static_cast<IRenderTexture*>(cell.GetDeviceTexture(scope.device.Get()));
    ASSERT_NE(texture, nullptr);
    LockedRect rect;
    ASSERT_EQ(texture->LockRect(0, rect, nullptr, LOCK_READONLY), RENDER_OK);
    // The device sets its own row length, so row 1 is found through the pitch.
    const uint8_t* row1 = static_cast<const uint8_t*>(rect.bits) + rect.pitch;
    EXPECT_EQ(row1[0], (*image)[offset + 32]);
    EXPECT_EQ(row1[2], (*image)[offset + 34]);
    EXPECT_EQ(row1[3], 255) << "the image's fourth byte is not alpha";
    texture->UnlockRect(0);
    // Seven rows from row 2 would need a row 8, starting at 80 + 6 * 32 = byte 272, but the image
    // ends at 256.
    EXPECT_THROW(TerrainTexture(image, offset, 5, 7, 8, 4), TerrainException) << "past the end";
}
