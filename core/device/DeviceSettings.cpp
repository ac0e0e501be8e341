/*
 * Picks the start-up settings from a finished enumeration and translates them for device creation
 * and the log. ChooseInitialSettings scores the combinations separately for windowed and
 * full-screen use, copies each winner into its half of DeviceSettings and lets FillLists settle
 * the remaining values. BehaviourFlags, BuildPresentParameters and DescribeDeviceSettings then
 * only translate settings already made. Enumerate has to run first, and its lists must stay
 * unchanged while a choice is in progress, because the search works with pointers into them.
 */
#include "core/device/DeviceSettings.h"

#include "platform/log/OutputLog.h"

#include <cstdio>

namespace VornEngine
{

namespace
{
// Borrowed pointers into the enumeration's lists, set together; a null combination means that
// nothing suitable was found.
struct Found
{
    const AdapterInfo* adapter = nullptr;
    const DeviceInfo* device = nullptr;
    const DeviceCombination* combination = nullptr;
};

// A8R8G8B8 counts as a match for any adapter format, so it scores as well over an R5G6B5 desktop
// as an R5G6B5 back buffer does.
bool MatchesBackBuffer(const DeviceCombination& c)
{
    return c.backBufferFormat == c.adapterFormat || c.backBufferFormat == PixelFormat::A8R8G8B8;
}

Found FindBestWindowed(const CDeviceEnumeration& enumeration, PixelFormat desktopFormat)
{
    Found best;
    for (const AdapterInfo& adapter : enumeration.GetAdapters())
        for (const DeviceInfo& device : adapter.devices)
            for (const DeviceCombination& c : device.combinations)
            {
                if (!c.windowed || c.adapterFormat != desktopFormat)
                    continue;
                bool hal = c.deviceType == DeviceType::Hal;
                // HAL weighs more than a back-buffer match, so a HAL combination without a match
                // (2) beats a reference device with one (1). The comparison is strict, which keeps
                // the earliest of equal scores.
                auto score = [](const DeviceCombination& x) {
                    return (x.deviceType == DeviceType::Hal ? 2 : 0) +
                           (MatchesBackBuffer(x) ? 1 : 0);
                };
                if (!best.combination || score(c) > score(*best.combination))
                    best = Found{&adapter, &device, &c};
                // This combination scores 3, the maximum, so no later one could replace the best.
                // An earlier combination that also scored 3 is the one returned.
                if (hal && c.backBufferFormat == PixelFormat::A8R8G8B8)
                    return best;
            }
    return best;
}

Found FindBestFullscreen(const CDeviceEnumeration& enumeration, IRenderSystem* system)
{
    Found best;
    for (const AdapterInfo& adapter : enumeration.GetAdapters())
    {
        // Read for each adapter, since every adapter can have its own desktop format.
        DisplayMode desktop;
        system->GetAdapterDisplayMode(adapter.adapterOrdinal, desktop);
        for (const DeviceInfo& device : adapter.devices)
            for (const DeviceCombination& c : device.combinations)
            {
                if (c.windowed)
                    continue;
                bool hal = c.deviceType == DeviceType::Hal;
                bool matchesDesktop = c.adapterFormat == desktop.format;
                bool matchesBack = MatchesBackBuffer(c);
                // The weights 4, 2 and 1 rank device type over desktop format over back buffer:
                // HAL with neither match scores 4 and still beats another device type with both,
                // at 3.
                auto score = [&](const DeviceCombination& x, bool desktopMatch)
                {
                    return (x.deviceType == DeviceType::Hal ? 4 : 0) + (desktopMatch ? 2 : 0) +
                           (MatchesBackBuffer(x) ? 1 : 0);
                };
                int mine = score(c, matchesDesktop);
                if (!best.combination ||
                    mine >
                        score(*best.combination, best.combination->adapterFormat == desktop.format))
                    best = Found{&adapter, &device, &c};
                // All three conditions give 4 + 2 + 1 = 7, the highest score, and end the search.
                if (hal && matchesDesktop && matchesBack)
                    return best;
            }
    }
    return best;
}

// The configured size when the adapter has it (highest refresh rate), else the desktop's
// size, else the largest mode of the format.
DisplayMode ChooseFullscreenMode(const AdapterInfo& adapter, PixelFormat format,
                                 const DisplayMode& desktop, uint32_t width, uint32_t height)
{
    const DisplayMode* exact = nullptr;
    const DisplayMode* desktopSize = nullptr;
    const DisplayMode* largest = nullptr;
    for (const DisplayMode& m : adapter.displayModes)
    {
        // Only modes in the chosen combination's adapter format count, even when the desktop runs
        // in another format.
        if (m.format != format)
            continue;
        // For a request of 800x600 with modes at 60 and 75 Hz, the 75 Hz mode wins.
        if (m.width == width && m.height == height &&
            (!exact || m.refreshRate > exact->refreshRate))
            exact = &m;
        if (m.width == desktop.width && m.height == desktop.height &&
            (!desktopSize || m.refreshRate > desktopSize->refreshRate))
            desktopSize = &m;
        largest = &m; // the list is sorted by size
    }
    if (exact)
        return *exact;
    if (desktopSize)
        return *desktopSize;
    // The desktop mode is returned when the adapter lists no mode of this format.
    return largest ? *largest : desktop;
}

// Needs half.combination, so Take must run first. It is called once for each half found, so an
// unsupported multisample request can be logged twice.
void FillLists(DeviceSettingsHalf& half, const DeviceSettingsRequest& request)
{
    const DeviceCombination& c = half.combination;
    // Unknown stands for no depth buffer; DescribeDeviceSettings prints it as "(not used)".
    half.depthStencilFormat =
        c.depthStencilFormats.empty() ? PixelFormat::Unknown : c.depthStencilFormats[0];
    // Indexing without a check is valid because EnumerateDevices drops combinations that have no
    // vertex-processing or multisample type.
    half.vertexProcessing = c.vertexProcessingTypes[0];
    half.presentInterval =
        c.presentIntervals.empty() ? PRESENT_INTERVAL_DEFAULT : c.presentIntervals[0];
    // An index equal to the list size means not found.
    size_t index = c.multiSampleTypes.size();
    for (size_t i = 0; i < c.multiSampleTypes.size(); ++i)
        if (c.multiSampleTypes[i] == request.multiSampleType)
            index = i;
    if (index == c.multiSampleTypes.size())
    {
        OutputLog("warning: MultiSampleType %d is not supported for your GPU\r\n",
                  int(request.multiSampleType));
        // Quality goes back to 0 along with the type, as the requested level belonged to the type
        // that was refused.
        half.multiSampleType = c.multiSampleTypes[0];
        half.multiSampleQuality = 0;
        return;
    }
    half.multiSampleType = c.multiSampleTypes[index];
    uint32_t levels = c.multiSampleQualityLevels[index];
    half.multiSampleQuality = request.multiSampleQuality;
    // The stored number is a count, so valid qualities end one below it: with 4 levels a request
    // for 5 becomes 3. A count of 0 is handled separately because subtracting 1 would wrap the
    // unsigned value.
    if (levels == 0 || request.multiSampleQuality >= levels)
    {
        uint32_t highest = levels == 0 ? 0 : levels - 1;
        OutputLog("warning: MultiSampleQuality has maximum value for your device is %d. However "
                  "you are setting it to %d\r\n",
                  int(highest), int(request.multiSampleQuality));
        half.multiSampleQuality = highest;
    }
}

// Needs a Found with a combination. The combination is copied, so the half does not depend on the
// enumeration's lists afterwards.
void Take(DeviceSettingsHalf& half, const Found& found)
{
    half.valid = true;
    half.adapterOrdinal = found.adapter->adapterOrdinal;
    half.deviceType = found.device->deviceType;
    half.combination = *found.combination;
}
} // namespace

RenderResult ChooseInitialSettings(const CDeviceEnumeration& enumeration, IRenderSystem* system,
                                   const DeviceSettingsRequest& request, DeviceSettings& settings)
{
    // Resetting first means that a failed call leaves both halves marked invalid.
    settings = DeviceSettings();
    if (!system || enumeration.GetAdapters().empty())
        return DEVICE_ERROR_NO_COMPATIBLE_DEVICES;
    DisplayMode desktop0;
    system->GetAdapterDisplayMode(0, desktop0);

    Found windowed = FindBestWindowed(enumeration, desktop0.format);
    if (windowed.combination)
    {
        DeviceSettingsHalf& half = settings.windowedHalf;
        Take(half, windowed);
        // For the windowed half displayMode holds the desktop's mode; the requested size goes into
        // windowWidth and windowHeight instead.
        system->GetAdapterDisplayMode(half.adapterOrdinal, half.displayMode);
        half.windowWidth = request.width;
        half.windowHeight = request.height;
        FillLists(half, request);
    }
    Found fullscreen = FindBestFullscreen(enumeration, system);
    if (fullscreen.combination)
    {
        DeviceSettingsHalf& half = settings.fullscreenHalf;
        Take(half, fullscreen);
        DisplayMode desktop;
        system->GetAdapterDisplayMode(half.adapterOrdinal, desktop);
        half.displayMode = ChooseFullscreenMode(*fullscreen.adapter, half.combination.adapterFormat,
                                                desktop, request.width, request.height);
        FillLists(half, request);
    }
    if (!windowed.combination && !fullscreen.combination)
        return DEVICE_ERROR_NO_COMPATIBLE_DEVICES;
    // Full screen is used when it was requested and found, or when no windowed combination exists.
    // With startFullscreen false and only a full-screen match, the second operand is false and the
    // result is full screen. Together with the check above, this makes Current() a valid half.
    settings.windowed =
        !(request.startFullscreen && fullscreen.combination) && windowed.combination != nullptr;
    return RENDER_OK;
}

// Pure hardware carries the hardware flag too, the same pair that confirmDevice was asked about.
// The multithreaded flag is added only here, so confirmDevice never sees it.
uint32_t BehaviourFlags(VertexProcessing type, bool multithreaded)
{
    uint32_t flags = 0;
    switch (type)
    {
    case VertexProcessing::Software:
        flags = CREATE_SOFTWARE_VERTEXPROCESSING;
        break;
    case VertexProcessing::Mixed:
        flags = CREATE_MIXED_VERTEXPROCESSING;
        break;
    case VertexProcessing::Hardware:
        flags = CREATE_HARDWARE_VERTEXPROCESSING;
        break;
    case VertexProcessing::PureHardware:
        flags = CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PUREDEVICE;
        break;
    }
    return multithreaded ? flags | CREATE_MULTITHREADED : flags;
}

PresentParameters BuildPresentParameters(const DeviceSettings& settings, bool usesDepthBuffer,
                                         bool allowDialogBoxMode, void* window)
{
    const DeviceSettingsHalf& half = settings.Current();
    PresentParameters p;
    p.windowed = settings.windowed;
    p.backBufferCount = 1;
    p.multiSampleType = half.multiSampleType;
    p.multiSampleQuality = half.multiSampleQuality;
    p.window = window;
    p.enableAutoDepthStencil = usesDepthBuffer;
    if (usesDepthBuffer)
    {
        // Assigns the flags, so it has to come before the additions below.
        p.flags = PRESENTFLAG_DISCARD_DEPTHSTENCIL;
        p.autoDepthStencilFormat = half.depthStencilFormat;
    }
    p.backBufferFormat = half.combination.backBufferFormat;
    if (settings.windowed)
    {
        if (half.clipToDevice)
            p.flags |= PRESENTFLAG_DEVICECLIP;
        // The window size is used here because displayMode describes the desktop. Direct3D 9
        // requires a refresh rate of 0 for windowed devices.
        p.backBufferWidth = half.windowWidth;
        p.backBufferHeight = half.windowHeight;
        p.fullScreenRefreshRate = 0;
    }
    else
    {
        p.backBufferWidth = half.displayMode.width;
        p.backBufferHeight = half.displayMode.height;
        p.fullScreenRefreshRate = half.displayMode.refreshRate;
        PixelFormat f = p.backBufferFormat;
        // Direct3D 9's dialog box mode needs a lockable back buffer in one of these three formats
        // without multisampling, so the flag is added only when all of that holds.
        if (allowDialogBoxMode && p.multiSampleType == 0 &&
            (f == PixelFormat::X8R8G8B8 || f == PixelFormat::R5G6B5 || f == PixelFormat::X1R5G5B5))
            p.flags |= PRESENTFLAG_LOCKABLE_BACKBUFFER;
    }
    p.presentInterval = half.presentInterval;
    return p;
}

std::string DescribeDeviceSettings(const DeviceSettings& settings, IRenderSystem* system)
{
    const DeviceSettingsHalf& h = settings.Current();
    AdapterIdentifier id;
    if (system)
        system->GetAdapterIdentifier(h.adapterOrdinal, id);
    // Longer text is cut to 1023 characters, which would also lose the line break at the end.
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "NOTICE: device settings: %s, adapter %u \"%s\", device %s, adapter format %s, "
        "back buffer %s, %ux%u %u Hz, depth-stencil %s, multisample %u quality %u, %s, "
        "%s\r\n",
        settings.windowed ? "windowed" : "full screen", h.adapterOrdinal, id.description,
        DeviceTypeName(h.deviceType), GetPixelFormatName(h.combination.adapterFormat),
        GetPixelFormatName(h.combination.backBufferFormat),
        settings.windowed ? h.windowWidth : h.displayMode.width,
        settings.windowed ? h.windowHeight : h.displayMode.height, h.displayMode.refreshRate,
        h.depthStencilFormat == PixelFormat::Unknown ? "(not used)"
                                                     : GetPixelFormatName(h.depthStencilFormat),
        h.multiSampleType, h.multiSampleQuality, VertexProcessingName(h.vertexProcessing),
        PresentIntervalName(h.presentInterval));
    return text;
}

// Uses WriteLogText because OutputLog takes a printf-style format, where a percent sign in the
// adapter description would be read as a conversion.
void LogDeviceSettings(const DeviceSettings& settings, IRenderSystem* system)
{
    // The adapter description comes from the driver: outside text.
    WriteLogText(DescribeDeviceSettings(settings, system).c_str());
}

} // namespace VornEngine
