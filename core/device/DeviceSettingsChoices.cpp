/*
 * Runs a chain of dependent option lists for device settings. m_wanted holds one value for each
 * list, and Refill rebuilds the lists from a given position onwards, with Fill reading the values
 * already settled by earlier lists. A wanted value that is no longer offered is replaced by the
 * first entry, and Store finally writes the outcome into the current half of m_settings. The order
 * of SettingsList is therefore part of the logic: a list has to come after every list whose value
 * it reads.
 */
#include "core/device/DeviceSettingsChoices.h"

#include <algorithm>
#include <cstdio>

namespace VornEngine
{

namespace
{
constexpr int Index(SettingsList list)
{
    return static_cast<int>(list);
}

// Puts a size into one comparable value, width in the upper 32 bits and height in the lower; Store
// splits it again. The cast must come before the shift, since shifting a 32-bit value by 32 is
// undefined.
uint64_t PackSize(uint32_t width, uint32_t height)
{
    return static_cast<uint64_t>(width) << 32 | height;
}

// Duplicates are recognised by value, not by text. Two adapters with the same description both
// stay, because their ordinals differ, while repeated values keep the text of their first entry.
void AddOnce(std::vector<SettingsChoice>& list, std::string text, uint64_t value)
{
    for (const SettingsChoice& c : list)
        if (c.value == value)
            return;
    list.push_back({std::move(text), value});
}

// Formats with a single conversion ignore b, which printf-style functions allow.
std::string Printed(const char* format, unsigned a, unsigned b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool HasMode(const DeviceInfo& device, bool windowed)
{
    for (const DeviceCombination& c : device.combinations)
        if (c.windowed == windowed)
            return true;
    return false;
}
} // namespace

// Type 4, for example, becomes D3DMULTISAMPLE_4_SAMPLES; 0 and 1 are special cases, not sample
// counts.
std::string MultiSampleTypeName(uint32_t type)
{
    if (type == 0)
        return "D3DMULTISAMPLE_NONE";
    if (type == 1)
        return "D3DMULTISAMPLE_NONMASKABLE";
    return Printed("D3DMULTISAMPLE_%u_SAMPLES", type);
}

// The wanted values must be loaded before Refill selects by them. Because Refill ends in Store,
// starting values that are not offered are already replaced in m_settings when construction ends.
CDeviceSettingsChoices::CDeviceSettingsChoices(const CDeviceEnumeration& enumeration,
                                               IRenderSystem* system, const DeviceSettings& start)
    : m_enumeration(enumeration), m_system(system), m_settings(start)
{
    LoadWanted(m_settings.Current());
    Refill(0);
}

// Changes only the wanted values; lists and selections are out of step until the caller runs
// Refill.
void CDeviceSettingsChoices::LoadWanted(const DeviceSettingsHalf& half)
{
    m_wanted[Index(SettingsList::Adapter)] = half.adapterOrdinal;
    m_wanted[Index(SettingsList::Device)] = static_cast<uint64_t>(half.deviceType);
    m_wanted[Index(SettingsList::AdapterFormat)] =
        static_cast<uint64_t>(half.combination.adapterFormat);
    // In windowed mode this is the desktop size held in displayMode; the window's own size is not
    // one of the lists.
    m_wanted[Index(SettingsList::Resolution)] =
        PackSize(half.displayMode.width, half.displayMode.height);
    m_wanted[Index(SettingsList::RefreshRate)] = half.displayMode.refreshRate;
    m_wanted[Index(SettingsList::BackBufferFormat)] =
        static_cast<uint64_t>(half.combination.backBufferFormat);
    m_wanted[Index(SettingsList::DepthStencil)] = static_cast<uint64_t>(half.depthStencilFormat);
    m_wanted[Index(SettingsList::MultiSampleType)] = half.multiSampleType;
    m_wanted[Index(SettingsList::MultiSampleQuality)] = half.multiSampleQuality;
    m_wanted[Index(SettingsList::VertexProcessing)] = static_cast<uint64_t>(half.vertexProcessing);
    m_wanted[Index(SettingsList::PresentInterval)] = half.presentInterval;
}

// The list is refilled in place by Select and SetWindowed, so references to its entries do not
// outlast those calls.
const std::vector<SettingsChoice>& CDeviceSettingsChoices::GetChoices(SettingsList list) const
{
    return m_lists[Index(list)];
}

int CDeviceSettingsChoices::GetSelected(SettingsList list) const
{
    // Refill sets the selection to 0 even for an empty list, so emptiness has to be tested here
    // before the index can be trusted.
    return m_lists[Index(list)].empty() ? -1 : m_selected[Index(list)];
}

std::string CDeviceSettingsChoices::GetSelectedText(SettingsList list) const
{
    const int i = GetSelected(list);
    return i < 0 ? std::string() : m_lists[Index(list)][static_cast<size_t>(i)].text;
}

bool CDeviceSettingsChoices::IsEnabled(SettingsList list) const
{
    if (m_lists[Index(list)].empty())
        return false;
    // In windowed mode these three follow the desktop and hold at most one entry. Select does not
    // consult this method.
    return !(m_settings.windowed &&
             (list == SettingsList::AdapterFormat || list == SettingsList::Resolution ||
              list == SettingsList::RefreshRate));
}

bool CDeviceSettingsChoices::Select(SettingsList list, int index)
{
    const int i = Index(list);
    // The list index is checked first because the size test reads m_lists[i].
    if (i < 0 || i >= Index(SettingsList::Count) || index < 0 ||
        index >= static_cast<int>(m_lists[i].size()))
        return false;
    m_wanted[i] = m_lists[i][static_cast<size_t>(index)].value;
    // Starts at the changed list itself, which updates its selection too; earlier lists keep their
    // contents.
    Refill(i);
    return true;
}

bool CDeviceSettingsChoices::AdapterOffers(bool windowed) const
{
    const AdapterInfo* adapter = FindAdapter();
    if (!adapter)
        return false;
    for (const DeviceInfo& d : adapter->devices)
        if (HasMode(d, windowed))
            return true;
    return false;
}

bool CDeviceSettingsChoices::SetWindowed(bool windowed)
{
    if (windowed == m_settings.windowed)
        return true;
    // Refusing before anything is modified leaves lists and settings as they were.
    if (!AdapterOffers(windowed))
        return false;
    // Saved because LoadWanted replaces them with the other half's adapter and device, while a
    // mode switch should stay on the current ones where possible. If that device lacks the new
    // mode, Refill falls back to the first one listed.
    const uint64_t adapter = m_wanted[Index(SettingsList::Adapter)];
    const uint64_t device = m_wanted[Index(SettingsList::Device)];
    m_settings.windowed = windowed;
    const DeviceSettingsHalf& half = m_settings.Current();
    // A half that was never chosen holds only defaults, so the present wishes are carried over
    // instead.
    if (half.valid)
        LoadWanted(half);
    m_wanted[Index(SettingsList::Adapter)] = adapter;
    m_wanted[Index(SettingsList::Device)] = device;
    Refill(0);
    return true;
}

// Searches by ordinal, not by position, because the enumeration leaves out adapters without usable
// devices.
const AdapterInfo* CDeviceSettingsChoices::FindAdapter() const
{
    for (const AdapterInfo& a : m_enumeration.GetAdapters())
        if (a.adapterOrdinal == m_wanted[Index(SettingsList::Adapter)])
            return &a;
    return nullptr;
}

const DeviceInfo* CDeviceSettingsChoices::FindDevice() const
{
    const AdapterInfo* adapter = FindAdapter();
    if (!adapter)
        return nullptr;
    for (const DeviceInfo& d : adapter->devices)
        if (static_cast<uint64_t>(d.deviceType) == m_wanted[Index(SettingsList::Device)])
            return &d;
    return nullptr;
}

// Needs settled values for adapter, device, adapter format and back-buffer format. At most one
// combination matches, as the enumeration tries each pair of formats once per windowed state.
const DeviceCombination* CDeviceSettingsChoices::FindCombination() const
{
    const DeviceInfo* device = FindDevice();
    if (!device)
        return nullptr;
    for (const DeviceCombination& c : device->combinations)
        if (c.windowed == m_settings.windowed &&
            static_cast<uint64_t>(c.adapterFormat) ==
                m_wanted[Index(SettingsList::AdapterFormat)] &&
            static_cast<uint64_t>(c.backBufferFormat) ==
                m_wanted[Index(SettingsList::BackBufferFormat)])
            return &c;
    return nullptr;
}

void CDeviceSettingsChoices::Refill(int from)
{
    for (int i = from; i < Index(SettingsList::Count); ++i)
    {
        std::vector<SettingsChoice>& list = m_lists[i];
        list.clear();
        Fill(static_cast<SettingsList>(i));
        // Index 0 is the fallback when the wanted value is not offered.
        m_selected[i] = 0;
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].value == m_wanted[i])
                m_selected[i] = static_cast<int>(k);
        // Writes the actual choice back so that later lists build on it. If 75 Hz was wanted and
        // the new resolution offers only 60 Hz, index 0 is selected and the wanted rate becomes
        // 60. An empty list leaves its wanted value alone.
        if (!list.empty())
            m_wanted[i] = list[static_cast<size_t>(m_selected[i])].value;
    }
    // Runs after the loop, when all the values agree with one another.
    Store();
}

