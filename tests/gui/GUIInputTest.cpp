/*
 * Feeds mouse and keyboard input to the GUI's input classes and checks the records and events that
 * come out. The plain mouse tests queue messages with PushMouseEvent; Update then turns the queue
 * into one frame's records, and RecordToEvent turns a record into an event with two parameters.
 * Effects on the device are read back from a fake mouse. The window tests start further out:
 * pushed SDL input is pumped through a window, and the keyboard and mouse are created on that same
 * window. GUIInputState is static, so the fixture registers its keyboard there and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include "gui/events/GUIEvent.h"
#include "gui/events/IObjectDrag.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "gui/input/GUIMouse.h"
#include "platform/window/WindowMessage.h"
#include "tests/gui/FakeInputDevices.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/platform/window/PushedInput.h"

#include <SDL.h>

#include <vector>

using namespace VornEngine;

namespace
{
// The point is packed into lParam and wParam is left alone, so the wheel test fills in the turn
// itself.
GUIMsg WindowMouseMessage(uint32_t id, int x, int y, uint32_t time)
{
    GUIMsg m;
    m.message = static_cast<int>(id);
    m.lParam = MakeMessagePoint(x, y);
    m.time = time;
    return m;
}
} // namespace

TEST(GUIMouseTest, OnlyThe512MessagesQueuedInAFrameMakeRecords)
{
    CGUIMouse mouse;
    // Even numbers press and odd ones release, each stamped with its index. Record 511 must
    // therefore be a release with data 0 and time 511, which shows that the first 512 messages are
    // kept and the last 88 dropped.
    for (int i = 0; i < 600; ++i)
        mouse.PushMouseEvent(WindowMouseMessage(
            i % 2 ? WindowMsg::LButtonUp : WindowMsg::LButtonDown, 0, 0, static_cast<uint32_t>(i)));
    EXPECT_EQ(512, mouse.GetQueuedCount());
    mouse.Update();
    ASSERT_EQ(512, mouse.GetRecordCount());
    EXPECT_EQ(MouseOffset::Left, mouse.GetRecords()[511].offset);
    EXPECT_EQ(0u, mouse.GetRecords()[511].data);
    EXPECT_EQ(511u, mouse.GetRecords()[511].time);
    EXPECT_EQ(0, mouse.GetQueuedCount());
    // Records last for one frame: an Update with nothing queued leaves none behind.
    mouse.Update();
    EXPECT_EQ(0, mouse.GetRecordCount());
}

TEST(GUIMouseTest, MovesBecomeDeltaRecordsPerAxis)
{
    CGUIMouse mouse;
    mouse.SetPosition(10, 10);
    // The first move is measured from the position set above, (13 - 10, 8 - 10) = (3, -2). The
    // next is measured from the previous message, giving (0, 1), although GetX still returns 10. A
    // move makes a record for both axes, even when one delta is 0.
    mouse.PushMouseEvent(WindowMouseMessage(WindowMsg::MouseMove, 13, 8, 5));
    mouse.PushMouseEvent(WindowMouseMessage(WindowMsg::MouseMove, 13, 9, 6));
    GUIMsg wheel = WindowMouseMessage(WindowMsg::MouseWheel, 0, 0, 7);
    // The turn sits in the high 16 bits. The cast to uint16_t keeps the sign bits of -120 from
    // spreading over the rest of the word.
    wheel.wParam = static_cast<intptr_t>(static_cast<uint16_t>(-120)) << 16;
    mouse.PushMouseEvent(wheel);
    mouse.PushMouseEvent(WindowMouseMessage(WindowMsg::RButtonDown, 13, 9, 8));
    mouse.PushMouseEvent(WindowMouseMessage(WindowMsg::MButtonUp, 13, 9, 9));
    // Leaving the window makes no record: the two moves give four, the wheel and the two buttons
    // three, so six messages end as seven records.
    mouse.PushMouseEvent(WindowMouseMessage(WindowMsg::MouseLeave, 13, 9, 9));
    mouse.Update();
    const struct
    {
        uint32_t offset;
        int32_t data;
        int event;
        intptr_t first, second;
    } expected[] = {
        {MouseOffset::X, 3, EM_MOUSE_MOVE, 0, 3},
        {MouseOffset::Y, -2, EM_MOUSE_MOVE, -2, 0},
        {MouseOffset::X, 0, EM_MOUSE_MOVE, 0, 0},
        {MouseOffset::Y, 1, EM_MOUSE_MOVE, 1, 0},
        {MouseOffset::Wheel, -120, EM_MOUSE_WHEEL, 0, -120},
        {MouseOffset::Right, 0x80, EM_MOUSE_RIGHTDOWN, 0, 0},
        {MouseOffset::Middle, 0, EM_MOUSE_MIDDLEUP, 0, 0},
    };
    ASSERT_EQ(7, mouse.GetRecordCount());
    for (int i = 0; i < 7; ++i)
    {
        const DeviceRecord& r = mouse.GetRecords()[i];
        EXPECT_EQ(expected[i].offset, r.offset) << i;
        EXPECT_EQ(expected[i].data, static_cast<int32_t>(r.data)) << i;
        // Starting from 9 proves that RecordToEvent writes both values, including the zeros.
        intptr_t first = 9, second = 9;
        EXPECT_EQ(expected[i].event, CGUIMouse::RecordToEvent(r, first, second)) << i;
        EXPECT_EQ(expected[i].first, first) << i;
        EXPECT_EQ(expected[i].second, second) << i;
    }
    EXPECT_EQ(10, mouse.GetX()) << "Update leaves the position to the root";
}

TEST(GUIMouseTest, ALockedMouseKeepsItsPositionWhileMovementArrives)
{
    VornTest::FakeMouse device;
    CGUIMouse mouse;
    ASSERT_EQ(S_OK, mouse.CreateDevice(&device));
    mouse.SetPosition(100, 50);
    mouse.SetLock(true);
    EXPECT_TRUE(device.locked);
    device.state.x = 7;
    device.state.y = -4;
    mouse.PushMouseEvent(WindowMouseMessage(WindowMsg::MouseMove, 107, 46, 1));
    mouse.Update();
    // Applies the records as the root would. Under the lock MoveX and MoveY must not shift the
    // position, while the deltas still report the movement of 7 and -4.
    for (int i = 0; i < mouse.GetRecordCount(); ++i)
    {
        const DeviceRecord& r = mouse.GetRecords()[i];
        if (r.offset == MouseOffset::X)
            mouse.MoveX(static_cast<int32_t>(r.data));
        if (r.offset == MouseOffset::Y)
            mouse.MoveY(static_cast<int32_t>(r.data));
    }
    EXPECT_EQ(100, mouse.GetX());
    EXPECT_EQ(50, mouse.GetY());
    EXPECT_EQ(7, mouse.GetMouseXDelta());
    EXPECT_EQ(-4, mouse.GetMouseYDelta());
    // Puts the device's pointer somewhere else, so that only a write made by unlocking can bring
    // it back to 100.
    device.pointerX = 300;
    mouse.SetLock(false);
    EXPECT_FALSE(device.locked);
    EXPECT_EQ(100, device.pointerX) << "unlocking puts the pointer back at the GUI position";
    EXPECT_EQ(50, device.pointerY);
    mouse.MoveX(5);
    EXPECT_EQ(105, mouse.GetX());
}

TEST(GUIMouseTest, OnlyAChangeOfCursorVisibilityReachesTheDevice)
{
    VornTest::FakeMouse device;
    CGUIMouse mouse;
    ASSERT_EQ(S_OK, mouse.CreateDevice(&device));
    // The return value is the visibility before the call. The repeated calls below change nothing
    // and so add no device call.
    EXPECT_TRUE(mouse.ShowCursor(false)) << "shown before";
    mouse.ShowCursor(false);
    EXPECT_EQ(1, device.showCalls);
    mouse.ShowCursor(true);
    mouse.ShowCursor(true);
    EXPECT_EQ(2, device.showCalls);
    EXPECT_TRUE(device.shown);
}

TEST(GUIMouseTest, TheDefaultCursorIsTheEmbeddedArrow)
{
    VornTest::FakeMouse device;
    CGUIMouse mouse;
    ASSERT_EQ(S_OK, mouse.CreateDevice(&device));
    EXPECT_EQ(":IDR_DEFAULT_CURSOR", mouse.GetCursorFile());
    VornTest::LogCapture log;
    // A null file selects the default cursor and ignores the 5, 5 passed with it.
    ASSERT_TRUE(mouse.SetCursorFromFile(nullptr, 5, 5));
    EXPECT_EQ(32, device.cursorWidth);
    EXPECT_EQ(32, device.cursorHeight);
    EXPECT_EQ(0, device.cursorHotX) << "no file keeps the hot spot";
    EXPECT_EQ("", log.Take());

    // A failed load keeps the old file name but still takes the new hot spot, as the 3 below
    // shows.
    EXPECT_FALSE(mouse.SetCursorFromFile("no/such/cursor.png", 3, 4));
    EXPECT_NE(std::string::npos,
              log.Take().find("Failed loading cursor texture\n no/such/cursor.png"));
    EXPECT_EQ(":IDR_DEFAULT_CURSOR", mouse.GetCursorFile()) << "a failed file is not kept";
    EXPECT_EQ(3, mouse.GetHotSpotX());
}

TEST(GUIMouseTest, TheCursorTextIsKeptAsUtf16)
{
    CGUIMouse mouse;
    EXPECT_EQ(nullptr, mouse.GetCursorText());
    // The three bytes after the x are one character in UTF-8 and become the single unit U+4E2D.
    mouse.SetCursorText("x\xE4\xB8\xAD");
    ASSERT_NE(nullptr, mouse.GetCursorText());
    EXPECT_EQ(u"x\u4E2D", *mouse.GetCursorText());
    // Null does not clear the text; the earlier one stays.
    mouse.SetCursorText(nullptr);
    EXPECT_EQ(u"x\u4E2D", *mouse.GetCursorText());
}

TEST(GUIInputStateTest, TheDesktopSettingsGiveTheRepeatTimes)
{
    GUIInputState::ReadSystemSettings();
    EXPECT_EQ(500u, GUIInputState::GetKeyRepeatDelay());
    EXPECT_EQ(33u, GUIInputState::GetKeyRepeatInterval());
    EXPECT_EQ(3, GUIInputState::GetWheelScrollLines());
}

namespace
{
class Owner : public IObjectDrag
{
public:
    void BeginDrag(int, int, int, int) override {}
    void EndDrag(int, int, int, int) override {}
    bool IsOnObject(int, int) override { return true; }
};

// The window's own queue and pump feeding the GUI's keyboard and mouse.
class GUIInputWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock, so that the time carried by the key records can be compared exactly.
        VornTest::PushedInputWindow::now = 5000;
        ASSERT_TRUE(input.Open());
        ASSERT_EQ(S_OK, keyboard.CreateDevice(&input.window));
        ASSERT_EQ(S_OK, mouse.CreateDevice(&input.window));
        GUIInputState::SetKeyboard(&keyboard);
        // The GUI root builds the default binding, which fills the event tables.
        CEventBinding::GetDefault();
    }
    // The keyboard is a member of the fixture, so the static pointer must be cleared before it is
    // destroyed.
    void TearDown() override { GUIInputState::SetKeyboard(nullptr); }
    std::vector<WindowMessage> Pump() { return input.Pump(); }
    static void PushKey(SDL_Scancode code, bool down, bool repeat = false)
    {
        VornTest::PushedInputWindow::PushKey(code, down, repeat);
    }

    // Declared first and so destroyed last, after the keyboard and mouse that were created on its
    // window.
    VornTest::PushedInputWindow input;
    CGUIKeyboard keyboard;
    CGUIMouse mouse;
};
} // namespace

TEST_F(GUIInputWindowTest, RightAltAndKeypadEnterKeepTheirOwnKeyEvents)
{
    PushKey(SDL_SCANCODE_RALT, true);
    PushKey(SDL_SCANCODE_KP_ENTER, true);
    PushKey(SDL_SCANCODE_KP_ENTER, true, true);
    PushKey(SDL_SCANCODE_KP_ENTER, true, true);
    PushKey(SDL_SCANCODE_RETURN, true);
    Pump();
    keyboard.ReadImmediateData();
    keyboard.ReadBufferedData();
    ASSERT_EQ(3, keyboard.GetRecordCount()) << "the library's repeats add no record";
    // Keypad Enter is 0x1C with bit 7 set, 0x9C, which keeps it apart from Return.
    EXPECT_EQ(0xB8u, keyboard.GetRecords()[0].offset);
    EXPECT_EQ(0x9Cu, keyboard.GetRecords()[1].offset);
    EXPECT_EQ(0x1Cu, keyboard.GetRecords()[2].offset);
    EXPECT_TRUE(keyboard.IsKeyDown(0x9C));
    CGUIEvent event;
    // No keyboard is passed in; the records come from the one SetUp registered.
    event.UpdateKey(0);
    ASSERT_EQ(3, event.GetKeyRecordCount());
    EXPECT_EQ(static_cast<uint32_t>(EM_KEY_RALT), event.GetKeyRecords()[0].appData);
    EXPECT_EQ(static_cast<uint32_t>(EM_KEY_NUMPADENTER), event.GetKeyRecords()[1].appData);
    EXPECT_EQ(static_cast<uint32_t>(EM_KEY_RETURN), event.GetKeyRecords()[2].appData);
    EXPECT_EQ(5000u, event.GetKeyRecords()[0].time);
}

TEST_F(GUIInputWindowTest, CapsLockToggledSetsBitZeroNotBitSeven)
{
    // The lock may be on or off when the test starts, so each expectation depends on this value.
    // Bit 0 is the toggle and bit 7 means held.
    const bool before = (keyboard.GetKeyState()[LockKey::Caps] & 0x01) != 0;
    PushKey(SDL_SCANCODE_CAPSLOCK, true);
    PushKey(SDL_SCANCODE_CAPSLOCK, false);
    Pump();
    keyboard.ReadImmediateData();
    EXPECT_EQ(before ? 0x00 : 0x01, keyboard.GetKeyState()[LockKey::Caps]);
    // The second press toggles back to the starting state while the key is held: 0x81 if the lock
    // was on at first, otherwise 0x80.
    PushKey(SDL_SCANCODE_CAPSLOCK, true);
    Pump();
    keyboard.ReadImmediateData();
    EXPECT_EQ(before ? 0x81 : 0x80, keyboard.GetKeyState()[LockKey::Caps]) << "held";
    // The key-state table the root fills takes the state before this read.
    keyboard.ReadImmediateData();
    GUIInputState::FillKeyStates(keyboard);
    EXPECT_EQ(before ? 0x81 : 0x80, GUIInputState::GetKeyState(EM_KEY_CAPSLOCK));
    PushKey(SDL_SCANCODE_CAPSLOCK, false);
    Pump();
}

TEST_F(GUIInputWindowTest, ADoubleClickReachesTheEventStateAsTwoPressesAndADoubleClick)
{
    for (Uint8 clicks = 1; clicks <= 2; ++clicks)
    {
        VornTest::PushedInputWindow::PushButton(SDL_BUTTON_LEFT, true, 40, 30, clicks);
        VornTest::PushedInputWindow::PushButton(SDL_BUTTON_LEFT, false, 40, 30, clicks);
    }
    // The GUI root queues the window's mouse messages, then reads the records once a frame.
    for (const WindowMessage& m : Pump())
    {
        GUIMsg queued;
        queued.message = static_cast<int>(m.message);
        queued.wParam = static_cast<intptr_t>(m.wParam);
        queued.lParam = m.lParam;
        queued.time = m.time;
        mouse.PushMouseEvent(queued);
    }
    mouse.Update();
    ASSERT_EQ(4, mouse.GetRecordCount());
    Owner owner;
    CGUIEvent event;
    CEventBindingRef binding(*CEventBinding::GetDefault());
    event.GetBindingRef().Assign(binding);
    event.SetOwner(&owner);
    std::vector<int> events;
    for (int i = 0; i < mouse.GetRecordCount(); ++i)
    {
        GUIMsg m;
        m.window = &input.window;
        // Fills wParam and lParam through its reference parameters as well as returning the event.
        m.message = CGUIMouse::RecordToEvent(mouse.GetRecords()[i], m.wParam, m.lParam);
        m.time = mouse.GetRecords()[i].time;
        // Button records hold no position, so the point of the click is supplied here.
        m.x = 40;
        m.y = 30;
        event.InterpretMessage(&m);
        events.push_back(event.GetTranslatedEvent());
    }
    // The first release becomes a click because its press came before it. The second press becomes
    // the double click, and the release after it stays a plain button up.
    const std::vector<int> expected = {EM_MOUSE_LEFTDOWN, EM_MOUSE_LEFTCLICK, EM_MOUSE_LEFTDBCLICK,
                                       EM_MOUSE_LEFTUP};
    EXPECT_EQ(expected, events);
}

TEST_F(GUIInputWindowTest, TheOffscreenPointerTakesTheCursorSilently)
{
    VornTest::LogCapture log;
    EXPECT_TRUE(mouse.SetCursorFromFile(nullptr, 0, 0));
    EXPECT_TRUE(mouse.SetCursorFromFile(nullptr, 0, 0));
    mouse.SetLock(true);
    mouse.SetLock(false);
    mouse.ShowCursor(false);
    mouse.ShowCursor(true);
    EXPECT_EQ("", log.Take());
}
