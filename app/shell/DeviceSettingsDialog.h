#pragma once

// The device-settings dialog ("Direct3D Settings", F2), made of GUI controls: the eleven lists
// as buttons showing their choice, each opening a popup list; windowed and full screen as a
// pair of toggle buttons; clip to device as one. OK hands the settings to the shell; Cancel,
// Esc or closing changes nothing; Enter is OK.

#include "app/shell/EngineControls.h"
#include "core/device/DeviceSettingsChoices.h"
#include "platform/window/WindowMessage.h"

#include <functional>
#include <memory>

namespace VornEngine
{

class CDeviceSettingsDialog
{
public:
    struct Hooks
    {
        std::function<void(const DeviceSettings&)> ok;
        std::function<void()> showGui;
    };

    explicit CDeviceSettingsDialog(Hooks hooks);
    ~CDeviceSettingsDialog();
    CDeviceSettingsDialog(const CDeviceSettingsDialog&) = delete;
    CDeviceSettingsDialog& operator=(const CDeviceSettingsDialog&) = delete;

    void Open(const CDeviceEnumeration& enumeration, IRenderSystem* system,
              const DeviceSettings& current);
    bool IsOpen() const;
    void Ok();
    void Cancel();
    // Key messages while open: Esc closes an open list, else cancels; Enter is OK.
    bool OnWindowMessage(const WindowMessage& message);
    // The lists as they stand (null when closed).
    CDeviceSettingsChoices* GetChoices() { return IsOpen() ? m_choices.get() : nullptr; }

private:
    void Refresh();
    void OpenPopup(SettingsList list);
    void ClosePopup();
    void Close();

    Hooks m_hooks;
    std::unique_ptr<CDeviceSettingsChoices> m_choices;
    CEnginePanel* m_panel = nullptr;
    CEngineListBox* m_popup = nullptr;
    CEngineButton* m_lists[static_cast<int>(SettingsList::Count)] = {};
    CEngineButton* m_windowed = nullptr;
    CEngineButton* m_fullscreen = nullptr;
    CEngineButton* m_clip = nullptr;
};

} // namespace VornEngine
