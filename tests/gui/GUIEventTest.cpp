/*
 * Feeds hand-made messages and keyboard records to a CGUIEvent and checks what it translates them
 * into: clicks, double clicks, drags, keypad keys, characters and key repeats. The fixture sets
 * the limits that the tests count on and replaces the input clock with g_now, so time moves only
 * when a test says so. Send and SendKey pass one message through InterpretMessage and return the
 * result; the repeat tests also read a fake keyboard before calling UpdateKey. Translation depends
 * on earlier messages, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "gui/events/EventScriptText.h"
#include "gui/events/GUIEvent.h"
#include "gui/events/IObjectDrag.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "platform/window/InputClock.h"
#include "tests/gui/FakeInputDevices.h"

#include <memory>

using namespace VornEngine;

namespace
{
// The time the fake clock reports. Message times are passed separately, so a test has to keep the
// two in step itself.
uint32_t g_now = 0;
uint32_t FakeClock()
{
    return g_now;
}

// A control covering (0, 0) to (100, 100).
class Owner : public IObjectDrag
{
public:
    void BeginDrag(int, int, int, int) override {}
    void EndDrag(int, int, int, int) override {}
    bool IsOnObject(int x, int y) override { return x >= 0 && y >= 0 && x < 100 && y < 100; }
};

class GUIEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetInputClock(FakeClock);
        g_now = 1000;
        // Key states, repeat times, drag distance and double click interval are set through static
        // calls and outlive a single test, so each test starts by setting them again.
        GUIInputState::ClearKeyStates();
        GUIInputState::SetKeyRepeat(500, 33);
        CGUIEvent::SetDragBeginDistance(5);
        CGUIEvent::SetDoubleClickInterval(300);
        CEventBindingRef binding(*CEventBinding::GetDefault());
        event.GetBindingRef().Assign(binding);
        event.SetOwner(&owner);
        owner.SetCandrag(true);
    }
    void TearDown() override
    {
        SetInputClock(nullptr);
        // The keyboard is a member of the fixture and is about to be destroyed, so the static
        // input state must let go of it first.
        GUIInputState::SetKeyboard(nullptr);
        GUIInputState::ClearKeyStates();
    }

    // The translated event of one message.
    int Send(int id, int x, int y, uint32_t time, bool* result = nullptr)
    {
        GUIMsg m;
        m.message = id;
        m.x = x;
        m.y = y;
        m.time = time;
        const bool handled = event.InterpretMessage(&m);
        if (result)
            *result = handled;
        return event.GetTranslatedEvent();
    }
    // A key message as a control makes it from a keyboard record.
    int SendKey(int id, uint32_t code, bool down, uint32_t time)
    {
        GUIMsg m;
        m.window = reinterpret_cast<CWindow*>(&owner);
        m.message = id;
        m.wParam = code;
        m.lParam = down ? 0x80 : 0;
        m.time = time;
        event.InterpretMessage(&m);
        return event.GetTranslatedKey();
    }

    // The event state reads this keyboard, and holding A repeats it.
    void UseKeyboardHoldingA()
    {
        ASSERT_EQ(S_OK, keyboard.CreateDevice(&device));
        GUIInputState::SetKeyboard(&keyboard);
        // MakeUnique has to come before MapEvent, because SetUp gave the event the default binding
        // and the new mapping must not end up in that one.
        event.GetBindingRef().MakeUnique(false);
        event.GetBindingRef().Get()->MapEvent(EM_KEY_A, EM_CTRL_HOLDKEY);
    }

    Owner owner;
    CGUIEvent event;
    VornTest::FakeKeyboard device;
    CGUIKeyboard keyboard;
};
} // namespace

TEST_F(GUIEventTest, APressAndReleaseOnTheControlIsAClickAndOffItARelease)
{
    EXPECT_EQ(EM_MOUSE_LEFTDOWN, Send(EM_MOUSE_LEFTDOWN, 10, 10, 1000));
    EXPECT_EQ(EM_MOUSE_LEFTCLICK, Send(EM_MOUSE_LEFTUP, 10, 10, 1050));
    // The click used up the press, so a second release has nothing to pair with and stays a
    // release.
    EXPECT_EQ(EM_MOUSE_LEFTUP, Send(EM_MOUSE_LEFTUP, 10, 10, 1060)) << "clicked, a release";
    EXPECT_EQ(EM_MOUSE_MOVE, Send(EM_MOUSE_MOVE, 50, 50, 2000));
    // The press comes 1000 ms after the first one, well past the double click interval.
    EXPECT_EQ(EM_MOUSE_LEFTDOWN, Send(EM_MOUSE_LEFTDOWN, 50, 50, 2000));
    // x = 150 lies outside the owner, which ends at 100, so press and release do not make a click.
    EXPECT_EQ(EM_MOUSE_LEFTUP, Send(EM_MOUSE_LEFTUP, 150, 50, 2100));
    EXPECT_EQ(EM_MOUSE_RIGHTDOWN, Send(EM_MOUSE_RIGHTDOWN, 50, 50, 3000));
    EXPECT_EQ(EM_MOUSE_RIGHTCLICK, Send(EM_MOUSE_RIGHTUP, 50, 50, 3010));
    EXPECT_EQ(EM_MOUSE_MIDDLEDOWN, Send(EM_MOUSE_MIDDLEDOWN, 50, 50, 4000));
    EXPECT_EQ(EM_MOUSE_MIDDLECLICK, Send(EM_MOUSE_MIDDLEUP, 50, 50, 4010));
    EXPECT_EQ(EM_MOUSE_WHEEL, Send(EM_MOUSE_WHEEL, 50, 50, 4020));
    const GUIMsg m = event.GetInterpretedMessage();
    EXPECT_EQ(EM_MOUSE_WHEEL, m.message);
    EXPECT_EQ(50, m.x);
    EXPECT_EQ(4020u, m.time);
}

// The interval runs from press to press and must be below 300. Measured from the release at +20,
// the second case would be 280 ms and wrongly count as a double click.
TEST_F(GUIEventTest, ASecondPressWithin300MsIsADoubleClick)
{
    const struct
    {
        uint32_t first, second;
        int expected;
    } cases[] = {
        {1000, 1299, EM_MOUSE_LEFTDBCLICK},
        {1000, 1300, EM_MOUSE_LEFTDOWN},
        // Across the wrap of the 32-bit clock.
        {0xFFFFFF00u, 0xFFFFFF00u + 299, EM_MOUSE_LEFTDBCLICK},
        {0xFFFFFF00u, 0xFFFFFF00u + 300, EM_MOUSE_LEFTDOWN},
    };
    for (const auto& c : cases)
    {
        // Without the reset, the press of one case would count as an earlier press for the next.
        event.ResetState();
        Send(EM_MOUSE_LEFTDOWN, 10, 10, c.first);
        ASSERT_EQ(EM_MOUSE_LEFTCLICK, Send(EM_MOUSE_LEFTUP, 10, 10, c.first + 20));
        EXPECT_EQ(c.expected, Send(EM_MOUSE_LEFTDOWN, 10, 10, c.second)) << c.second - c.first;
    }
    // After a double click a further press is refused and the release starts over.
    event.ResetState();
    Send(EM_MOUSE_LEFTDOWN, 10, 10, 1000);
    Send(EM_MOUSE_LEFTUP, 10, 10, 1010);
    ASSERT_EQ(EM_MOUSE_LEFTDBCLICK, Send(EM_MOUSE_LEFTDOWN, 10, 10, 1100));
    // Starts as true so that the check below can only pass if InterpretMessage really returned
    // false.
    bool result = true;
    Send(EM_MOUSE_LEFTDOWN, 10, 10, 1110, &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(EM_MOUSE_LEFTUP, Send(EM_MOUSE_LEFTUP, 10, 10, 1120));
    // Only 20 ms after the refused press, yet no double click: the release in between cleared the
    // history.
    EXPECT_EQ(EM_MOUSE_LEFTDOWN, Send(EM_MOUSE_LEFTDOWN, 10, 10, 1130));
}

// The distance is the sum of both axes and must exceed 5. (23, 22) is 3 + 2 = 5 from the press and
// still a move; (24, 22) is 4 + 2 = 6 and begins the drag, though the straight line is only about
// 4.5 pixels.
TEST_F(GUIEventTest, ADragBeginsPastFivePixelsFromThePress)
{
    Send(EM_MOUSE_LEFTDOWN, 20, 20, 1000);
    EXPECT_EQ(EM_MOUSE_MOVE, Send(EM_MOUSE_MOVE, 23, 22, 1010)) << "5 pixels";
    EXPECT_EQ(EM_MOUSE_LEFTDRAGBEGIN, Send(EM_MOUSE_MOVE, 24, 22, 1020)) << "6 pixels";
    EXPECT_EQ(EM_MOUSE_DRAGOVER, Send(EM_MOUSE_MOVE, 40, 40, 1030));
    EXPECT_EQ(EM_MOUSE_RIGHTDOWN, Send(EM_MOUSE_RIGHTDOWN, 40, 40, 1035)) << "taken as it is";
    // Any button released during a drag gives its own drag end event, but only the button that
    // began the drag finishes it.
    EXPECT_EQ(EM_MOUSE_RIGHTDRAGEND, Send(EM_MOUSE_RIGHTUP, 40, 40, 1036));
    EXPECT_EQ(EM_MOUSE_DRAGOVER, Send(EM_MOUSE_MOVE, 60, 40, 1040)) << "the left drag goes on";
    EXPECT_EQ(EM_MOUSE_LEFTDRAGEND, Send(EM_MOUSE_LEFTUP, 60, 40, 1050));
    // The next press starts from idle.
    EXPECT_EQ(EM_MOUSE_LEFTDOWN, Send(EM_MOUSE_LEFTDOWN, 60, 40, 1060));
    EXPECT_EQ(EM_MOUSE_LEFTCLICK, Send(EM_MOUSE_LEFTUP, 60, 40, 1070));

    // A control that cannot be dragged only moves.
    event.ResetState();
    owner.SetCandrag(false);
    Send(EM_MOUSE_LEFTDOWN, 20, 20, 2000);
    // 60 + 60 = 120 pixels, far past the limit, but the owner refuses drags. The release is still
    // on the owner and therefore a click.
    EXPECT_EQ(EM_MOUSE_MOVE, Send(EM_MOUSE_MOVE, 80, 80, 2010));
    EXPECT_EQ(EM_MOUSE_LEFTCLICK, Send(EM_MOUSE_LEFTUP, 80, 80, 2020));
}

TEST_F(GUIEventTest, ARightDragEndsWithItsRelease)
{
    // The default binding gives the right button no drag; a binding that does must see the
    // drag end with the right release, and the next moves be plain moves again.
    event.GetBindingRef().MakeUnique(false);
    event.GetBindingRef().Get()->MapEvent(EM_MOUSE_RIGHTDRAGBEGIN, EM_MOUSE_DRAGBEGIN);
    Send(EM_MOUSE_RIGHTDOWN, 20, 20, 1000);
    // The move is 20 pixels, so the mapping alone decides that a right drag begins.
    EXPECT_EQ(EM_MOUSE_RIGHTDRAGBEGIN, Send(EM_MOUSE_MOVE, 40, 20, 1010));
    EXPECT_EQ(EM_MOUSE_DRAGOVER, Send(EM_MOUSE_MOVE, 50, 20, 1020));
    EXPECT_EQ(EM_MOUSE_RIGHTDRAGEND, Send(EM_MOUSE_RIGHTUP, 50, 20, 1030));
    EXPECT_EQ(EM_MOUSE_MOVE, Send(EM_MOUSE_MOVE, 55, 20, 1040));
    EXPECT_EQ(EM_MOUSE_RIGHTDOWN, Send(EM_MOUSE_RIGHTDOWN, 55, 20, 1050));
}

TEST_F(GUIEventTest, NothingIsInterpretedWithoutOwnerOrMessage)
{
    // No owner is set on this one, and that alone makes it refuse a valid message.
    CGUIEvent lone;
    GUIMsg m;
    m.message = EM_MOUSE_LEFTDOWN;
    EXPECT_FALSE(lone.InterpretMessage(&m));
    EXPECT_FALSE(event.InterpretMessage(nullptr));
    // A window message id beyond the event ids goes through as it is, and logs nothing.
    m.message = 0x201;
    EXPECT_TRUE(event.InterpretMessage(&m));
    EXPECT_EQ(0x201, event.GetTranslatedEvent());
}

TEST_F(GUIEventTest, TheKeypadFollowsNumLockAndShift)
{
    // Bit 0x01 of a key state means toggled and 0x80 means held down.
    GUIInputState::SetKeyState(EM_KEY_NUMLOCK, 0x01);
    EXPECT_EQ(EM_KEY_7, SendKey(EM_KEY_NUMPAD7, 0x47, true, 1000));
    EXPECT_EQ(u'7', CGUIEvent::KeyEventToChar(event.GetTranslatedKey()));
    EXPECT_EQ(EM_KEY_NUMPAD7, event.GetTranslatedEvent());
    EXPECT_EQ(EM_KEY_PERIOD, SendKey(EM_KEY_DECIMAL, 0x53, true, 1000));
    // Shift turns the toggled NumLock around for the keypad, so 7 becomes Home, which has no
    // character.
    GUIInputState::SetKeyState(EM_KEY_RSHIFT, 0x80);
    EXPECT_EQ(EM_KEY_HOME, SendKey(EM_KEY_NUMPAD7, 0x47, true, 1000));
    EXPECT_EQ(0, CGUIEvent::KeyEventToChar(event.GetTranslatedKey()));
    GUIInputState::SetKeyState(EM_KEY_RSHIFT, 0);
    GUIInputState::SetKeyState(EM_KEY_NUMLOCK, 0x80); // held, not toggled
    EXPECT_EQ(EM_KEY_PAGE_UP, SendKey(EM_KEY_NUMPAD9, 0x49, true, 1000));
    // Keypad 5 has no navigation key to turn into when NumLock is off, so it stays itself.
    EXPECT_EQ(EM_KEY_NUMPAD5, SendKey(EM_KEY_NUMPAD5, 0x4C, true, 1000));
    EXPECT_EQ(EM_KEY_RETURN, SendKey(EM_KEY_NUMPADENTER, 0x9C, true, 1000));
    EXPECT_EQ(EM_KEY_A, SendKey(EM_KEY_A, 0x1E, true, 1000));
}

// Each row sets shift, caps lock and control, and expects 0 where a key gives no character. Caps
// lock and shift cancel each other, so Z with both is 'z', and a held control suppresses the
// letter. A keypad digit gives nothing here because it has to be translated to a digit key first,
// as the keypad test shows.
TEST_F(GUIEventTest, KeysGiveUsLayoutCharacters)
{
    const struct
    {
        int id;
        uint8_t shift, caps, control;
        char16_t expected;
    } cases[] = {
        {EM_KEY_A, 0, 0, 0, u'a'},
        {EM_KEY_A, 0x80, 0, 0, u'A'},
        {EM_KEY_Z, 0, 1, 0, u'Z'},
        {EM_KEY_Z, 0x80, 1, 0, u'z'},
        {EM_KEY_UPA, 0, 0, 0, 0},
        {EM_KEY_0, 0, 0, 0, u'0'},
        {EM_KEY_0, 0x80, 0, 0, u')'},
        {EM_KEY_2, 0x80, 0, 0, u'@'},
        {EM_KEY_9, 0, 0, 0, u'9'},
        {EM_KEY_MINUS, 0x80, 0, 0, u'_'},
        {EM_KEY_APOSTROPHE, 0x80, 0, 0, u'"'},
        {EM_KEY_GRAVE, 0, 0, 0, u'`'},
        {EM_KEY_SLASH, 0x80, 0, 0, u'?'},
        {EM_KEY_BACKSLASH, 0, 0, 0, u'\\'},
        {EM_KEY_SPACE, 0x80, 0, 0, u' '},
        {EM_KEY_MULTIPLY, 0, 0, 0, u'*'},
        {EM_KEY_NUMPAD3, 0, 0, 0, 0},
        {EM_KEY_RETURN, 0, 0, 0, 0},
        {EM_KEY_A, 0, 0, 0x80, 0},
        {EM_KEY_TILDE, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        GUIInputState::SetKeyState(EM_KEY_LSHIFT, c.shift);
        GUIInputState::SetKeyState(EM_KEY_CAPSLOCK, c.caps);
        GUIInputState::SetKeyState(EM_KEY_LCONTROL, c.control);
        EXPECT_EQ(c.expected, CGUIEvent::KeyEventToChar(c.id)) << c.id;
    }
    GUIInputState::ClearKeyStates();
    // Alt suppresses characters as control does; the states are cleared first so that Alt is the
    // only key down.
    GUIInputState::SetKeyState(EM_KEY_RALT, 0x80);
    EXPECT_EQ(0, CGUIEvent::KeyEventToChar(EM_KEY_A));
}

// With a delay of 500 and an interval of 33, both must be exceeded. A press at 1000 begins
// repeating at 1501, which restarts the timing without a repeat; 1534 is 33 later and too early,
// 1535 gives the first one. The following repeats at 1569 and 1603 are again 34 apart. The second
// start value takes the same steps across the wrap of the clock.
TEST_F(GUIEventTest, HeldKeysRepeatAfterTheDelayThenOncePerInterval)
{
    UseKeyboardHoldingA();

    // Runs one frame: sets the clock, reads the keyboard and rebuilds the event's key records. It
    // counts records that are presses stamped with this very time, which are the repeats, except
    // in the frame of the real press, whose result is ignored.
    auto frame = [&](uint32_t now)
    {
        g_now = now;
        keyboard.ReadImmediateData();
        keyboard.ReadBufferedData();
        event.UpdateKey(CGUIEvent::kRepeatHeldKeys);
        int repeats = 0;
        for (int i = 0; i < event.GetKeyRecordCount(); ++i)
            repeats += event.GetKeyRecords()[i].time == now && event.GetKeyRecords()[i].data;
        return repeats;
    };
    for (const uint32_t start : {1000u, 0xFFFFFF00u})
    {
        device.Press(0x1E, start);
        frame(start);
        ASSERT_EQ(1, event.GetKeyRecordCount());
        EXPECT_EQ(static_cast<uint32_t>(EM_KEY_A), event.GetKeyRecords()[0].appData);
        SendKey(EM_KEY_A, 0x1E, true, start);
        EXPECT_EQ(1, event.GetHeldKeyCount());
        SendKey(EM_KEY_A, 0x1E, true, start);
        EXPECT_EQ(1, event.GetHeldKeyCount()) << "held once";
        EXPECT_EQ(0, frame(start + 500)) << "not past the delay";
        EXPECT_EQ(0, frame(start + 501)) << "starts repeating";
        EXPECT_EQ(0, frame(start + 534));
        EXPECT_EQ(1, frame(start + 535)) << "first repeat";
        EXPECT_EQ(0, frame(start + 560));
        EXPECT_EQ(1, frame(start + 569));
        EXPECT_EQ(1, frame(start + 603));
        device.Release(0x1E, start + 610);
        // 97 ms after the last repeat another would be due, but the release read in this frame
        // stops it.
        EXPECT_EQ(0, frame(start + 700));
        EXPECT_EQ(0, event.GetHeldKeyCount()) << "released, no longer held";
        ASSERT_EQ(1, event.GetKeyRecordCount());
        EXPECT_EQ(0u, event.GetKeyRecords()[0].data);
    }
}

TEST_F(GUIEventTest, NoFrameHoldsMoreThan1024KeyRecords)
{
    UseKeyboardHoldingA();
    device.Press(0x1E, 1000);
    keyboard.ReadImmediateData();
    keyboard.ReadBufferedData();
    SendKey(EM_KEY_A, 0x1E, true, 1000);
    // 501 ms after the press, so this update puts A into the repeating state and the update at
    // 1600 has a repeat due.
    g_now = 1501;
    event.UpdateKey(CGUIEvent::kRepeatHeldKeys);
    // Fills the device with 1024 records of B, presses at even and releases at odd positions, 512
    // of each.
    for (int i = 0; i < 1024; ++i)
        device.records.push_back({0x30, static_cast<uint32_t>(i % 2 ? 0 : 0x80), 1600, 0});
    g_now = 1600;
    keyboard.ReadImmediateData();
    keyboard.ReadBufferedData();
    ASSERT_EQ(1024, keyboard.GetRecordCount());
    // One repeat and 1024 keyboard records compete for 1024 places. The repeat goes first, so one
    // of the B records is left out.
    event.UpdateKey(CGUIEvent::kRepeatHeldKeys);
    EXPECT_EQ(1024, event.GetKeyRecordCount());
    EXPECT_EQ(0x1Eu, event.GetKeyRecords()[0].offset) << "the repeat comes first";
    EXPECT_EQ(static_cast<uint32_t>(EM_KEY_B), event.GetKeyRecords()[1].appData);

    // Without presses only releases are kept, and no repeats.
    event.UpdateKey(CGUIEvent::kRepeatHeldKeys | CGUIEvent::kSkipPresses);
    EXPECT_EQ(512, event.GetKeyRecordCount());
    event.UpdateKey(CGUIEvent::kSkipReleases);
    EXPECT_EQ(512, event.GetKeyRecordCount());
    EXPECT_EQ(0x80u, event.GetKeyRecords()[0].data);
}

// The clone holds the same binding object as the event, not a copy of it, and the same owner
// pointer.
TEST_F(GUIEventTest, AClonedEventStateSharesOwnerAndBinding)
{
    // The clone belongs to the caller; copy is just a typed view of it.
    std::unique_ptr<CTypedObject> clone(event.Clone());
    auto* copy = dynamic_cast<CGUIEvent*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(&owner, copy->GetOwner());
    EXPECT_EQ(event.GetBinding(), copy->GetBinding());
    EXPECT_EQ(0, copy->GetPendingState());
}

// Event 0 gives no prefix at all, while an event without a button, or an unknown id such as 700,
// still gives the coordinates with an empty button name. Negative coordinates are written as they
// are.
TEST(EventScriptTextTest, TheMousePrefixNamesTheButton)
{
    EXPECT_EQ("", MakeMouseEventScript(0, 1, 2));
    EXPECT_EQ("mouse_button=\"left\";mouse_x=10;mouse_y=20;",
              MakeMouseEventScript(EM_MOUSE_LEFTCLICK, 10, 20));
    EXPECT_EQ("mouse_button=\"right\";mouse_x=-5;mouse_y=0;",
              MakeMouseEventScript(EM_MOUSE_RIGHTDRAGEND, -5, 0));
    EXPECT_EQ("mouse_button=\"middle\";mouse_x=1;mouse_y=1;",
              MakeMouseEventScript(EM_MOUSE_MIDDLEDBCLICK, 1, 1));
    EXPECT_EQ("mouse_button=\"\";mouse_x=3;mouse_y=4;", MakeMouseEventScript(EM_MOUSE_MOVE, 3, 4));
    EXPECT_EQ("mouse_button=\"\";mouse_x=3;mouse_y=4;", MakeMouseEventScript(700, 3, 4));
    EXPECT_EQ("keyboard_key={};", MakeKeyEventScript());
}
