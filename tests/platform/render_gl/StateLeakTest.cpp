// Clears, fills and copies change GL state of their own; the next draw must still run under
// the device's states.
#include <gtest/gtest.h>

#include "platform/render/RenderStateTable.h"
#include "tests/platform/render_gl/GLTestDevice.h"

using namespace VornEngine;
using VornTest::GLTestDevice;
using VornTest::PixelNear;

namespace
{
void Quad(IRenderDevice* d, float size, float z, uint32_t color)
{
    VornTest::ScreenQuad(d, 0, 0, size, size, color, z);
}
} // namespace

TEST(StateLeakTest, OperationsBetweenDrawsLeaveTheDeviceStatesInForce)
{
    GLTestDevice dev{32, 32};
    if (!dev.Valid())
        GTEST_SKIP() << "no GL 3.3 device";
    RefPtr<IRenderSurface> target;
    ASSERT_EQ(RENDER_OK, dev->CreateRenderTarget(8, 8, PixelFormat::A8R8G8B8, 0, 0, false, target));
    RefPtr<IRenderSurface> back;
    ASSERT_EQ(RENDER_OK, dev->GetBackBuffer(back));
    dev->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    dev->SetTextureStageState(0, TextureStageState::ColorArg1, TA_DIFFUSE);

    struct Case
    {
        const char* name;
        int r, g, b;
    };
    const Case cases[] = {
        // Depth writes off: the near red quad leaves the depth at 1, so the far green one
        // passes, though a depth clear came between.
        {"depth writes", 0, 255, 0},
        // The fill of another surface clipped its clear to a small rectangle.
        {"scissor", 255, 255, 255},
        // Only red is written, though the clear wrote every channel.
        {"colour mask", 255, 0, 0},
        // A copy into another surface leaves the draws on the back buffer.
        {"render target", 255, 255, 255},
    };
    for (int i = 0; i < 4; ++i)
    {
        const Case& c = cases[i];
        dev->BeginScene();
        dev->SetRenderState(RenderState::ZWriteEnable, i == 0 ? 0 : 1);
        dev->SetRenderState(RenderState::ColorWriteEnable,
                            i == 2 ? static_cast<uint32_t>(COLORWRITE_RED) : 0xFu);
        dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        Quad(dev.Get(), 1, 0.9f, 0xFF000000); // the states are in GL now
        if (i == 0)
            dev->Clear(0, nullptr, CLEAR_ZBUFFER, 0, 1.0f, 0);
        if (i == 1)
        {
            const RenderRect small{0, 0, 2, 2};
            dev->ColorFill(target.Get(), &small, 0xFF0000FF);
        }
        if (i == 2)
            dev->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        if (i == 3)
            dev->StretchRect(back.Get(), nullptr, target.Get(), nullptr, StretchFilter::Point);
        if (i == 0)
        {
            Quad(dev.Get(), 32, 0.2f, 0xFFFF0000);
            Quad(dev.Get(), 32, 0.5f, 0xFF00FF00);
        }
        else
            Quad(dev.Get(), 32, 0.5f, 0xFFFFFFFF);
        dev->EndScene();
        const auto image = dev.Read();
        EXPECT_TRUE(PixelNear(dev.At(image, 24, 24), c.r, c.g, c.b, 1)) << c.name;
    }
    dev->SetRenderState(RenderState::ColorWriteEnable, 0xF);
}
