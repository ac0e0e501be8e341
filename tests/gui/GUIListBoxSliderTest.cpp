/*
 * Drives list boxes and sliders with hand-made messages and checks selection, scrolling, dragging
 * and the scripts they queue. Make hands a control to the root, Map ties a raw mouse event to the
 * action a control listens for, Send delivers one message through MsgProc, and Queued counts the
 * script messages that resulted. The root, the key states and the script queue outlive a test, so
 * SetUp and TearDown reset them. Positions are in pixels, and the expected rows and values follow
 * from the sizes given to the controls.
 */
#include <gtest/gtest.h>

#include "core/assets/FontEntity.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/listbox/GUIListBox.h"
#include "gui/scroll/GUIScrollbar.h"
#include "gui/slider/GUISlider.h"

#include <string>
#include <vector>

using namespace VornEngine;

namespace
{

class GUIListBoxSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GUIInputState::ClearKeyStates();
        // The wheel steps expected of the slider depend on this number, so it is fixed here rather
        // than taken from the desktop.
        GUIInputState::SetWheelScrollLines(3);
        root.Initialize(nullptr);
        root.SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        GUIInputState::ClearKeyStates();
        // Queued messages hold pointers to their controls, so they are dropped before Shutdown.
        CGUIContext::Get().GetScripts().clear();
        root.Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
    }
    template <class T> T* Make(const char* name, int x, int y, int w, int h)
    {
        auto* control = new T();
        control->InitObject(name, "_lt", x, y, w, h);
        // From here the root owns the control. A test that wants it gone early calls
        // DeleteGUIObject instead of deleting it.
        root.AdoptControl(control);
        root.AttachGUIElement(nullptr, control);
        // Brings the rectangles up to date, since sizes and hit positions are read straight after
        // this without a frame in between.
        control->UpdateRects();
        return control;
    }
    // A list box 200 x 100 at (0, 0), rows 20 high, with n rows "r0"...
    CGUIListBox* MakeList(int rows, bool multiSelect = false)
    {
        CGUIListBox* list = Make<CGUIListBox>("list", 0, 0, 200, 100);
        list->SetItemHeight(20);
        list->SetMultiSelect(multiSelect);
        for (int i = 0; i < rows; ++i)
            list->AddTextItem(("r" + std::to_string(i)).c_str());
        // A release can arrive as a plain button up or as a click, so both are mapped to the end
        // of the action; otherwise a drag could stay open.
        Map(list, EM_MOUSE_LEFTDOWN, EM_LB_ACTIONBEGIN);
        Map(list, EM_MOUSE_LEFTUP, EM_LB_ACTIONEND);
        Map(list, EM_MOUSE_LEFTCLICK, EM_LB_ACTIONEND);
        list->UpdateRects();
        return list;
    }
    static void Map(CGUIBase* control, int from, int to)
    {
        CEventBindingRef& ref = control->GetEventState()->GetBindingRef();
        // Gives the control a binding of its own first, so that the mapping does not reach other
        // controls through a shared one.
        ref.MakeUnique(false);
        ref.Get()->MapEvent(from, to);
    }
    static bool Send(CGUIBase* control, int event, int x, int y, intptr_t second = 0)
    {
        // A second apart: no press makes a double click.
        static uint32_t time = 0;
        GUIMsg m;
        m.message = event;
        m.time = time += 1000;
        m.x = x;
        m.y = y;
        m.lParam = second;
        // Only a non-null marker. It points at no window, so nothing a test reaches may
        // dereference it.
        m.window = reinterpret_cast<CWindow*>(1);
        return control->MsgProc(&m);
    }
    // 0x80 in the second value marks the key as pressed.
    static bool Key(CGUIBase* control, int key) { return Send(control, key, 0, 0, 0x80); }
    static std::vector<bool> Flags(const CGUIListBox* list)
    {
        std::vector<bool> flags;
        for (int i = 0; i < list->GetCount(); ++i)
            flags.push_back(list->IsSelected(i));
        return flags;
    }
    static int Queued(const CGUIBase* control, int event)
    {
        int n = 0;
        for (const GUIScriptMessage& m : CGUIContext::Get().GetScripts())
            n += m.control == control && m.event == event;
        return n;
    }
    static void Bind(CGUIBase* control, int event)
    {
        // Gives the event a script to run, so that Queued can see in the context's queue that the
        // event fired.
        const ScriptReference script{"", "ran()"};
        control->SetEventScript(event, &script);
    }

    CGUIRoot& root = CGUIRoot::GetInstance();
};

