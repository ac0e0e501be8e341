/*
 * Runs the GUI root with a fake clock, a fake mouse and, where drawing matters, a recording
 * device, and checks input routing, control lifetime, focus, layout, saving and drawing. Most
 * tests build controls through Make, queue window messages through Mouse or Click, and let
 * HandleUserInput deliver them. The root is a singleton, so the fixture initialises it before each
 * test and shuts it down afterwards. Buttons that count their clicks and their destruction show
 * when a control was really freed and what reached it.
 */
#include <gtest/gtest.h>

#include "core/assets/WorldAssetManager.h"
#include "gui/controls/GUIButton.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIPainter.h"
#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIText.h"
#include "gui/controls/GUIVideo.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIMouse.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "platform/window/InputClock.h"
#include "platform/window/WindowMessage.h"
#include "scene/selection/SelectionManager.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/gui/FakeInputDevices.h"

using namespace VornEngine;

namespace
{

// The fake clock's time in milliseconds. It moves just when a test changes it, so press and
// release times are exact.
uint32_t g_now = 0;
uint32_t FakeClock()
{
    return g_now;
}

// These live outside the button because they are read after it has been destroyed.
int g_destroyed = 0;
int g_clicksAtDestruction = 0;

// A button that counts its destruction and can delete itself from its click handler.
class ProbeButton : public CGUIButton
{
public:
    ~ProbeButton() override
    {
        ++g_destroyed;
        g_clicksAtDestruction = clicks;
    }
    bool OnClick(int event, int x, int y) override
    {
        ++clicks;
        if (deleteOnClick)
        {
            // Posted twice on purpose: a duplicate request must still free the control once.
            // Deletion has to wait, because the base handler below still runs on this object.
            CGUIRoot::GetInstance().PostDeleteGUIObject(this);
            CGUIRoot::GetInstance().PostDeleteGUIObject(this);
        }
        return CGUIButton::OnClick(event, x, y);
    }
    int clicks = 0;
    bool deleteOnClick = false;
};

class GUIRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetInputClock(FakeClock);
        g_now = 1000;
        g_destroyed = 0;
        GUIInputState::ClearKeyStates();
        root.Initialize(nullptr);
        // The mouse exists once the root is initialised, so the fake device is plugged in after
        // that call.
        root.GetMouse()->CreateDevice(&mouse);
        root.SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        root.Shutdown();
        // The clock is put back so that code run after this test does not read the fake time.
        SetInputClock(nullptr);
        DefaultObjectRegistry::GetInstance().ReleaseAll();
    }
    // Creates a control and hands it to the root. With attach false it is known to the root but
    // has no parent, so a test can place it under another control or leave it loose. A null parent
    // in AttachGUIElement means the root itself.
    template <class T = ProbeButton>
    T* Make(const char* name, const char* alignment, int x, int y, int w, int h, bool attach = true)
    {
        auto* control = new T();
        control->InitObject(name, alignment, x, y, w, h);
        root.AdoptControl(control);
        if (attach)
            root.AttachGUIElement(nullptr, control);
        return control;
    }
    // A window mouse message at (x, y), then one GUI frame.
    void Mouse(uint32_t message, int x, int y)
    {
        GUIMsg m;
        m.message = static_cast<int>(message);
        // The point is packed as in a window message, y in the high 16 bits and x in the low 16.
        // For (140, 115) that gives 0x0073008C.
        m.lParam = (static_cast<intptr_t>(y) << 16) | (x & 0xFFFF);
        m.time = g_now;
        root.QueueWindowMouseMessage(m);
        // The polled device must report the same point as the queued message, or the two sources
        // of the pointer position would disagree.
        mouse.pointerX = x;
        mouse.pointerY = y;
    }
    // Plays a whole click in two input steps: move and press in the first, release 50 ms later in
    // the second. The clock then jumps a second, which keeps two calls in a row well apart.
    void Click(int x, int y)
    {
        Mouse(WindowMsg::MouseMove, x, y);
        Mouse(WindowMsg::LButtonDown, x, y);
        root.HandleUserInput();
        g_now += 50;
        Mouse(WindowMsg::LButtonUp, x, y);
        root.HandleUserInput();
        g_now += 1000;
    }

    CGUIRoot& root = CGUIRoot::GetInstance();
    VornTest::FakeMouse mouse;
};

