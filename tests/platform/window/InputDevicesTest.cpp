/*
 * Pushes SDL events into the queue, pumps the window and checks what the keyboard and mouse
 * devices then report. An event has no effect on a device until Pump takes it, so each test
 * pushes, pumps and only then reads. Devices must be acquired before they can be read, and losing
 * the focus undoes that. Buffered key records and mouse sums are used up by a read, while held
 * keys and buttons stay as they are.
 */
#include <gtest/gtest.h>

#include "tests/platform/window/PushedInput.h"

#include <SDL.h>

#include <vector>

using namespace VornEngine;

namespace
{
using VornTest::PushedInputWindow;

class InputDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock value is static and outlives the fixture, so it is set again for each test.
        PushedInputWindow::now = 1000;
        // Open pumps once itself, so the messages of the window's creation do not show up in a
        // test's first Pump.
        ASSERT_TRUE(input.Open());
        keyboard = input.window.GetKeyboard();
        mouse = input.window.GetMouse();
        ASSERT_TRUE(keyboard->Acquire());
        ASSERT_TRUE(mouse->Acquire());
    }
    std::vector<WindowMessage> Pump() { return input.Pump(); }
    static void PushKey(SDL_Scancode code, bool down, bool repeat = false)
    {
        PushedInputWindow::PushKey(code, down, repeat);
    }
    // Asks for a full buffer and cuts the vector to the count that came back. The read empties the
    // device's buffer, so a second call returns only what was pumped since.
    std::vector<KeyRecord> ReadKeys()
    {
        std::vector<KeyRecord> records(IKeyboardDevice::kBufferSize);
        int count = 0;
        EXPECT_TRUE(keyboard->ReadBuffered(records.data(), IKeyboardDevice::kBufferSize, count));
        records.resize(count);
        return records;
    }

    PushedInputWindow input;
    IKeyboardDevice* keyboard = nullptr;
    IMouseDevice* mouse = nullptr;
};
} // namespace

TEST_F(InputDevicesTest, KeysBecomeRecordsOfTheirScanCodesStampedByTheInputClock)
{
    PushKey(SDL_SCANCODE_RALT, true);
    // The key was pushed at 1000 but its record is expected to say 1005: the stamp is taken in the
    // pump, not at the push.
    PushedInputWindow::now = 1005;
    Pump();
    PushKey(SDL_SCANCODE_RALT, false);
    PushKey(SDL_SCANCODE_KP_ENTER, true);
    PushKey(SDL_SCANCODE_F2, true); // a key the shell's key table takes is seen too
    PushedInputWindow::now = 1010;
    Pump();
    const std::vector<KeyRecord> keys = ReadKeys();
    ASSERT_EQ(4u, keys.size());
    // Extended keys carry 0x80 on top of the base scan code: right Alt is 0x38 + 0x80 = 0xB8, and
    // keypad Enter is 0x1C + 0x80 = 0x9C. In data, 0x80 is a press and 0 a release.
    EXPECT_EQ(0xB8u, keys[0].code);
    EXPECT_EQ(0x80u, keys[0].data);
    EXPECT_EQ(1005u, keys[0].time);
    EXPECT_EQ(0xB8u, keys[1].code);
    EXPECT_EQ(0u, keys[1].data);
    EXPECT_EQ(1010u, keys[1].time);
    EXPECT_EQ(0x9Cu, keys[2].code);
    EXPECT_EQ(0x3Cu, keys[3].code);
    EXPECT_LT(keys[0].sequence, keys[1].sequence);
    uint8_t state[256];
    // The state is indexed by scan code and does not depend on the buffer, which ReadKeys has
    // already emptied.
    ASSERT_TRUE(keyboard->ReadState(state));
    EXPECT_EQ(0x00, state[0xB8]);
    EXPECT_EQ(0x80, state[0x9C]);
    EXPECT_TRUE(ReadKeys().empty()) << "a read takes the records";
}

TEST_F(InputDevicesTest, AutoRepeatsOfAHeldKeyAddNoRecord)
{
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, true, true);
    PushKey(SDL_SCANCODE_A, true, true);
    PushKey(SDL_SCANCODE_A, false);
    const std::vector<WindowMessage> messages = Pump();
    const std::vector<KeyRecord> keys = ReadKeys();
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ(0x80u, keys[0].data);
    EXPECT_EQ(0u, keys[1].data);
    int downs = 0;
    for (const WindowMessage& m : messages)
        downs += m.message == WindowMsg::KeyDown;
    // One press and two repeats.
    EXPECT_EQ(3, downs) << "the window messages keep the repeats";
}

TEST_F(InputDevicesTest, TheRingKeepsTheLast1024Records)
{
    // 600 presses and releases make 1200 records, 176 more than fit. As 176 is even, whole pairs
    // are lost and the oldest record left is a press.
    for (int i = 0; i < 600; ++i)
    {
        PushKey(SDL_SCANCODE_B, true);
        PushKey(SDL_SCANCODE_B, false);
    }
    Pump();
    const std::vector<KeyRecord> keys = ReadKeys();
    ASSERT_EQ(1024u, keys.size());
    EXPECT_EQ(0x80u, keys[0].data) << "the oldest 176 records are gone";
    EXPECT_EQ(0u, keys.back().data);
}

