/*
 * Builds the tree of adapters, device types and combinations that the settings code later chooses
 * from. Enumerate gathers an adapter's display modes and the distinct formats among them,
 * EnumerateDevices crosses those formats with back-buffer formats and windowed mode, and
 * BuildCombination asks the render system what each accepted crossing supports. A branch that ends
 * up empty is dropped at its own level, so listed adapters have devices and listed devices have
 * combinations. The public requirement fields are read during the walk and must be set before
 * Enumerate is called.
 */
#include "core/device/DeviceEnumeration.h"

#include <algorithm>

namespace VornEngine
{

namespace
{
// The order of these tables becomes the order of the result lists. The settings code keeps the
// first of equally good combinations and starts from the first depth format and present interval,
// so reordering a table changes the defaults.
const PixelFormat kAdapterFormats[] = {PixelFormat::X8R8G8B8, PixelFormat::X1R5G5B5,
                                       PixelFormat::R5G6B5, PixelFormat::A2R10G10B10};
const PixelFormat kBackBufferFormats[] = {PixelFormat::A8R8G8B8,    PixelFormat::X8R8G8B8,
                                          PixelFormat::A2R10G10B10, PixelFormat::R5G6B5,
                                          PixelFormat::A1R5G5B5,    PixelFormat::X1R5G5B5};
const DeviceType kDeviceTypes[] = {DeviceType::Hal, DeviceType::Sw, DeviceType::Ref};
const PixelFormat kDepthFormats[] = {PixelFormat::D16,   PixelFormat::D15S1,   PixelFormat::D24X8,
                                     PixelFormat::D24S8, PixelFormat::D24X4S4, PixelFormat::D32};
const uint32_t kPresentIntervals[] = {PRESENT_INTERVAL_IMMEDIATE, PRESENT_INTERVAL_DEFAULT,
                                      PRESENT_INTERVAL_ONE,       PRESENT_INTERVAL_TWO,
                                      PRESENT_INTERVAL_THREE,     PRESENT_INTERVAL_FOUR};

// Sorts by width, then height, format and refresh rate. ChooseFullscreenMode relies on this to
// find the largest mode as the last one of a format. Width outranks area: 1280x720 sorts after
// 1152x864 although it has fewer pixels.
bool ModeLess(const DisplayMode& a, const DisplayMode& b)
{
    if (a.width != b.width)
        return a.width < b.width;
    if (a.height != b.height)
        return a.height < b.height;
    if (a.format != b.format)
        return static_cast<uint32_t>(a.format) < static_cast<uint32_t>(b.format);
    return a.refreshRate < b.refreshRate;
}
} // namespace

// Reports the narrowest colour channel: R5G6B5 counts as 5 despite its six green bits. Formats not
// listed give 0 and so fail any minimum above 0.
uint32_t ColorChannelBits(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::R8G8B8:
    case PixelFormat::A8R8G8B8:
    case PixelFormat::X8R8G8B8:
        return 8;
    case PixelFormat::R5G6B5:
    case PixelFormat::X1R5G5B5:
    case PixelFormat::A1R5G5B5:
        return 5;
    case PixelFormat::A4R4G4B4:
        return 4;
    case PixelFormat::A2R10G10B10:
        return 10;
    default:
        return 0;
    }
}

// The X bits of formats such as X8R8G8B8 are padding and count as 0. Raising minAlphaChannelBits
// to 1 therefore rules out X8R8G8B8, R5G6B5 and X1R5G5B5 as back buffers.
uint32_t AlphaChannelBits(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::A8R8G8B8:
        return 8;
    case PixelFormat::A1R5G5B5:
        return 1;
    case PixelFormat::A4R4G4B4:
        return 4;
    case PixelFormat::A2R10G10B10:
        return 2;
    default:
        return 0;
    }
}

const char* VertexProcessingName(VertexProcessing type)
{
    switch (type)
    {
    case VertexProcessing::Software:
        return "SOFTWARE_VP";
    case VertexProcessing::Mixed:
        return "MIXED_VP";
    case VertexProcessing::Hardware:
        return "HARDWARE_VP";
    case VertexProcessing::PureHardware:
        return "PURE_HARDWARE_VP";
    }
    return "?";
}