TEST_F(GUIListBoxSliderTest, RemovingRowsKeepsTheSelectionOnTheSameIndexOrClearsIt)
{
    CGUIListBox* list = MakeList(5);
    list->SetSelected(2);
    // Removing the selected row itself clears the selection instead of passing it to the row that
    // moves up.
    list->RemoveItem(2);
    EXPECT_EQ(-1, list->GetSelected());
    // r0 r1 r3 r4: removing r0 leaves index 1 selected, now r3.
    list->SetSelected(1);
    list->RemoveItem(0);
    EXPECT_EQ(1, list->GetSelected());
    EXPECT_EQ(u"r3", list->GetText());
    // The last row selected and a row above removed: the selection stays inside the rows.
    list->SetSelected(2);
    list->RemoveItem(0);
    EXPECT_EQ(1, list->GetSelected());
    // Indexes outside the rows are ignored, so r3 and r4 remain.
    list->RemoveItem(9);
    list->RemoveItem(-1);
    EXPECT_EQ(2, list->GetCount());
    EXPECT_EQ(nullptr, list->GetItemText(2));
}

TEST_F(GUIListBoxSliderTest, SelectingClampsIntoTheRowsAndAnEmptyListSelectsNothing)
{
    CGUIListBox* empty = MakeList(0);
    empty->SetSelected(3);
    EXPECT_EQ(-1, empty->GetSelected());
    CGUIListBox* list = MakeList(6);
    // The cases run in order on one list and build on each other. Four rows are visible, so
    // selecting row 5 scrolls to 5 - 3 = 2 and row 4 after a return to the top scrolls to 1. Row 1
    // is then already in view and the list does not move.
    struct
    {
        int index, selected, firstVisible;
    } cases[] = {{9, 5, 2}, {-4, 0, 0}, {4, 4, 1}, {1, 1, 1}};
    for (const auto& c : cases)
    {
        list->SetSelected(c.index);
        EXPECT_EQ(c.selected, list->GetSelected()) << c.index;
        EXPECT_EQ(c.firstVisible, list->GetFirstVisible()) << c.index;
    }
}

TEST_F(GUIListBoxSliderTest, APageHoldsTheRowsThatFitAndOnlyThoseAreDrawn)
{
    CGUIListBox* list = MakeList(10);
    // Five rows of 20 would need the full 100 pixels, but the usable height is a little less, so
    // four fit. At 16 a row, six take 96 and still fit.
    EXPECT_EQ(4, list->GetPageSize());
    GUIRenderState state;
    list->Render(state, 0.0f);
    EXPECT_EQ(4, list->GetDrawnRows());
    EXPECT_TRUE(list->GetVScrollbar()->GetShowThumb());
    // Heights below 1 count as 0; without a font that is 16.
    for (int height : {0, -5})
    {
        list->SetItemHeight(height);
        list->UpdateRects();
        EXPECT_EQ(16, list->GetRowHeight()) << height;
        EXPECT_EQ(6, list->GetPageSize()) << height;
    }
}

