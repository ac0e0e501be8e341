#include "app/VornEngineApp.h"

#include <cstdlib>

#include "core/files/CFileManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "core/startup/StartupConfig.h"
#include "platform/log/OutputLog.h"
#include "scripting/global/VornGlobal.h"

namespace VornEngine
{

namespace
{
// A script's VornGlobal.ExitApp closes the window as the user would.
void OnExitApp()
{
    CWindow::RequestCloseFromSignal();
}
} // namespace

VornEngineApp::VornEngineApp(const char* commandLine) : CEngineCore(commandLine)
{
    m_noDevice = m_commandLine.HasParam("d3d");
    // Our addition: "renderer" picks the backend ("gl" by default, "recording" for tests).
    if (const char* renderer = m_commandLine.GetParam("renderer"))
        SetRenderBackend(renderer);
    // Our addition: "archiveentrylimit" sets the largest archive entry read, in MiB (512).
    if (const char* limit = m_commandLine.GetParam("archiveentrylimit"))
        CFileManager::SetMaxEntrySize(std::strtoull(limit, nullptr, 10) << 20);
    m_enumeration.usesMixedVertexProcessing = true;
    m_enumeration.usesDepthBuffer = true;
    m_enumeration.minDepthBits = 16;
    m_enumeration.minStencilBits = 4;
    m_windowTitle = "Powered by VornEngine v1.0";
    CStartupConfig config;
    config.LoadFromFile();
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        config.ApplyToSettings(*settings);
    m_startFullscreen = config.startFullscreen && !m_noDevice;
    m_width = config.screenWidth;
    m_height = config.screenHeight;
    m_gameEffectSet = config.gameEffectSet;
    VornScripting::SetExitAppHandler(&OnExitApp);
}

VornEngineApp::~VornEngineApp()
{
    VornScripting::SetExitAppHandler(nullptr);
    Cleanup3DEnvironment();
}

HRESULT VornEngineApp::ConfirmDevice(const DeviceCaps& caps, uint32_t behaviour,
                                     PixelFormat adapterFormat, PixelFormat backBufferFormat)
{
    return CheckDeviceCaps(m_system.get(), caps, behaviour, adapterFormat, backBufferFormat);
}

HRESULT VornEngineApp::InitApp()
{
    return CEngineCore::InitApp(m_window.IsCreated() ? &m_window : nullptr);
}

HRESULT VornEngineApp::InitDeviceObjects()
{
    return CEngineCore::InitDeviceObjects(m_device.Get());
}

HRESULT VornEngineApp::RestoreDeviceObjects()
{
    return CEngineCore::RestoreDeviceObjects();
}

HRESULT VornEngineApp::FrameMove()
{
    return CEngineCore::FrameMove(m_time);
}

HRESULT VornEngineApp::Render()
{
    return CEngineCore::Render(m_time);
}

HRESULT VornEngineApp::InvalidateDeviceObjects()
{
    return CEngineCore::InvalidateDeviceObjects();
}

HRESULT VornEngineApp::DeleteDeviceObjects()
{
    return CEngineCore::DeleteDeviceObjects();
}

HRESULT VornEngineApp::Cleanup()
{
    return CEngineCore::Cleanup();
}

intptr_t VornEngineApp::MsgProc(const WindowMessage& message)
{
    bool handled = false;
    const intptr_t result = CEngineCore::MsgProc(message, handled);
    if (handled)
        return result;
    return D3DApplication::MsgProc(message);
}

bool VornEngineApp::SetWindowedMode(bool windowed)
{
    if (windowed == m_windowed)
        return true;
    Pause(true);
    const bool ok = Succeeded(ToggleFullscreen());
    Pause(false);
    return ok;
}

void VornEngineApp::WriteConfigFile(const char* fileName)
{
    VornEngineSettings* settings = EngineGlobals::GetSettings();
    if (!settings)
        return;
    const DeviceSettingsHalf& half = m_settings.Current();
    CStartupConfig::FromEngineState(m_windowed, m_width, m_height,
                                    static_cast<int>(half.multiSampleType),
                                    static_cast<int>(half.multiSampleQuality), *settings)
        .SaveToFile(fileName);
}

bool VornEngineApp::ForceRender()
{
    if (!m_device || m_deviceLost || Failed(Render()))
        return false;
    return RenderSucceeded(m_device->Present());
}

} // namespace VornEngine
