/*
 * Steps the root's tooltip one frame at a time and checks when a tip shows, pops, flashes and goes
 * away, and where its box lands. A test gives a control a text, moves the fake mouse or activates
 * the tip directly, then runs frames. The states depend on frame counts and on the fake clock, so
 * the number and order of steps are part of what is checked.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIButton.h"
#include "gui/tooltip/GUIToolTip.h"
#include "tests/gui/RootFrameFixture.h"

#include <vector>

using namespace VornEngine;

namespace
{

std::vector<int> Edges(const RenderRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// A tip whose texts all measure 100 x 16 pixels.
class MeasuredTip : public CGUIToolTip
{
protected:
    RenderRect MeasureText(const std::u16string&) override { return {0, 0, 100, 16}; }
};

class GUIToolTipTest : public VornTest::RootFrameFixture
{
protected:
    void SetUp() override
    {
        RootFrameFixture::SetUp();
        button = Make<CGUIButton>("b", 50, 50, 100, 40, nullptr);
        other = Make<CGUIButton>("o", 300, 50, 100, 40, nullptr);
        tip = root.GetToolTip();
        ASSERT_NE(nullptr, tip);
        EXPECT_EQ(tip, root.GetUIObject("__tooltip"));
    }
    // One frame: the input, then the tip's step that starts its drawing.
    void TipFrame()
    {
        // Input comes first, so a move reaches the tip within the same frame and MoveTo() counts
        // as frame 1. The clock advances last, so both calls see the same time.
        root.HandleUserInput();
        tip->FrameMove();
        Now() += 30;
    }
    int State() const { return tip->GetActiveTip() ? tip->GetActiveTip()->state : -1; }
    void MoveTo(int x, int y)
    {
        Mouse(WindowMsg::MouseMove, x, y);
        TipFrame();
    }

    CGUIButton* button = nullptr;
    CGUIButton* other = nullptr;
    CGUIToolTip* tip = nullptr;
};

TEST_F(GUIToolTipTest, ATipShowsAfterEightRestingFramesAndHides141Later)
{
    tip->SetToolTipA(button, "hello");
    MoveTo(100, 70);
    ASSERT_NE(nullptr, tip->GetActiveTip());
    EXPECT_EQ(button, tip->GetActiveTip()->control);
    for (int frame = 2; frame <= 7; ++frame)
    {
        TipFrame();
        EXPECT_EQ(GUIToolTipEntry::STATE_WAITING, State()) << frame;
    }
    TipFrame();
    EXPECT_EQ(GUIToolTipEntry::STATE_SHOWN, State());
    // A move restarts the count of the shown tip.
    for (int frame = 1; frame <= 100; ++frame)
        TipFrame();
    MoveTo(101, 70);
    // The move was frame 1 of the new count, so this loop ends on frame 140. Without the restart,
    // the 100 earlier frames would have popped the tip in here.
    for (int frame = 2; frame <= 140; ++frame)
        TipFrame();
    EXPECT_EQ(GUIToolTipEntry::STATE_SHOWN, State());
    TipFrame();
    EXPECT_EQ(GUIToolTipEntry::STATE_POPPED, State());
    // Leaving the control deactivates its tip; a control without one shows none.
    MoveTo(350, 70);
    EXPECT_EQ(nullptr, tip->GetActiveTip());
}

TEST_F(GUIToolTipTest, AnEmptyTextRemovesTheTipAndADestroyedControlTakesItsTipAlong)
{
    tip->SetToolTipA(button, "hello");
    ASSERT_NE(nullptr, tip->GetToolTipText(button));
    EXPECT_EQ(u"hello", *tip->GetToolTipText(button));
    tip->SetToolTipA(button, "");
    EXPECT_EQ(nullptr, tip->GetToolTipText(button));
    MoveTo(100, 70);
    EXPECT_EQ(nullptr, tip->GetActiveTip());
    // A text that is not UTF-8 arrives replaced, never as it was.
    tip->SetToolTipA(other, "a\xff"
                            "b");
    // The literal is split because \xffb would be read as one hex escape. The bad byte becomes one
    // U+FFFD and the b survives.
    EXPECT_EQ(u"a\uFFFDb", *tip->GetToolTipText(other));
    MoveTo(350, 70);
    ASSERT_NE(nullptr, tip->GetActiveTip());
    // The pointer still rests where the control was, so the TipFrame() below also runs a step over
    // the deleted control; other must not be used after this.
    root.DeleteGUIObject(other);
    EXPECT_EQ(nullptr, tip->GetActiveTip());
    TipFrame();
}

TEST_F(GUIToolTipTest, TheBoxFramesTheTextAndStaysOnTheScreen)
{
    MeasuredTip measured;
    measured.InitObject("measured", "_lt", 0, 0, 0, 0);
    measured.SetToolTipA(button, "x");
    // The box is 124 x 38: the 100 x 16 text, 8 and 6 pixels of padding, and an 8 pixel frame on
    // each side. It is centred 32 below the pointer: 400 - 62 = 338, 300 + 32 = 332. At x 790 it
    // is pushed back to end at 800, at y 590 it flips to end 32 above the pointer, and at x 20 it
    // starts at the pointer.
    struct
    {
        int x, y;
        std::vector<int> box;
    } cases[] = {{400, 300, {338, 332, 462, 370}},
                 {790, 300, {676, 332, 800, 370}},
                 {400, 590, {338, 520, 462, 558}},
                 {20, 100, {20, 132, 144, 170}}};
    for (const auto& c : cases)
    {
        Mouse(WindowMsg::MouseMove, c.x, c.y);
        root.HandleUserInput();
        measured.DeactivateTip(nullptr);
        measured.ActivateTip(button);
        for (int frame = 0; frame < 8; ++frame)
            measured.FrameMove();
        EXPECT_EQ(GUIToolTipEntry::STATE_SHOWN, measured.GetActiveTip()->state);
        EXPECT_EQ(c.box, Edges(measured.GetBox())) << c.x << ", " << c.y;
    }
    // The text sits inside the frame; the frame's corners are 8 x 8.
    EXPECT_EQ((std::vector<int>{28, 140, 136, 162}),
              Edges(measured.GetResource()->GetDrawingRect(0)));
    EXPECT_EQ((std::vector<int>{20, 132, 28, 140}),
              Edges(measured.GetResource()->GetDrawingRect(1)));
    EXPECT_EQ((std::vector<int>{136, 162, 144, 170}),
              Edges(measured.GetResource()->GetDrawingRect(8)));
}

TEST_F(GUIToolTipTest, AHighlightTipShowsAtOnceFlashesNeverPopsAndStaysOverOtherControls)
{
    tip->SetToolTipA(other, "plain");
    // The behavior applies to tips set after it, so only the button's tip is a highlight; it is
    // reset to 0 afterwards.
    tip->SetBehavior(GUIToolTipEntry::FLAG_HIGHLIGHT);
    tip->SetToolTipA(button, "look");
    tip->SetBehavior(0);
    tip->ActivateTip(button);
    TipFrame();
    EXPECT_EQ(GUIToolTipEntry::STATE_SHOWN, State());
    EXPECT_TRUE(tip->GetActiveTip()->highlighted);
    // Anchored at the control's centre (100, 70), not the pointer.
    tip->UpdateRects();
    const RenderRect box = tip->GetBox();
    EXPECT_EQ(102, box.top);
    // With the 30 ms from the previous TipFrame(), 560 ms lie between two steps, enough for one
    // change of state.
    Now() += 530;
    TipFrame();
    EXPECT_EQ(GUIToolTipEntry::STATE_FLASH, State());
    Now() += 530;
    TipFrame();
    EXPECT_EQ(GUIToolTipEntry::STATE_SHOWN, State());
    MoveTo(350, 70);
    ASSERT_NE(nullptr, tip->GetActiveTip());
    EXPECT_EQ(button, tip->GetActiveTip()->control);
    for (int frame = 0; frame < 300; ++frame)
        TipFrame();
    EXPECT_NE(GUIToolTipEntry::STATE_POPPED, State());
}

} // namespace
