/*
 * Joins the window and device framework to the engine core and adds the menu bar, the device
 * settings dialog and the about box. The framework's device callbacks are forwarded to CEngineCore
 * with the window, device or time it needs. Menu and dialog choices are posted to the window as
 * commands and come back through MsgProc, which offers each message to the engine's own controls,
 * then to CEngineCore, then to D3DApplication. The constructor must run the command line and
 * start-up configuration before the interface objects are of use, and the destructor takes those
 * objects down before the device.
 */
#include "app/VornEngineApp.h"

#include <cstdlib>

#include "app/shell/KeyTable.h"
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
// Posted by the settings dialog's OK; no menu item carries it.
constexpr uint32_t kApplyDeviceSettings = 0xA002;

// A script's VornGlobal.ExitApp closes the window as the user would.
void OnExitApp()
{
    CWindow::RequestCloseFromSignal();
}
} // namespace

// The archive limit is shifted from MiB to bytes: 64 becomes 64 << 20 = 67108864. Text that does
// not start with a number parses as 0, and that 0 is passed on as the limit.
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
    // Depends on m_noDevice from above: when it is set, a configured full-screen start is ignored.
    m_startFullscreen = config.startFullscreen && !m_noDevice;
    m_width = config.screenWidth;
    m_height = config.screenHeight;
    m_gameEffectSet = config.gameEffectSet;
    VornScripting::SetExitAppHandler(&OnExitApp);
    // The hooks capture this object, so the menu bar and the dialogs must not outlive it.
    m_menuBar = std::make_unique<CEngineMenuBar>(CEngineMenuBar::Hooks{
        [this](uint32_t command) { PostCommand(command); },
        [this](uint32_t command) { return command == ShellCommand::ServerMode && IsServerMode(); },
        [this] { ShowGui(); }});
    m_settingsDialog = std::make_unique<CDeviceSettingsDialog>(
        CDeviceSettingsDialog::Hooks{[this](const DeviceSettings& chosen)
                                     {
                                         // The dialog's OK runs inside the GUI's input step: the
                                         // device changes once the frame is over.
                                         m_chosenSettings = chosen;
                                         PostCommand(kApplyDeviceSettings);
                                     },
                                     [this] { ShowGui(); }});
    m_aboutBox = std::make_unique<CAboutBox>([this] { ShowGui(); });
}

VornEngineApp::~VornEngineApp()
{
    // The controls go while the device still exists, and the exit handler is cleared because it is
    // registered globally and would otherwise outlast the application.
    m_menuBar.reset();
    m_settingsDialog.reset();
    m_aboutBox.reset();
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

// Sends a command by way of the window, so that it is carried out from MsgProc and not inside the
// control that raised it.
void VornEngineApp::PostCommand(uint32_t command)
{
    WindowMessage m;
    m.message = WindowMsg::Command;
    m.wParam = command;
    m_window.PostMessage(m);
}

void VornEngineApp::ShowGui()
{
    // The menu bar and both dialogs call this through their hooks; once the flag is set, further
    // calls leave the GUI's visibility alone.
    if (m_guiShown)
        return;
    m_guiShown = true;
    if (EngineSubsystems::Get().gui)
        EngineSubsystems::Get().gui->SetVisible(true);
}

bool VornEngineApp::EngineUiMessage(const WindowMessage& message)
{
    // The controls exist only while the GUI runs on a device.
    if (!EngineGlobals::GetRenderDevice() || !EngineSubsystems::Get().gui)
        return false;
    // While either dialog is open the menu bar gets no messages, so a click meant for the dialog
    // cannot open a menu behind it.
    const bool modal = m_settingsDialog->IsOpen() || m_aboutBox->IsOpen();
    if (!modal && m_menuBar->OnWindowMessage(message))
        return true;
    if (message.message == WindowMsg::Command)
    {
        switch (message.wParam)
        {
        case ShellCommand::ChangeDevice:
            if (m_system)
                m_settingsDialog->Open(m_enumeration, m_system.get(), m_settings);
            return true;
        case ShellCommand::About:
            m_aboutBox->Open();
            return true;
        case kApplyDeviceSettings:
            // The hook stored m_chosenSettings before posting this command, so the choice is
            // complete by the time it arrives here.
            ApplyDeviceSettings(m_chosenSettings);
            return true;
        // Other commands are left to CEngineCore and are not offered to the dialogs.
        default:
            return false;
        }
    }
    // The about box comes first: while it is open the settings dialog receives no input, even if
    // it is open too.
    if (m_aboutBox->IsOpen())
        return m_aboutBox->OnWindowMessage(message);
    return m_settingsDialog->OnWindowMessage(message);
}

intptr_t VornEngineApp::MsgProc(const WindowMessage& message)
{
    if (EngineUiMessage(message))
        return 0;
    // The flag, not the result, tells whether the engine took the message, since 0 can also be a
    // proper result.
    bool handled = false;
    const intptr_t result = CEngineCore::MsgProc(message, handled);
    if (handled)
        return result;
    return D3DApplication::MsgProc(message);
}

bool VornEngineApp::SetWindowedMode(bool windowed)
{
    // ToggleFullscreen only flips the mode, so this test is what turns it into a request for a
    // given mode; asking for the current one succeeds without touching the device.
    if (windowed == m_windowed)
        return true;
    Pause(true);
    // The outcome is kept until after the second Pause call, so a failed switch ends the pause as
    // well.
    const bool ok = Succeeded(ToggleFullscreen());
    Pause(false);
    return ok;
}

void VornEngineApp::WriteConfigFile(const char* fileName)
{
    VornEngineSettings* settings = EngineGlobals::GetSettings();
    if (!settings)
        return;
    // The multisample values come from the device settings now in use, and the rest from the
    // window state and the engine settings.
    const DeviceSettingsHalf& half = m_settings.Current();
    CStartupConfig::FromEngineState(m_windowed, m_width, m_height,
                                    static_cast<int>(half.multiSampleType),
                                    static_cast<int>(half.multiSampleQuality), *settings)
        .SaveToFile(fileName);
}

bool VornEngineApp::ForceRender()
{
    // Draws one frame at the present m_time without calling FrameMove. A missing or lost device,
    // or a failed Render, returns before Present, so an incomplete frame is not shown.
    if (!m_device || m_deviceLost || Failed(Render()))
        return false;
    return RenderSucceeded(m_device->Present());
}

} // namespace VornEngine
