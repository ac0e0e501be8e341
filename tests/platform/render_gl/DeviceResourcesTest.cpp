// Resources of the GL backend: render targets and read-back, queries, buffers, compressed
// textures and the device-object lifecycle across a reset.
#include <gtest/gtest.h>

#include "platform/render_gl/GLFormats.h"
#include "platform/render_gl/GLRenderBackend.h"
#include "tests/platform/render_gl/GLTestDevice.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

using namespace VornEngine;
using VornTest::GLTestDevice;
using VornTest::kScreenFormat;
using VornTest::PixelNear;
using VornTest::ScreenQuad;
using VornTest::ScreenVertex;

namespace
{
// Makes stage 0 put out the vertex colour unchanged, so a pixel shows exactly the colour handed to
// ScreenQuad. Only the colour operation is touched; the alpha operation stays as it was.
void DiffuseOnly(IRenderDevice* d)
{
    d->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, TA_DIFFUSE);
}

// The four-quadrant picture the render-to-texture test draws: red, green, blue, white.
uint32_t Quadrant(int x, int y, int size)
{
    // The middle pixel belongs to the right and bottom halves: with size 32, x = 15 is left and x
    // = 16 is right.
    const bool right = x >= size / 2, bottom = y >= size / 2;
    return !bottom ? (right ? 0xFF00FF00 : 0xFFFF0000) : (right ? 0xFFFFFFFF : 0xFF0000FF);
}

class DeviceResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, which matters because the bodies call
        // through dev without checking it again.
        if (!dev.Valid())
            GTEST_SKIP() << "no GL 3.3 device";
    }
    GLTestDevice dev{64, 64};
};
} // namespace

