#pragma once

// The main window and its events. One window layer over the desktop's windowing library:
// its events become WindowMessage records, its GL context is made here for the GL render
// backend, and no library type leaves this layer.

#include "platform/window/ImeBackend.h"
#include "platform/window/InputDevices.h"
#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

struct WindowDesc
{
    // The window class the desktop groups the window by, and the title bar's text.
    std::string className = "D3D Window";
    std::string title = "D3D Window";
    int width = 400; // client area
    int height = 300;
    bool fullScreen = false;
    bool resizable = true;
    bool openGL = false; // the window gets a GL context (CreateGLContext)
};

struct GLContextDesc
{
    int major = 3;
    int minor = 3;
    bool debug = false;
};

class CWindow
{
public:
    CWindow();
    ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Starts the video layer when needed and opens the window. False (logged) when there is
    // no display at all.
    bool Create(const WindowDesc& desc);
    // Why the last window or GL context could not be made (the video layer's own words), ""
    // when nothing failed.
    static std::string GetLastFailure();
    void Destroy();
    bool IsCreated() const;

    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    void GetClientSize(int& width, int& height) const;
    // Pixels of the drawable area (differs from the client size on high-density displays).
    void GetDrawableSize(int& width, int& height) const;
    void SetClientSize(int width, int height);
    bool SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    bool IsMinimized() const;

    // Foreground: shown, not minimised and either focused or never left by the user. An
    // offscreen window never gets focus, so it stays in the foreground.
    bool IsForeground() const;

    // Moves every pending event into messages (appended), stamped with the input clock, and
    // feeds the keyboard and mouse devices. Pointer positions are in back-buffer pixels. A
    // close request (the window's close button, a quit event or RequestCloseFromSignal)
    // becomes one Close message. Returns whether anything was added.
    bool PumpMessages(std::vector<WindowMessage>& out);
    // Sleeps until an event arrives or the time passes.
    void WaitForMessages(int timeoutMs);
    // Asks the window to close as the user would; safe from a signal handler.
    static void RequestCloseFromSignal();
    // Text input (Char messages of typed text) is off until an edit box asks for it.
    void EnableTextInput(bool enable);
    // Pushes a message that PumpMessages hands out next (commands, tests).
    void PostMessage(const WindowMessage& message);

    // The keyboard and mouse the pump fills; they live as long as the window object.
    IKeyboardDevice* GetKeyboard();
    IMouseDevice* GetMouse();
    // The desktop's input method, for the IME edit boxes.
    IImeBackend* GetImeBackend();

    // GL context of the window: made current on creation. False (logged) when the driver
    // has none of the asked version.
    bool CreateGLContext(const GLContextDesc& desc);
    void DestroyGLContext();
    bool HasGLContext() const;
    bool MakeGLCurrent();
    void SwapGLBuffers();
    // 0 immediate, 1 wait for the display.
    bool SetSwapInterval(int interval);

    // False when nothing can ever show the window (the offscreen and dummy drivers).
    bool IsDisplayed() const;

    // The name of the video driver in use ("offscreen", "x11", "wayland"...), or "".
    static std::string GetVideoDriverName();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

enum class MessageBoxKind
{
    Information,
    Warning,
    Error,
};

// Shows a modal box; without a display the text goes to standard error and the log.
void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxKind kind,
                    CWindow* parent = nullptr);

// The input clock's time (InputClock.h), the time stamp of messages.
uint32_t GetWindowTickCount();

} // namespace VornEngine