TEST_F(GUIRootTest, AClickAtTheButtonQueuesItsScriptAndOneOutsideNothing)
{
    ProbeButton* b1 = Make("b1", "_lt", 100, 100, 80, 30);
    const ScriptReference script{"", "clicked()"};
    b1->SetEventScript(EM_MOUSE_CLICK, &script);
    std::list<GUIScriptMessage>& queue = CGUIContext::Get().GetScripts();
    Click(140, 115);
    ASSERT_EQ(1u, queue.size());
    // The button and the pointer position are written in front of the script as assignments, so
    // the handler code can read them as variables.
    EXPECT_EQ("mouse_button=\"left\";mouse_x=140;mouse_y=115;clicked()", queue.front().code);
    EXPECT_EQ(b1, queue.front().control);
    queue.clear();
    Click(400, 400);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(b1, root.GetUIObject("b1"));
    EXPECT_EQ(&root, root.GetUIObject("root"));
    // The left edge belongs to the control: x = 100 hits it and x = 99 does not.
    EXPECT_EQ(b1, root.GetUIObjectAtPoint(100, 100));
    EXPECT_EQ(nullptr, root.GetUIObjectAtPoint(99, 100));
}

TEST_F(GUIRootTest, AControlDeletedFromItsOwnHandlerIsFreedOnceAtTheEndOfInput)
{
    Make("gone", "_lt", 0, 0, 50, 50)->deleteOnClick = true;
    Mouse(WindowMsg::LButtonDown, 10, 10);
    root.HandleUserInput();
    g_now += 50;
    Mouse(WindowMsg::LButtonUp, 10, 10);
    root.HandleUserInput();
    // One destruction despite two posts, and the click count of 1 seen by the destructor shows
    // that the handler had run before the control was freed.
    EXPECT_EQ(1, g_destroyed);
    EXPECT_EQ(1, g_clicksAtDestruction);
    EXPECT_EQ(nullptr, root.GetUIObject("gone"));
    EXPECT_TRUE(root.GetChildren().empty());

    // Posted, then destroyed another way before the input step ends: freed once.
    ProbeButton* c = Make("twice", "_lt", 0, 0, 50, 50);
    root.PostDeleteGUIObject(c);
    root.DeleteGUIObject(c);
    root.HandleUserInput();
    EXPECT_EQ(2, g_destroyed);
}

TEST_F(GUIRootTest, ClearDestroysUnattachedControlsAndLeavesNothingPointingAtThem)
{
    // A control without a parent can't be reached through the tree, so Clear must also go through
    // what the root has adopted.
    Make("loose", "_lt", 0, 0, 10, 10, false);
    auto* box = Make<CGUIContainer>("box", "_lt", 0, 0, 200, 200);
    ProbeButton* inner = Make("inner", "_lt", 5, 5, 10, 10, false);
    root.AttachGUIElement(box, inner);
    box->SetKeyFocus(nullptr);
    root.SetKeyFocus(box);
    // Capture and key focus hold pointers to controls. If Clear left them set, the next input
    // would go to freed memory.
    CGUIBase::SetCapture(inner);
    root.Clear();
    // Two, not three: loose and inner are counted, while box is a plain container without the
    // counter.
    EXPECT_EQ(2, g_destroyed);
    EXPECT_EQ(nullptr, CGUIBase::GetCapture());
    EXPECT_EQ(nullptr, root.GetKeyFocus());
    EXPECT_EQ(nullptr, root.GetUIObject("inner"));
    EXPECT_EQ(nullptr, root.GetUIObject("loose"));
}

TEST_F(GUIRootTest, ADestroyedControlLeavesItsSelectionGroups)
{
    ProbeButton* b = Make("picked", "_lt", 0, 0, 10, 10);
    CSelectionManager& selection = CSelectionManager::GetInstance();
    selection.SetMaxItemNumberInGroup(5, 4);
    selection.AddUIObject(b, 5);
    EXPECT_TRUE(b->GetSelectionFlag());
    EXPECT_EQ(1, selection.GetItemNumInGroup(5));
    // The group must drop the button as it dies, or the selection manager would keep a pointer to
    // a destroyed control.
    root.DeleteGUIObject(b);
    EXPECT_EQ(0, selection.GetItemNumInGroup(5));
    selection.ClearGroup(-1);
}