TEST_F(GUIListBoxSliderTest, AFontTallerThanTheItemHeightSetsTheRowHeight)
{
    CGUIListBox* list = MakeList(3);
    auto* font = new FontEntity(AssetKey("list14"));
    font->Setup("sans", 14, 400);
    // The test's own reference, which keeps the font alive until the Release at the end, after the
    // list has gone.
    font->AddRef();
    list->GetResource()->SetActiveLayer(GUI_LAYER_ARTWORK);
    list->GetResource()->GetFontElementByName("text")->SetElement(font, 0xFF101010, 0);
    // An item height below the font's 14 gives way to 14 + 4 = 18; one of 14 or more is used as it
    // is. The -3 counts as 0 and so also ends at 18.
    struct
    {
        int itemHeight, row;
    } cases[] = {{12, 18}, {20, 20}, {14, 14}, {-3, 18}};
    for (const auto& c : cases)
    {
        list->SetItemHeight(c.itemHeight);
        list->UpdateRects();
        EXPECT_EQ(c.row, list->GetRowHeight()) << c.itemHeight;
    }
    root.DeleteGUIObject(list);
    font->Release();
}

TEST_F(GUIListBoxSliderTest, UpOnTheFirstRowKeepsItAndStillRunsTheSelectScript)
{
    CGUIListBox* list = MakeList(5);
    Bind(list, EM_CTRL_SELECT);
    // The script is already bound here, so the count of 1 after the key also shows that
    // SetSelected queues nothing.
    list->SetSelected(0);
    EXPECT_TRUE(Key(list, EM_KEY_UP));
    EXPECT_EQ(0, list->GetSelected());
    EXPECT_EQ(1, Queued(list, EM_CTRL_SELECT));
    CGUIContext::Get().GetScripts().clear();
    // Each key starts from the row the last one left. A page key moves by the page size less one,
    // so Page Up goes from 4 to 1 and Page Down back to 4.
    struct
    {
        int key, selected;
    } keys[] = {{EM_KEY_DOWN, 1},
                {EM_KEY_END, 4},
                {EM_KEY_PAGE_UP, 1},
                {EM_KEY_PAGE_DOWN, 4},
                {EM_KEY_HOME, 0}};
    for (const auto& k : keys)
    {
        Key(list, k.key);
        EXPECT_EQ(k.selected, list->GetSelected()) << k.key;
    }
}

TEST_F(GUIListBoxSliderTest, ShiftPressOnARowSelectsTheRangeFromTheAnchor)
{
    CGUIListBox* list = MakeList(8, true);
    // With rows of 10 pixels, y 25 hits row 2 and y 55 hits row 5.
    list->SetItemHeight(10);
    list->UpdateRects();
    Send(list, EM_MOUSE_LEFTDOWN, 50, 25);
    Send(list, EM_MOUSE_LEFTUP, 50, 25);
    EXPECT_EQ(2, list->GetAnchor());
    // With Shift held the press moves the selection but not the anchor, so rows 2 to 5 are
    // selected, both ends included.
    GUIInputState::SetKeyState(EM_KEY_LSHIFT, 0x80);
    Send(list, EM_MOUSE_LEFTDOWN, 50, 55);
    EXPECT_EQ(5, list->GetSelected());
    EXPECT_EQ(2, list->GetAnchor());
    EXPECT_EQ((std::vector<bool>{false, false, true, true, true, true, false, false}), Flags(list));
    Send(list, EM_MOUSE_LEFTUP, 50, 55);
    EXPECT_FALSE(list->IsDragging());
}

