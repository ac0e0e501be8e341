/*
 * Gathers pointer events into a state that is polled, and drives the desktop's pointer through
 * SDL. Movement and wheel add up until ReadState hands them over and zeroes them, while buttons
 * keep their level. Attach ties the device to a window; without one, cursor, lock and warp calls
 * do not reach the desktop. A loss of focus makes ReadState fail until Acquire is called again.
 */
#include "platform/window/MouseDevice.h"

#include <SDL.h>

#include <vector>

namespace VornEngine
{

struct CMouseDevice::Impl
{
    SDL_Window* window = nullptr;
    // False for drivers with no pointer at all (offscreen, dummy): no cursors, relative mode
    // or warping there, and every such call succeeds.
    bool hasPointer = false;
    bool acquired = false;
    bool lost = false;
    MouseState sums;
    int x = 0, y = 0;
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    // Outlives the SDL cursor built from it, so that Attach can make the cursor again for the next
    // window.
    std::vector<uint8_t> cursorPixels;
    int cursorWidth = 0, cursorHeight = 0, hotX = 0, hotY = 0;
    SDL_Cursor* cursor = nullptr;
    bool systemCursor = true;
    bool shown = true;

    void ApplyCursor()
    {
        if (!hasPointer)
            return;
        // The custom cursor is chosen only after UseSystemCursor(false) and once an image has been
        // set; until then the default one stands in.
        SDL_Cursor* wanted = systemCursor || !cursor ? SDL_GetDefaultCursor() : cursor;
        if (wanted && wanted != SDL_GetCursor())
            SDL_SetCursor(wanted);
    }
    void FreeCursor()
    {
        if (!cursor)
            return;
        // The default cursor takes over first, so that the one about to be freed is not in use.
        if (SDL_GetCursor() == cursor)
            SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
};

CMouseDevice::CMouseDevice() : m_impl(std::make_unique<Impl>()) {}

CMouseDevice::~CMouseDevice()
{
    m_impl->FreeCursor();
}

bool CMouseDevice::Acquire()
{
    // Movement keeps adding up while unacquired, so it is dropped here; button levels are kept,
    // since a button may still be held.
    if (!m_impl->acquired || m_impl->lost)
        m_impl->sums.x = m_impl->sums.y = m_impl->sums.wheel = 0;
    m_impl->acquired = true;
    m_impl->lost = false;
    return true;
}

void CMouseDevice::Unacquire()
{
    m_impl->acquired = false;
}

bool CMouseDevice::ReadState(MouseState& state)
{
    if (!m_impl->acquired || m_impl->lost)
        return false;
    state = m_impl->sums;
    m_impl->sums.x = m_impl->sums.y = m_impl->sums.wheel = 0;
    return true;
}

void CMouseDevice::GetPointerPosition(int& x, int& y) const
{
    x = m_impl->x;
    y = m_impl->y;
}

bool CMouseDevice::SetCursorImage(const uint8_t* pixels, int width, int height, int hotX, int hotY)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    // Four bytes a pixel, stored even with no pointer so that a later Attach can use them. The
    // cast makes the product size_t, not int.
    m_impl->cursorPixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    m_impl->cursorWidth = width;
    m_impl->cursorHeight = height;
    m_impl->hotX = hotX;
    m_impl->hotY = hotY;
    if (!m_impl->hasPointer)
        return true;
    // The surface borrows cursorPixels without copying, so the vector must not change until the
    // surface is freed. The pitch is in bytes: 128 for a width of 32.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        m_impl->cursorPixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return false;
    // The old cursor goes only once the new one exists, so a failure above leaves it in use.
    m_impl->FreeCursor();
    m_impl->cursor = cursor;
    m_impl->ApplyCursor();
    return true;
}

void CMouseDevice::UseSystemCursor(bool system)
{
    m_impl->systemCursor = system;
    m_impl->ApplyCursor();
}

bool CMouseDevice::GetShownCursor(CursorPicture& picture) const
{
    if (!m_impl->hasPointer || !m_impl->shown)
        return false;
    picture = CursorPicture();
    picture.x = m_impl->x;
    picture.y = m_impl->y;
    // With arrow set, the size, hot spot and pixels stay at their defaults and the caller has no
    // image to draw from.
    picture.arrow = m_impl->systemCursor || m_impl->cursorPixels.empty();
    if (!picture.arrow)
    {
        picture.width = m_impl->cursorWidth;
        picture.height = m_impl->cursorHeight;
        picture.hotX = m_impl->hotX;
        picture.hotY = m_impl->hotY;
        picture.pixels = m_impl->cursorPixels;
    }
    return true;
}

bool CMouseDevice::ShowCursor(bool show)
{
    // Without a window the wish is only remembered, and the previous one is returned.
    const bool before = m_impl->shown;
    m_impl->shown = show;
    if (m_impl->window)
        return SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE) == SDL_ENABLE;
    return before;
}

