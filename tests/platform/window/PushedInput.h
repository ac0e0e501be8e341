#pragma once

// A window whose input tests push into the windowing library's own queue, then take through
// the window's pump, on the offscreen driver when there is no display. The input clock reads
// `now`, which the test sets (pushed events carry the time of the push).

#include "platform/window/InputClock.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace VornTest
{

class PushedInputWindow
{
public:
    PushedInputWindow()
    {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        VornEngine::SetInputClock([] { return now; });
    }
    ~PushedInputWindow() { VornEngine::SetInputClock(nullptr); }

    bool Open()
    {
        VornEngine::WindowDesc desc;
        desc.width = 320;
        desc.height = 200;
        if (!window.Create(desc))
            return false;
        Pump();
        return true;
    }
    std::vector<VornEngine::WindowMessage> Pump()
    {
        std::vector<VornEngine::WindowMessage> out;
        window.PumpMessages(out);
        return out;
    }
    static void PushKey(SDL_Scancode code, bool down, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    static void PushButton(Uint8 button, bool down, int x, int y, Uint8 clicks = 1)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    static inline uint32_t now = 0;
    VornEngine::CWindow window;
};

} // namespace VornTest
