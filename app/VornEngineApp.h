#pragma once

// The application object: the shell with the engine object, forwarding the shell's steps to
// it and answering the engine's window, passive-mode and configuration requests.

#include "app/engine/CEngineCore.h"
#include "app/shell/AboutBox.h"
#include "app/shell/D3DApplication.h"
#include "app/shell/DeviceSettingsDialog.h"
#include "app/shell/EngineMenuBar.h"

#include <memory>

namespace VornEngine
{

class VornEngineApp : public D3DApplication, public CEngineCore
{
public:
    explicit VornEngineApp(const char* commandLine);
    ~VornEngineApp() override;

    HRESULT ConfirmDevice(const DeviceCaps& caps, uint32_t behaviour, PixelFormat adapterFormat,
                          PixelFormat backBufferFormat) override;
    HRESULT InitApp() override;
    HRESULT InitDeviceObjects() override;
    HRESULT RestoreDeviceObjects() override;
    HRESULT FrameMove() override;
    HRESULT Render() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT DeleteDeviceObjects() override;
    HRESULT Cleanup() override;
    intptr_t MsgProc(const WindowMessage& message) override;

    // The engine's requests.
    void EnablePassiveRendering(bool enable) override { m_passive = enable; }
    bool IsPassiveRenderingEnabled() override { return m_passive; }
    bool SetWindowedMode(bool windowed) override;
    bool IsWindowedMode() override { return m_windowed; }
    void WriteConfigFile(const char* fileName) override;
    bool ForceRender() override;

    // The engine's own GUI: the menu bar, the settings dialog and the About box.
    CEngineMenuBar& GetMenuBar() { return *m_menuBar; }
    CDeviceSettingsDialog& GetSettingsDialog() { return *m_settingsDialog; }
    CAboutBox& GetAboutBox() { return *m_aboutBox; }

private:
    // True when the engine's own GUI took the message.
    bool EngineUiMessage(const WindowMessage& message);
    void PostCommand(uint32_t command);
    void ShowGui();

    std::unique_ptr<CEngineMenuBar> m_menuBar;
    std::unique_ptr<CDeviceSettingsDialog> m_settingsDialog;
    std::unique_ptr<CAboutBox> m_aboutBox;
    DeviceSettings m_chosenSettings; // the dialog's OK, applied outside the frame
};

} // namespace VornEngine