// Appends to a list that Refill has just cleared. Lists before DepthStencil are built from the
// adapter and device; that one and those after it also need the combination.
void CDeviceSettingsChoices::Fill(SettingsList which)
{
    std::vector<SettingsChoice>& list = m_lists[Index(which)];
    const bool windowed = m_settings.windowed;
    const AdapterInfo* adapter = FindAdapter();
    const DeviceInfo* device = FindDevice();
    // Windowed lists take format, size and refresh rate from this mode.
    DisplayMode desktop;
    if (adapter && m_system)
        m_system->GetAdapterDisplayMode(adapter->adapterOrdinal, desktop);
    const uint64_t format = m_wanted[Index(SettingsList::AdapterFormat)];
    const uint64_t size = m_wanted[Index(SettingsList::Resolution)];
    switch (which)
    {
    case SettingsList::Adapter:
        // An adapter appears if at least one of its devices supports the current mode; AddOnce
        // keeps it single when several do.
        for (const AdapterInfo& a : m_enumeration.GetAdapters())
            for (const DeviceInfo& d : a.devices)
                if (HasMode(d, windowed))
                    AddOnce(list, a.identifier.description, a.adapterOrdinal);
        break;
    case SettingsList::Device:
        if (adapter)
            for (const DeviceInfo& d : adapter->devices)
                if (HasMode(d, windowed))
                    AddOnce(list, DeviceTypeName(d.deviceType),
                            static_cast<uint64_t>(d.deviceType));
        break;
    case SettingsList::AdapterFormat:
        if (!device)
            break;
        // The same adapter format recurs for each back-buffer format it is combined with, and
        // AddOnce reduces these to one entry.
        for (const DeviceCombination& c : device->combinations)
            if (c.windowed == windowed && (!windowed || c.adapterFormat == desktop.format))
                AddOnce(list, GetPixelFormatName(c.adapterFormat),
                        static_cast<uint64_t>(c.adapterFormat));
        break;
    case SettingsList::Resolution:
        if (windowed && adapter)
            AddOnce(list, Printed("%u by %u", desktop.width, desktop.height),
                    PackSize(desktop.width, desktop.height));
        else if (adapter)
            for (const DisplayMode& m : adapter->displayModes)
                if (static_cast<uint64_t>(m.format) == format)
                    AddOnce(list, Printed("%u by %u", m.width, m.height),
                            PackSize(m.width, m.height));
        break;
    case SettingsList::RefreshRate:
    {
        std::vector<uint32_t> rates;
        if (windowed && adapter)
            rates.push_back(desktop.refreshRate);
        else if (adapter)
            for (const DisplayMode& m : adapter->displayModes)
                if (static_cast<uint64_t>(m.format) == format &&
                    PackSize(m.width, m.height) == size)
                    rates.push_back(m.refreshRate);
        // A rate of 0 is shown as "Default Rate" but keeps 0 as its value.
        for (uint32_t rate : rates)
            AddOnce(list, rate == 0 ? std::string("Default Rate") : Printed("%u Hz", rate), rate);
        break;
    }
    case SettingsList::BackBufferFormat:
        if (device)
            for (const DeviceCombination& c : device->combinations)
                if (c.windowed == windowed && static_cast<uint64_t>(c.adapterFormat) == format)
                    AddOnce(list, GetPixelFormatName(c.backBufferFormat),
                            static_cast<uint64_t>(c.backBufferFormat));
        break;
    default:
        break;
    }
    // Splits the lists by position, so a new list that needs no combination has to be placed
    // before DepthStencil.
    if (Index(which) < Index(SettingsList::DepthStencil))
        return;
    const DeviceCombination* c = FindCombination();
    // Without a combination the list stays empty, and IsEnabled then reports it as disabled.
    if (!c)
        return;
    switch (which)
    {
    case SettingsList::DepthStencil:
        // The single entry carries Unknown, the same value FillLists uses when there is no depth
        // format.
        if (!m_enumeration.usesDepthBuffer)
            AddOnce(list, "(not used)", static_cast<uint64_t>(PixelFormat::Unknown));
        else
            for (PixelFormat f : c->depthStencilFormats)
                AddOnce(list, GetPixelFormatName(f), static_cast<uint64_t>(f));
        break;
    case SettingsList::MultiSampleType:
    {
        // Uses the depth format already settled in this pass. If D16 conflicts with type 4, that
        // type is missing here and returns once a depth format without the conflict is selected.
        const auto depth = static_cast<PixelFormat>(m_wanted[Index(SettingsList::DepthStencil)]);
        for (uint32_t type : c->multiSampleTypes)
        {
            const bool conflict =
                std::any_of(c->conflicts.begin(), c->conflicts.end(),
                            [&](const DepthStencilMultiSampleConflict& x)
                            { return x.depthStencilFormat == depth && x.multiSampleType == type; });
            if (!conflict)
                AddOnce(list, MultiSampleTypeName(type), type);
        }
        break;
    }
    case SettingsList::MultiSampleQuality:
    {
        // At least one level is offered, so a reported count of 0 still gives the entry "0". A
        // count of 4 gives 0 to 3.
        uint32_t levels = 1;
        for (size_t i = 0; i < c->multiSampleTypes.size(); ++i)
            if (c->multiSampleTypes[i] == m_wanted[Index(SettingsList::MultiSampleType)] &&
                i < c->multiSampleQualityLevels.size())
                levels = std::max(1u, c->multiSampleQualityLevels[i]);
        for (uint32_t q = 0; q < levels; ++q)
            AddOnce(list, Printed("%u", q), q);
        break;
    }
    case SettingsList::VertexProcessing:
        for (VertexProcessing vp : c->vertexProcessingTypes)
            AddOnce(list, VertexProcessingName(vp), static_cast<uint64_t>(vp));
        break;
    case SettingsList::PresentInterval:
        for (uint32_t interval : c->presentIntervals)
            AddOnce(list, PresentIntervalName(interval), interval);
        break;
    default:
        break;
    }
}