TEST_F(GUIRootTest, ExpiredControlsGoWithTheirSubtree)
{
    auto* box = Make<CGUIContainer>("box", "_lt", 0, 0, 200, 200);
    ProbeButton* inner = Make("inner", "_lt", 5, 5, 10, 10, false);
    root.AttachGUIElement(box, inner);
    ProbeButton* next = Make("next", "_lt", 0, 0, 10, 10);
    // The shorter life belongs to box, which was attached first. The update that removes box must
    // still go on to next and count it down.
    next->SetLifeTime(5);
    box->SetLifeTime(1);
    root.UpdateLifeTime();
    // A life of 1 outlasts the first update: box has reached 0 but is still there. The second
    // update removes it, and inner goes with it.
    EXPECT_EQ(2u, root.GetChildren().size());
    EXPECT_EQ(4, next->GetLifeTime());
    root.UpdateLifeTime();
    EXPECT_EQ(1u, root.GetChildren().size());
    EXPECT_EQ(3, next->GetLifeTime());
    EXPECT_EQ(1, g_destroyed);
    EXPECT_EQ(nullptr, root.GetUIObject("box"));
}

TEST_F(GUIRootTest, AModalControlTakesEveryMouseMessageOutsideIt)
{
    auto* dialog = Make<CGUIContainer>("dialog", "_lt", 100, 100, 200, 200);
    ProbeButton* other = Make("other", "_lt", 400, 400, 50, 50);
    dialog->SetTopLevel(true);
    EXPECT_EQ(dialog, root.GetTopLevelControl(0));
    // The point (420, 420) lies in other, which spans 400 to 450, and outside dialog, which ends
    // at 300. The top-level control is still the one returned.
    EXPECT_EQ(dialog, root.GetUIObjectAtPoint(420, 420));
    Click(420, 420);
    EXPECT_EQ(0, other->clicks);
    // Hiding the dialog is enough to end its hold on the mouse; it stays attached and keeps its
    // top-level setting.
    dialog->SetVisible(false);
    EXPECT_EQ(nullptr, root.GetTopLevelControl(0));
    Click(420, 420);
    EXPECT_EQ(1, other->clicks);
}

TEST_F(GUIRootTest, KeyFocusMovesAlongTheChainWithoutLimit)
{
    // A chain far deeper than any fixed cap.
    CGUIBase* parent = nullptr;
    std::vector<CGUIContainer*> chain;
    for (int i = 0; i < 40; ++i)
    {
        auto* box =
            Make<CGUIContainer>(("c" + std::to_string(i)).c_str(), "_lt", 0, 0, 800, 600, false);
        // The first box gets a null parent and so hangs from the root; each later one goes into
        // the box before it.
        root.AttachGUIElement(parent, box);
        chain.push_back(box);
        parent = box;
    }
    ProbeButton* leaf = Make("leaf", "_lt", 0, 0, 10, 10, false);
    leaf->SetCanHaveFocus(true);
    root.AttachGUIElement(chain.back(), leaf);
    leaf->Focus();
    EXPECT_EQ(leaf, root.GetUIKeyFocus());
    // The outermost box, 40 levels above the leaf, must know that focus lies beneath it. Clearing
    // the focus at the root then has to release the leaf as well.
    EXPECT_TRUE(chain.front()->HasKeyFocus());
    root.SetKeyFocus(nullptr);
    EXPECT_EQ(nullptr, root.GetUIKeyFocus());
    EXPECT_FALSE(leaf->HasKeyFocus());
}

TEST_F(GUIRootTest, AnEmptyGuiWritesTheWrapperOnly)
{
    std::string text;
    root.ToScript(text, 0);
    EXPECT_EQ("local function activate(intensity)\nlocal __this,__parent,__res1,__res2;\nend\n"
              "KRT.this(activate);\n",
              text);
    // At design time even the wrapper is left out, so an empty GUI gives an empty string.
    root.SetDesignTime(true);
    text.clear();
    root.ToScript(text, 0);
    root.SetDesignTime(false);
    EXPECT_EQ("", text);
}

