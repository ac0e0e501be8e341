/*
 * Drives a canvas control with mouse messages and compares the calls that reach the scene canvas,
 * written down as text. A message goes straight to the control, which finds its canvas by index
 * through the registered source and then zooms, rotates or pans it. Movement takes another way: it
 * is put into the fake mouse, read by the root's mouse, and used when the move message arrives.
 * Root, configuration, default objects and canvas source are shared by the process, so the fixture
 * sets them up and clears them for each test.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUICanvas.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIMouse.h"
#include "infocenter/config/ICConfigManager.h"
#include "scene/canvas/Canvas3DSource.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/gui/FakeInputDevices.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace VornEngine;
using VornInfoCenter::CICConfigManager;

namespace
{

// A scene canvas that writes down what the control asks of it.
class FakeCanvas : public I3DCanvas
{
public:
    // Counts the request and gives no texture, so rendering has to manage without one.
    TextureEntity* GetTexture() override
    {
        ++textureRequests;
        return nullptr;
    }
    int GetWidth() const override { return 128; }
    int GetHeight() const override { return 64; }
    void Zoom(float factor) override { calls.push_back("zoom " + Text(factor)); }
    void Rotate(float x, float y, float z) override
    {
        calls.push_back("rotate " + Text(x) + " " + Text(y) + " " + Text(z));
    }
    void Pan(float dx, float dy) override { calls.push_back("pan " + Text(dx) + " " + Text(dy)); }

    // %g rounds to six digits and drops trailing zeros, so the float nearest to -0.4 becomes
    // "-0.4" and the expected calls can be written as plain text.
    static std::string Text(float v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    std::vector<std::string> calls;
    int textureRequests = 0;
};

// The scene's list holds one canvas, at index 1.
class FakeSource : public I3DCanvasSource
{
public:
    I3DCanvas* Get3DCanvas(int index) override { return index == 1 ? &canvas : nullptr; }
    FakeCanvas canvas;
};

class GUICanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CICConfigManager* config = CICConfigManager::GetInstance();
        config->Clear();
        // The settings are in place before the control is made, because it takes its speeds and
        // mappings from them.
        config->SetDoubleValue("GUI_canvas_control_rotatespeed", 2.0);
        // The names go in pairs, the incoming event and then what it maps to: right button down
        // begins a rotation, right button up ends it.
        for (const char* name :
             {"EM_MOUSE_RIGHTDOWN", "EM_CV_ROTATEBEGIN", "EM_MOUSE_RIGHTUP", "EM_CV_ROTATEEND"})
            config->AppendTextValue("GUI_canvas_control_mapping", name);
        // Defaults left from an earlier test could carry other settings, so they go before the
        // canvas is created.
        DefaultObjectRegistry::GetInstance().ReleaseAll();
        root.Initialize(nullptr);
        root.GetMouse()->CreateDevice(&mouse);
        Set3DCanvasSource(&source);
        // Handed over to the root by AdoptControl; the fixture keeps a plain pointer and does not
        // delete it.
        canvas = new CGUICanvas();
        canvas->InitObject("view", "_lt", 10, 10, 200, 100);
        root.AdoptControl(canvas);
        root.AttachGUIElement(nullptr, canvas);
        canvas->SetCanvasIndex(1);
    }
    void TearDown() override
    {
        // The source is a member of the fixture, so the global pointer to it must be gone before
        // the fixture is.
        Set3DCanvasSource(nullptr);
        root.Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
        CICConfigManager::GetInstance()->Clear();
    }
    // Bypasses the root's own dispatch. The point (50, 50) lies inside the control, which covers
    // (10, 10) to (210, 110).
    bool Send(int event, intptr_t lParam = 0)
    {
        GUIMsg m;
        m.message = event;
        m.lParam = lParam;
        m.x = 50;
        m.y = 50;
        return canvas->MsgProc(&m);
    }
    // One frame of mouse movement, then the move message.
    void Move(int dx, int dy)
    {
        mouse.state.x = dx;
        mouse.state.y = dy;
        // Has to come before the message, which carries no distances itself. The read clears them
        // in the fake mouse, so each Move counts once.
        root.GetMouse()->ReadImmediateData();
        Send(EM_MOUSE_MOVE);
    }
    std::vector<std::string>& Calls() { return source.canvas.calls; }

    CGUIRoot& root = CGUIRoot::GetInstance();
    VornTest::FakeMouse mouse;
    FakeSource source;
    CGUICanvas* canvas = nullptr;
};

} // namespace

TEST_F(GUICanvasTest, TheWheelZoomsByATenthPerNotch)
{
    // The factor is 1 plus a tenth for each whole notch of 120: 240 gives 1.2. Ten notches back
    // would give 0, so the factor is held at 0.1.
    EXPECT_DOUBLE_EQ(1.2, CGUICanvas::WheelFactor(240));
    EXPECT_DOUBLE_EQ(0.8, CGUICanvas::WheelFactor(-240));
    EXPECT_DOUBLE_EQ(0.1, CGUICanvas::WheelFactor(-1200));
    EXPECT_DOUBLE_EQ(0.1, CGUICanvas::WheelFactor(-2400));
    // Parts of a notch are cut off toward zero: 119 is no notch, 239 is one.
    EXPECT_DOUBLE_EQ(1.0, CGUICanvas::WheelFactor(119));
    EXPECT_DOUBLE_EQ(1.0, CGUICanvas::WheelFactor(-119));
    EXPECT_DOUBLE_EQ(1.1, CGUICanvas::WheelFactor(239));
    EXPECT_TRUE(Send(EM_MOUSE_WHEEL, 240));
    EXPECT_TRUE(Send(EM_MOUSE_WHEEL, -1200));
    EXPECT_EQ((std::vector<std::string>{"zoom 1.2", "zoom 0.1"}), Calls());
}

TEST_F(GUICanvasTest, RotatingAndPanningFollowTheMouseAtTheConfiguredSpeed)
{
    // The one configured speed sets both.
    EXPECT_DOUBLE_EQ(2.0, canvas->GetRotateSpeed());
    EXPECT_DOUBLE_EQ(2.0, canvas->GetPanSpeed());
    const CEventBinding* binding = canvas->GetEventState()->GetBinding();
    EXPECT_TRUE(binding->IsMapped(EM_MOUSE_RIGHTDOWN, EM_CV_ROTATEBEGIN));
    EXPECT_TRUE(binding->IsMapped(EM_MOUSE_RIGHTUP, EM_CV_ROTATEEND));

    Move(5, 5);
    EXPECT_TRUE(Calls().empty()) << "idle";
    EXPECT_TRUE(Send(EM_CV_ROTATEBEGIN));
    EXPECT_EQ(CGUICanvas::MODE_ROTATING, canvas->GetMouseMode());
    // Beginning a rotation does three things that its end must undo: it captures the mouse, locks
    // the pointer and hides the cursor.
    EXPECT_EQ(canvas, CGUIBase::GetCapture());
    EXPECT_TRUE(root.GetMouse()->IsLocked());
    EXPECT_FALSE(root.GetMouse()->IsCursorShown());
    // Horizontal movement turns about the vertical axis.
    Move(10, -20);
    EXPECT_TRUE(Send(EM_CV_ROTATEEND));
    EXPECT_EQ(CGUICanvas::MODE_IDLE, canvas->GetMouseMode());
    EXPECT_EQ(nullptr, CGUIBase::GetCapture());
    EXPECT_FALSE(root.GetMouse()->IsLocked());
    EXPECT_TRUE(root.GetMouse()->IsCursorShown());
    EXPECT_TRUE(Send(EM_CV_PANBEGIN));
    Move(3, 4);
    EXPECT_TRUE(Send(EM_CV_PANEND));
    // With speed 2, rotation scales by a further hundredth and swaps the axes: -20 down the screen
    // gives -0.4 about x, 10 across gives 0.2 about y. Panning uses the speed alone, so (3, 4)
    // becomes (6, 8).
    EXPECT_EQ((std::vector<std::string>{"rotate -0.4 0.2 0", "pan 6 8"}), Calls());
}

TEST_F(GUICanvasTest, APanBegunWhileRotatingEndsTheRotationAndLeavesNoCapture)
{
    Send(EM_CV_ROTATEBEGIN);
    Send(EM_CV_PANBEGIN);
    EXPECT_EQ(CGUICanvas::MODE_PANNING, canvas->GetMouseMode());
    // Ending the rotation gives up the capture, and this begin does not take it again, while the
    // lock and the hidden cursor carry over to the pan.
    EXPECT_EQ(nullptr, CGUIBase::GetCapture());
    EXPECT_TRUE(root.GetMouse()->IsLocked());
    EXPECT_FALSE(root.GetMouse()->IsCursorShown());
    Move(1, 1);
    EXPECT_EQ((std::vector<std::string>{"pan 2 2"}), Calls());
    // A second begin of the same mode changes nothing but takes the capture.
    Send(EM_CV_PANBEGIN);
    EXPECT_EQ(CGUICanvas::MODE_PANNING, canvas->GetMouseMode());
    EXPECT_EQ(canvas, CGUIBase::GetCapture());
}

TEST_F(GUICanvasTest, AnIndexWithoutACanvasDrawsOnlyTheFrameAndIgnoresTheMouse)
{
    VornTest::RecordingDeviceScope scope(800, 600);
    IRenderDevice* device = scope.device.Get();
    // The device objects must be there before the first frame, and are removed at the end of the
    // test while the recording device still exists.
    root.InitDeviceObjects(device);
    root.RestoreDeviceObjects(device);
    auto frame = [&]
    {
        device->BeginScene();
        root.Render(0.016f);
        device->EndScene();
    };
    frame();
    EXPECT_EQ(1, source.canvas.textureRequests) << "the shown canvas is marked for redrawing";
    // The source has no canvas at index 0, so the control asks for no texture and the count stays
    // at 1.
    canvas->SetCanvasIndex(0);
    frame();
    EXPECT_EQ(1, source.canvas.textureRequests);
    Send(EM_CV_ROTATEBEGIN);
    Move(10, 10);
    Send(EM_MOUSE_WHEEL, 240);
    EXPECT_TRUE(Calls().empty());
    // Ends the mode even without a canvas, so that the pan below starts from idle.
    Send(EM_CV_ROTATEEND);

    // Clones keep the index and speeds, not the mouse mode.
    Send(EM_CV_PANBEGIN);
    CGUICanvas copy;
    canvas->CloneTo(&copy);
    EXPECT_EQ(0, copy.GetCanvasIndex());
    EXPECT_DOUBLE_EQ(2.0, copy.GetPanSpeed());
    // The original is panning at this moment, so idle shows that the mode was not copied.
    EXPECT_EQ(CGUICanvas::MODE_IDLE, copy.GetMouseMode());
    Send(EM_CV_PANEND);
    root.InvalidateDeviceObjects();
    root.DeleteDeviceObjects();
}
