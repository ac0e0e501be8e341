// A font entity draws Latin and Chinese text into a render target on the GL backend.
#include "core/assets/WorldAssetManager.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/TextureLoader.h"
#include "platform/render_gl/GLRenderBackend.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace VornEngine;

namespace
{
// Lit pixels (any channel above 96) inside a band of rows.
int LitPixels(const Image& image, int top, int bottom, int left, int right)
{
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            // Rows are taken as packed, four bytes to a pixel: in a 256-wide image, x 8 of row 8
            // starts at byte (8 * 256 + 8) * 4 = 8224.
            const uint8_t* p = &image.Level(0, 0)[(size_t(y) * image.width + x) * 4];
            // The fourth byte is left out because the canvas is cleared with alpha 255, which
            // would make the black background count as lit.
            lit += (p[0] > 96 || p[1] > 96 || p[2] > 96);
        }
    return lit;
}
} // namespace

TEST(FontRender, LatinAndChineseTextOnTheGLBackend)
{
    // Without a display SDL is pointed at its offscreen driver, before the backend can start it.
    // The last argument 0 keeps a driver already set in the environment.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    std::unique_ptr<IRenderSystem> system = CreateRenderSystem("gl");
    ASSERT_NE(nullptr, system);
    PresentParameters params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    params.backBufferFormat = PixelFormat::A8R8G8B8;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = PixelFormat::D24S8;
    RefPtr<IRenderDevice> device;
    // Failure to make a device skips the test instead of failing it, so machines without a usable
    // GL still pass.
    if (RenderFailed(system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING,
                                          params, device)))
        GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    wrapper.InitDevice(device.Get());
    wrapper.RestoreDeviceObjects();
    {
        // This scope destroys the manager and drops the surface references before the wrapper
        // deletes its device objects.
        WorldAssetManager assets;
        ASSERT_EQ(RENDER_OK, assets.InitDeviceObjects(device.Get()));
        ASSERT_EQ(RENDER_OK, assets.RestoreDeviceObjects(device.Get()));

        TextureEntity* canvas =
            assets.LoadTexture("canvas", "canvas", TextureEntity::KIND_RENDER_TARGET);
        TextureInfo size;
        size.width = 256;
        size.height = 96;
        // The size is set before the texture is fetched, since the pixel bands checked below
        // assume a canvas of 256 by 96.
        canvas->SetTextureInfo(size);
        auto* target = dynamic_cast<IRenderTexture*>(canvas->GetTexture());
        ASSERT_NE(nullptr, target);
        RefPtr<IRenderSurface> surface;
        ASSERT_EQ(RENDER_OK, target->GetSurfaceLevel(0, surface));

        CFont* font = assets.LoadGUIFont("ui", "DejaVu Sans", 24, false)->GetFont();
        ASSERT_NE(nullptr, font);
        ASSERT_EQ(RENDER_OK, wrapper.SetRenderTarget(0, surface.Get()));
        // The back buffer's depth surface is smaller than the target: draw without one.
        RefPtr<IRenderSurface> depth;
        // The reference held here keeps the depth surface alive while it is unbound, so it can be
        // put back after drawing.
        device->GetDepthStencilSurface(depth);
        device->SetDepthStencilSurface(nullptr);
        device->BeginScene();
        device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        // The two rectangles cover separate rows, 8 to 44 and 52 to 92, so each count below sees
        // one string only.
        RenderRect latin{8, 8, 248, 44};
        font->DrawText("Vorn engine", latin, FONT_LEFT, 0xFFFFFFFF);
        RenderRect chinese{8, 52, 248, 92};
        // Yellow lights two of the three colour channels, which is enough for LitPixels.
        font->DrawText("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", chinese, FONT_LEFT,
                       0xFFFFFF00);
        device->EndScene();
        // The canvas is unbound before the depth surface returns, so the 256 by 96 target is not
        // paired with the smaller depth surface.
        wrapper.SetRenderTarget(0, nullptr);
        device->SetDepthStencilSurface(depth.Get());

        Image picture;
        ASSERT_EQ(RENDER_OK, ReadSurfaceImage(device.Get(), surface.Get(), picture));
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodeImage(picture, ImageFileType::Png, png));
        // Kept in the build tree's test output (the working folder goes when tests pass).
        std::filesystem::create_directories(VORN_BINARY_DIR "/test-output");
        VornTest::WriteFile(VORN_BINARY_DIR "/test-output/font_render.png",
                            std::string(png.begin(), png.end()));

        EXPECT_GT(LitPixels(picture, 8, 44, 8, 160), 150) << "Latin glyphs drawn";
        EXPECT_GT(LitPixels(picture, 52, 92, 8, 120), 150) << "Chinese glyphs drawn";
        // The first check could pass on the opening letters alone. This one starts 92 pixels right
        // of the rectangle's left edge, so it fails if the line breaks off early.
        EXPECT_GT(LitPixels(picture, 8, 44, 100, 200), 50) << "the whole Latin line";
        // Covers the full height, gap between the lines included, and catches stray quads or a
        // canvas that was not cleared.
        EXPECT_EQ(0, LitPixels(picture, 0, 96, 220, 256)) << "nothing right of the text";
        // Teardown mirrors the setup: Restore is undone by Invalidate, then Init by Delete.
        assets.InvalidateDeviceObjects();
        assets.DeleteDeviceObjects();
    }
    wrapper.DeleteDeviceObjects();
}
