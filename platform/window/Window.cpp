/*
 * Owns the SDL window, its GL context and the input devices, and turns SDL events into window
 * messages. PumpMessages gathers posted messages, then a close asked for by a signal, then SDL's
 * queue, whose events go through Translate; that updates the devices before building messages that
 * depend on them. WaitForMessages only waits and leaves events for the pump. Create comes before
 * the window and GL calls, and CreateGLContext needs a window made with openGL set. Failures to
 * start video or to make the window or context are kept for GetLastFailure.
 */
#include "platform/window/Window.h"

#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"
#include "platform/window/InputClock.h"
#include "platform/window/KeyCodes.h"
#include "platform/window/KeyTranslation.h"
#include "platform/window/KeyboardDevice.h"
#include "platform/window/MouseDevice.h"
#include "platform/window/SdlImeBackend.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace VornEngine
{

namespace
{
// The one thing the signal side writes; PumpMessages clears it and WaitForMessages watches it. The
// type is one that a signal handler may write.
volatile std::sig_atomic_t g_closeFromSignal = 0;
// Shared by all windows and not cleared by a later success, so it is meaningful only right after a
// call has failed.
std::string g_lastFailure;

// Logs "what: the video layer's error" and keeps it for GetLastFailure.
void LogFailure(const std::string& what)
{
    // The library's error text is taken before anything else runs that might replace it.
    g_lastFailure = what + ": " + SDL_GetError();
    WriteLogText(("error: " + g_lastFailure + "\r\n").c_str());
}

bool StartVideo()
{
    // The shell installs its own signal handling; the library must not turn signals into quits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Long compositions come whole, as text-editing events of any length.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The hints above come first because the library looks at the signal one while it starts.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        LogFailure("the video layer did not start");
        return false;
    }
    // Typed text is only wanted while an edit box asks for it.
    SDL_StopTextInput();
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver's modules are unloaded before the leak check runs, which then cannot name
// them and so cannot apply the suppressions for the driver's own small leaks. Keeping them
// loaded lets it.
int PinDriverModule(dl_phdr_info* info, size_t, void*)
{
    // The main program is listed with an empty name, which is skipped.
    const char* name = info->dlpi_name;
    if (name && *name &&
        (std::strstr(name, "/dri/") || std::strstr(name, "mesa") || std::strstr(name, "gallium") ||
         std::strstr(name, "LLVM") || std::strstr(name, "glapi")))
        dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    // Zero tells dl_iterate_phdr to go on to the next module.
    return 0;
}
#endif

WindowMessage Make(uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t time)
{
    WindowMessage m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = time;
    return m;
}
} // namespace

struct CWindow::Impl
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set while this window holds a start of the video subsystem, which Destroy must pay back with
    // one quit.
    bool videoStarted = false;
    bool eventWaitable = true; // the driver has a system event queue to block on
    bool hadFocus = false;
    // Set when focus is lost and cleared when it is gained; IsForeground uses it where the library
    // reports no focus.
    bool userLeft = false;
    bool minimized = false;
    bool maximized = false;
    bool hidden = false;
    // Set once a Close has gone out; PumpMessages clears it after a pump that carried none.
    bool closeSent = false;
    std::deque<WindowMessage> posted;
    // Kept from the events, since pushed events change neither of the library's states.
    CKeyboardDevice keyboard;
    CMouseDevice mouse;
    CSdlImeBackend ime;
    // Never zero or negative, since ToPixelsX and ToPixelsY divide by the window sizes.
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;

    void Translate(const SDL_Event& e, std::vector<WindowMessage>& out);
    void TranslateMouse(const SDL_Event& e, uint32_t time, std::vector<WindowMessage>& out);
    uint32_t MouseKeyBits() const;
    // Window pixels to back-buffer pixels, which differ on high-density displays.
    void UpdateScale();
    // With a window 800 wide and 1600 pixels across, x = 100 becomes 100 * 1600 / 800 = 200.
    // Multiplying first keeps ratios that are not whole numbers.
    int ToPixelsX(int x) const { return x * pixelWidth / windowWidth; }
    int ToPixelsY(int y) const { return y * pixelHeight / windowHeight; }
    void Close(std::vector<WindowMessage>& out, uint32_t time)
    {
        // One Close a request; the next request (after the shell declined) sends another.
        if (!closeSent)
            out.push_back(Make(WindowMsg::Close, 0, 0, time));
        closeSent = true;
    }
};