// Quadrant serves both as the source of the drawn colours and as the expected picture, so the
// drawing, the read-back and the PNG are all held to one definition.
TEST_F(DeviceResourcesTest, RenderToTextureReadsBackAsDrawnAndSavesAsPng)
{
    const int size = 32;
    RefPtr<IRenderTexture> target;
    ASSERT_EQ(RENDER_OK, dev->CreateTexture(size, size, 1, USAGE_RENDERTARGET,
                                            PixelFormat::A8R8G8B8, ResourcePool::Default, target));
    RefPtr<IRenderSurface> surface;
    ASSERT_EQ(RENDER_OK, target->GetSurfaceLevel(0, surface));
    RefPtr<IRenderSurface> back;
    dev->GetBackBuffer(back);

    dev->BeginScene();
    ASSERT_EQ(RENDER_OK, dev->SetRenderTarget(0, surface.Get()));
    // Binding a render target must also shrink the viewport to it: 32 here, not the 64 of the back
    // buffer. The quads below are placed in those pixels.
    EXPECT_EQ(static_cast<uint32_t>(size), dev->GetViewport().width);
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    DiffuseOnly(dev.Get());
    const float h = size / 2.0f;
    // Each quad takes its colour from the outermost corner pixel of its quadrant. The quads meet
    // at h = 16, the same boundary Quadrant uses.
    ScreenQuad(dev.Get(), 0, 0, h, h, Quadrant(0, 0, size));
    ScreenQuad(dev.Get(), h, 0, size, h, Quadrant(size - 1, 0, size));
    ScreenQuad(dev.Get(), 0, h, h, size, Quadrant(0, size - 1, size));
    ScreenQuad(dev.Get(), h, h, size, size, Quadrant(size - 1, size - 1, size));
    // The back buffer has to be bound again before the target is sampled below, since a texture
    // cannot be drawn to and read from in the same draw.
    dev->SetRenderTarget(0, back.Get());
    // The target drawn as a texture onto the left half of the back buffer keeps its top up.
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev->SetTexture(0, target.Get());
    // DiffuseOnly left stage 0 passing argument 1, so switching that argument to the texture is
    // enough to show the texture alone.
    dev->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    dev->SetSamplerState(0, SamplerState::MinFilter, FILTER_POINT);
    dev->SetSamplerState(0, SamplerState::MagFilter, FILTER_POINT);
    // The 32 texels cover 32 pixels, one to one, and with point filtering each pixel takes a
    // single texel, so the checks at the end can use a tolerance of 0.
    ScreenQuad(dev.Get(), 0, 0, size, size, 0xFFFFFFFF);
    dev->EndScene();

    const auto picture = dev.Read(surface.Get());
    ASSERT_EQ(static_cast<size_t>(size * size * 4), picture.size());
    // Read gives B, G, R, A bytes while the PNG writer expects R, G, B, A, so bytes 0 and 2 change
    // places and green and alpha stay put.
    std::vector<uint8_t> rgba(picture.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const uint8_t* p = &picture[(y * size + x) * 4];
            uint8_t* q = &rgba[(y * size + x) * 4];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = p[3];
        }
    // The last argument is the row stride in bytes, 32 * 4 = 128. The name is relative, so the
    // file lands in the working directory of the test run.
    ASSERT_TRUE(stbi_write_png("render_target.png", size, size, 4, rgba.data(), size * 4));

    // The saved file reads back as the expected picture, pixel for pixel.
    int w = 0, hgt = 0, n = 0;
    // The final 4 forces four channels in the returned pixels whatever the file holds; n only
    // reports the file's own count. The buffer belongs to the caller until stbi_image_free.
    stbi_uc* loaded = stbi_load("render_target.png", &w, &hgt, &n, 4);
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(size, w);
    ASSERT_EQ(size, hgt);
    // Mismatches are summed, so a broken picture gives one failure with a count instead of up to
    // 1024 messages.
    int wrong = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const uint32_t c = Quadrant(x, y, size);
            const uint8_t* p = loaded + (y * size + x) * 4;
            // The chain of comparisons yields a single true or false, so a pixel adds at most 1
            // however many of its channels differ. Alpha must be 0xFF, as in the four quadrant
            // colours.
            wrong += p[0] != ((c >> 16) & 0xFF) || p[1] != ((c >> 8) & 0xFF) ||
                     p[2] != (c & 0xFF) || p[3] != 0xFF;
        }
    stbi_image_free(loaded);
    EXPECT_EQ(0, wrong);

    const auto screen = dev.Read();
    // The first three points lie in the red, green and blue quadrants of the copy. An upside-down
    // copy would swap red and blue in the left column. The fourth, x = 40, is right of the
    // 32-pixel quad and keeps the clear colour.
    EXPECT_TRUE(PixelNear(dev.At(screen, 2, 2), 255, 0, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(screen, 29, 2), 0, 255, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(screen, 2, 29), 0, 0, 255, 0));
    EXPECT_TRUE(PixelNear(dev.At(screen, 40, 2), 0, 0, 0, 0));
}

// The order of the three quads carries the test: the occluder must already be in the depth buffer
// when the hidden quad is counted, and it is drawn outside both queries so that its own pixels are
// not counted.
TEST_F(DeviceResourcesTest, OcclusionQueryCountsOnlyVisiblePixels)
{
    RefPtr<IRenderQuery> hidden, visible;
    ASSERT_EQ(RENDER_OK, dev->CreateQuery(QueryType::Occlusion, hidden));
    ASSERT_EQ(RENDER_OK, dev->CreateQuery(QueryType::Occlusion, visible));
    dev->BeginScene();
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    DiffuseOnly(dev.Get());
    ScreenQuad(dev.Get(), 0, 0, 64, 64, 0xFFFFFFFF, 0.2f); // the occluder, near
    hidden->Issue(ISSUE_BEGIN);
    ScreenQuad(dev.Get(), 16, 16, 48, 48, 0xFFFF0000, 0.8f); // behind it
    hidden->Issue(ISSUE_END);
    visible->Issue(ISSUE_BEGIN);
    ScreenQuad(dev.Get(), 16, 16, 48, 48, 0xFF00FF00, 0.1f); // in front
    visible->Issue(ISSUE_END);
    dev->EndScene();
    // The starting values differ from the expected results, 0 and 1024, so a GetData that reported
    // success without writing a count would be caught.
    uint32_t hiddenPixels = 99, visiblePixels = 0;
    RenderResult r;
    // RENDER_FALSE means the count is not ready yet, so the loop polls until the result is either
    // RENDER_OK or an error, which the assertion then tells apart.
    while ((r = hidden->GetData(hiddenPixels, true)) == RENDER_FALSE)
    {
    }
    ASSERT_EQ(RENDER_OK, r);
    while ((r = visible->GetData(visiblePixels, true)) == RENDER_FALSE)
    {
    }
    ASSERT_EQ(RENDER_OK, r);
    EXPECT_EQ(0u, hiddenPixels);
    // The quad runs from 16 to 48 in both directions, which is 32 by 32 pixels, and no other
    // geometry in front takes any of them away.
    EXPECT_EQ(32u * 32u, visiblePixels);
}

