#include "app/shell/D3DApplication.h"

#include "app/crash/CrashDump.h"
#include "app/shell/KeyTable.h"
#include "core/profiler/Profiler.h"
#include "core/timing/AppTimer.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace VornEngine
{

namespace
{
int g_pauseCount = 0;
bool g_fatalShown = false;
} // namespace

D3DApplication::D3DApplication()
{
    m_enumeration.confirmDevice =
        [this](const DeviceCaps& caps, uint32_t behaviour, PixelFormat adapter, PixelFormat back)
    { return Succeeded(ConfirmDevice(caps, behaviour, adapter, back)); };
    g_pauseCount = 0;
    g_fatalShown = false;
    // Paused until Create has finished.
    Pause(true);
}

D3DApplication::~D3DApplication()
{
    Cleanup3DEnvironment();
}

HRESULT D3DApplication::ConfirmDevice(const DeviceCaps&, uint32_t, PixelFormat, PixelFormat)
{
    return S_OK;
}

HRESULT D3DApplication::Create()
{
    if (!m_noDevice)
    {
        m_system = CreateRenderSystem(m_backendName);
        if (!m_system)
            return ReportError(D3DAPPERR_NODIRECT3D, ErrorKind::Exit);
        const RenderResult hr = m_enumeration.Enumerate(m_system.get());
        if (RenderFailed(hr))
        {
            m_system.reset();
            return ReportError(hr, ErrorKind::Exit);
        }
    }
    if (!m_window.IsCreated())
    {
        WindowDesc desc;
        desc.title = m_windowTitle;
        desc.width = m_width;
        desc.height = m_height;
        desc.openGL = !m_noDevice && m_backendName == "gl";
        if (!m_window.Create(desc))
        {
            if (!m_noDevice)
            {
                m_system.reset();
                return ReportError(D3DAPPERR_NODIRECT3D, ErrorKind::Exit);
            }
            OutputLog("warning: no window; the no-device mode runs without one\r\n");
        }
    }
    if (!m_noDevice)
    {
        DeviceSettingsRequest request;
        request.startFullscreen = m_startFullscreen;
        request.width = static_cast<uint32_t>(m_width);
        request.height = static_cast<uint32_t>(m_height);
        const RenderResult hr =
            ChooseInitialSettings(m_enumeration, m_system.get(), request, m_settings);
        if (RenderFailed(hr))
        {
            m_system.reset();
            return ReportError(hr, ErrorKind::Exit);
        }
    }
    AppTimer(TIMER_START);
    HRESULT hr = InitApp();
    if (Failed(hr))
    {
        m_system.reset();
        return ReportError(hr, ErrorKind::Exit);
    }
    if (!m_noDevice)
    {
        hr = Initialize3DEnvironment();
        if (Failed(hr))
        {
            m_system.reset();
            return ReportError(hr, ErrorKind::Exit);
        }
    }
    Pause(false);
    return S_OK;
}

void D3DApplication::AdjustWindowStyle()
{
    if (m_window.IsCreated() && m_window.IsFullScreen() == m_windowed)
        m_window.SetFullScreen(!m_windowed);
}

void D3DApplication::BuildPresentParameters()
{
    int w = 0, h = 0;
    m_window.GetDrawableSize(w, h);
    if (m_windowed && w > 0 && h > 0)
    {
        m_settings.windowedHalf.windowWidth = static_cast<uint32_t>(w);
        m_settings.windowedHalf.windowHeight = static_cast<uint32_t>(h);
    }
    m_params = VornEngine::BuildPresentParameters(m_settings, m_enumeration.usesDepthBuffer, false,
                                                  &m_window);
}

HRESULT D3DApplication::Initialize3DEnvironment()
{
    const DeviceSettingsHalf& half = m_settings.Current();
    m_windowed = m_settings.windowed;
    AdjustWindowStyle();
    BuildPresentParameters();
    DeviceCaps caps;
    if (RenderSucceeded(m_system->GetDeviceCaps(half.adapterOrdinal, half.deviceType, caps)) &&
        (caps.primitiveMiscCaps & 0x1000))
        ReportError(D3DAPPERR_NULLREFDEVICE, ErrorKind::Warning);
    const uint32_t behaviour = BehaviourFlags(half.vertexProcessing, false);
    HRESULT hr =
        m_system->CreateDevice(half.adapterOrdinal, half.deviceType, behaviour, m_params, m_device);
    if (Succeeded(hr))
    {
        m_caps = m_device->GetCaps();
        RefPtr<IRenderSurface> back;
        if (RenderSucceeded(m_device->GetBackBuffer(back)))
            m_backBufferDesc = back->GetDesc();
        AdapterIdentifier id;
        m_system->GetAdapterIdentifier(half.adapterOrdinal, id);
        m_deviceStats = DeviceDescription(half.deviceType, half.vertexProcessing, id.description);
        hr = InitDeviceObjects();
        if (Failed(hr))
            DeleteDeviceObjects();
        else
        {
            m_deviceObjectsInited = true;
            hr = RestoreDeviceObjects();
            if (Succeeded(hr))
            {
                m_deviceObjectsRestored = true;
                return S_OK;
            }
            InvalidateDeviceObjects();
        }
        Cleanup3DEnvironment();
    }
    // There is no reference rasteriser to fall back on.
    return hr;
}

std::string D3DApplication::DeviceDescription(DeviceType type, VertexProcessing processing,
                                              const std::string& adapter)
{
    const bool hal = type == DeviceType::Hal;
    std::string text = DeviceTypeName(type);
    switch (processing)
    {
    case VertexProcessing::PureHardware:
        text += hal ? " (pure hw vp)" : " (simulated pure hw vp)";
        break;
    case VertexProcessing::Hardware:
        text += hal ? " (hw vp)" : " (simulated hw vp)";
        break;
    case VertexProcessing::Mixed:
        text += hal ? " (mixed vp)" : " (simulated mixed vp)";
        break;
    case VertexProcessing::Software:
        text += " (sw vp)";
        break;
    }
    if (hal)
        text += ": " + adapter;
    if (text.size() > 89)
        text.resize(89);
    return text;
}

HRESULT D3DApplication::Reset3DEnvironment()
{
    if (m_deviceObjectsRestored)
    {
        m_deviceObjectsRestored = false;
        InvalidateDeviceObjects();
    }
    HRESULT hr = m_device->Reset(m_params);
    if (Failed(hr))
        return hr;
    RefPtr<IRenderSurface> back;
    if (RenderSucceeded(m_device->GetBackBuffer(back)))
        m_backBufferDesc = back->GetDesc();
    hr = RestoreDeviceObjects();
    if (Failed(hr))
    {
        InvalidateDeviceObjects();
        return hr;
    }
    m_deviceObjectsRestored = true;
    if (!m_frameMoving)
    {
        m_singleStep = true;
        AppTimer(TIMER_START);
        AppTimer(TIMER_STOP);
    }
    return S_OK;
}

void D3DApplication::Cleanup3DEnvironment()
{
    if (!m_device)
        return;
    if (m_deviceObjectsRestored)
    {
        m_deviceObjectsRestored = false;
        InvalidateDeviceObjects();
    }
    if (m_deviceObjectsInited)
    {
        m_deviceObjectsInited = false;
        DeleteDeviceObjects();
    }
    IRenderDevice* device = m_device.Get();
    device->AddRef();
    m_device = nullptr;
    if (device->Release() > 0 && !g_fatalShown)
        ReportError(D3DAPPERR_NONZEROREFCOUNT, ErrorKind::Exit);
}

void D3DApplication::UpdateFrameStats()
{
    const double now = AppTimer(TIMER_GETABSOLUTETIME);
    if (m_statTime == 0.0)
    {
        m_statTime = now; // the first call starts the first second
        return;
    }
    ++m_statFrames;
    if (now - m_statTime <= 1.0)
        return;
    m_fps = static_cast<float>(m_statFrames / (now - m_statTime));
    m_statTime = now;
    m_statFrames = 0;
    const DeviceSettingsHalf& half = m_settings.Current();
    const PixelFormat back = m_backBufferDesc.format;
    const PixelFormat adapter = half.displayMode.format;
    const std::string format = adapter == back
                                   ? GetPixelFormatName(back)
                                   : FormatText("backbuf %s, adapter %s", GetPixelFormatName(back),
                                                GetPixelFormatName(adapter));
    const std::string depth = m_enumeration.usesDepthBuffer
                                  ? FormatText(" (%s)", GetPixelFormatName(half.depthStencilFormat))
                                  : std::string();
    std::string multisample;
    if (half.multiSampleType == 1)
        multisample = " (Nonmaskable Multisample)";
    else if (half.multiSampleType >= 2 && half.multiSampleType <= 16)
        multisample = FormatText(" (%ux Multisample)", half.multiSampleType);
    m_frameStats = FormatFixed(m_fps, 2) +
                   FormatText(" fps (%ux%u), ", m_backBufferDesc.width, m_backBufferDesc.height) +
                   format + depth + multisample;
    if (m_frameStats.size() > 89)
        m_frameStats.resize(89);
}

float D3DApplication::GetTimeToNextFrame() const
{
    // What the frame itself took since the last reading counts toward the next one.
    const double since = AppTimer(TIMER_GETAPPTIME) - m_elapsedReadTime;
    return std::max(0.0f, FrameCap::kFrameInterval - m_frameCap.Pending() -
                              static_cast<float>(std::max(0.0, since)));
}

HRESULT D3DApplication::Render3DEnvironment()
{
    if (!m_noDevice && m_device && m_deviceLost)
    {
        const RenderResult hr = m_device->TestCooperativeLevel();
        if (hr == RENDER_DEVICE_LOST)
            return S_OK;
        if (hr == RENDER_DEVICE_NOT_RESET)
        {
            const HRESULT reset = Reset3DEnvironment();
            if (Failed(reset))
                return ReportError(D3DAPPERR_RESETFAILED, ErrorKind::Exit);
            m_deviceLost = false;
            return reset;
        }
        if (RenderFailed(hr))
            return hr;
        m_deviceLost = false;
    }
    m_elapsedReadTime = AppTimer(TIMER_GETAPPTIME);
    const float appTime = static_cast<float>(m_elapsedReadTime);
    const float elapsed = static_cast<float>(AppTimer(TIMER_GETELAPSEDTIME));
    float frameElapsed = 0.0f;
    if (!m_frameCap.Accumulate(elapsed, frameElapsed))
        return S_OK;
    m_elapsedTime = frameElapsed;
    if (elapsed == 0.0f && m_frameMoving)
        return S_OK;
    // The frame guard: an exception that escapes the frame ends the program with a dump;
    // fatal signals are caught by the handlers that InstallCrashHandlers set.
    try
    {
        m_time = appTime;
        const HRESULT moved = FrameMove();
        if (m_passive || m_noDevice)
        {
            m_window.WaitForMessages(100);
            return S_OK;
        }
        if (m_minimized || Failed(moved) || !m_device)
            return S_OK;
        if (Failed(Render()))
            return S_OK;
        ScopedProfile present("present");
        if (m_device->Present() == RENDER_DEVICE_LOST)
            m_deviceLost = true;
    }
    catch (const std::exception& e)
    {
        CrashFromException(e.what());
    }
    catch (...)
    {
        CrashFromException("an unknown exception escaped the frame");
    }
    return S_OK;
}

int D3DApplication::Run()
{
    std::vector<WindowMessage> messages;
    while (!m_quit)
    {
        messages.clear();
        m_window.PumpMessages(messages);
        for (const WindowMessage& m : messages)
        {
            const uint32_t command = FindKeyCommand(m);
            if (command)
            {
                WindowMessage c;
                c.message = WindowMsg::Command;
                c.wParam = command;
                c.time = m.time;
                MsgProc(c);
            }
            else
                MsgProc(m);
            if (m_quit)
                break;
        }
        if (m_quit)
            break;
        if (m_deviceLost)
            m_window.WaitForMessages(100);
        if (!m_active)
        {
            m_window.WaitForMessages(100);
            continue;
        }
        const HRESULT hr = Render3DEnvironment();
        if (Failed(hr))
            ReportError(hr, ErrorKind::Exit);
        // Sleep until the frame cap lets the next frame run instead of spinning.
        const float wait = GetTimeToNextFrame();
        if (wait > 0.0005f && !m_quit)
            m_window.WaitForMessages(static_cast<int>(std::ceil(wait * 1000.0f)));
    }
    // A fatal error box ended the program: that is no success.
    return g_fatalShown ? 1 : 0;
}

void D3DApplication::Pause(bool pause)
{
    g_pauseCount += pause ? 1 : -1;
    m_active = g_pauseCount == 0;
    if (pause && g_pauseCount == 1 && m_frameMoving)
        AppTimer(TIMER_STOP);
    if (!pause && g_pauseCount == 0 && m_frameMoving)
        AppTimer(TIMER_START);
}

HRESULT D3DApplication::HandleSizeChange()
{
    if (m_ignoreSizeChange || !m_windowed)
        return S_OK;
    int w = 0, h = 0;
    m_window.GetDrawableSize(w, h);
    if (w <= 0 || h <= 0 ||
        (static_cast<uint32_t>(w) == m_params.backBufferWidth &&
         static_cast<uint32_t>(h) == m_params.backBufferHeight))
        return S_OK;
    Pause(true);
    m_params.backBufferWidth = static_cast<uint32_t>(w);
    m_params.backBufferHeight = static_cast<uint32_t>(h);
    m_settings.windowedHalf.windowWidth = static_cast<uint32_t>(w);
    m_settings.windowedHalf.windowHeight = static_cast<uint32_t>(h);
    if (m_device)
    {
        const HRESULT hr = Reset3DEnvironment();
        if (hr == RENDER_DEVICE_LOST)
            m_deviceLost = true;
        else if (Failed(hr))
            ReportError(hr == RENDER_OUT_OF_VIDEO_MEMORY ? hr : D3DAPPERR_RESETFAILED,
                        ErrorKind::Exit);
    }
    Pause(false);
    return S_OK;
}

HRESULT D3DApplication::ToggleFullscreen()
{
    Pause(true);
    m_ignoreSizeChange = true;
    m_windowed = !m_windowed;
    m_settings.windowed = m_windowed;
    AdjustWindowStyle();
    BuildPresentParameters();
    HRESULT hr = m_device ? Reset3DEnvironment() : S_OK;
    m_ignoreSizeChange = false;
    if (Failed(hr))
    {
        if (!m_windowed)
        {
            m_windowed = m_settings.windowed = true;
            AdjustWindowStyle();
        }
        ReportError(hr == RENDER_OUT_OF_VIDEO_MEMORY ? hr : D3DAPPERR_RESETFAILED, ErrorKind::Exit);
    }
    Pause(false);
    return hr;
}

void D3DApplication::ChangeDevice()
{
    // The shell alone has no dialog (the engine's GUI brings one): the settings go to the log.
    if (m_system)
        LogDeviceSettings(m_settings, m_system.get());
}

HRESULT D3DApplication::ApplyDeviceSettings(const DeviceSettings& chosen)
{
    if (!m_system || !m_device)
        return S_OK;
    const DeviceSettings before = m_settings;
    const DeviceSettingsHalf& was = before.Current();
    const DeviceSettingsHalf& now = chosen.Current();
    const bool newDevice = was.adapterOrdinal != now.adapterOrdinal ||
                           was.deviceType != now.deviceType ||
                           was.vertexProcessing != now.vertexProcessing;
    const bool changed = DescribeDeviceSettings(before, m_system.get()) !=
                             DescribeDeviceSettings(chosen, m_system.get()) ||
                         before.windowedHalf.clipToDevice != chosen.windowedHalf.clipToDevice;
    Pause(true);
    HRESULT hr = S_OK;
    m_settings = chosen;
    if (newDevice)
    {
        Cleanup3DEnvironment();
        hr = Initialize3DEnvironment();
        if (Failed(hr))
        {
            // Back to the device that worked.
            m_settings = before;
            if (Failed(Initialize3DEnvironment()))
                ReportError(hr, ErrorKind::Exit);
        }
    }
    else if (chosen.windowed != before.windowed)
    {
        m_settings.windowed = m_windowed = before.windowed; // ToggleFullscreen flips both
        hr = ToggleFullscreen();
    }
    else if (changed)
    {
        BuildPresentParameters();
        hr = Reset3DEnvironment();
        if (hr == RENDER_DEVICE_LOST)
            m_deviceLost = true;
        else if (Failed(hr))
            ReportError(hr == RENDER_OUT_OF_VIDEO_MEMORY ? hr : D3DAPPERR_RESETFAILED,
                        ErrorKind::Exit);
    }
    if (Succeeded(hr))
        LogDeviceSettings(m_settings, m_system.get());
    Pause(false);
    return hr;
}

void D3DApplication::OnCommand(uint32_t command)
{
    switch (command)
    {
    case ShellCommand::ChangeDevice:
        Pause(true);
        ChangeDevice();
        Pause(false);
        break;
    case ShellCommand::ToggleFullscreen:
        Pause(true);
        ToggleFullscreen();
        Pause(false);
        break;
    case ShellCommand::GoStop:
        m_frameMoving = !m_frameMoving;
        AppTimer(m_frameMoving ? TIMER_START : TIMER_STOP);
        break;
    case ShellCommand::SingleStep:
        if (!m_frameMoving)
            AppTimer(TIMER_ADVANCE);
        else
            AppTimer(TIMER_STOP);
        m_frameMoving = false;
        m_singleStep = true;
        break;
    case ShellCommand::Exit:
    {
        WindowMessage close;
        close.message = WindowMsg::Close;
        m_window.PostMessage(close);
        break;
    }
    case ShellCommand::ViewReadme:
        if (!m_windowed)
            ToggleFullscreen();
        OutputLog("NOTICE: see readme.txt in the working folder\r\n");
        break;
    default:
        break;
    }
}

intptr_t D3DApplication::MsgProc(const WindowMessage& message)
{
    switch (message.message)
    {
    case WindowMsg::Size:
        switch (static_cast<SizeKind>(message.wParam))
        {
        case SizeKind::Minimized:
            m_minimized = true;
            break;
        case SizeKind::Maximized:
            m_minimized = false;
            m_maximized = true;
            HandleSizeChange();
            break;
        case SizeKind::Restored:
            m_minimized = m_maximized = false;
            // The windowing layer has no end-of-drag message: every resize counts.
            HandleSizeChange();
            break;
        }
        return 0;
    case WindowMsg::Paint:
        if (!m_noDevice && m_device && !m_active && m_deviceObjectsInited &&
            m_deviceObjectsRestored && Succeeded(Render()) &&
            m_device->Present() == RENDER_DEVICE_LOST)
            m_deviceLost = true;
        return 0;
    case WindowMsg::Close:
        if (!m_noDevice)
        {
            Cleanup3DEnvironment();
            m_system.reset();
        }
        Cleanup();
        m_window.Destroy();
        m_quit = true;
        return 0;
    case WindowMsg::Command:
        OnCommand(static_cast<uint32_t>(message.wParam));
        return 0;
    default:
        return 0;
    }
}

HRESULT D3DApplication::ReportError(HRESULT code, ErrorKind kind)
{
    if (g_fatalShown)
        return code;
    if (code == RENDER_DRIVER_INTERNAL_ERROR)
        kind = ErrorKind::Exit;
    // The box speaks of Direct3D and DirectX; a line after it says what really failed.
    const std::string text =
        ErrorText(code, kind, kind == ErrorKind::Exit ? CWindow::GetLastFailure() : "");
    if (kind == ErrorKind::Exit)
    {
        g_fatalShown = true;
        ShowMessageBox(m_windowTitle, text, MessageBoxKind::Error, &m_window);
        WindowMessage close;
        close.message = WindowMsg::Close;
        m_window.PostMessage(close);
    }
    else
        ShowMessageBox(m_windowTitle, text, MessageBoxKind::Warning, &m_window);
    return code;
}

} // namespace VornEngine
