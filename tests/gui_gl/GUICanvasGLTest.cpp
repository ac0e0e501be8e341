// The canvas control on GL offscreen: the scene canvas of its index (here a render target
// cleared to one colour) fills the control; an index without a canvas leaves the screen alone.
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUICanvas.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "scene/canvas/Canvas3DSource.h"
#include "tests/support/GLOffscreenDevice.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

// A 128 x 64 canvas at index 0.
class OneCanvas : public I3DCanvas, public I3DCanvasSource
{
public:
    // Hands out the raw pointer, so the reference stays with whoever set target; the test releases
    // it itself at the end.
    TextureEntity* GetTexture() override { return target; }
    int GetWidth() const override { return 128; }
    int GetHeight() const override { return 64; }
    void Zoom(float) override {}
    void Rotate(float, float, float) override {}
    void Pan(float, float) override {}
    // Null for an index other than 0 is what the last frame of the test relies on.
    I3DCanvas* Get3DCanvas(int index) override { return index == 0 ? this : nullptr; }
    TextureEntity* target = nullptr;
};

} // namespace

TEST(GUICanvasGL, TheSceneCanvasOfTheIndexFillsTheControl)
{
    // The screen must reach past the control on both axes, since pixels at x 230 and y 130 are
    // read as outside points.
    VornTest::GLOffscreenDevice gl;
    // GTEST_SKIP returns from the test body here, so without a device nothing below runs and
    // nothing has to be torn down.
    if (!gl.Create(256))
        GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    IRenderDevice* device = gl.device.Get();
    WorldAssetManager assets;
    assets.InitDeviceObjects(device);
    assets.RestoreDeviceObjects(device);
    OneCanvas scene;
    scene.target = assets.LoadTexture("canvas", "canvas", TextureEntity::KIND_RENDER_TARGET);
    TextureInfo size;
    size.width = 128;
    size.height = 64;
    scene.target->SetTextureInfo(size);
    // The canvas shows green.
    auto* texture = dynamic_cast<IRenderTexture*>(scene.target->GetTexture());
    ASSERT_NE(nullptr, texture);
    // The current target is kept in back and set again after the clear; without that, the frames
    // below would be drawn into the canvas texture instead of the screen.
    RefPtr<IRenderSurface> surface, back;
    texture->GetSurfaceLevel(0, surface);
    device->GetRenderTarget(0, back);
    device->SetRenderTarget(0, surface.Get());
    // The colour is laid out as alpha, red, green, blue, so 0xff00ff00 is opaque pure green, the
    // exact value the green lambda looks for.
    device->Clear(0, nullptr, CLEAR_TARGET, 0xff00ff00, 1, 0);
    device->SetRenderTarget(0, back.Get());
    // The source is registered globally by raw pointer to a local object, so it has to be unset
    // before scene goes out of scope.
    Set3DCanvasSource(&scene);

    CGUIRoot& root = CGUIRoot::GetInstance();
    root.Initialize(nullptr);
    root.InitDeviceObjects(device);
    root.RestoreDeviceObjects(device);
    auto* canvas = new CGUICanvas();
    // At position 16,16 with size 200 x 100 the control covers x 16 to 215 and y 16 to 115.
    canvas->InitObject("view", "_lt", 16, 16, 200, 100);
    root.AdoptControl(canvas);
    root.AttachGUIElement(nullptr, canvas);
    auto frame = [&]
    {
        device->BeginScene();
        gl.Clear();
        root.Render(0.016f);
        device->EndScene();
        return gl.Read();
    };
    auto green = [&](const std::vector<uint8_t>& image, int x, int y)
    {
        return gl.Channel(image, x, y, 1) == 255 && gl.Channel(image, x, y, 0) == 0 &&
               gl.Channel(image, x, y, 2) == 0;
    };
    std::vector<uint8_t> image = frame();
    // Taken before SetCanvasIndex, this also proves that green on screen later comes from the
    // canvas and not from the cleared background.
    EXPECT_FALSE(green(image, 100, 60)) << "no index, no canvas";
    canvas->SetCanvasIndex(0);
    image = frame();
    // The samples sit two pixels inside each edge and near the middle: 18 = 16 + 2 and 213 = 215 -
    // 2 across, 113 = 115 - 2 down. A canvas drawn at its own 128 x 64 size would miss x 213.
    for (int x : {18, 100, 213})
        for (int y : {18, 60, 113})
            EXPECT_TRUE(green(image, x, y)) << x << "," << y;
    // x 230 lies right of the last column 215 and y 130 below the last row 115, so the canvas must
    // not spill over.
    EXPECT_FALSE(green(image, 230, 60));
    EXPECT_FALSE(green(image, 100, 130));
    canvas->SetCanvasIndex(1);
    image = frame();
    EXPECT_FALSE(green(image, 100, 60)) << "an index the scene does not have";

    // Unset first, while scene still exists, so that nothing can reach the local through the
    // global pointer during the shutdown steps.
    Set3DCanvasSource(nullptr);
    root.InvalidateDeviceObjects();
    root.DeleteDeviceObjects();
    root.Shutdown();
    DefaultObjectRegistry::GetInstance().ReleaseAll();
    scene.target->Release();
    assets.InvalidateDeviceObjects();
    assets.DeleteDeviceObjects();
}
