#pragma once

// The mouse device the window fills from its pointer events, and the desktop's pointer
// (cursor image, visibility, relative mode, warping). Internal to the window layer: others
// see IMouseDevice.

#include "platform/window/InputDevices.h"

#include <memory>

namespace VornEngine
{

class CMouseDevice : public IMouseDevice
{
public:
    CMouseDevice();
    ~CMouseDevice() override;
    CMouseDevice(const CMouseDevice&) = delete;
    CMouseDevice& operator=(const CMouseDevice&) = delete;

    bool Acquire() override;
    void Unacquire() override;
    bool ReadState(MouseState& state) override;
    void GetPointerPosition(int& x, int& y) const override;
    bool SetCursorImage(const uint8_t* pixels, int width, int height, int hotX, int hotY) override;
    void UseSystemCursor(bool system) override;
    bool ShowCursor(bool show) override;
    bool SetLocked(bool locked) override;
    void WarpPointer(int x, int y) override;
    bool GetShownCursor(CursorPicture& picture) const override;

    // The window the pointer belongs to (a library window handle), or null when it closes.
    void Attach(void* nativeWindow, bool hasPointer);
    // Events seen by the window, already in back-buffer pixels.
    void OnMotion(int x, int y, int dx, int dy);
    void OnButton(int index, bool down, int x, int y);
    void OnWheel(int delta);
    void OnFocusLost();
    bool IsButtonDown(int index) const;
    // Back-buffer pixels per window pixel, used to warp the pointer.
    void SetScale(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VornEngine
