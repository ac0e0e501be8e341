/*
 * Takes images through the loader in both directions, with image files built in memory so that no
 * files on disk are needed. The two helpers make a device on the "none" backend and a PNG of a
 * single colour. The first test turns files into textures and checks size, colour key, format and
 * mip levels, then the failures. The second saves a surface as a file, decodes it again, and loads
 * a file into a surface of another size.
 */
#include "platform/render/TextureLoader.h"
#include "platform/image/ImageOps.h"
#include "platform/render/IRenderSystem.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;

namespace
{
// The system is handed back through the parameter so that it outlives this call. The tests declare
// it before the device, which makes the device go first.
RefPtr<IRenderDevice> NoneDevice(std::unique_ptr<IRenderSystem>& system)
{
    system = CreateRenderSystem("none");
    PresentParameters params;
    params.backBufferWidth = 8;
    params.backBufferHeight = 8;
    RefPtr<IRenderDevice> device;
    system->CreateDevice(0, DeviceType::Hal, 0, params, device);
    return device;
}

std::vector<uint8_t> PngOf(uint32_t w, uint32_t h, uint32_t argb)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, w, h, 1, 1);
    // The width is widened before the multiplication, so the pixel count cannot wrap in 32 bits.
    for (size_t i = 0; i < size_t(w) * h; ++i)
        std::memcpy(&image.Level(0, 0)[i * 4], &argb, 4);
    std::vector<uint8_t> file;
    EncodeImage(image, ImageFileType::Png, file);
    return file;
}
} // namespace

TEST(TextureLoader, FilesBecomeTexturesOfPowerOfTwoSize)
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device = NoneDevice(system);
    // Neither side is a power of two, so both are rounded up: 3 to 4 and 5 to 8.
    std::vector<uint8_t> png = PngOf(3, 5, 0xFF000000);
    RefPtr<IRenderTexture> texture;
    ImageInfo info;
    TextureLoadOptions options;
    // The key equals the colour of the whole image, alpha included, so the texels come out as 0.
    options.colorKey = 0xFF000000;
    ASSERT_EQ(RENDER_OK, CreateTextureFromFileInMemory(device.Get(), png.data(), png.size(),
                                                       options, texture, &info, nullptr));
    EXPECT_EQ(3u, info.width) << "the file's own size";
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(4u, desc.width);
    EXPECT_EQ(8u, desc.height);
    EXPECT_EQ(ResourcePool::Managed, desc.pool);
    LockedRect locked;
    ASSERT_EQ(RENDER_OK, texture->LockRect(0, locked, nullptr, LOCK_READONLY));
    EXPECT_EQ(0u, *static_cast<const uint32_t*>(locked.bits)) << "keyed black is transparent";
    texture->UnlockRect(0);

    // A DDS keeps its compressed format and mip levels.
    Image argb;
    argb.Allocate(PixelFormat::A8R8G8B8, 8, 8, 1, 1);
    // The chain for 8x8 is 8, 4, 2 and 1, the four levels expected of the texture below.
    BuildMipChain(argb);
    Image dxt;
    CompressToDxt(argb, PixelFormat::DXT5, dxt);
    std::vector<uint8_t> dds;
    EncodeImage(dxt, ImageFileType::Dds, dds);
    ASSERT_EQ(RENDER_OK,
              CreateTextureFromFileInMemory(device.Get(), dds.data(), dds.size(),
                                            TextureLoadOptions(), texture, nullptr, nullptr));
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(PixelFormat::DXT5, desc.format);
    EXPECT_EQ(4u, texture->GetLevelCount());

    std::string error;
    RefPtr<IRenderCubeTexture> cube;
    // The file holds a plain 2D image, so loading it as a cube must fail and leave a message.
    EXPECT_NE(RENDER_OK, CreateCubeTextureFromFileInMemory(device.Get(), dds.data(), dds.size(),
                                                           TextureLoadOptions(), cube, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(RENDER_OK,
              CreateTextureFromFileInMemory(device.Get(), "junk", 4, TextureLoadOptions(), texture,
                                            nullptr, &error));
    // The handle still held the DXT5 texture before this call; a failed load empties it rather
    // than leaving the old texture in place.
    EXPECT_EQ(nullptr, texture.Get());
}

TEST(TextureLoader, RenderTargetsSaveAsImageFiles)
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device = NoneDevice(system);
    RefPtr<IRenderSurface> back;
    device->GetBackBuffer(back);
    device->ColorFill(back.Get(), nullptr, 0xFF00FF00);
    std::vector<uint8_t> png;
    ASSERT_EQ(RENDER_OK,
              SaveSurfaceToFileInMemory(device.Get(), back.Get(), ImageFileType::Png, png));
    Image image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), image, nullptr));
    uint32_t pixel;
    std::memcpy(&pixel, image.Level(0, 0).data(), 4);
    EXPECT_EQ(0xFF00FF00u, pixel);

    // An image loaded into a system-memory surface is scaled to it.
    RefPtr<IRenderSurface> surface;
    device->CreateOffscreenPlainSurface(2, 2, PixelFormat::X8R8G8B8, ResourcePool::SystemMem,
                                        surface);
    std::vector<uint8_t> red = PngOf(5, 7, 0xFFFF0000);
    ASSERT_EQ(RENDER_OK,
              LoadSurfaceFromFileInMemory(surface.Get(), red.data(), red.size(), nullptr));
    ASSERT_EQ(RENDER_OK, ReadSurfaceImage(device.Get(), surface.Get(), image));
    // Byte 12 is the fourth pixel, the last of the 2x2 image, so the scaled picture has to reach
    // the far corner.
    std::memcpy(&pixel, image.Level(0, 0).data() + 12, 4);
    // The alpha byte is masked off because X8R8G8B8 gives it no meaning.
    EXPECT_EQ(0xFF0000u, pixel & 0xFFFFFF);
}
