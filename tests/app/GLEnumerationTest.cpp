/*
 * Registers the OpenGL backend, creates its render system by name and checks that its enumerated
 * modes have sizes and that the initial settings chosen from it are a windowed device with a
 * packed depth and stencil buffer.
 */
#include <gtest/gtest.h>

#include "core/device/DeviceSettings.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>

using namespace VornEngine;

TEST(GLEnumerationTest, OffersAWindowedDeviceForTheShell)
{
    // With no display, SDL is pointed at its offscreen driver; the last argument 0 keeps a driver
    // the environment already names.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    auto system = CreateRenderSystem("gl");
    ASSERT_TRUE(system);
    // Every listed mode has a size (the offscreen driver lists one of none).
    for (uint32_t m = 0; m < system->GetAdapterModeCount(0, PixelFormat::Unknown); ++m)
    {
        DisplayMode mode;
        ASSERT_EQ(RENDER_OK, system->EnumAdapterModes(0, PixelFormat::Unknown, m, mode));
        EXPECT_GT(mode.width, 0u);
        EXPECT_GT(mode.height, 0u);
    }
    CDeviceEnumeration e;
    e.usesDepthBuffer = true;
    e.usesMixedVertexProcessing = true;
    // D24S8 meets both minimums: 24 depth bits against 16, 8 stencil bits against 4.
    e.minDepthBits = 16;
    e.minStencilBits = 4;
    ASSERT_EQ(RENDER_OK, e.Enumerate(system.get()));
    DeviceSettings settings;
    DeviceSettingsRequest request;
    EXPECT_EQ(RENDER_OK, ChooseInitialSettings(e, system.get(), request, settings));
    EXPECT_TRUE(settings.windowed);
    EXPECT_EQ(PixelFormat::D24S8, settings.windowedHalf.depthStencilFormat);
}
