#pragma once

// What the Flash players need of a host that plays movies: the installed control, a window per
// player that takes a movie from memory, plays and stops it, and reports each painted frame
// to a listener. No host here loads a control from bytes. The engine uses the null host (no
// control, so no movie plays); tests use a host of their own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VornEngine
{

// Listener notifications of a painted frame: without pixels (ask the window or repaint it),
// and with the frame's pixels.
constexpr int kFlashNotifyPainted = 5110;
constexpr int kFlashNotifyFramePixels = 5111;
// The first control version that is used as installed (9.0).
constexpr uint32_t kFlashControlVersion9 = 0x09000000u;
// Window messages the players send.
constexpr uint32_t kFlashMessageLButtonDown = 0x0201;
constexpr uint32_t kFlashMessageLButtonUp = 0x0202;

// A frame: 32-bit pixels, rows from the bottom up.
struct FlashBitmap
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class IFlashPaintListener
{
public:
    virtual ~IFlashPaintListener() = default;
    // frame is set with kFlashNotifyFramePixels, null otherwise.
    virtual void OnFlashPaint(int notification, const FlashBitmap* frame) = 0;
};

class IFlashWindow
{
public:
    virtual ~IFlashWindow() = default;
    virtual void Move(int x, int y, int width, int height, bool repaint) = 0;
    virtual void GetClientSize(int& width, int& height) const = 0;
    // The movie's file bytes; false when the host cannot take them.
    virtual bool PutMovie(const std::vector<uint8_t>& bytes) = 0;
    virtual void Play() = 0;
    // The stop message.
    virtual void Stop() = 0;
    // Alpha << 24 | red << 16 | green << 8 | blue.
    virtual void SetBackgroundColor(uint32_t argb) = 0;
    virtual void SetPaintListener(IFlashPaintListener* listener) = 0;
    // The frame as it is drawn now (layered windows); false when there is none.
    virtual bool GetFrameBitmap(FlashBitmap& frame) = 0;
    // A paint message: the host paints and notifies with the pixels.
    virtual void Paint() = 0;
    virtual void SetFocus() = 0;
    virtual intptr_t SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

class IFlashHost
{
public:
    virtual ~IFlashHost() = default;
    // The installed control's version (major << 24 | minor << 16 ...), 0 when none.
    virtual uint32_t GetInstalledVersion() = 0;
    // Loads the installed control; false when there is none.
    virtual bool LoadInstalledControl() = 0;
    virtual void UnloadControl() = 0;
    // A window of the movie size at (x, y) under the engine's main window; null on failure.
    virtual std::unique_ptr<IFlashWindow> CreateFlashWindow(int x, int y, int width, int height,
                                                            bool layered) = 0;
};

// No control and no windows.
std::unique_ptr<IFlashHost> CreateNullFlashHost();

} // namespace VornEngine
