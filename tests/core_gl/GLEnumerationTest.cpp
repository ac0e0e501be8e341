// The device enumeration over what the GL backend reports, with the engine's requirements.
#include "core/device/DeviceSettings.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace VornEngine;

namespace
{
std::unique_ptr<IRenderSystem> OpenGLSystem()
{
    // The driver has to be chosen before the backend is registered and the system created. A value
    // of SDL_VIDEODRIVER already in the environment is kept.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    return CreateRenderSystem("gl");
}

// What the engine asks of a device.
CDeviceEnumeration EngineEnumeration()
{
    CDeviceEnumeration enumeration;
    enumeration.usesDepthBuffer = true;
    enumeration.usesMixedVertexProcessing = true;
    // These are lower bounds, not exact depths, so a format with more bits also qualifies.
    enumeration.minDepthBits = 16;
    enumeration.minStencilBits = 4;
    return enumeration;
}
} // namespace

TEST(GLEnumeration, TheEngineFindsAWindowedDevice)
{
    std::unique_ptr<IRenderSystem> system = OpenGLSystem();
    ASSERT_NE(nullptr, system);
    if (system->GetAdapterCount() == 0)
        GTEST_SKIP() << "no display for the GL backend";
    CDeviceEnumeration enumeration = EngineEnumeration();
    // Enumerate has to run first: ChooseInitialSettings picks from what it collected.
    ASSERT_EQ(RENDER_OK, enumeration.Enumerate(system.get()));
    DeviceSettings settings;
    ASSERT_EQ(RENDER_OK,
              ChooseInitialSettings(enumeration, system.get(),
                                    DeviceSettingsRequest{false, 320, 240, 0, 0}, settings));
    EXPECT_TRUE(settings.windowed);
    PresentParameters params = BuildPresentParameters(settings, true, false, nullptr);
    RefPtr<IRenderDevice> device;
    // Adapter, device type, vertex processing and present parameters all come from the chosen
    // settings, so this fails if the enumeration accepts a combination the backend cannot create.
    EXPECT_EQ(RENDER_OK,
              system->CreateDevice(settings.Current().adapterOrdinal, settings.Current().deviceType,
                                   BehaviourFlags(settings.Current().vertexProcessing, false),
                                   params, device));
}

TEST(GLEnumeration, OffersAWindowedDeviceForTheShell)
{
    auto system = OpenGLSystem();
    ASSERT_TRUE(system);
    // Every listed mode has a size (the offscreen driver lists one of none).
    for (uint32_t m = 0; m < system->GetAdapterModeCount(0, PixelFormat::Unknown); ++m)
    {
        DisplayMode mode;
        // The same adapter and format go to the count and to this call, so index m runs over one
        // and the same list.
        ASSERT_EQ(RENDER_OK, system->EnumAdapterModes(0, PixelFormat::Unknown, m, mode));
        EXPECT_GT(mode.width, 0u);
        EXPECT_GT(mode.height, 0u);
    }
    CDeviceEnumeration e = EngineEnumeration();
    ASSERT_EQ(RENDER_OK, e.Enumerate(system.get()));
    DeviceSettings settings;
    // Left at its defaults, where the test above asks for 320 by 240.
    DeviceSettingsRequest request;
    EXPECT_EQ(RENDER_OK, ChooseInitialSettings(e, system.get(), request, settings));
    EXPECT_TRUE(settings.windowed);
    // D24S8 meets both minimums of EngineEnumeration: 24 depth bits against 16, and 8 stencil bits
    // against 4.
    EXPECT_EQ(PixelFormat::D24S8, settings.windowedHalf.depthStencilFormat);
}