TEST_F(GUIRootTest, ResizingReResolvesEveryAlignment)
{
    auto* fi = Make<CGUIContainer>("fi", "_fi", 10, 10, 10, 10);
    ProbeButton* rb = Make("rb", "_rb", -110, -30, 100, 20);
    root.Render(0.0f);
    // With _rb the offsets count from the right and bottom edges: 800 - 110 = 690 here, and 1024 -
    // 110 = 914 after the resize.
    EXPECT_EQ(690, rb->GetResource()->GetDrawingRect(0).left);
    root.SetScreenSize(1024, 768);
    root.Render(0.0f);
    EXPECT_EQ(914, rb->GetResource()->GetDrawingRect(0).left);
    // With _fi the numbers are margins, so the bottom is 768 - 10 = 758. The button now covers x
    // 914 to 1014 and y 738 to 758, which holds the point tested below.
    EXPECT_EQ(758, fi->GetResource()->GetDrawingRect(2).bottom);
    EXPECT_EQ(rb, root.GetUIObjectAtPoint(920, 740));
}

TEST_F(GUIRootTest, RenderPutsEveryDeviceStateBackAndClipsSlowContainers)
{
    VornTest::RecordingDeviceScope scope(800, 600);
    IRenderDevice* device = scope.device.Get();
    CMemoryRenderDevice* recorder = scope.recorder;
    root.InitDeviceObjects(device);
    root.RestoreDeviceObjects(device);
    auto* box = Make<CGUIContainer>("box", "_lt", 10, 20, 100, 50);
    // With fast render off the container clips its children by scissor. The child is 500 by 500,
    // far larger than the 100 by 50 box, so clipping is needed.
    box->SetFastRender(false);
    Make("inside", "_lt", 0, 0, 500, 500, false);
    root.AttachGUIElement(box, root.GetUIObject("inside"));

    const RenderState states[] = {RenderState::ZEnable,  RenderState::AlphaBlendEnable,
                                  RenderState::CullMode, RenderState::ScissorTestEnable,
                                  RenderState::SrcBlend, RenderState::DestBlend};
    // The values are read before the frame and compared one by one after it, so the test does not
    // depend on what the device's defaults are.
    std::vector<uint32_t> before;
    for (RenderState s : states)
        before.push_back(device->GetRenderState(s));
    const uint32_t colorOp = device->GetTextureStageState(0, TextureStageState::ColorOp);
    const RenderRect scissor = device->GetScissorRect();
    device->BeginScene();
    recorder->ClearCallLog();
    root.Render(0.016f);
    device->EndScene();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], device->GetRenderState(states[i])) << i;
    EXPECT_EQ(colorOp, device->GetTextureStageState(0, TextureStageState::ColorOp));
    EXPECT_EQ(scissor.right, device->GetScissorRect().right);
    const std::vector<std::string> scissors = recorder->CallsStartingWith("SetScissorRect");
    // The scissor is the box in screen edges: 10 + 100 = 110 and 20 + 50 = 70.
    EXPECT_NE(std::find(scissors.begin(), scissors.end(), "SetScissorRect([10 20 110 70])"),
              scissors.end())
        << ::testing::PrintToString(scissors);
    // The recording device ends with this test, before TearDown shuts the root down, so the root
    // must let go of its device objects here.
    root.InvalidateDeviceObjects();
    root.DeleteDeviceObjects();
}

TEST_F(GUIRootTest, ButtonHoverGrowsTheBackgroundNotTheText)
{
    ProbeButton* b = Make("hover", "_lt", 100, 100, 200, 40);
    b->SetAnimationStyle(3);
    b->OnMouseEnter();
    const RenderRect r{100, 100, 300, 140};
    RenderRect grown = b->AnimateHover(r, 0.1f);
    grown = b->AnimateHover(r, 0.1f);
    // After the second step each side has grown by 15 percent of its own dimension: 200 * 0.15 =
    // 30 pixels left and right, and 40 * 0.15 = 6 pixels at the top.
    EXPECT_EQ(70, grown.left);
    EXPECT_EQ(330, grown.right);
    EXPECT_EQ(94, grown.top);
    // These styles must leave the rectangle as it was, however long the pointer stays.
    for (int style : {6, 10, -3})
    {
        b->SetAnimationStyle(style);
        const RenderRect same = b->AnimateHover(r, 0.5f);
        EXPECT_EQ(100, same.left) << style;
    }
}

