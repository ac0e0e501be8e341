#pragma once

// The lists the device-settings dialog offers, worked out from the enumeration: adapter,
// device, adapter format, resolution, refresh rate, back-buffer format, depth-stencil format,
// multisample type and quality, vertex processing and present interval, in that order. A
// choice refills every list below it, keeping each earlier choice while it is still offered,
// else taking the first entry. Windowed offers only the desktop's format, size and rate.

#include "core/device/DeviceSettings.h"

#include <string>
#include <vector>

namespace VornEngine
{

enum class SettingsList : int
{
    Adapter,
    Device,
    AdapterFormat,
    Resolution,
    RefreshRate,
    BackBufferFormat,
    DepthStencil,
    MultiSampleType,
    MultiSampleQuality,
    VertexProcessing,
    PresentInterval,
    Count
};

struct SettingsChoice
{
    std::string text;
    uint64_t value = 0;
};

class CDeviceSettingsChoices
{
public:
    CDeviceSettingsChoices(const CDeviceEnumeration& enumeration, IRenderSystem* system,
                           const DeviceSettings& start);

    const std::vector<SettingsChoice>& GetChoices(SettingsList list) const;
    // -1 when the list is empty.
    int GetSelected(SettingsList list) const;
    // "" when the list is empty.
    std::string GetSelectedText(SettingsList list) const;
    // Windowed leaves the adapter format, resolution and refresh rate to the desktop.
    bool IsEnabled(SettingsList list) const;
    // Takes entry index of the list and refills the lists below it; false out of range.
    bool Select(SettingsList list, int index);

    bool IsWindowed() const { return m_settings.windowed; }
    // Whether the adapter offers that mode at all.
    bool CanBeWindowed() const { return AdapterOffers(true); }
    bool CanBeFullscreen() const { return AdapterOffers(false); }
    // Switches to the other half: its own earlier choices where it has them, else this
    // half's adapter and device with the first of everything else. False when impossible.
    bool SetWindowed(bool windowed);
    bool GetClipToDevice() const { return m_settings.windowedHalf.clipToDevice; }
    void SetClipToDevice(bool on) { m_settings.windowedHalf.clipToDevice = on; }

    // Both halves as the lists now stand.
    const DeviceSettings& GetSettings() const { return m_settings; }

private:
    bool AdapterOffers(bool windowed) const;
    void LoadWanted(const DeviceSettingsHalf& half);
    void Refill(int from);
    void Fill(SettingsList list);
    const AdapterInfo* FindAdapter() const;
    const DeviceInfo* FindDevice() const;
    const DeviceCombination* FindCombination() const;
    void Store();

    const CDeviceEnumeration& m_enumeration;
    IRenderSystem* m_system;
    DeviceSettings m_settings;
    std::vector<SettingsChoice> m_lists[static_cast<int>(SettingsList::Count)];
    int m_selected[static_cast<int>(SettingsList::Count)] = {};
    // The value each list keeps when a refill still offers it.
    uint64_t m_wanted[static_cast<int>(SettingsList::Count)] = {};
};

// "D3DMULTISAMPLE_NONE", "D3DMULTISAMPLE_NONMASKABLE", "D3DMULTISAMPLE_4_SAMPLES"...
std::string MultiSampleTypeName(uint32_t type);

} // namespace VornEngine
