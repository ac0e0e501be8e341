// The device enumeration over what the GL backend reports, with the engine's requirements.
#include "core/device/DeviceSettings.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace VornEngine;

TEST(GLEnumeration, TheEngineFindsAWindowedDevice)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    std::unique_ptr<IRenderSystem> system = CreateRenderSystem("gl");
    ASSERT_NE(nullptr, system);
    if (system->GetAdapterCount() == 0)
        GTEST_SKIP() << "no display for the GL backend";
    CDeviceEnumeration enumeration;
    enumeration.usesDepthBuffer = true;
    enumeration.usesMixedVertexProcessing = true;
    enumeration.minDepthBits = 16;
    enumeration.minStencilBits = 4;
    ASSERT_EQ(RENDER_OK, enumeration.Enumerate(system.get()));
    DeviceSettings settings;
    ASSERT_EQ(RENDER_OK,
              ChooseInitialSettings(enumeration, system.get(),
                                    DeviceSettingsRequest{false, 320, 240, 0, 0}, settings));
    EXPECT_TRUE(settings.windowed);
    PresentParameters params = BuildPresentParameters(settings, true, false, nullptr);
    RefPtr<IRenderDevice> device;
    EXPECT_EQ(RENDER_OK,
              system->CreateDevice(settings.Current().adapterOrdinal, settings.Current().deviceType,
                                   BehaviourFlags(settings.Current().vertexProcessing, false),
                                   params, device));
}
