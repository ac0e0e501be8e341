/*
 * Simulates mouse drags of GUI controls with window messages, running a frame after each one, and
 * checks where the dragged control ends up and which scripts are queued. SetUp builds two
 * containers and a draggable button; a test may choose who receives drags, then calls BeginDrag
 * and goes on with DropAt or further messages. During the drag the button has no parent and its
 * rectangle is in screen coordinates; after a drop it is relative to the new parent.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIButton.h"
#include "gui/controls/GUIContainer.h"
#include "gui/controls/GUIContext.h"
#include "gui/drag/DragState.h"
#include "tests/gui/RootFrameFixture.h"

#include <string>
#include <vector>

using namespace VornEngine;

namespace
{

std::vector<int> Edges(const RenderRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Containers A (50, 50) and B (300, 50), 200 x 200 each; button "b" at (20, 20) in A.
class GUIDragTest : public VornTest::RootFrameFixture
{
protected:
    void SetUp() override
    {
        RootFrameFixture::SetUp();
        a = Make<CGUIContainer>("A", 50, 50, 200, 200, nullptr);
        b = Make<CGUIContainer>("B", 300, 50, 200, 200, nullptr);
        button = Make<CGUIButton>("b", 20, 20, 60, 30, a);
        button->SetCandrag(true);
        // Different code on each control lets Queued show whose drag-end handler was reached and
        // in which order.
        Bind(button, "own()");
        Bind(b, "onB()");
        Bind(a, "onA()");
    }
    static void Bind(CGUIBase* control, const char* code)
    {
        const ScriptReference script{"", code};
        control->SetEventScript(EM_MOUSE_DRAGEND, &script);
    }
    // Presses on the button and moves 10 pixels: the drag begins.
    void BeginDrag()
    {
        // The button covers (70, 70) to (130, 100) on screen, so this press grips it 30 pixels in
        // and 20 down. Every later position is the mouse position minus that grip.
        Mouse(WindowMsg::MouseMove, 100, 90);
        Frame();
        Mouse(WindowMsg::LButtonDown, 100, 90);
        Frame();
        Mouse(WindowMsg::MouseMove, 110, 90);
        Frame();
        // A failed ASSERT returns from this helper only; the calling test would still go on.
        ASSERT_EQ(button, GetDraggedControl());
        ASSERT_EQ(nullptr, button->GetParent());
    }
    void DropAt(int x, int y, uint32_t release = WindowMsg::LButtonUp)
    {
        Mouse(WindowMsg::MouseMove, x, y);
        Frame();
        Mouse(release, x, y);
        Frame();
    }
    // Reads each queued message as "control:code" and empties the queue, so a second call shows
    // only what came in between. The controls named in the queue must still exist.
    std::vector<std::string> Queued()
    {
        std::vector<std::string> codes;
        for (const GUIScriptMessage& m : CGUIContext::Get().GetScripts())
            codes.push_back(m.control->GetName() + ":" + m.code);
        CGUIContext::Get().GetScripts().clear();
        return codes;
    }

    CGUIContainer* a = nullptr;
    CGUIContainer* b = nullptr;
    CGUIButton* button = nullptr;
};

TEST_F(GUIDragTest, ADropOnAContainerThatReceivesDragsAttachesTheControlRelativeToIt)
{
    b->SetReceiveDrag(true);
    BeginDrag();
    // The dragged control follows the mouse and is drawn over the rest.
    EXPECT_EQ((std::vector<int>{80, 70, 140, 100}), Edges(button->GetPosition().rect));
    // The grip puts the button at (330, 100) on screen, which is (30, 50) inside B at (300, 50).
    DropAt(360, 120);
    EXPECT_EQ(b, button->GetParent());
    EXPECT_EQ((std::vector<int>{30, 50, 90, 80}), Edges(button->GetPosition().rect));
    EXPECT_EQ(nullptr, GetDraggedControl());
    // The dragged control's script runs first and is not told the destination; the receiver's
    // script is. Both set the dragging variables back to nil at the end.
    const std::string own = "b:mouse_button=\"left\";mouse_x=360;mouse_y=120;"
                            "dragging_control=\"b\";dragging_dragging_source=\"A\";own();"
                            "dragging_source=nil;dragging_control=nil;dragging_destination=nil;";
    const std::string onB = "B:mouse_button=\"left\";mouse_x=360;mouse_y=120;"
                            "dragging_destination=\"B\";dragging_control=\"b\";"
                            "dragging_dragging_source=\"A\";onB();"
                            "dragging_source=nil;dragging_control=nil;dragging_destination=nil;";
    EXPECT_EQ((std::vector<std::string>{own, onB}), Queued());
}

TEST_F(GUIDragTest, ADropOnAPlainControlThatReceivesDragsAttachesToItsParent)
{
    CGUIButton* target = Make<CGUIButton>("t", 10, 10, 100, 100, b);
    target->SetReceiveDrag(true);
    BeginDrag();
    // The drop point lies on "t", which covers (310, 60) to (410, 160). The button lands at (300,
    // 60) on screen, so (0, 10) in B.
    DropAt(330, 80);
    EXPECT_EQ(b, button->GetParent());
    EXPECT_EQ((std::vector<int>{0, 10, 60, 40}), Edges(button->GetPosition().rect));
}

TEST_F(GUIDragTest, ADropNoOneTakesReturnsTheControlToItsSourceWhenTheSourceReceivesDrags)
{
    a->SetReceiveDrag(true);
    BeginDrag();
    // This point is on B, which does not receive drags, so the button goes back to its old place
    // in A.
    DropAt(400, 100);
    EXPECT_EQ(a, button->GetParent());
    EXPECT_EQ((std::vector<int>{20, 20, 80, 50}), Edges(button->GetPosition().rect));
    EXPECT_EQ(nullptr, GetDraggedControl());
}

TEST_F(GUIDragTest, ReleasingAnotherButtonChangesNothingAndQueuesNothing)
{
    b->SetReceiveDrag(true);
    BeginDrag();
    // Discards whatever the start of the drag queued, so that the check below sees the right
    // release alone.
    Queued();
    DropAt(360, 120, WindowMsg::RButtonUp);
    EXPECT_EQ(button, GetDraggedControl());
    EXPECT_EQ(nullptr, button->GetParent());
    EXPECT_TRUE(Queued().empty());
    // Beginning again on the dragged control changes nothing either.
    const GUIDragState before = GUIDragState::Get();
    button->BeginDrag(EM_MOUSE_LEFTDRAGBEGIN, 0, 0, 0);
    EXPECT_EQ(before.offsetX, GUIDragState::Get().offsetX);
    EXPECT_EQ(before.source, GUIDragState::Get().source);
    EXPECT_FALSE(button->OnDragBegin(EM_MOUSE_LEFTDRAGBEGIN, 0, 0));
    DropAt(360, 120);
    EXPECT_EQ(b, button->GetParent());
}

TEST_F(GUIDragTest, ASecondLeftPressCancelsOnlyWhenTheSourceCanDrag)
{
    BeginDrag();
    // The point is outside both containers. A cannot be dragged yet, so this press leaves the drag
    // running.
    Mouse(WindowMsg::LButtonDown, 400, 300);
    Frame();
    EXPECT_EQ(button, GetDraggedControl());
    a->SetCandrag(true);
    Mouse(WindowMsg::LButtonDown, 400, 300);
    Frame();
    EXPECT_EQ(nullptr, GetDraggedControl());
    EXPECT_EQ(a, button->GetParent());
    EXPECT_EQ((std::vector<int>{20, 20, 80, 50}), Edges(button->GetPosition().rect));
}

TEST_F(GUIDragTest, DestroyingTheDraggedControlEndsTheDrag)
{
    BeginDrag();
    root.DeleteGUIObject(button);
    // From here on the button pointer must not be used; the move and release that follow have to
    // work without a dragged control.
    EXPECT_EQ(nullptr, GetDraggedControl());
    Mouse(WindowMsg::MouseMove, 200, 200);
    Frame();
    Mouse(WindowMsg::LButtonUp, 200, 200);
    Frame();
}

} // namespace
