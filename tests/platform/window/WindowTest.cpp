/*
 * Opens a real window, feeds it SDL events and checks the window messages that come out of the
 * pump, along with title, size and foreground state. Events wait in SDL's queue until Pump, so a
 * test sees nothing of a push before that. Close requests take a second way in, a static call
 * meant for signals, and meet the queued ones in the pump. The key translation test at the end
 * needs no window.
 */
#include <gtest/gtest.h>

#include "platform/window/KeyCodes.h"
#include "platform/window/KeyTranslation.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>

using namespace VornEngine;

namespace
{
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL chooses its video driver when it starts, so this comes before Create. The last
        // argument keeps a driver that the environment already names.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowDesc desc;
        desc.width = 320;
        desc.height = 200;
        ASSERT_TRUE(window.Create(desc));
        // The messages of opening the window are thrown away, so that the tests count only their
        // own.
        std::vector<WindowMessage> start;
        window.PumpMessages(start);
    }

    std::vector<WindowMessage> Pump()
    {
        std::vector<WindowMessage> out;
        window.PumpMessages(out);
        return out;
    }

    CWindow window;
};

int Count(const std::vector<WindowMessage>& messages, uint32_t id)
{
    int n = 0;
    for (const WindowMessage& m : messages)
        n += m.message == id;
    return n;
}
} // namespace

TEST_F(WindowTest, OpensUnderTheShellTitleAndSize)
{
    // The description left the title unset, so this is the default one.
    EXPECT_EQ("D3D Window", window.GetTitle());
    int w = 0, h = 0;
    window.GetClientSize(w, h);
    EXPECT_EQ(320, w);
    EXPECT_EQ(200, h);
    window.SetTitle("Powered by VornEngine v1.0");
    EXPECT_EQ("Powered by VornEngine v1.0", window.GetTitle());
}

TEST_F(WindowTest, AWindowTheUserNeverLeftIsInTheForeground)
{
    // The offscreen driver never gives focus; that must not read as a background window.
    EXPECT_TRUE(window.IsForeground());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    auto messages = Pump();
    EXPECT_EQ(1, Count(messages, WindowMsg::KillFocus));
    EXPECT_FALSE(window.IsForeground());
    // Minimising a window that has already lost the focus reports a size change and must not bring
    // it back to the foreground.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    messages = Pump();
    ASSERT_EQ(1, Count(messages, WindowMsg::Size));
    EXPECT_FALSE(window.IsForeground());
}

TEST_F(WindowTest, CloseRequestsBecomeOneCloseMessageEach)
{
    CWindow::RequestCloseFromSignal();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(1, Count(Pump(), WindowMsg::Close))
        << "a signal and a quit in one pump are one close";
    // The first pump used up both requests, so nothing is left to close on.
    EXPECT_EQ(0, Count(Pump(), WindowMsg::Close));
    CWindow::RequestCloseFromSignal();
    EXPECT_EQ(1, Count(Pump(), WindowMsg::Close)) << "a later request closes again";
}

TEST_F(WindowTest, KeysAndMouseBecomeWindowMessages)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F2;
    SDL_PushEvent(&key);
    // The event still holds the F2 scan code from the push before; only its type changes.
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.clicks = 2;
    click.button.x = 12;
    click.button.y = 34;
    SDL_PushEvent(&click);
    const auto messages = Pump();
    // Exactly three: neither the key nor the second click adds a message of its own.
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(WindowMsg::KeyDown, messages[0].message);
    EXPECT_EQ(VirtualKey::Function(2), messages[0].wParam);
    // Bits 16 to 23 of lParam hold the scan code, here that of F2.
    EXPECT_EQ(0x3C, (messages[0].lParam >> 16) & 0xFF);
    EXPECT_EQ(WindowMsg::KeyUp, messages[1].message);
    EXPECT_EQ(WindowMsg::LButtonDown, messages[2].message) << "a second click is a plain press";
    EXPECT_EQ(12, MessagePointX(messages[2].lParam));
    EXPECT_EQ(34, MessagePointY(messages[2].lParam));
}

TEST(KeyTranslationTest, MapsToVirtualKeysAndPcScanCodes)
{
    // Letters and digits use their ASCII code as virtual key. Extended keys differ from their
    // twins in the scan code alone: keypad Enter shares 0x0D with the main Enter but has 0x80
    // added to its scan code, and right Ctrl is 0x1D + 0x80 = 0x9D.
    const struct
    {
        SDL_Scancode sdl;
        uint32_t vk, scan;
    } cases[] = {{SDL_SCANCODE_A, 'A', 0x1E},
                 {SDL_SCANCODE_Z, 'Z', 0x2C},
                 {SDL_SCANCODE_1, '1', 0x02},
                 {SDL_SCANCODE_0, '0', 0x0B},
                 {SDL_SCANCODE_F1, VirtualKey::F1, 0x3B},
                 {SDL_SCANCODE_F12, 0x7B, 0x58},
                 {SDL_SCANCODE_ESCAPE, 0x1B, 0x01},
                 {SDL_SCANCODE_UP, VirtualKey::Up, 0xC8},
                 {SDL_SCANCODE_KP_ENTER, 0x0D, 0x9C},
                 {SDL_SCANCODE_RCTRL, 0x11, 0x9D}};
    for (const auto& c : cases)
    {
        const KeyTranslation t = TranslateScanCode(c.sdl);
        EXPECT_EQ(c.vk, t.virtualKey) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(c.scan, t.scanCode) << SDL_GetScancodeName(c.sdl);
    }
    // A key without a translation yields virtual key 0.
    EXPECT_EQ(0u, TranslateScanCode(SDL_SCANCODE_AUDIOPLAY).virtualKey);
}