CWindow::CWindow() : m_impl(std::make_unique<Impl>()) {}

CWindow::~CWindow()
{
    Destroy();
}

bool CWindow::Create(const WindowDesc& desc)
{
    // Makes a second Create start afresh; on a window that was never created it does nothing
    // harmful, as its steps check what exists.
    Destroy();
    // The class name reaches the desktop through the windowing library's own settings; a
    // value the user set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", desc.className.c_str(), 0);
    SDL_SetHintWithPriority(SDL_HINT_APP_NAME, desc.className.c_str(), SDL_HINT_DEFAULT);
    if (!StartVideo())
        return false;
    // Set before the window is made, so that the Destroy on the failure path below also stops
    // video.
    m_impl->videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The offscreen and dummy drivers have no system queue. The same flag later tells the mouse
    // whether there is a pointer at all. An unknown driver name counts as a real desktop.
    m_impl->eventWaitable =
        !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (desc.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    if (desc.openGL)
    {
        flags |= SDL_WINDOW_OPENGL;
        // The GL backend draws into a framebuffer of its own; the window's needs none.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }
    // SDL picks the window's pixel format here, so the GL attributes above must already be set.
    m_impl->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                      SDL_WINDOWPOS_UNDEFINED, desc.width, desc.height, flags);
    if (!m_impl->window)
    {
        // Logged before Destroy, whose library calls could change the error text.
        LogFailure("could not create the window");
        Destroy();
        return false;
    }
    m_impl->hidden = false;
    m_impl->closeSent = false;
    // Lock keys may have been switched while no window was watching, so their toggles are taken
    // from the library rather than assumed off.
    const SDL_Keymod mod = SDL_GetModState();
    m_impl->keyboard.Reset((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0, (mod & KMOD_SCROLL) != 0);
    // Also rebuilds the custom cursor if an earlier window had one.
    m_impl->mouse.Attach(m_impl->window, m_impl->eventWaitable);
    // There is no GL context yet, so this gives a scale of 1 to 1; CreateGLContext calls it again
    // once the drawable size can be asked for.
    m_impl->UpdateScale();
    return true;
}

std::string CWindow::GetLastFailure()
{
    return g_lastFailure;
}

// Works from the inside out: the context goes while its window exists, and the cursor and window
// go while video still runs. Messages already posted stay queued, and the cursor's pixels stay
// with the mouse for the next window.
void CWindow::Destroy()
{
    DestroyGLContext();
    m_impl->mouse.Attach(nullptr, false);
    if (m_impl->window)
        SDL_DestroyWindow(m_impl->window);
    m_impl->window = nullptr;
    // The library counts starts of a subsystem, so a quit without a matching start could stop
    // video for another user of it.
    if (m_impl->videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_impl->videoStarted = false;
    m_impl->hadFocus = m_impl->userLeft = m_impl->minimized = m_impl->maximized = false;
}

bool CWindow::IsCreated() const
{
    return m_impl->window != nullptr;
}

void CWindow::SetTitle(const std::string& title)
{
    if (m_impl->window)
        SDL_SetWindowTitle(m_impl->window, title.c_str());
}

std::string CWindow::GetTitle() const
{
    return m_impl->window ? SDL_GetWindowTitle(m_impl->window) : "";
}

void CWindow::GetClientSize(int& width, int& height) const
{
    width = height = 0;
    if (m_impl->window)
        SDL_GetWindowSize(m_impl->window, &width, &height);
}

void CWindow::GetDrawableSize(int& width, int& height) const
{
    // Zero for both tells the caller that there is no window.
    width = height = 0;
    if (!m_impl->window)
        return;
    // The drawable can be larger than the window on high-density displays; without a context the
    // window's own size is used.
    if (m_impl->context)
        SDL_GL_GetDrawableSize(m_impl->window, &width, &height);
    else
        SDL_GetWindowSize(m_impl->window, &width, &height);
}

void CWindow::SetClientSize(int width, int height)
{
    if (m_impl->window)
        SDL_SetWindowSize(m_impl->window, width, height);
}

bool CWindow::SetFullScreen(bool fullScreen)
{
    if (!m_impl->window)
        return false;
    return SDL_SetWindowFullscreen(m_impl->window, fullScreen ? SDL_WINDOW_FULLSCREEN : 0) == 0;
}

bool CWindow::IsFullScreen() const
{
    return m_impl->window && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN);
}

bool CWindow::IsMinimized() const
{
    return m_impl->minimized;
}

bool CWindow::IsForeground() const
{
    if (!m_impl->window || m_impl->minimized || m_impl->hidden)
        return false;
    if (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_INPUT_FOCUS)
        return true;
    // Some drivers never give a window the input focus. Such a window counts as in front until an
    // event says that focus was lost.
    return !m_impl->userLeft;
}

void CWindow::Impl::UpdateScale()
{
    // A scale of 1 to 1 stands until all four sizes are known to be positive, so the conversions
    // cannot divide by zero.
    windowWidth = windowHeight = pixelWidth = pixelHeight = 1;
    if (!window)
        return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Uses the same choice of size as GetDrawableSize, so mouse positions match what that method
    // reports.
    if (context)
        SDL_GL_GetDrawableSize(window, &pw, &ph);
    else
        pw = w, ph = h;
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return;
    windowWidth = w;
    windowHeight = h;
    pixelWidth = pw;
    pixelHeight = ph;
    // The mouse needs the same figures for the opposite direction, when it warps the pointer.
    mouse.SetScale(w, h, pw, ph);
}

// Reads the devices' own state, so an event must be given to its device before its message is
// built.
uint32_t CWindow::Impl::MouseKeyBits() const
{
    uint32_t bits = 0;
    if (mouse.IsButtonDown(0))
        bits |= MouseKeys::Left;
    if (mouse.IsButtonDown(1))
        bits |= MouseKeys::Right;
    if (mouse.IsButtonDown(2))
        bits |= MouseKeys::Middle;
    // The scan codes of the left and right shift and control keys.
    if (keyboard.IsDown(0x2A) || keyboard.IsDown(0x36))
        bits |= MouseKeys::Shift;
    if (keyboard.IsDown(0x1D) || keyboard.IsDown(0x9D))
        bits |= MouseKeys::Control;
    return bits;
}

void CWindow::Impl::TranslateMouse(const SDL_Event& e, uint32_t t, std::vector<WindowMessage>& out)
{
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
    {
        const int x = ToPixelsX(e.motion.x), y = ToPixelsY(e.motion.y);
        // Movement is scaled like the position, so both are in back-buffer pixels.
        mouse.OnMotion(x, y, ToPixelsX(e.motion.xrel), ToPixelsY(e.motion.yrel));
        out.push_back(Make(WindowMsg::MouseMove, MouseKeyBits(), MakeMessagePoint(x, y), t));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // Every press is a plain button-down: the GUI tells double clicks itself, and a
        // double-click message would make its mouse lose the second press.
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const int x = ToPixelsX(e.button.x), y = ToPixelsY(e.button.y);
        uint32_t id = 0;
        // Stays -1 for a button not listed below, which makes OnButton take the position alone.
        int index = -1;
        switch (e.button.button)
        {
        case SDL_BUTTON_LEFT:
            id = down ? WindowMsg::LButtonDown : WindowMsg::LButtonUp;
            index = 0;
            break;
        case SDL_BUTTON_RIGHT:
            id = down ? WindowMsg::RButtonDown : WindowMsg::RButtonUp;
            index = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            id = down ? WindowMsg::MButtonDown : WindowMsg::MButtonUp;
            index = 2;
            break;
        // The two extra buttons have an index but no message id, so they are seen through
        // ReadState only.
        case SDL_BUTTON_X1:
            index = 3;
            break;
        case SDL_BUTTON_X2:
            index = 4;
            break;
        default:
            break;
        }
        // Comes before MouseKeyBits, so a left press carries MouseKeys::Left and a left release no
        // longer does.
        mouse.OnButton(index, down, x, y);
        if (id)
            out.push_back(Make(id, MouseKeyBits(), MakeMessagePoint(x, y), t));
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        // A flipped wheel reports the opposite sign, so turning it back gives the same meaning for
        // both settings. One step up gives 120, one step down -120.
        const int delta =
            (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * 120;
        mouse.OnWheel(delta);
        // The message uses the position last stored by a motion, a button or a warp.
        int x = 0, y = 0;
        mouse.GetPointerPosition(x, y);
        // The delta sits in bits 16 to 31 and the key bits below. Going through uint16_t stops a
        // negative value from filling the higher bits: -120 becomes 0xFF88, and with no keys held
        // wParam is 0xFF880000.
        const uintptr_t wParam =
            (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | MouseKeyBits();
        out.push_back(Make(WindowMsg::MouseWheel, wParam, MakeMessagePoint(x, y), t));
        break;
    }
    default:
        break;
    }
}

void CWindow::Impl::Translate(const SDL_Event& e, std::vector<WindowMessage>& out)
{
    // One time serves every message made from this event, as well as the keyboard record.
    const uint32_t t = GetInputTime();
    switch (e.type)
    {
    case SDL_QUIT:
        Close(out, t);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            Close(out, t);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done before the message goes out, so that later mouse events use the new size.
            UpdateScale();
            out.push_back(
                Make(WindowMsg::Size,
                     static_cast<uintptr_t>(maximized ? SizeKind::Maximized : SizeKind::Restored),
                     MakeMessagePoint(e.window.data1, e.window.data2), t));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The size sent is zero, and IsForeground answers false until the window is maximized
            // or restored.
            minimized = true;
            out.push_back(Make(WindowMsg::Size, static_cast<uintptr_t>(SizeKind::Minimized), 0, t));
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized = false;
            maximized = true;
            if (window)
            {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                out.push_back(Make(WindowMsg::Size, static_cast<uintptr_t>(SizeKind::Maximized),
                                   MakeMessagePoint(w, h), t));
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Both flags go, so a following size change is reported as Restored rather than
            // Maximized.
            minimized = maximized = false;
            if (window)
            {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                out.push_back(Make(WindowMsg::Size, static_cast<uintptr_t>(SizeKind::Restored),
                                   MakeMessagePoint(w, h), t));
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            break;
        // Gaining focus sends SetFocus before Activate, and losing it sends Activate before
        // KillFocus, so the two sequences mirror each other.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            hadFocus = true;
            userLeft = false;
            out.push_back(Make(WindowMsg::SetFocus, 0, 0, t));
            out.push_back(Make(WindowMsg::Activate, 1, 0, t));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            userLeft = true;
            // The releases of held keys and buttons may go to another window, so both devices
            // forget them now. Their reads then fail until the reader acquires them again.
            keyboard.OnFocusLost();
            mouse.OnFocusLost();
            out.push_back(Make(WindowMsg::Activate, 0, 0, t));
            out.push_back(Make(WindowMsg::KillFocus, 0, 0, t));
            break;
        case SDL_WINDOWEVENT_LEAVE:
            out.push_back(Make(WindowMsg::MouseLeave, 0, 0, t));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            out.push_back(Make(WindowMsg::Paint, 0, 0, t));
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const KeyTranslation key = TranslateScanCode(e.key.keysym.scancode);
        const bool down = e.type == SDL_KEYDOWN;
        // The device drops repeats, while the message below still goes out for them. An unknown
        // key has code 0, which the device ignores.
        keyboard.OnKey(key.scanCode, down, e.key.repeat != 0, t);
        if (key.virtualKey == 0)
            break;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // The Alt key itself is tested separately because the modifier bit may already be gone
        // when its own release arrives.
        const bool sys = alt || key.virtualKey == VirtualKey::Menu;
        uint32_t scan = key.scanCode & 0x7F;
        // Bit 0 is a repeat count of 1, and the low seven bits of the scan code go into bits 16 to
        // 22. A repeated A (0x1E) ends up as 0x401E0001.
        intptr_t lParam = static_cast<intptr_t>(scan << 16) | 1;
        // For the right arrow, 0xCD splits into scan code 0x4D and the extended bit; its release
        // without Alt gives 0xC14D0001.
        if (key.scanCode & 0x80)
            lParam |= 1 << 24; // extended key
        if (alt)
            lParam |= 1 << 29;
        if (down && e.key.repeat)
            lParam |= 1 << 30;
        // A release sets bit 30, for a key that was down, and bit 31, for the change itself. The
        // unsigned 3u is needed because shifting into the sign bit of an int would overflow.
        if (!down)
            lParam |= static_cast<intptr_t>(3u << 30);
        const uint32_t id = down ? (sys ? WindowMsg::SysKeyDown : WindowMsg::KeyDown)
                                 : (sys ? WindowMsg::SysKeyUp : WindowMsg::KeyUp);
        out.push_back(Make(id, key.virtualKey, lParam, t));
        if (down)
            ime.OnKeyDown();
        // Control characters that text input does not report.
        if (down && (key.virtualKey == VirtualKey::Back || key.virtualKey == VirtualKey::Tab ||
                     key.virtualKey == VirtualKey::Return || key.virtualKey == VirtualKey::Escape))
            out.push_back(Make(WindowMsg::Char, key.virtualKey, lParam, t));
        break;
    }
    case SDL_TEXTEDITING:
        if (ime.IsActive())
            ime.OnEditing(e.edit.text, e.edit.start, e.edit.length, t, out);
        break;
    case SDL_TEXTEDITING_EXT:
        // The extended event follows the same path as the plain one and differs only in who owns
        // the text.
        if (ime.IsActive())
            ime.OnEditing(e.editExt.text, e.editExt.start, e.editExt.length, t, out);
        // The library hands this text over to the receiver, so it must be freed even when the
        // input method is inactive and nothing read it.
        SDL_free(e.editExt.text);
        break;
    case SDL_TEXTINPUT:
        // Input-method results go to the IME edit box; typed keys' echoes stay characters.
        if (ime.IsActive() && ime.OnTextInput(e.text.text, t, out))
            break;
        // Sends one Char for each UTF-16 unit, so a character beyond U+FFFF arrives as two
        // messages, high surrogate first.
        for (char16_t unit : Utf8ToUtf16(e.text.text))
            out.push_back(Make(WindowMsg::Char, unit, 1, t));
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        TranslateMouse(e, t, out);
        break;
    default:
        break;
    }
}

bool CWindow::PumpMessages(std::vector<WindowMessage>& out)
{
    // The caller's vector may already hold messages, so only those added from here on count below.
    const size_t before = out.size();
    while (!m_impl->posted.empty())
    {
        out.push_back(m_impl->posted.front());
        m_impl->posted.pop_front();
    }
    if (g_closeFromSignal)
    {
        g_closeFromSignal = 0;
        // A signal always gets its Close through, even when one was sent shortly before. A quit
        // event later in this pump then adds no second one.
        m_impl->closeSent = false;
        m_impl->Close(out, GetWindowTickCount());
    }
    if (m_impl->videoStarted)
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            m_impl->Translate(e, out);
    }
    // A declined close lets the next request through again.
    bool sentClose = false;
    for (size_t i = before; i < out.size(); ++i)
        sentClose |= out[i].message == WindowMsg::Close;
    // The flag survives the pump that sent a Close and falls at the first pump without one, posted
    // Close messages included.
    if (!sentClose)
        m_impl->closeSent = false;
    return out.size() > before;
}

void CWindow::WaitForMessages(int timeoutMs)
{
    if (timeoutMs <= 0)
        return;
    // Something is already waiting for PumpMessages, so there is no reason to block.
    if (!m_impl->posted.empty() || g_closeFromSignal)
        return;
    if (!m_impl->videoStarted)
    {
        SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    // Waits in short slices so that a close request from a signal is seen promptly. A driver
    // without a system event queue (offscreen) would be polled every millisecond by SDL's
    // wait, so there the slices simply sleep.
    const bool polled = !m_impl->eventWaitable;
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(timeoutMs);
    while (!g_closeFromSignal)
    {
        // The unsigned difference stays right when the tick counter wraps: with end = 5 and the
        // counter at 0xFFFFFFFB, 10 ms are left.
        const int left = static_cast<int>(end - SDL_GetTicks());
        if (left <= 0)
            return;
        if (polled)
        {
            SDL_Delay(static_cast<Uint32>(left < 10 ? left : 10));
            // A null argument only asks whether an event is there and leaves it queued for
            // PumpMessages; the timed wait below does the same.
            if (SDL_PollEvent(nullptr))
                return;
        }
        else if (SDL_WaitEventTimeout(nullptr, left < 50 ? left : 50))
            return;
    }
}

void CWindow::RequestCloseFromSignal()
{
    // Does no more than set the flag, as little else is allowed inside a signal handler. A waiting
    // window notices it at the end of its slice, after at most about 50 ms, and the next pump
    // sends the Close.
    g_closeFromSignal = 1;
}

void CWindow::PostMessage(const WindowMessage& message)
{
    // Delivered by the next pump, ahead of the library's events, in the order posted.
    m_impl->posted.push_back(message);
}

IKeyboardDevice* CWindow::GetKeyboard()
{
    return &m_impl->keyboard;
}

IMouseDevice* CWindow::GetMouse()
{
    return &m_impl->mouse;
}

IImeBackend* CWindow::GetImeBackend()
{
    return &m_impl->ime;
}

void CWindow::EnableTextInput(bool enable)
{
    // Before Create or after Destroy there is no video layer to switch text input on.
    if (!m_impl->videoStarted)
        return;
    if (enable)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool CWindow::CreateGLContext(const GLContextDesc& desc)
{
    if (!m_impl->window)
        return false;
    // One context a window: a second call makes the existing one current again and ignores the new
    // description.
    if (m_impl->context)
        return MakeGLCurrent();
    if (!(SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_OPENGL))
    {
        OutputLog("error: the window was made without GL\r\n");
        return false;
    }
    // These attributes are read when the context is created, so they must be set before the call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, desc.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desc.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, desc.debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);
    m_impl->context = SDL_GL_CreateContext(m_impl->window);
    if (!m_impl->context)
    {
        LogFailure("no GL " + std::to_string(desc.major) + "." + std::to_string(desc.minor) +
                   " core context");
        return false;
    }
#if defined(__SANITIZE_ADDRESS__)
    // The driver's modules are loaded by now, so the walk can find them.
    dl_iterate_phdr(PinDriverModule, nullptr);
#endif
    // With a context the drawable size can be read, which changes the scale on a high-density
    // display.
    m_impl->UpdateScale();
    // If this fails the context is still kept, so HasGLContext can be true after a false result.
    return MakeGLCurrent();
}

void CWindow::DestroyGLContext()
{
    if (!m_impl->context)
        return;
    // The context is released from the calling thread before it is deleted.
    SDL_GL_MakeCurrent(m_impl->window, nullptr);
    SDL_GL_DeleteContext(m_impl->context);
    m_impl->context = nullptr;
}

bool CWindow::HasGLContext() const
{
    return m_impl->context != nullptr;
}

bool CWindow::MakeGLCurrent()
{
    return m_impl->context && SDL_GL_MakeCurrent(m_impl->window, m_impl->context) == 0;
}

void CWindow::SwapGLBuffers()
{
    if (m_impl->context)
        SDL_GL_SwapWindow(m_impl->window);
}

bool CWindow::SetSwapInterval(int interval)
{
    // The interval belongs to the current context, so MakeGLCurrent must have succeeded first.
    // False can also mean that the driver refused the value.
    return m_impl->context && SDL_GL_SetSwapInterval(interval) == 0;
}

bool CWindow::IsDisplayed() const
{
    const std::string driver = GetVideoDriverName();
    return m_impl->window && driver != "offscreen" && driver != "dummy";
}

std::string CWindow::GetVideoDriverName()
{
    // An empty string means that video is not running, which HasDisplay relies on.
    const char* name = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

namespace
{
bool HasDisplay()
{
    const std::string driver = CWindow::GetVideoDriverName();
    if (driver == "offscreen" || driver == "dummy")
        return false;
    if (!driver.empty())
        return true;
    // Video has not started, so the environment decides. This lets a message box report a failure
    // that happened before or during Create.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}
} // namespace

void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxKind kind,
                    CWindow* parent)
{
    (void)parent;
    // The log gets the text first, whether or not a box can be shown.
    WriteLogText(caption.c_str());
    WriteLogText(": ");
    WriteLogText(text.c_str());
    WriteLogText("\r\n");
    if (HasDisplay())
    {
        const Uint32 flags = kind == MessageBoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                             : kind == MessageBoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                               : SDL_MESSAGEBOX_INFORMATION;
        // The call blocks until the box is closed. If it fails, the text goes to stderr below, as
        // it does when there is no display.
        if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) == 0)
            return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

uint32_t GetWindowTickCount()
{
    return GetInputTime();
}

} // namespace VornEngine
