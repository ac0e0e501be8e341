#pragma once

// The keyboard and mouse as devices, filled by the window as it pumps its events: every key
// is seen, also those the shell's key table takes. They give what the GUI reads once a frame:
// buffered key records and a 256-byte key state indexed by PC scan code (0x80 | code for
// extended keys, as KeyTranslation gives them), and the mouse's summed movement, wheel and
// buttons. Positions and movement are in back-buffer pixels. Reads fail while a device is not
// acquired or after its window lost the input focus; acquiring again recovers it.

#include <cstdint>
#include <vector>

namespace VornEngine
{

// One buffered key change.
struct KeyRecord
{
    uint32_t code = 0;     // PC scan code
    uint32_t data = 0;     // 0x80 pressed, 0 released
    uint32_t time = 0;     // input clock, milliseconds
    uint32_t sequence = 0; // shared by both devices, one step per record
};

// Key codes of the lock keys.
namespace LockKey
{
constexpr uint32_t Caps = 0x3A, Num = 0x45, Scroll = 0x46;
}

class IKeyboardDevice
{
public:
    static constexpr int kBufferSize = 1024;

    virtual ~IKeyboardDevice() = default;
    // Starts (again) buffering records; true when reading can go on.
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // Moves up to max records buffered since the last read into out, oldest first (past 1024
    // unread records the oldest are lost). False when the device cannot be read.
    virtual bool ReadBuffered(KeyRecord* out, int max, int& count) = 0;
    // Bit 7 set for each key held down. False when the device cannot be read.
    virtual bool ReadState(uint8_t state[256]) = 0;
    // Whether a lock key (LockKey) is toggled on.
    virtual bool IsToggled(uint32_t code) const = 0;
};

// Movement and wheel since the last read, and the buttons held now (0x80) by index: 0 left,
// 1 right, 2 middle, 3 and 4 the side buttons.
struct MouseState
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0; // 120 a notch, positive away from the user
    uint8_t buttons[8] = {};
};

// The pointer as pictures of the window show it.
struct CursorPicture
{
    // The desktop's arrow, whose image the desktop keeps (no pixels here).
    bool arrow = false;
    // The pointer in back-buffer pixels.
    int x = 0, y = 0;
    // The engine cursor: top-down B, G, R, A pixels and the hot spot.
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<uint8_t> pixels;
};

class IMouseDevice
{
public:
    virtual ~IMouseDevice() = default;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // The state since the last read; the sums start again. False when it cannot be read.
    virtual bool ReadState(MouseState& state) = 0;
    // The pointer's last position over the client area.
    virtual void GetPointerPosition(int& x, int& y) const = 0;

    // The engine cursor is the desktop's pointer itself, so nothing places it each frame.
    // Its image from top-down B, G, R, A pixels and its hot spot. The image is kept
    // also where the desktop shows no cursors; false when the desktop refuses it.
    virtual bool SetCursorImage(const uint8_t* pixels, int width, int height, int hotX,
                                int hotY) = 0;
    // The desktop's arrow (true) or the engine cursor (false).
    virtual void UseSystemCursor(bool system) = 0;
    // Shows or hides the pointer; returns whether it was shown before.
    virtual bool ShowCursor(bool show) = 0;
    // Locked, the pointer stays put and movement goes on past the screen's edges.
    virtual bool SetLocked(bool locked) = 0;
    // Moves the pointer to a point of the client area.
    virtual void WarpPointer(int x, int y) = 0;
    // The pointer the desktop shows; false while it is hidden or where the desktop shows no
    // pointer at all.
    virtual bool GetShownCursor(CursorPicture& picture) const
    {
        (void)picture;
        return false;
    }
};

// The next record sequence number.
uint32_t NextInputSequence();

} // namespace VornEngine
