/*
 * Answers queries about displays and their modes through SDL, starting its video subsystem on the
 * first query. If the start fails, queries return zero, empty or false and the next one tries
 * again; a query after ShutdownDisplays starts it anew.
 */
#include "platform/window/Display.h"

#include <SDL.h>

namespace VornEngine
{

namespace
{
bool g_started = false;

bool Start()
{
    if (g_started)
        return true;
    // Set before the start, or SDL would install its own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    g_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return g_started;
}

DisplayModeInfo Convert(const SDL_DisplayMode& m)
{
    DisplayModeInfo d;
    d.width = m.w;
    d.height = m.h;
    d.refreshRate = m.refresh_rate;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    // Depths from 1 to 16 count as 16, so a 15-bit mode gives 16; 24, 32 and an unknown 0 give 32.
    d.bitsPerPixel = bits > 0 && bits <= 16 ? 16 : 32;
    return d;
}
} // namespace

int GetDisplayCount()
{
    if (!Start())
        return 0;
    const int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 0;
}

std::string GetDisplayName(int display)
{
    if (!Start())
        return "";
    const char* name = SDL_GetDisplayName(display);
    return name ? name : "";
}

std::vector<DisplayModeInfo> GetDisplayModes(int display)
{
    std::vector<DisplayModeInfo> modes;
    if (!Start())
        return modes;
    // Negative on failure, in which case the loop does not run and the list stays empty.
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i)
    {
        SDL_DisplayMode m;
        // Some drivers (the offscreen one) list a mode of no size.
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0)
            modes.push_back(Convert(m));
    }
    return modes;
}

bool GetDesktopDisplayMode(int display, DisplayModeInfo& out)
{
    if (!Start())
        return false;
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(display, &m) != 0)
        return false;
    out = Convert(m);
    return true;
}

void ShutdownDisplays()
{
    if (g_started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_started = false;
}

} // namespace VornEngine