TEST_F(InputDevicesTest, LockKeysToggleOnEachPress)
{
    // The lock may be on or off when the test starts, so only the change is checked.
    const bool caps = keyboard->IsToggled(LockKey::Caps);
    PushKey(SDL_SCANCODE_CAPSLOCK, true);
    PushKey(SDL_SCANCODE_CAPSLOCK, false);
    PushKey(SDL_SCANCODE_NUMLOCKCLEAR, true);
    Pump();
    EXPECT_NE(caps, keyboard->IsToggled(LockKey::Caps));
    uint8_t state[256];
    ASSERT_TRUE(keyboard->ReadState(state));
    // LockKey values double as scan codes here. Caps Lock was released and Num Lock is still down;
    // that is apart from whether the lock is on.
    EXPECT_EQ(0, state[LockKey::Caps]);
    EXPECT_EQ(0x80, state[LockKey::Num]);
}

TEST_F(InputDevicesTest, LosingTheFocusDropsInputUntilAcquiredAgain)
{
    PushKey(SDL_SCANCODE_C, true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Pump();
    std::vector<KeyRecord> records(4);
    // Starts at a wrong value to show that the failing read sets the count to 0.
    int count = 7;
    EXPECT_FALSE(keyboard->ReadBuffered(records.data(), 4, count));
    EXPECT_EQ(0, count);
    MouseState state;
    EXPECT_FALSE(mouse->ReadState(state));
    // No key-up for C was ever pushed, so the state read after this can only be clear because the
    // loss of focus or the new Acquire reset it.
    ASSERT_TRUE(keyboard->Acquire());
    uint8_t keys[256];
    ASSERT_TRUE(keyboard->ReadState(keys));
    EXPECT_EQ(0, keys[0x2E]) << "a key held when the focus went counts as released";
}

TEST_F(InputDevicesTest, TheMouseSumsMovementAndWheelAndTracksButtons)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    motion.motion.xrel = 4;
    motion.motion.yrel = -3;
    SDL_PushEvent(&motion);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again; y stays
    // at 20.
    motion.motion.x = 12;
    motion.motion.xrel = 2;
    motion.motion.yrel = 0;
    SDL_PushEvent(&motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    PushedInputWindow::PushButton(SDL_BUTTON_RIGHT, true, 12, 20);
    const std::vector<WindowMessage> messages = Pump();
    MouseState state;
    ASSERT_TRUE(mouse->ReadState(state));
    // Movement adds up the relative steps, 4 + 2 and -3 + 0, while the pointer position below
    // follows the absolute coordinates. A wheel step counts 120, so -2 gives -240.
    EXPECT_EQ(6, state.x);
    EXPECT_EQ(-3, state.y);
    EXPECT_EQ(-240, state.wheel);
    EXPECT_EQ(0x80, state.buttons[1]);
    EXPECT_EQ(0, state.buttons[0]);
    int x = 0, y = 0;
    mouse->GetPointerPosition(x, y);
    EXPECT_EQ(12, x);
    EXPECT_EQ(20, y);
    ASSERT_EQ(4u, messages.size());
    EXPECT_EQ(WindowMsg::MouseWheel, messages[2].message);
    // The wheel distance is the signed high word of wParam; without the cast to 16 bits it would
    // read as a large positive number.
    EXPECT_EQ(-240, static_cast<int16_t>(messages[2].wParam >> 16));
    EXPECT_EQ(WindowMsg::RButtonDown, messages[3].message);
    EXPECT_EQ(MouseKeys::Right, messages[3].wParam & MouseKeys::Right);
    ASSERT_TRUE(mouse->ReadState(state));
    EXPECT_EQ(0, state.x) << "the sums start again after a read";
    EXPECT_EQ(0x80, state.buttons[1]) << "buttons stay as held";
}

TEST_F(InputDevicesTest, ADoubleClickArrivesAsTwoPlainPresses)
{
    // SDL numbers the presses of a double click 1 and 2; the second must not turn into a message
    // of its own kind.
    for (Uint8 clicks = 1; clicks <= 2; ++clicks)
    {
        PushedInputWindow::PushButton(SDL_BUTTON_LEFT, true, 5, 6, clicks);
        PushedInputWindow::PushButton(SDL_BUTTON_LEFT, false, 5, 6, clicks);
    }
    const std::vector<WindowMessage> messages = Pump();
    const uint32_t expected[] = {WindowMsg::LButtonDown, WindowMsg::LButtonUp,
                                 WindowMsg::LButtonDown, WindowMsg::LButtonUp};
    ASSERT_EQ(4u, messages.size());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], messages[i].message) << i;
}

TEST_F(InputDevicesTest, ThePointerCallsSucceedWithoutADesktopPointer)
{
    const uint8_t pixels[4 * 4 * 4] = {};
    EXPECT_TRUE(mouse->SetCursorImage(pixels, 4, 4, 1, 1));
    EXPECT_FALSE(mouse->SetCursorImage(nullptr, 4, 4, 0, 0));
    EXPECT_TRUE(mouse->SetLocked(true));
    EXPECT_TRUE(mouse->SetLocked(false));
    mouse->UseSystemCursor(false);
    // The result matches the visibility before the call: the cursor was shown, and then it was
    // hidden.
    EXPECT_TRUE(mouse->ShowCursor(false));
    EXPECT_FALSE(mouse->ShowCursor(true));
    // The new position can be read back at once, without a pump.
    mouse->WarpPointer(30, 40);
    int x = 0, y = 0;
    mouse->GetPointerPosition(x, y);
    EXPECT_EQ(30, x);
    EXPECT_EQ(40, y);
}