TEST_F(GUIListBoxSliderTest, AfterRemoveAllAShiftSelectionAndADragStayInsideTheRows)
{
    for (bool multi : {true, false})
    {
        CGUIListBox* list = MakeList(6, multi);
        // Sets a selection at row 3, an index that no longer exists once only three rows have been
        // added again.
        list->SetSelected(3);
        list->RemoveAll();
        EXPECT_EQ(-1, list->GetAnchor());
        for (int i = 0; i < 3; ++i)
            list->AddTextItem("again");
        GUIInputState::SetKeyState(EM_KEY_LSHIFT, 0x80);
        list->SetSelected(2);
        EXPECT_EQ(2, list->GetSelected());
        // Shift is still down here, so this selection is made with both keys held.
        GUIInputState::SetKeyState(EM_KEY_LCONTROL, 0x80);
        list->SetSelected(1);
        GUIInputState::ClearKeyStates();
        // A Shift press keeps the anchor outside the rows through the whole drag.
        list->RemoveAll();
        list->AddTextItem("one");
        list->AddTextItem("two");
        GUIInputState::SetKeyState(EM_KEY_LSHIFT, 0x80);
        // Row 1 is pressed while the anchor is -1. Rendering and moving during the drag must cope
        // with that anchor without reaching outside the two rows.
        Send(list, EM_MOUSE_LEFTDOWN, 50, 25);
        EXPECT_TRUE(list->IsDragging());
        GUIRenderState state;
        list->Render(state, 0.0f);
        EXPECT_EQ(2, list->GetDrawnRows());
        Send(list, EM_MOUSE_MOVE, 50, 5);
        Send(list, EM_MOUSE_LEFTUP, 50, 5);
        EXPECT_FALSE(list->IsDragging());
        // The move to y 5 was over row 0, yet the selected row is still the one that was pressed.
        EXPECT_EQ(1, list->GetSelected());
        GUIInputState::ClearKeyStates();
        // Removed before the next pass, which makes a list with the same name in the same place.
        root.DeleteGUIObject(list);
    }
}

TEST_F(GUIListBoxSliderTest, AChangeOnARowSelectsItAndOnTheSelectedRowRunsTheDoubleClick)
{
    CGUIListBox* list = MakeList(5);
    Map(list, EM_MOUSE_RIGHTDOWN, EM_CTRL_CHANGE);
    Bind(list, EM_CTRL_SELECT);
    Bind(list, EM_MOUSE_DBCLICK);
    Send(list, EM_MOUSE_RIGHTDOWN, 50, 45);
    EXPECT_EQ(2, list->GetSelected());
    EXPECT_EQ(1, Queued(list, EM_CTRL_SELECT));
    EXPECT_EQ(0, Queued(list, EM_MOUSE_DBCLICK));
    Send(list, EM_MOUSE_RIGHTUP, 50, 45);
    // Send puts a second between messages, so this is no timed double click. The script runs
    // because the row under the pointer is already selected.
    Send(list, EM_MOUSE_RIGHTDOWN, 50, 45);
    EXPECT_EQ(2, list->GetSelected());
    EXPECT_EQ(1, Queued(list, EM_MOUSE_DBCLICK));
    // Below the last row nothing is picked.
    Send(list, EM_MOUSE_RIGHTUP, 50, 45);
    // Rows 0 to 2 remain, so y 75 falls where row 3 was.
    list->RemoveItem(4);
    list->RemoveItem(3);
    Send(list, EM_MOUSE_RIGHTDOWN, 50, 75);
    EXPECT_EQ(2, list->GetSelected());
    EXPECT_EQ(1, Queued(list, EM_CTRL_SELECT));
}

TEST_F(GUIListBoxSliderTest, TheSliderButtonSitsAtTheValueAndADragOf18PixelsAdds10)
{
    CGUISlider* slider = Make<CGUISlider>("s", 0, 0, 200, 20);
    Map(slider, EM_MOUSE_LEFTDOWN, EM_SL_ACTIONBEGIN);
    Map(slider, EM_MOUSE_LEFTUP, EM_SL_ACTIONEND);
    Bind(slider, EM_CTRL_CHANGE);
    // A new slider runs from 0 to 100 and starts in the middle. Its button's centre travels from
    // 10 to 190, so value 50 sits at 10 + 50 * 180 / 100 = 100.
    EXPECT_EQ(50, slider->GetValue());
    EXPECT_EQ(100, slider->GetButtonOffset());
    Send(slider, EM_MOUSE_LEFTDOWN, 100, 10);
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(static_cast<CGUIBase*>(slider), CGUIBase::GetCapture());
    // 18 pixels are a tenth of the 180 the button can travel, so the value rises by 10.
    Send(slider, EM_MOUSE_MOVE, 118, 10);
    EXPECT_EQ(60, slider->GetValue());
    EXPECT_EQ(1, Queued(slider, EM_CTRL_CHANGE));
    Send(slider, EM_MOUSE_LEFTUP, 118, 10);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(nullptr, CGUIBase::GetCapture());
    // The ends: the minimum at the left, the maximum at the right.
    slider->SetValue(0);
    EXPECT_EQ(10, slider->GetButtonOffset());
    slider->SetValue(100);
    EXPECT_EQ(190, slider->GetButtonOffset());
}