void CDeviceSettingsChoices::Store()
{
    const DeviceCombination* c = FindCombination();
    // With no matching combination the half keeps its previous contents.
    if (!c)
        return;
    auto wanted = [this](SettingsList list) { return m_wanted[Index(list)]; };
    DeviceSettingsHalf& half = m_settings.Current();
    half.valid = true;
    half.adapterOrdinal = static_cast<uint32_t>(wanted(SettingsList::Adapter));
    half.deviceType = static_cast<DeviceType>(wanted(SettingsList::Device));
    // Copied, so the stored half does not point into the enumeration.
    half.combination = *c;
    if (m_settings.windowed)
    {
        // The mode is read afresh from the adapter. The window size and clipToDevice are not
        // touched by this method.
        if (m_system)
            m_system->GetAdapterDisplayMode(half.adapterOrdinal, half.displayMode);
    }
    else
    {
        // Reverses PackSize: 800 by 600 comes back as 800 from the upper half and 600 from the
        // lower.
        const uint64_t size = wanted(SettingsList::Resolution);
        half.displayMode.width = static_cast<uint32_t>(size >> 32);
        half.displayMode.height = static_cast<uint32_t>(size & 0xFFFFFFFFu);
        half.displayMode.refreshRate = static_cast<uint32_t>(wanted(SettingsList::RefreshRate));
        half.displayMode.format = c->adapterFormat;
    }
    half.depthStencilFormat = static_cast<PixelFormat>(wanted(SettingsList::DepthStencil));
    half.multiSampleType = static_cast<uint32_t>(wanted(SettingsList::MultiSampleType));
    half.multiSampleQuality = static_cast<uint32_t>(wanted(SettingsList::MultiSampleQuality));
    half.vertexProcessing = static_cast<VertexProcessing>(wanted(SettingsList::VertexProcessing));
    half.presentInterval = static_cast<uint32_t>(wanted(SettingsList::PresentInterval));
}

} // namespace VornEngine
