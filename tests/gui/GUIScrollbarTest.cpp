/*
 * Checks scrollbars on their own and as parts of a scrollable container: position limits, thumb
 * size, held arrows, paging, dragging, the wheel, cloning and placement. Messages go straight to a
 * control's MsgProc with their own time stamps, so neither the root's input queue nor a clock
 * takes part. No frame is rendered either, so a test calls UpdateRects where it needs rectangles
 * laid out. The position runs from the start of the range to its end minus the page size, and a
 * linked control is told the distance really scrolled.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIButton.h"
#include "gui/controls/GUIContainer.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/scroll/GUIScrollbar.h"
#include "platform/window/InputClock.h"

#include <vector>

using namespace VornEngine;

namespace
{

// Turns a rectangle into a vector, which the test macros can compare in one go and print when it
// differs.
std::vector<int> Edges(const RenderRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// A control that records what a bar asks it to scroll.
class ScrollProbe : public CGUIBase
{
public:
    // Records the request instead of moving, so a test can check both the distances and the number
    // of calls.
    void Scroll(int dx, int dy) override { moves.push_back({dx, dy}); }
    std::vector<std::pair<int, int>> moves;
};

class GUIScrollbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GUIInputState::ClearKeyStates();
        // Pinned to 3 so that the wheel results below do not depend on the machine's setting.
        GUIInputState::SetWheelScrollLines(3);
        root.Initialize(nullptr);
        root.SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        root.Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
    }
    // A bar with its press and release mapped to the bar's action begin and end.
    CGUIScrollbar* MakeBar(int x, int y, int w, int h)
    {
        auto* bar = new CGUIScrollbar();
        bar->InitObject("bar", "_lt", x, y, w, h);
        CEventBindingRef& ref = bar->GetEventState()->GetBindingRef();
        ref.MakeUnique(false);
        ref.Get()->MapEvent(EM_MOUSE_LEFTDOWN, EM_SB_ACTIONBEGIN);
        ref.Get()->MapEvent(EM_MOUSE_LEFTUP, EM_SB_ACTIONEND);
        root.AdoptControl(bar);
        root.AttachGUIElement(nullptr, bar);
        // Lays out buttons, track and thumb now, because a press is judged by the rectangles it
        // lands in.
        bar->UpdateRects();
        return bar;
    }
    // Delivers one event directly to a control. The last argument travels in lParam and carries
    // the wheel delta or the scroll distance, depending on the event.
    static bool Send(CGUIBase* control, int event, uint32_t time, int x, int y, intptr_t second = 0)
    {
        GUIMsg m;
        m.message = event;
        m.time = time;
        m.x = x;
        m.y = y;
        m.lParam = second;
        return control->MsgProc(&m);
    }

    CGUIRoot& root = CGUIRoot::GetInstance();
};

TEST_F(GUIScrollbarTest, APageAsLongAsTheRangeHidesTheThumbAndKeepsTheStart)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    bar->SetTrackRange(0, 10);
    bar->SetPageSize(10);
    bar->ScrollBy(5);
    EXPECT_FALSE(bar->GetShowThumb());
    EXPECT_EQ(0, bar->GetTrackPos());
    // A page of 9 in a range of 10 leaves one step of travel, so the thumb comes back and
    // scrolling by 5 stops at 1.
    bar->SetPageSize(9);
    EXPECT_TRUE(bar->GetShowThumb());
    bar->ScrollBy(5);
    EXPECT_EQ(1, bar->GetTrackPos());
}

TEST_F(GUIScrollbarTest, ScrollingStopsAtTheEndsAndTheLinkMovesByWhatWasScrolled)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    ScrollProbe probe;
    bar->SetLinked(&probe);
    bar->SetTrackRange(0, 100);
    bar->SetPageSize(30);
    bar->ScrollBy(60);
    EXPECT_EQ(60, bar->GetTrackPos());
    // The last position is 100 - 30 = 70, so this second 60 is cut to 10, and the link must hear
    // of 10.
    bar->ScrollBy(60);
    EXPECT_EQ(70, bar->GetTrackPos());
    bar->ScrollBy(-500);
    EXPECT_EQ(0, bar->GetTrackPos());
    // Already at the start, so nothing moves and the link gets no call. The link's distances have
    // the opposite sign, as content moves up when the bar moves down.
    bar->ScrollBy(-1);
    const std::vector<std::pair<int, int>> expected = {{0, -60}, {0, -10}, {0, 70}};
    EXPECT_EQ(expected, probe.moves);
    // The probe is local and ends before the bar does, so the link is cut first.
    bar->SetLinked(nullptr);
}

TEST_F(GUIScrollbarTest, TheFreeThumbFollowsThePageButNeverShrinksBelowEightPixels)
{
    // A vertical bar 16 wide: buttons of 16, a track of 100.
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 132);
    bar->SetFixedThumb(false);
    bar->SetTrackRange(0, 100);
    struct
    {
        // Track and range are both 100, so the free thumb is as many pixels long as the page; a
        // page of 5 is raised to the minimum of 8.
        int page, length;
    } cases[] = {{5, 8}, {50, 50}, {8, 8}, {9, 9}};
    for (const auto& c : cases)
    {
        bar->SetPageSize(c.page);
        const RenderRect thumb = bar->GetResource()->GetDrawingRect(3);
        EXPECT_EQ(c.length, thumb.bottom - thumb.top) << "page " << c.page;
        // At position 0 the thumb starts right below the 16-pixel up button, whatever its length.
        EXPECT_EQ(16, thumb.top) << "page " << c.page;
    }
    bar->SetFixedThumb(true);
    const RenderRect fixed = bar->GetResource()->GetDrawingRect(3);
    EXPECT_EQ(20, fixed.bottom - fixed.top);
}

TEST_F(GUIScrollbarTest, AHeldArrowStepsAtTheClickAfter330MsThenEvery33)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    bar->SetTrackRange(0, 1000);
    bar->SetPageSize(10);
    const int x = 8, y = 190; // the down button
    ASSERT_TRUE(Send(bar, EM_MOUSE_LEFTDOWN, 1000, x, y));
    EXPECT_EQ(1, bar->GetTrackPos());
    EXPECT_EQ(bar, CGUIBase::GetCapture());
    struct
    {
        uint32_t time;
        // Each repeat needs more than the full wait since the last step. The first wait is 330 ms,
        // so 1330 does nothing and 1331 steps. Then 1364 is exactly 33 ms later and does nothing,
        // while 1365 steps. The count restarts at the actual step: after 1400 the next comes at
        // 1434, not 1430.
        int position;
    } frames[] = {{1100, 1}, {1330, 1}, {1331, 2}, {1350, 2}, {1364, 2},
                  {1365, 3}, {1400, 4}, {1430, 4}, {1434, 5}};
    for (const auto& f : frames)
    {
        Send(bar, EM_CTRL_FRAMEMOVE, f.time, x, y);
        EXPECT_EQ(f.position, bar->GetTrackPos()) << "at " << f.time;
    }
    Send(bar, EM_MOUSE_LEFTUP, 1500, x, y);
    EXPECT_EQ(nullptr, CGUIBase::GetCapture());
    // Long after the release a frame must not step any more.
    Send(bar, EM_CTRL_FRAMEMOVE, 2000, x, y);
    EXPECT_EQ(5, bar->GetTrackPos());
}

TEST_F(GUIScrollbarTest, ATrackPressPagesTowardsThePointer)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    bar->SetTrackRange(0, 100);
    bar->SetPageSize(10);
    // The thumb covers 16 to 36 at the start, so a press at 150 is below it and moves one page of
    // 10 forward.
    Send(bar, EM_MOUSE_LEFTDOWN, 1000, 8, 150);
    EXPECT_EQ(10, bar->GetTrackPos());
    Send(bar, EM_MOUSE_LEFTUP, 1010, 8, 150);
    bar->ScrollBy(40);
    // At position 50 the thumb begins near 98: 16 plus 50/90 of the 148 pixels of travel. A press
    // at 20 is above it and pages back to 40.
    Send(bar, EM_MOUSE_LEFTDOWN, 2000, 8, 20);
    EXPECT_EQ(40, bar->GetTrackPos());
    Send(bar, EM_MOUSE_LEFTUP, 2010, 8, 20);
}

TEST_F(GUIScrollbarTest, DraggingTheThumbSetsThePosition)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 132);
    bar->SetTrackRange(0, 110);
    bar->SetPageSize(10);
    // Track 16..116, thumb 20 long: 80 pixels of travel for 100 units.
    Send(bar, EM_MOUSE_LEFTDOWN, 1000, 8, 20);
    // The frame reads the point of the last mouse message.
    Send(bar, EM_MOUSE_MOVE, 1005, 8, 60);
    // The pointer went from 20 to 60, which is 40 of the 80 pixels of travel and so 50 of 100
    // units. The frame's own point is 0, 0 to show that it is not used.
    Send(bar, EM_CTRL_FRAMEMOVE, 1010, 0, 0);
    EXPECT_EQ(50, bar->GetTrackPos());
    Send(bar, EM_MOUSE_MOVE, 1015, 8, 500);
    Send(bar, EM_CTRL_FRAMEMOVE, 1020, 0, 0);
    EXPECT_EQ(100, bar->GetTrackPos());
    Send(bar, EM_MOUSE_LEFTUP, 1030, 8, 500);
    // After the release the same move and frame must leave the position alone.
    Send(bar, EM_MOUSE_MOVE, 1035, 8, 20);
    Send(bar, EM_CTRL_FRAMEMOVE, 1040, 0, 0);
    EXPECT_EQ(100, bar->GetTrackPos());
}

TEST_F(GUIScrollbarTest, AWheelNotchUpScrollsAVerticalBarByThreeAndAHorizontalOneNot)
{
    CGUIScrollbar* vertical = MakeBar(0, 0, 16, 200);
    vertical->SetTrackRange(0, 100);
    vertical->SetPageSize(10);
    vertical->ScrollBy(10);
    // A notch is 120. One notch up takes 3 lines off, 10 to 7; the two notches down below add 6
    // and give 13.
    Send(vertical, EM_MOUSE_WHEEL, 1000, 8, 100, 120);
    EXPECT_EQ(7, vertical->GetTrackPos());
    Send(vertical, EM_MOUSE_WHEEL, 1000, 8, 100, -240);
    EXPECT_EQ(13, vertical->GetTrackPos());
    CGUIScrollbar* horizontal = MakeBar(0, 300, 200, 16);
    horizontal->SetTrackRange(0, 100);
    horizontal->SetPageSize(10);
    horizontal->ScrollBy(10);
    Send(horizontal, EM_MOUSE_WHEEL, 1000, 100, 308, 120);
    EXPECT_EQ(10, horizontal->GetTrackPos());
    // No orientation was set: a bar of 200 by 16 becomes horizontal because it is wider than it is
    // high.
    EXPECT_EQ(CGUIScrollbar::ORIENTATION_HORIZONTAL, horizontal->GetOrientation());
}

TEST_F(GUIScrollbarTest, AScrollMessageMovesByItsSecondValue)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    bar->SetTrackRange(0, 100);
    bar->SetPageSize(10);
    EXPECT_TRUE(Send(bar, EM_SB_SCROLL, 1000, 0, 0, 25));
    EXPECT_EQ(25, bar->GetTrackPos());
}

TEST_F(GUIScrollbarTest, AClonedBarKeepsItsOwnThumbSettingsAndLink)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    ScrollProbe probe;
    bar->SetFixedThumb(false);
    bar->SetThumbSize(12);
    bar->SetLinked(&probe);
    bar->SetTrackRange(0, 50);
    bar->SetPageSize(5);
    bar->ScrollBy(7);
    // The press on the down button adds one step to the 7 and leaves the arrow held while the bar
    // is cloned.
    Send(bar, EM_MOUSE_LEFTDOWN, 1000, 8, 190);
    auto* copy = static_cast<CGUIScrollbar*>(bar->Clone());
    // The copy has the default thumb settings, no link and no held arrow, but it takes over
    // position and page size. The position is 7 + 1 = 8.
    EXPECT_TRUE(copy->GetFixedThumb());
    EXPECT_EQ(20, copy->GetThumbSize());
    EXPECT_EQ(nullptr, copy->GetLinked());
    EXPECT_EQ(8, copy->GetTrackPos());
    EXPECT_EQ(5, copy->GetPageSize());
    EXPECT_EQ(0, copy->GetArrowState());
    EXPECT_NE(0, bar->GetArrowState());
    Send(bar, EM_MOUSE_LEFTUP, 1010, 8, 190);
    // The copy was never handed to the root, so the test has to release it.
    copy->Release();
    bar->SetLinked(nullptr);
}

TEST_F(GUIScrollbarTest, ShowingAnItemOfAnEmptyRangeGivesTheStart)
{
    CGUIScrollbar* bar = MakeBar(0, 0, 16, 200);
    bar->SetTrackRange(0, 0);
    bar->ShowItem(5);
    EXPECT_EQ(0, bar->GetTrackPos());
    bar->SetTrackRange(0, 100);
    bar->SetPageSize(10);
    bar->ShowItem(30);
    // An item below the page is brought in as its last line: 30 - 10 + 1 = 21. Item 4 lies above
    // the page and becomes its first line.
    EXPECT_EQ(21, bar->GetTrackPos());
    bar->ShowItem(4);
    EXPECT_EQ(4, bar->GetTrackPos());
}

TEST_F(GUIScrollbarTest, ContentOnePixelWiderShowsTheHorizontalBarWhichCanBringTheVertical)
{
    struct
    {
        // In shown, 1 stands for the horizontal bar and 2 for the vertical. A bar takes 16 pixels,
        // so a child 101 wide leaves 84 in height: 84 fits, 85 brings the vertical bar too. It
        // does not work the other way round: 100 by 101 shows the vertical bar alone, though just
        // 84 in width remain.
        int childWidth, childHeight, shown;
    } cases[] = {{100, 100, 0}, {101, 84, 1}, {101, 85, 3}, {100, 101, 2}, {101, 100, 3}};
    for (const auto& c : cases)
    {
        auto* box = new CGUIContainer();
        box->InitObject("box", "_lt", 10, 10, 100, 100);
        box->SetScrollable(true);
        root.AdoptControl(box);
        root.AttachGUIElement(nullptr, box);
        auto* child = new CGUIButton();
        child->InitObject("child", "_lt", 0, 0, c.childWidth, c.childHeight);
        root.AdoptControl(child);
        root.AttachGUIElement(box, child);
        box->UpdateRects();
        EXPECT_EQ(c.shown, box->GetShownBars()) << c.childWidth << "x" << c.childHeight;
        const RenderRect content = box->GetResource()->GetDrawingRect(0);
        // The vertical bar narrows the content and the horizontal one lowers it.
        EXPECT_EQ(c.shown & 2 ? 84 : 100, content.right - content.left);
        EXPECT_EQ(c.shown & 1 ? 84 : 100, content.bottom - content.top);
        root.DeleteGUIObject(box);
    }
}

TEST_F(GUIScrollbarTest, TheWheelOverAScrollableContainerScrollsItsChildren)
{
    auto* box = new CGUIContainer();
    box->InitObject("box", "_lt", 10, 10, 100, 100);
    box->SetScrollable(true);
    root.AdoptControl(box);
    root.AttachGUIElement(nullptr, box);
    auto* child = new CGUIButton();
    child->InitObject("child", "_lt", 0, 0, 50, 300);
    root.AdoptControl(child);
    root.AttachGUIElement(box, child);
    box->UpdateRects();
    ASSERT_EQ(2, box->GetShownBars());
    CGUIScrollbar* bar = box->GetVScrollbar();
    EXPECT_EQ("box.vscrollbar", bar->GetName());
    CGUIPosition absolute;
    bar->GetAbsPosition(absolute, bar->GetPosition());
    // The bar lies inside the box at its right edge: 110 - 16 = 94.
    EXPECT_EQ((std::vector<int>{94, 10, 110, 110}), Edges(absolute.rect));
    EXPECT_TRUE(Send(box, EM_MOUSE_WHEEL, 1000, 60, 60, -120));
    EXPECT_EQ(3, bar->GetTrackPos());
    EXPECT_EQ(-3, child->GetPosition().rect.top);
    // A hundred notches ask for 300 lines, but a child of 300 in a view of 100 can move by 200 at
    // most.
    Send(box, EM_MOUSE_WHEEL, 1000, 60, 60, -12000);
    EXPECT_EQ(200, bar->GetTrackPos());
    EXPECT_EQ(-200, child->GetPosition().rect.top);
    // Emptied, the bars go back to their start.
    box->DeleteChildren();
    EXPECT_EQ(0, bar->GetTrackPos());
    EXPECT_EQ(0, box->GetShownBars());
}

TEST_F(GUIScrollbarTest, ANewScrollbarWidthPlacesBothBarsAgainAndPartsAreNamed)
{
    auto* box = new CGUIContainer();
    box->InitObject("box", "_lt", 0, 0, 200, 100);
    root.AdoptControl(box);
    root.AttachGUIElement(nullptr, box);
    box->SetBorderWidth(2);
    box->SetScrollbarWidth(20);
    CGUIPosition v, h;
    box->GetVScrollbar()->GetAbsPosition(v, box->GetVScrollbar()->GetPosition());
    box->GetHScrollbar()->GetAbsPosition(h, box->GetHScrollbar()->GetPosition());
    // Both bars stay inside the border of 2. The vertical one spans the full inner height, and the
    // horizontal one stops at 178, where the vertical begins.
    EXPECT_EQ((std::vector<int>{178, 2, 198, 98}), Edges(v.rect));
    EXPECT_EQ((std::vector<int>{2, 78, 178, 98}), Edges(h.rect));
    // The part before the dot picks the bar and the part after it one of that bar's elements; an
    // unknown part gives null.
    EXPECT_EQ(box->GetVScrollbar()->GetResource()->GetTextureElement(3),
              box->GetTexture("vscrollbar.thumb"));
    EXPECT_EQ(box->GetHScrollbar()->GetResource()->GetTextureElement(1),
              box->GetTexture("hscrollbar.leftbutton"));
    EXPECT_NE(nullptr, box->GetTexture("background"));
    EXPECT_EQ(nullptr, box->GetTexture("vscrollbar.knob"));
}

} // namespace