TEST_F(GUIRootTest, TextSizesItselfWithoutADevice)
{
    WorldAssetManager assets;
    FontEntity* font = assets.LoadGUIFont("measure", "DejaVu Sans", 14, false);
    ASSERT_NE(nullptr, font->GetFont());
    auto* text = Make<CGUIText>("t", "_lt", 10, 10, 300, 5);
    GUIFontElement element;
    element.SetElement(font, 0xFF000000, FONT_WORDBREAK);
    text->GetResource()->AddFontElement(element, "measure");
    // Font and format are set on the stored element itself, since that is the one the control
    // measures with.
    text->GetResource()->GetFontElement(0)->font.Reset(font);
    text->GetResource()->GetFontElement(0)->format = FONT_WORDBREAK;
    text->SetTextA("short");
    text->DoAutoSize();
    // With word break the width of 300 is kept and the height follows the text: one line plus 6
    // pixels. In single-line mode below, the width follows instead: the measured text plus 8.
    EXPECT_EQ(310, text->GetPosition().rect.right);
    EXPECT_EQ(10 + font->GetFont()->GetLineHeight() + 6, text->GetPosition().rect.bottom);
    text->GetResource()->GetFontElement(0)->format = FONT_SINGLELINE;
    int32_t w = 0, h = 0;
    font->GetFont()->MeasureText("short", w, h);
    text->DoAutoSize();
    EXPECT_EQ(10 + w + 8, text->GetPosition().rect.right);
    std::string script;
    text->SetTextA("say \"hi\"");
    text->ToScript(script, 0);
    // Quotes inside the text must be escaped, or the saved script would end the string early.
    EXPECT_NE(std::string::npos,
              script.find("__this.text=\"say \\\"hi\\\"\";\n__this.autosize=true;\n"));
    // The text goes before the font, because its element still points to it.
    root.DeleteGUIObject(text);
    font->Release();
}

TEST_F(GUIRootTest, APaintersChildrenTakeInputAndAreSavedButNothingIsDrawn)
{
    VornTest::RecordingDeviceScope scope(800, 600);
    IRenderDevice* device = scope.device.Get();
    root.InitDeviceObjects(device);
    root.RestoreDeviceObjects(device);
    auto* painter = Make<CGUIPainter>("p", "_lt", 10, 10, 300, 300);
    ProbeButton* kid = Make("kid", "_lt", 20, 20, 80, 30, false);
    // A video without a file draws a black rectangle wherever it is drawn.
    auto* screen = Make<CGUIVideo>("screen", "_lt", 100, 100, 50, 50, false);
    ASSERT_TRUE(root.AttachGUIElement(painter, kid));
    ASSERT_TRUE(root.AttachGUIElement(painter, screen));
    // Renders one frame and counts its draw calls, so the same scene can be compared before and
    // after the video is moved.
    auto drawCalls = [&]
    {
        device->BeginScene();
        scope.recorder->ClearCallLog();
        root.Render(0.016f);
        device->EndScene();
        return scope.recorder->CallsStartingWith("DrawPrimitiveUP").size();
    };
    EXPECT_EQ(0u, drawCalls());
    const ScriptReference script{"", "kid()"};
    kid->SetEventScript(EM_MOUSE_CLICK, &script);
    std::list<GUIScriptMessage>& queue = CGUIContext::Get().GetScripts();
    // The kid sits at 10 + 20 = 30 in both directions, so (40, 40) falls inside it though it is
    // not drawn.
    Click(40, 40);
    ASSERT_EQ(1u, queue.size());
    EXPECT_EQ(kid, queue.front().control);
    queue.clear();

    std::string text;
    root.ToScript(text, 0);
    EXPECT_NE(std::string::npos,
              text.find("__this=VornUI.CreateUIObject(\"painter\",\"p\", \"_lt\",10,10,300,300);\n"
                        "__this:AttachToRoot();\n"))
        << text;
    // A child is saved by looking its parent up by name, so the painter has to be written before
    // it.
    EXPECT_NE(std::string::npos,
              text.find("__this=VornUI.CreateUIObject(\"video\",\"screen\", \"_lt\",100,100,50,"
                        "50);\n__parent=VornUI.GetUIObject(\"p\");__parent:AddChild(__this);\n"))
        << text;

    // Attaching to the root moves the video out of the painter. The single draw call that follows
    // proves that the painter, not the video, kept the earlier count at 0.
    root.AttachGUIElement(nullptr, screen);
    EXPECT_EQ(1u, drawCalls()) << "the same child outside the painter";
    root.InvalidateDeviceObjects();
    root.DeleteDeviceObjects();
}

} // namespace