// Compares whole values, so a mask that combines several intervals gives "?".
const char* PresentIntervalName(uint32_t interval)
{
    switch (interval)
    {
    case PRESENT_INTERVAL_IMMEDIATE:
        return "D3DPRESENT_INTERVAL_IMMEDIATE";
    case PRESENT_INTERVAL_DEFAULT:
        return "D3DPRESENT_INTERVAL_DEFAULT";
    case PRESENT_INTERVAL_ONE:
        return "D3DPRESENT_INTERVAL_ONE";
    case PRESENT_INTERVAL_TWO:
        return "D3DPRESENT_INTERVAL_TWO";
    case PRESENT_INTERVAL_THREE:
        return "D3DPRESENT_INTERVAL_THREE";
    case PRESENT_INTERVAL_FOUR:
        return "D3DPRESENT_INTERVAL_FOUR";
    }
    return "?";
}

const char* DeviceTypeName(DeviceType type)
{
    switch (type)
    {
    case DeviceType::Hal:
        return "HAL";
    case DeviceType::Ref:
        return "REF";
    case DeviceType::Sw:
        return "SW";
    }
    return "?";
}

RenderResult CDeviceEnumeration::Enumerate(IRenderSystem* system)
{
    // Clearing comes before the null check, so a failed call leaves no stale adapters behind. It
    // also invalidates pointers taken from the previous result.
    m_adapters.clear();
    if (!system)
        return DEVICE_ERROR_NO_COMPATIBLE_DEVICES;
    for (uint32_t ordinal = 0; ordinal < system->GetAdapterCount(); ++ordinal)
    {
        AdapterInfo adapter;
        // The ordinal is stored because it can differ from the position in m_adapters: if adapter
        // 0 has no usable device, adapter 1 ends up at index 0.
        adapter.adapterOrdinal = ordinal;
        system->GetAdapterIdentifier(ordinal, adapter.identifier);
        std::vector<PixelFormat> adapterFormats;
        for (PixelFormat format : kAdapterFormats)
            for (uint32_t m = 0; m < system->GetAdapterModeCount(ordinal, format); ++m)
            {
                DisplayMode mode;
                if (RenderFailed(system->EnumAdapterModes(ordinal, format, m, mode)))
                    continue;
                // The size limits also affect windowed mode, because only formats of modes that
                // pass here reach EnumerateDevices. With the defaults, 640x480 passes and 640x400
                // is dropped.
                if (mode.width < minFullscreenWidth || mode.height < minFullscreenHeight ||
                    ColorChannelBits(mode.format) < minColorChannelBits)
                    continue;
                adapter.displayModes.push_back(mode);
                // Many modes share a format; keeping each format once prevents duplicate
                // combinations later.
                if (std::find(adapterFormats.begin(), adapterFormats.end(), mode.format) ==
                    adapterFormats.end())
                    adapterFormats.push_back(mode.format);
            }
        std::sort(adapter.displayModes.begin(), adapter.displayModes.end(), ModeLess);
        EnumerateDevices(system, adapter, adapterFormats);
        if (!adapter.devices.empty())
            m_adapters.push_back(adapter);
    }
    return m_adapters.empty() ? DEVICE_ERROR_NO_COMPATIBLE_DEVICES : RENDER_OK;
}

void CDeviceEnumeration::EnumerateDevices(IRenderSystem* system, AdapterInfo& adapter,
                                          const std::vector<PixelFormat>& adapterFormats)
{
    for (DeviceType type : kDeviceTypes)
    {
        DeviceInfo device;
        device.adapterOrdinal = adapter.adapterOrdinal;
        device.deviceType = type;
        // A device type without readable caps is skipped, and the remaining types are still tried.
        if (RenderFailed(system->GetDeviceCaps(adapter.adapterOrdinal, type, device.caps)))
            continue;
        for (PixelFormat adapterFormat : adapterFormats)
            for (PixelFormat backBuffer : kBackBufferFormats)
            {
                if (AlphaChannelBits(backBuffer) < minAlphaChannelBits)
                    continue;
                for (bool windowed : {false, true})
                {
                    // Setting both requirement flags excludes both passes, so Enumerate then
                    // answers that no compatible device exists.
                    if ((!windowed && requiresWindowed) || (windowed && requiresFullscreen))
                        continue;
                    if (RenderFailed(system->CheckDeviceType(adapter.adapterOrdinal, type,
                                                             adapterFormat, backBuffer, windowed)))
                        continue;
                    // These five fields must be filled before BuildCombination, which takes its
                    // queries from them.
                    DeviceCombination combination;
                    combination.adapterOrdinal = adapter.adapterOrdinal;
                    combination.deviceType = type;
                    combination.adapterFormat = adapterFormat;
                    combination.backBufferFormat = backBuffer;
                    combination.windowed = windowed;
                    BuildCombination(system, device, combination);
                    // FillLists reads the first multisample and vertex-processing entries without
                    // checking for empty lists, so this test must stay. Present intervals need no
                    // test, since the default one is added to every combination.
                    if ((usesDepthBuffer && combination.depthStencilFormats.empty()) ||
                        combination.multiSampleTypes.empty() ||
                        combination.vertexProcessingTypes.empty())
                        continue;
                    device.combinations.push_back(combination);
                }
            }
        if (!device.combinations.empty())
            adapter.devices.push_back(device);
    }
}