TEST_F(GUIListBoxSliderTest, TrackClicksKeysAndTheWheelStepTheValue)
{
    CGUISlider* slider = Make<CGUISlider>("s", 0, 0, 200, 20);
    Map(slider, EM_MOUSE_LEFTDOWN, EM_SL_ACTIONBEGIN);
    slider->SetRange(0, 10);
    slider->SetValue(0);
    // By position x 150 would be about (150 - 10) * 10 / 180 = 7.8. A click on the track steps
    // towards the pointer instead of jumping to it, and ends at the maximum.
    Send(slider, EM_MOUSE_LEFTDOWN, 150, 10);
    EXPECT_EQ(10, slider->GetValue());
    slider->SetRange(0, 1000);
    slider->SetValue(500);
    // Each step starts from the value before it. The wheel moves three per 120 and turning it down
    // raises the value: -240 gives 2 * 3 = 6, then 120 takes 3 away.
    struct
    {
        int event;
        intptr_t second;
        int value;
    } steps[] = {{EM_KEY_PAGE_DOWN, 0x80, 400}, {EM_KEY_PAGE_UP, 0x80, 500},
                 {EM_KEY_RIGHT, 0x80, 501},     {EM_KEY_DOWN, 0x80, 500},
                 {EM_KEY_END, 0x80, 1000},      {EM_KEY_HOME, 0x80, 0},
                 {EM_MOUSE_WHEEL, -240, 6},     {EM_MOUSE_WHEEL, 120, 3}};
    for (const auto& s : steps)
    {
        Send(slider, s.event, 0, 0, s.second);
        EXPECT_EQ(s.value, slider->GetValue()) << s.event;
    }
}

TEST_F(GUIListBoxSliderTest, SetValueClampsSilentlyAndANarrowerRangeClampsAndAnnounces)
{
    CGUISlider* slider = Make<CGUISlider>("s", 0, 0, 200, 20);
    Bind(slider, EM_CTRL_CHANGE);
    slider->SetValue(500);
    EXPECT_EQ(100, slider->GetValue());
    EXPECT_EQ(0, Queued(slider, EM_CTRL_CHANGE));
    // Here the range forces the value from 100 to 40, and unlike the clamp in SetValue this queues
    // a change.
    slider->SetRange(0, 40);
    EXPECT_EQ(40, slider->GetValue());
    EXPECT_EQ(1, Queued(slider, EM_CTRL_CHANGE));
}

TEST_F(GUIListBoxSliderTest, AnEmptyRangeOrASquareSliderStaysAtTheMinimum)
{
    // In the first case the range is empty. In the other two the slider is no wider than its
    // height of 20, so the button has no room to travel. Neither leaves a scale to convert a
    // position by, and the button's centre stays at 10.
    struct
    {
        int width, minimum, maximum;
    } cases[] = {{200, 30, 30}, {20, 0, 100}, {10, 0, 100}};
    for (const auto& c : cases)
    {
        CGUISlider* slider = Make<CGUISlider>("s", 0, 0, c.width, 20);
        Map(slider, EM_MOUSE_LEFTDOWN, EM_SL_ACTIONBEGIN);
        slider->SetRange(c.minimum, c.maximum);
        slider->SetValue(c.minimum);
        EXPECT_EQ(10, slider->GetButtonOffset());
        Send(slider, EM_MOUSE_LEFTDOWN, 5, 10);
        Send(slider, EM_MOUSE_MOVE, 60, 10);
        EXPECT_EQ(c.minimum, slider->GetValue()) << c.width;
        // A position far to the right still gives the minimum.
        EXPECT_EQ(c.minimum, slider->ValueFromX(500));
        root.DeleteGUIObject(slider);
    }
}

} // namespace
