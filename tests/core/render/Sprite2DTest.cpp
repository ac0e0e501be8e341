/*
 * Queues sprites of two textures on a recording device and checks the corners, the draw calls and
 * the render states. Between Begin and End sprites are held as vertices; they then reach the
 * device grouped by texture, and the recorder keeps those calls as text. Blending is read once
 * inside the batch and once after it, to show that the change made by Begin is undone.
 */
#include "core/render/Sprite2D.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/memory/MemoryRenderDevice.h"

#include <gtest/gtest.h>

using namespace VornEngine;

TEST(Sprite2D, BatchesByTextureAndPutsStatesBack)
{
    auto system = CreateRenderSystem("recording");
    PresentParameters params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    RefPtr<IRenderDevice> device;
    system->CreateDevice(0, DeviceType::Hal, 0, params, device);
    auto* recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
    RefPtr<IRenderTexture> a, b;
    device->CreateTexture(32, 16, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, a);
    device->CreateTexture(8, 8, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, b);

    device->BeginScene();
    CSprite2D sprite(device.Get());
    ASSERT_EQ(RENDER_OK, sprite.Begin(SPRITE_ALPHABLEND));
    EXPECT_EQ(1u, device->GetRenderState(RenderState::AlphaBlendEnable));
    // Texture a is 32 wide, so this right half spans u from 16 / 32 = 0.5 to 32 / 32 = 1.
    RenderRect half{16, 0, 32, 16};
    Float3 center{8, 8, 0}, at{20, 30, 0.25f};
    sprite.Draw(a.Get(), &half, &center, &at, 0xFF00FF00);
    // Corners: the source's 16 x 16 around the centre at (20, 30), half a pixel up-left.
    const SpriteVertex& first = sprite.PendingVertices()[0];
    // 20 - 8 - 0.5 = 11.5, and for y 30 - 8 - 0.5 = 21.5.
    EXPECT_FLOAT_EQ(11.5f, first.x);
    EXPECT_FLOAT_EQ(21.5f, first.y);
    EXPECT_FLOAT_EQ(0.25f, first.z);
    EXPECT_FLOAT_EQ(0.5f, first.u);
    EXPECT_FLOAT_EQ(1.0f, sprite.PendingVertices()[1].u);
    sprite.Draw(a.Get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
    sprite.Draw(b.Get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(RENDER_OK, sprite.End());
    device->EndScene();

    // The two sprites of texture a share one call of 4 triangles; b needs its own call of 2.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(TriangleList, 4, 28)",
                                        "DrawPrimitiveUP(TriangleList, 2, 28)"}),
              recorder->CallsStartingWith("DrawPrimitiveUP"));
    EXPECT_EQ(0u, device->GetRenderState(RenderState::AlphaBlendEnable));
    EXPECT_EQ(uint32_t(CULL_CCW), device->GetRenderState(RenderState::CullMode));
    EXPECT_EQ(nullptr, device->GetTexture(0));
    // After End a draw is refused until the next Begin.
    EXPECT_EQ(RENDER_INVALID_CALL, sprite.Draw(a.Get(), nullptr, nullptr, nullptr, 0));
}