void CDeviceEnumeration::BuildCombination(IRenderSystem* system, const DeviceInfo& device,
                                          DeviceCombination& c)
{
    uint32_t adapter = c.adapterOrdinal;
    // Without a depth buffer the depth list stays empty, and with it the conflict list further
    // down.
    if (usesDepthBuffer)
        for (PixelFormat depth : kDepthFormats)
        {
            PixelFormatInfo info = GetPixelFormatInfo(depth);
            if (info.depthBits < minDepthBits || info.stencilBits < minStencilBits)
                continue;
            // Two separate questions: whether the format works as a depth surface under this
            // adapter format, and whether it can be paired with this back-buffer format.
            if (RenderSucceeded(system->CheckDeviceFormat(adapter, c.deviceType, c.adapterFormat,
                                                          USAGE_DEPTHSTENCIL, ResourceKind::Surface,
                                                          depth)) &&
                RenderSucceeded(system->CheckDepthStencilMatch(
                    adapter, c.deviceType, c.adapterFormat, c.backBufferFormat, depth)))
                c.depthStencilFormats.push_back(depth);
        }
    // Types and quality counts are pushed together, so the same index in both lists describes one
    // type.
    for (uint32_t type = 0; type <= 16; ++type)
    {
        uint32_t quality = 0;
        if (RenderSucceeded(system->CheckDeviceMultiSampleType(
                adapter, c.deviceType, c.backBufferFormat, c.windowed, type, &quality)))
        {
            c.multiSampleTypes.push_back(type);
            c.multiSampleQualityLevels.push_back(quality);
        }
    }
    // The types above were checked against the back buffer only. Pairs that the depth format
    // refuses are recorded rather than removed, because the type may still work with another depth
    // format.
    for (PixelFormat depth : c.depthStencilFormats)
        for (uint32_t type : c.multiSampleTypes)
            if (RenderFailed(system->CheckDeviceMultiSampleType(adapter, c.deviceType, depth,
                                                                c.windowed, type, nullptr)))
                c.conflicts.push_back({depth, type});

    // Only the behaviour flags vary between calls; the caps and both formats come from the
    // combination being built.
    auto confirm = [&](uint32_t behaviour)
    {
        return !confirmDevice ||
               confirmDevice(device.caps, behaviour, c.adapterFormat, c.backBufferFormat);
    };
    // Pushed in order of preference, since FillLists takes the first entry: pure hardware,
    // hardware, mixed, then software. The first three need hardware transform and lighting.
    if (device.caps.devCaps & DEVCAPS_HWTRANSFORMANDLIGHT)
    {
        if ((device.caps.devCaps & DEVCAPS_PUREDEVICE) &&
            confirm(CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PUREDEVICE))
            c.vertexProcessingTypes.push_back(VertexProcessing::PureHardware);
        if (confirm(CREATE_HARDWARE_VERTEXPROCESSING))
            c.vertexProcessingTypes.push_back(VertexProcessing::Hardware);
        if (usesMixedVertexProcessing && confirm(CREATE_MIXED_VERTEXPROCESSING))
            c.vertexProcessingTypes.push_back(VertexProcessing::Mixed);
    }
    // Offered whatever the caps say, so the list can be empty only when confirmDevice refuses
    // every candidate.
    if (confirm(CREATE_SOFTWARE_VERTEXPROCESSING))
        c.vertexProcessingTypes.push_back(VertexProcessing::Software);

    for (uint32_t interval : kPresentIntervals)
    {
        // Windowed combinations never list intervals of two or more, even when the caps report
        // them.
        if (c.windowed && (interval == PRESENT_INTERVAL_TWO || interval == PRESENT_INTERVAL_THREE ||
                           interval == PRESENT_INTERVAL_FOUR))
            continue;
        // The default interval bypasses the caps mask, which guarantees at least one entry.
        if (interval == PRESENT_INTERVAL_DEFAULT || (device.caps.presentationIntervals & interval))
            c.presentIntervals.push_back(interval);
    }
}

} // namespace VornEngine