bool CMouseDevice::SetLocked(bool locked)
{
    if (!m_impl->hasPointer || !m_impl->window)
        return true;
    return SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0;
}

void CMouseDevice::WarpPointer(int x, int y)
{
    // Stored at once, so GetPointerPosition agrees before the motion event arrives, and also when
    // there is no pointer to move.
    m_impl->x = x;
    m_impl->y = y;
    if (!m_impl->hasPointer || !m_impl->window)
        return;
    // Back-buffer pixels go back to window pixels: with a window 800 wide and 1600 pixels across,
    // x = 200 warps to 100.
    SDL_WarpMouseInWindow(m_impl->window, x * m_impl->windowWidth / m_impl->pixelWidth,
                          y * m_impl->windowHeight / m_impl->pixelHeight);
}

void CMouseDevice::Attach(void* nativeWindow, bool hasPointer)
{
    if (!nativeWindow)
        m_impl->FreeCursor();
    m_impl->window = static_cast<SDL_Window*>(nativeWindow);
    m_impl->hasPointer = hasPointer && nativeWindow;
    // Clears the buttons as well as the movement, so nothing held in the old window carries over.
    m_impl->sums = MouseState();
    m_impl->lost = false;
    if (m_impl->window && !m_impl->cursorPixels.empty() && !m_impl->cursor)
    {
        // A new window takes the cursor the old one had.
        const std::vector<uint8_t> pixels = m_impl->cursorPixels;
        // Passes a copy because SetCursorImage assigns to cursorPixels, and a vector must not be
        // assigned from a range of its own elements.
        SetCursorImage(pixels.data(), m_impl->cursorWidth, m_impl->cursorHeight, m_impl->hotX,
                       m_impl->hotY);
    }
}

void CMouseDevice::OnMotion(int x, int y, int dx, int dy)
{
    m_impl->x = x;
    m_impl->y = y;
    m_impl->sums.x += dx;
    m_impl->sums.y += dy;
}

void CMouseDevice::OnButton(int index, bool down, int x, int y)
{
    m_impl->x = x;
    m_impl->y = y;
    // Other indices, such as the window's -1 for an unknown button, only move the pointer
    // position.
    if (index >= 0 && index < 8)
        m_impl->sums.buttons[index] = down ? 0x80 : 0;
}

void CMouseDevice::OnWheel(int delta)
{
    m_impl->sums.wheel += delta;
}

void CMouseDevice::OnFocusLost()
{
    m_impl->sums = MouseState();
    m_impl->lost = true;
}

bool CMouseDevice::IsButtonDown(int index) const
{
    return index >= 0 && index < 8 && (m_impl->sums.buttons[index] & 0x80);
}

void CMouseDevice::SetScale(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    // Keeping the last good scale here means WarpPointer never divides by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0)
        return;
    m_impl->windowWidth = windowWidth;
    m_impl->windowHeight = windowHeight;
    m_impl->pixelWidth = pixelWidth;
    m_impl->pixelHeight = pixelHeight;
}

} // namespace VornEngine
