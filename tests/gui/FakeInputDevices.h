/*
 * Serves a keyboard and a mouse from plain public fields. Press and Release change the key state
 * and the buffered records together, so both ways of reading tell the same story. Reading uses up
 * the records and the mouse movement, while held keys stay. The mouse's setters store what they
 * were given, for a test to compare.
 */
#pragma once

// Input devices that tests fill by hand, and count the calls that reach them.

#include "platform/window/InputDevices.h"

#include <cstring>
#include <vector>

namespace VornTest
{

class FakeKeyboard : public VornEngine::IKeyboardDevice
{
public:
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool ReadBuffered(VornEngine::KeyRecord* out, int max, int& count) override
    {
        count = 0;
        for (const VornEngine::KeyRecord& r : records)
            if (count < max)
                out[count++] = r;
        // Emptied so that the next read brings only keys pressed or released since this one.
        records.clear();
        return true;
    }
    // Unlike the records, the state survives a read: a key stays down until Release.
    bool ReadState(uint8_t out[256]) override
    {
        std::memcpy(out, state, 256);
        return true;
    }
    bool IsToggled(uint32_t code) const override
    {
        return code == VornEngine::LockKey::Num && numLock;
    }

    // The high bit, 0x80, marks a key as down. The code indexes the state array, so it must be
    // below 256.
    void Press(uint32_t code, uint32_t time)
    {
        state[code] = 0x80;
        records.push_back({code, 0x80, time, 0});
    }
    void Release(uint32_t code, uint32_t time)
    {
        state[code] = 0;
        records.push_back({code, 0, time, 0});
    }

    uint8_t state[256] = {};
    std::vector<VornEngine::KeyRecord> records;
    bool numLock = false;
};

class FakeMouse : public VornEngine::IMouseDevice
{
public:
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool ReadState(VornEngine::MouseState& out) override
    {
        out = state;
        // Movement and wheel are relative, so they are delivered once; a second read without new
        // input reports no motion.
        state.x = state.y = state.wheel = 0;
        return true;
    }
    void GetPointerPosition(int& x, int& y) const override
    {
        x = pointerX;
        y = pointerY;
    }
    bool SetCursorImage(const uint8_t*, int width, int height, int hotX, int hotY) override
    {
        cursorWidth = width;
        cursorHeight = height;
        cursorHotX = hotX;
        cursorHotY = hotY;
        return true;
    }
    void UseSystemCursor(bool system) override { systemCursor = system; }
    // Returns the visibility from before the call, and counts calls that change nothing too.
    bool ShowCursor(bool show) override
    {
        ++showCalls;
        const bool before = shown;
        shown = show;
        return before;
    }
    bool SetLocked(bool lock) override
    {
        locked = lock;
        return true;
    }
    void WarpPointer(int x, int y) override
    {
        pointerX = x;
        pointerY = y;
    }

    VornEngine::MouseState state;
    int pointerX = 0, pointerY = 0;
    int cursorWidth = 0, cursorHeight = 0, cursorHotX = 0, cursorHotY = 0;
    int showCalls = 0;
    bool shown = true;
    bool locked = false;
    bool systemCursor = true;
};

} // namespace VornTest
