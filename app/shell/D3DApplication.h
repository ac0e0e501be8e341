#pragma once

// The window-and-device shell of the executable: it makes the render system, picks a device
// configuration, opens the main window, creates, resets and releases the device, pumps window
// messages and runs one frame whenever the queue is empty, capped at 30 frames a second.
// Everything particular to the engine happens in the overridable steps.

#include "app/shell/AppErrors.h"
#include "core/device/DeviceEnumeration.h"
#include "core/device/DeviceSettings.h"
#include "core/timing/FrameCap.h"
#include "platform/render/IRenderSystem.h"
#include "platform/window/Window.h"

#include <memory>
#include <string>

namespace VornEngine
{

class D3DApplication
{
public:
    D3DApplication();
    virtual ~D3DApplication();
    D3DApplication(const D3DApplication&) = delete;
    D3DApplication& operator=(const D3DApplication&) = delete;

    // The device test of the enumeration (S_OK accepts).
    virtual HRESULT ConfirmDevice(const DeviceCaps& caps, uint32_t behaviour,
                                  PixelFormat adapterFormat, PixelFormat backBufferFormat);
    virtual HRESULT InitApp() { return S_OK; }
    virtual HRESULT InitDeviceObjects() { return S_OK; }
    virtual HRESULT RestoreDeviceObjects() { return S_OK; }
    virtual HRESULT FrameMove() { return S_OK; }
    virtual HRESULT Render() { return S_OK; }
    virtual HRESULT InvalidateDeviceObjects() { return S_OK; }
    virtual HRESULT DeleteDeviceObjects() { return S_OK; }
    virtual HRESULT Cleanup() { return S_OK; }

    // One turn of the frame loop.
    virtual HRESULT Render3DEnvironment();
    virtual HRESULT Create();
    // Runs until the window closes; the exit code (1 after a fatal error box, else 0).
    virtual int Run();
    virtual intptr_t MsgProc(const WindowMessage& message);
    virtual void Pause(bool pause);

    HRESULT ReportError(HRESULT code, ErrorKind kind);

    // Counts a frame; once a second has passed, the frames per second and the statistics
    // text "N fps (WxH), format (depth) (multisample)" are updated. The loop does not call it.
    void UpdateFrameStats();
    float GetFramesPerSecond() const { return m_fps; }
    const std::string& GetFrameStats() const { return m_frameStats; }
    const std::string& GetDeviceStats() const { return m_deviceStats; }
    // "HAL (hw vp): <adapter>", "REF (simulated hw vp)" and the like, cut to 89 characters.
    static std::string DeviceDescription(DeviceType type, VertexProcessing processing,
                                         const std::string& adapter);

    // The render backend the shell makes ("gl" unless set before Create).
    void SetRenderBackend(const std::string& name) { m_backendName = name; }
    bool IsNoDeviceMode() const { return m_noDevice; }
    bool IsActive() const { return m_active; }
    bool IsDeviceLost() const { return m_deviceLost; }
    bool IsWindowed() const { return m_windowed; }
    bool HasQuit() const { return m_quit; }
    IRenderDevice* GetDevice() const { return m_device.Get(); }
    CWindow& GetWindow() { return m_window; }
    float GetElapsedTime() const { return m_elapsedTime; }
    // Seconds until the frame cap lets the next frame run (0 when one may run now).
    float GetTimeToNextFrame() const;

protected:
    HRESULT Initialize3DEnvironment();
    HRESULT Reset3DEnvironment();
    void Cleanup3DEnvironment();
    HRESULT ToggleFullscreen();
    HRESULT HandleSizeChange();
    void ChangeDevice();
    // Takes settings chosen in the settings dialog: a new adapter, device type or vertex
    // processing makes the device again, a switch of windowed and full screen toggles, any
    // other change resets with the new present parameters; then the settings line is logged.
    HRESULT ApplyDeviceSettings(const DeviceSettings& chosen);
    void AdjustWindowStyle();
    void BuildPresentParameters();
    void OnCommand(uint32_t command);

    std::unique_ptr<IRenderSystem> m_system;
    RefPtr<IRenderDevice> m_device;
    CWindow m_window;
    CDeviceEnumeration m_enumeration;
    DeviceSettings m_settings;
    PresentParameters m_params;
    DeviceCaps m_caps;
    SurfaceDesc m_backBufferDesc;
    FrameCap m_frameCap;
    double m_elapsedReadTime = 0.0; // application time of the last elapsed-time reading
    std::string m_backendName = "gl";
    std::string m_windowTitle = "D3D9 Application";
    std::string m_deviceStats;
    int m_width = 400;
    int m_height = 300;

    bool m_windowed = true;
    bool m_active = false;
    bool m_deviceLost = false;
    bool m_minimized = false;
    bool m_maximized = false;
    bool m_ignoreSizeChange = false;
    bool m_deviceObjectsInited = false;
    bool m_deviceObjectsRestored = false;
    bool m_frameMoving = true;
    bool m_singleStep = false;
    bool m_noDevice = false;
    bool m_passive = false;
    bool m_startFullscreen = false;
    bool m_quit = false;
    float m_time = 0.0f;
    float m_elapsedTime = 0.0f;
    float m_fps = 0.0f;
    std::string m_frameStats;
    int m_statFrames = 0;
    double m_statTime = 0.0;
};

} // namespace VornEngine