// Two halves of one buffer are filled and drawn in turn. The left half of the screen is checked
// only after the second fill, so a lock that disturbed the first four vertices would show there.
TEST_F(DeviceResourcesTest, DynamicBufferDiscardAndNoOverwriteKeepEarlierDraws)
{
    RefPtr<IRenderVertexBuffer> buffer;
    // Room for eight vertices, two strips of four. The range checks further down depend on this
    // size.
    ASSERT_EQ(RENDER_OK,
              dev->CreateVertexBuffer(sizeof(ScreenVertex) * 8, USAGE_DYNAMIC | USAGE_WRITEONLY,
                                      kScreenFormat, ResourcePool::Default, buffer));
    // Writes one full-height strip between x0 and x1. The texture coordinates can stay 0 because
    // DiffuseOnly ignores the texture.
    auto fill = [](ScreenVertex* v, float x0, float x1, uint32_t color)
    {
        const ScreenVertex q[4] = {{x0, 0, 0.5f, 1, color, 0, 0},
                                   {x1, 0, 0.5f, 1, color, 0, 0},
                                   {x0, 64, 0.5f, 1, color, 0, 0},
                                   {x1, 64, 0.5f, 1, color, 0, 0}};
        std::memcpy(v, q, sizeof(q));
    };
    dev->BeginScene();
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    DiffuseOnly(dev.Get());
    dev->SetVertexFormat(kScreenFormat);
    dev->SetStreamSource(0, buffer.Get(), 0, sizeof(ScreenVertex));
    void* p = nullptr;
    // Discard gives up the old content of the buffer, which is fine here because nothing has been
    // drawn from it yet.
    ASSERT_EQ(RENDER_OK, buffer->Lock(0, 4 * sizeof(ScreenVertex), &p, LOCK_DISCARD));
    fill(static_cast<ScreenVertex*>(p), 0, 32, 0xFFFF0000);
    buffer->Unlock();
    // A strip of two triangles needs four vertices, so starting at 6 would read up to vertex 9,
    // while the last one is 7.
    EXPECT_EQ(RENDER_INVALID_CALL, dev->DrawPrimitive(PrimitiveType::TriangleStrip, 6, 2))
        << "a draw past the end of the buffer";
    ASSERT_EQ(RENDER_OK, dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
    // No-overwrite is the caller's promise to leave vertices of earlier draws alone. It holds
    // because the lock starts behind the first strip: a vertex is 28 bytes, so the range begins at
    // byte 112 and is 112 bytes long.
    ASSERT_EQ(RENDER_OK, buffer->Lock(4 * sizeof(ScreenVertex), 4 * sizeof(ScreenVertex), &p,
                                      LOCK_NOOVERWRITE));
    fill(static_cast<ScreenVertex*>(p), 32, 64, 0xFF00FF00);
    // Vertices 4 to 7 are within the buffer, so the lock is the only ground for refusing this
    // draw. The same call succeeds after Unlock.
    EXPECT_EQ(RENDER_INVALID_CALL, dev->DrawPrimitive(PrimitiveType::TriangleStrip, 4, 2))
        << "a draw from a locked buffer";
    buffer->Unlock();
    ASSERT_EQ(RENDER_OK, dev->DrawPrimitive(PrimitiveType::TriangleStrip, 4, 2));
    dev->EndScene();
    const auto image = dev.Read();
    EXPECT_TRUE(PixelNear(dev.At(image, 10, 10), 255, 0, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(image, 50, 10), 0, 255, 0, 0));

    void* q = nullptr;
    // Nine vertices are 252 bytes against a buffer of 224, so the lock must fail, and the pointer
    // must still be null afterwards.
    EXPECT_EQ(RENDER_INVALID_CALL, buffer->Lock(0, 9 * sizeof(ScreenVertex), &q, 0));
    EXPECT_EQ(nullptr, q);
}

// The block is first decoded on the CPU and compared with known colours; then the same block is
// drawn by a device that keeps the compressed format and by one told to decompress, and both must
// show those colours.
TEST_F(DeviceResourcesTest, DxtTexturesSampleAlikeCompressedOrDecompressed)
{
    // One DXT1 block: colour 0 pure red, colour 1 pure blue, rows of indices 0, 1, 2, 3.
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
    uint8_t bgra[4 * 4 * 4];
    DecompressDXT(PixelFormat::DXT1, block, 8, 4, 4, bgra);
    // Indices 2 and 3 are mixes of the two end colours in thirds. Index 2 has red 2 * 255 / 3 =
    // 170 and blue 255 / 3 = 85; index 3 is the reverse.
    const int expected[4][3] = {{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}};
    for (int row = 0; row < 4; ++row)
    {
        // A decoded row is 4 pixels of 4 bytes, hence 16. Only the first pixel of the row is
        // looked at, with red in byte 2 and blue in byte 0.
        const uint8_t* p = bgra + row * 16;
        EXPECT_EQ(expected[row][0], p[2]) << "row " << row;
        EXPECT_EQ(expected[row][2], p[0]) << "row " << row;
    }
    for (bool force : {false, true})
    {
        // The switch is a global setting that is on only while the device is being built. It is
        // turned off again before the first assertion, because a failed assertion leaves the test
        // and would carry the setting into later ones.
        SetGLForceDXTDecompression(force);
        GLTestDevice local(16, 16);
        SetGLForceDXTDecompression(false);
        ASSERT_TRUE(local.Valid());
        RefPtr<IRenderTexture> texture;
        ASSERT_EQ(RENDER_OK, local->CreateTexture(4, 4, 1, 0, PixelFormat::DXT1,
                                                  ResourcePool::Managed, texture));
        LockedRect locked;
        ASSERT_EQ(RENDER_OK, texture->LockRect(0, locked, nullptr, 0));
        // The pitch is that of a row of blocks, one block of 8 bytes for a width of 4. It must be
        // the same in both passes: a caller writes DXT1 data into the lock even when the device
        // decompresses it.
        EXPECT_EQ(8, locked.pitch);
        std::memcpy(locked.bits, block, sizeof(block));
        texture->UnlockRect(0);
        local->BeginScene();
        local->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        local->SetTexture(0, texture.Get());
        local->SetSamplerState(0, SamplerState::MinFilter, FILTER_POINT);
        local->SetSamplerState(0, SamplerState::MagFilter, FILTER_POINT);
        // The 4 x 4 texture is stretched over 16 x 16 pixels, so texel row n covers pixel rows 4n
        // to 4n + 3, and the sample at 4n + 1 stays clear of the edges.
        ScreenQuad(local.Get(), 0, 0, 16, 16, 0xFFFFFFFF);
        local->EndScene();
        const auto image = local.Read();
        // A tolerance of 4 leaves room for drivers that round the mixed colours differently from
        // the CPU decoder.
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(PixelNear(local.At(image, 8, row * 4 + 1), expected[row][0],
                                  expected[row][1], expected[row][2], 4))
                << (force ? "decompressed" : "driver") << " row " << row;
    }
}

TEST_F(DeviceResourcesTest, ResetRestoresAfterAForcedLoss)
{
    // This texture is held through the loss and the reset on purpose: a managed resource must
    // neither block Reset nor lose its content.
    auto managed = dev.SolidTexture(0xFF00FF00);
    RefPtr<IRenderSurface> target;
    ASSERT_EQ(RENDER_OK,
              dev->CreateRenderTarget(16, 16, PixelFormat::A8R8G8B8, 0, 0, false, target));

    // After the simulated loss the two calls answer differently: TestCooperativeLevel says the
    // device is ready to be reset, while Present says it is lost.
    SimulateGLDeviceLoss(dev.Get());
    EXPECT_EQ(RENDER_DEVICE_NOT_RESET, dev->TestCooperativeLevel());
    EXPECT_EQ(RENDER_DEVICE_LOST, dev->Present());

    // Invalidate: a default-pool resource still alive refuses the reset.
    PresentParameters params = dev->GetPresentParameters();
    // The new size differs from the 64 x 64 the device was built with, so the viewport and image
    // size checked later prove that Reset took the new parameters.
    params.backBufferWidth = 48;
    params.backBufferHeight = 32;
    EXPECT_EQ(RENDER_INVALID_CALL, dev->Reset(params));
    // Dropping the handle releases the render target, the one thing that stood in the way, and the
    // same parameters are then accepted.
    target = nullptr;
    ASSERT_EQ(RENDER_OK, dev->Reset(params));
    EXPECT_EQ(RENDER_OK, dev->TestCooperativeLevel());

    // Restore: states are back to their defaults, the managed texture kept its content,
    // and a new target works.
    EXPECT_EQ(48u, dev->GetViewport().width);
    // The draw below leans on this default: the texture is multiplied by the white vertex colour
    // and so comes out unchanged.
    EXPECT_EQ(static_cast<uint32_t>(TOP_MODULATE),
              dev->GetTextureStageState(0, TextureStageState::ColorOp));
    ASSERT_EQ(RENDER_OK,
              dev->CreateRenderTarget(16, 16, PixelFormat::A8R8G8B8, 0, 0, false, target));
    dev->BeginScene();
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev->SetTexture(0, managed.Get());
    ScreenQuad(dev.Get(), 0, 0, 48, 32, 0xFFFFFFFF);
    dev->EndScene();
    EXPECT_EQ(RENDER_OK, dev->Present());
    // The read comes after Present, so the test also relies on the back buffer keeping its picture
    // across it.
    const auto image = dev.Read();
    ASSERT_EQ(48u * 32u * 4u, image.size());
    // The pixel at column 40, row 10 is addressed by hand. GLTestDevice::At divides by the height
    // given at construction, still 64, and would compute a width of 1536 / 64 = 24 instead of 48.
    const uint8_t* p = &image[(10 * 48 + 40) * 4];
    EXPECT_EQ(255, p[1]);
    EXPECT_EQ(0, p[2]);
}

// The source is blue with a red top-left quarter, so a copy that is flipped or mirrored puts red
// in the wrong corner and fails.
TEST_F(DeviceResourcesTest, StretchRectScalesBetweenTargets)
{
    RefPtr<IRenderSurface> small;
    ASSERT_EQ(RENDER_OK, dev->CreateRenderTarget(8, 8, PixelFormat::A8R8G8B8, 0, 0, false, small));
    ASSERT_EQ(RENDER_OK, dev->ColorFill(small.Get(), nullptr, 0xFF0000FF));
    const RenderRect topLeft{0, 0, 4, 4};
    ASSERT_EQ(RENDER_OK, dev->ColorFill(small.Get(), &topLeft, 0xFFFF0000));
    RefPtr<IRenderSurface> back;
    dev->GetBackBuffer(back);
    // Null rectangles stand for the whole surfaces, so 8 x 8 grows to 64 x 64 and the red 4 x 4
    // corner covers pixels 0 to 31 in both directions. Point filtering keeps the colours unmixed.
    ASSERT_EQ(RENDER_OK,
              dev->StretchRect(small.Get(), nullptr, back.Get(), nullptr, StretchFilter::Point));
    const auto image = dev.Read();
    EXPECT_TRUE(PixelNear(dev.At(image, 5, 5), 255, 0, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(image, 40, 5), 0, 0, 255, 0));
    EXPECT_TRUE(PixelNear(dev.At(image, 5, 40), 0, 0, 255, 0));
}
