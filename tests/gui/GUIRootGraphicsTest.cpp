/*
 * Drives two named drawings through the GUI root against a recording device, and tells by the
 * colour of the recorded clears which of them was replayed. The order matters: assets and root get
 * their device objects before the drawings are made, and the root gives its own up before it shuts
 * down.
 */
#include <gtest/gtest.h>

#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "tests/core/assets/AssetTestDevice.h"

#include <algorithm>

using namespace VornEngine;

namespace
{

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    return int(std::count(calls.begin(), calls.end(), call));
}

} // namespace

// The root's drawings: one per name, replayed at the end of the root's frame only when
// invalidated (the flag then cleared), all invalidated on device loss, deleted by Reset.
TEST(GUIRootGraphicsTest, NamedDrawingsRenderWhenInvalidatedAndGoWithReset)
{
    CGUIRoot& root = CGUIRoot::GetInstance();
    root.Initialize(nullptr);
    VornTest::RecordingDeviceScope scope(800, 600);
    IRenderDevice* device = scope.device.Get();
    WorldAssetManager assets;
    assets.InitDeviceObjects(device);
    assets.RestoreDeviceObjects(device);
    TextureEntity* target = assets.LoadTexture("rt", "rt", TextureEntity::KIND_RENDER_TARGET);
    TextureInfo size;
    size.width = 64;
    size.height = 64;
    target->SetTextureInfo(size);
    root.InitDeviceObjects(device);
    root.RestoreDeviceObjects(device);

    CGDIGraphics* a = root.CreateGraphics("a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, root.CreateGraphics("a"));
    EXPECT_EQ(a, root.GetGraphics("a"));
    EXPECT_EQ(nullptr, root.GetGraphics("b"));
    CGDIGraphics* b = root.CreateGraphics("b");
    a->SetRenderTarget(target);
    b->SetRenderTarget(target);
    // Each drawing clears to its own colour, so a clear in the log can be traced to one of them.
    // Just a is marked invalid below, so b's colour must stay out of both frames.
    a->Clear(0xff00ff00);
    b->Clear(0xff0000ff);
    a->SetInvalidated(true);

    for (int frame = 0; frame < 2; ++frame)
    {
        device->BeginScene();
        // The log starts empty in each frame, so a count of 0 in the second shows that a was not
        // replayed again.
        scope.recorder->ClearCallLog();
        root.Render(0.016f);
        device->EndScene();
        const std::vector<std::string> clears = scope.recorder->CallsStartingWith("Clear");
        EXPECT_EQ(frame == 0 ? 1 : 0, Count(clears, "Clear(1, 0xff00ff00, 1, 0)")) << frame;
        EXPECT_EQ(0, Count(clears, "Clear(1, 0xff0000ff, 1, 0)")) << frame;
        EXPECT_FALSE(a->IsInvalidated());
        EXPECT_FALSE(b->IsInvalidated());
    }

    root.InvalidateDeviceObjects();
    EXPECT_TRUE(a->IsInvalidated());
    EXPECT_TRUE(b->IsInvalidated());

    // The handle can tell that a is gone after Reset, when the raw pointer may no longer be used.
    VornScripting::CScriptHandle<CGDIGraphics> handle(a);
    root.Reset();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(nullptr, root.GetGraphics("a"));
    EXPECT_EQ(nullptr, root.GetGraphics("b"));

    root.DeleteDeviceObjects();
    target->Release();
    root.Shutdown();
    DefaultObjectRegistry::GetInstance().ReleaseAll();
}
