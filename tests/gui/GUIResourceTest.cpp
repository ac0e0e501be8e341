/*
 * Checks how a GUI resource keeps artwork by state and layer, how colours pack into 32 bits, and
 * how rectangles interleave with queued sprites. The resource test is one chain: later checks rest
 * on the states, layers and elements that earlier lines left behind. The drawing test reads the
 * order of draw calls from a recording device instead of looking at pixels.
 */
#include <gtest/gtest.h>

#include "gui/resources/GUIDrawing.h"
#include "gui/resources/GUIResource.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "tests/core/assets/AssetTestDevice.h"

#include <memory>

using namespace VornEngine;

namespace
{

TEST(GUIResource, StatesLayersElementsAndRectangles)
{
    CGUIResource resource;
    // State names are matched by case: the capitalised name leaves the resource in normal, the
    // lower-case one selects pressed.
    resource.SetCurrentState("Pressed");
    EXPECT_EQ("normal", resource.GetCurrentStateName());
    resource.SetCurrentState("pressed");
    EXPECT_EQ("pressed", resource.GetCurrentStateName());
    resource.SetCurrentState(nullptr);

    GUITextureElement element;
    element.SetElement(nullptr, nullptr, 0xFF102030);
    EXPECT_EQ(64, element.source.right);
    EXPECT_EQ(nullptr, resource.AddTextureElement(element, ""));
    resource.AddTextureElement(element, "background");
    // The second add reuses the name with another source rectangle, so it must replace the stored
    // element: still one entry, now with right edge 3.
    element.source = {1, 2, 3, 4};
    resource.AddTextureElement(element, "background");
    EXPECT_EQ(1u, resource.CurrentState().textures.size());
    EXPECT_EQ(3, resource.GetTextureElementByName("background")->source.right);
    EXPECT_EQ(nullptr, resource.GetTextureElement(1));

    resource.SetDrawingRect({1, 1, 2, 2}, 0);
    resource.SetDrawingRect({3, 3, 4, 4}, 1);
    // Index 5 lies past the two rectangles set so far: reading it gives a right edge of 0, and
    // writing it makes room.
    EXPECT_EQ(0, resource.GetDrawingRect(5).right);
    resource.SetDrawingRect({5, 5, 6, 6}, 5);
    EXPECT_EQ(6, resource.GetDrawingRect(5).right);
    resource.SetDrawingRect({5, 5, 6, 6}, -1);

    // The overlay layer starts empty in the current state; the artwork keeps its elements.
    EXPECT_FALSE(resource.HasLayer("overlay"));
    resource.SetActiveLayerByName("overlay");
    EXPECT_TRUE(resource.HasLayer("overlay"));
    EXPECT_EQ(nullptr, resource.GetTextureElement(0));
    EXPECT_EQ(GUI_LAYER_ARTWORK, CGUIResource::GetLayerType("nonsense"));
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    resource.CloneState("highlight");
    resource.SetCurrentState("highlight");
    EXPECT_NE(nullptr, resource.GetTextureElementByName("background"));

    std::unique_ptr<CGUIResource> copy(static_cast<CGUIResource*>(resource.Clone()));
    copy->SetCurrentState("normal");
    EXPECT_EQ(3, copy->GetTextureElementByName("background")->source.right);
    // Resetting the original proves that the copy holds its own elements: background is gone here
    // but still found there.
    resource.Reset();
    EXPECT_EQ(nullptr, resource.GetTextureElementByName("background"));
    EXPECT_NE(nullptr, copy->GetTextureElementByName("background"));
}

TEST(GUIResource, ColoursPackWithClamping)
{
    ColorValue c;
    c.r = 1.5f;
    c.g = -0.2f;
    c.b = 0.5f;
    c.a = 1.0f;
    // Red 1.5 clamps to FF, green -0.2 to 00, and blue 0.5 * 255 = 127.5 rounds up to 80 hex;
    // alpha sits in the top byte.
    EXPECT_EQ(0xFFFF0080u, PackColor(c));
    EXPECT_EQ(0x80FFFFFFu, PackColor(UnpackColor(0x80FFFFFF)));
}

TEST(GUIDrawing, RectanglesFlushTheQueuedSpritesFirstAndPutStage0Back)
{
    VornTest::RecordingDeviceScope scope(64, 64);
    IRenderDevice* device = scope.device.Get();
    CMemoryRenderDevice* recorder = scope.recorder;
    RefPtr<IRenderTexture> texture;
    device->CreateTexture(8, 8, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, texture);
    device->BeginScene();
    CSprite2D sprite(device);
    GUIRenderState state{device, &sprite};
    sprite.Begin(SPRITE_ALPHABLEND);
    ASSERT_EQ(RENDER_OK, sprite.Draw(texture.Get(), nullptr, nullptr, nullptr, 0xFFFFFFFF));
    const uint32_t colorOp = device->GetTextureStageState(0, TextureStageState::ColorOp);
    // The sprite is still queued here. DrawRect has to flush it first, or the rectangle would land
    // beneath a sprite drawn earlier.
    DrawRect(state, {0, 0, 10, 10}, 0xFF00FF00, 0.0f);
    EXPECT_EQ(colorOp, device->GetTextureStageState(0, TextureStageState::ColorOp));
    sprite.End();
    device->EndScene();
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(TriangleList, 2, 28)",
                                        "DrawPrimitiveUP(TriangleFan, 2, 28)"}),
              recorder->CallsStartingWith("DrawPrimitiveUP"));
}

} // namespace
