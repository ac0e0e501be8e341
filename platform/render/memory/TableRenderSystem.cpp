/*
 * Answers a program's questions about adapters, display modes, formats and device capabilities
 * from a table handed over at construction, so no graphics hardware is consulted.
 * DefaultRenderSystemTable builds a ready table with one adapter, and CreateDevice makes a memory
 * device from the same entries that the checks read. Questions that name a device type go through
 * FindType first and report RENDER_NOT_AVAILABLE when it finds nothing. The identifier and mode
 * getters test the adapter index themselves and report RENDER_INVALID_CALL. The methods here read
 * the stored table without changing it, so the questions can be asked in any order.
 */
#include "platform/render/memory/TableRenderSystem.h"

#include "platform/render/memory/MemoryRenderDevice.h"

#include <cstring>

namespace VornEngine
{

RenderSystemTable DefaultRenderSystemTable()
{
    TableAdapter adapter;
    // strcpy does not check lengths, so a longer text here must still fit the field with its
    // terminating zero.
    std::strcpy(adapter.identifier.description, "Vorn memory adapter");
    std::strcpy(adapter.identifier.driver, "memory");
    adapter.desktop = DisplayMode{1024, 768, 60, PixelFormat::X8R8G8B8};
    const uint32_t sizes[][2] = {{640, 480},  {800, 600},   {1024, 768},
                                 {1280, 720}, {1280, 1024}, {1920, 1080}};
    // Modes are stored grouped by format, six sizes for X8R8G8B8 and then the same six for R5G6B5.
    // EnumAdapterModes numbers them in this order.
    for (PixelFormat format : {PixelFormat::X8R8G8B8, PixelFormat::R5G6B5})
        for (const auto& size : sizes)
            adapter.modes.push_back(DisplayMode{size[0], size[1], 60, format});

    TableDeviceType hal;
    hal.type = DeviceType::Hal;
    hal.caps.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT | DEVCAPS_PUREDEVICE;
    hal.caps.textureCaps = TEXTURECAPS_POW2 | TEXTURECAPS_NONPOW2CONDITIONAL | TEXTURECAPS_ALPHA |
                           TEXTURECAPS_MIPMAP | TEXTURECAPS_CUBEMAP;
    hal.caps.stretchRectFilterCaps = 0x03000300;
    hal.caps.rasterCaps = RASTERCAPS_SCISSORTEST;
    hal.caps.stencilCaps = STENCILCAPS_ALL;
    hal.caps.vertexShaderVersion = 0x300;
    hal.caps.pixelShaderVersion = 0x300;
    hal.caps.presentationIntervals =
        PRESENT_INTERVAL_IMMEDIATE | PRESENT_INTERVAL_ONE | PRESENT_INTERVAL_TWO;
    for (PixelFormat format : {PixelFormat::X8R8G8B8, PixelFormat::R5G6B5})
    {
        // Both flags are true, so the pair serves windowed and full-screen use. With the extra
        // pair below, an X8R8G8B8 desktop also accepts an A8R8G8B8 back buffer, while R5G6B5 pairs
        // only with itself.
        hal.formatPairs.push_back({format, format, true, true});
        if (format == PixelFormat::X8R8G8B8)
            hal.formatPairs.push_back({format, PixelFormat::A8R8G8B8, true, true});
    }
    hal.depthFormats = {PixelFormat::D16, PixelFormat::D24X8, PixelFormat::D24S8};
    hal.multiSamples = {{2, 1}, {4, 2}};
    // push_back stores a copy, so hal must be complete by now; later changes to it would not reach
    // the table. The same holds for adapter below.
    adapter.deviceTypes.push_back(hal);

    RenderSystemTable table;
    table.adapters.push_back(adapter);
    return table;
}

CTableRenderSystem::CTableRenderSystem(RenderSystemTable table, MemoryDeviceKind kind)
    : m_table(std::move(table)), m_kind(kind)
{
}

const char* CTableRenderSystem::GetBackendName() const
{
    return m_kind == MemoryDeviceKind::Recording ? "recording" : "none";
}

uint32_t CTableRenderSystem::GetAdapterCount() const
{
    return static_cast<uint32_t>(m_table.adapters.size());
}

RenderResult CTableRenderSystem::GetAdapterIdentifier(uint32_t adapter,
                                                      AdapterIdentifier& out) const
{
    if (adapter >= m_table.adapters.size())
        return RENDER_INVALID_CALL;
    out = m_table.adapters[adapter].identifier;
    return RENDER_OK;
}

// Unknown acts as a wildcard: the default table gives 12 for it and 6 for R5G6B5. An adapter out
// of range gives 0, just like one without matching modes. The filter must stay the same as in
// EnumAdapterModes, or indices below this count could fail there.
uint32_t CTableRenderSystem::GetAdapterModeCount(uint32_t adapter, PixelFormat format) const
{
    if (adapter >= m_table.adapters.size())
        return 0;
    uint32_t count = 0;
    for (const DisplayMode& mode : m_table.adapters[adapter].modes)
        if (format == PixelFormat::Unknown || mode.format == format)
            ++count;
    return count;
}

RenderResult CTableRenderSystem::EnumAdapterModes(uint32_t adapter, PixelFormat format,
                                                  uint32_t index, DisplayMode& out) const
{
    if (adapter >= m_table.adapters.size())
        return RENDER_INVALID_CALL;
    // index counts matching modes only, because the decrement runs after the format test. With the
    // default table, R5G6B5 and index 1 skip the X8R8G8B8 modes, 640x480 lowers index to 0, and
    // 800x600 is returned. An index equal to the count runs out of modes and fails, leaving out
    // untouched.
    for (const DisplayMode& mode : m_table.adapters[adapter].modes)
        if (format == PixelFormat::Unknown || mode.format == format)
            if (index-- == 0)
            {
                out = mode;
                return RENDER_OK;
            }
    return RENDER_INVALID_CALL;
}

RenderResult CTableRenderSystem::GetAdapterDisplayMode(uint32_t adapter, DisplayMode& out) const
{
    if (adapter >= m_table.adapters.size())
        return RENDER_INVALID_CALL;
    out = m_table.adapters[adapter].desktop;
    return RENDER_OK;
}

// Returns the first entry of that type, or null for an unknown type as well as an adapter out of
// range. The pointer leads into m_table, so it holds only while the table's vectors are unchanged.
const TableDeviceType* CTableRenderSystem::FindType(uint32_t adapter, DeviceType type) const
{
    if (adapter >= m_table.adapters.size())
        return nullptr;
    for (const TableDeviceType& t : m_table.adapters[adapter].deviceTypes)
        if (t.type == type)
            return &t;
    return nullptr;
}

RenderResult CTableRenderSystem::GetDeviceCaps(uint32_t adapter, DeviceType type,
                                               DeviceCaps& out) const
{
    const TableDeviceType* t = FindType(adapter, type);
    if (!t)
        return RENDER_NOT_AVAILABLE;
    out = t->caps;
    // Type and ordinal come from the request, overriding whatever the table's caps hold.
    out.deviceType = type;
    out.adapterOrdinal = adapter;
    return RENDER_OK;
}

RenderResult CTableRenderSystem::CheckDeviceType(uint32_t adapter, DeviceType type,
                                                 PixelFormat adapterFormat,
                                                 PixelFormat backBufferFormat, bool windowed) const
{
    const TableDeviceType* t = FindType(adapter, type);
    if (!t)
        return RENDER_NOT_AVAILABLE;
    for (const auto& pair : t->formatPairs)
        if (pair.adapterFormat == adapterFormat && pair.backBufferFormat == backBufferFormat &&
            (windowed ? pair.windowed : pair.fullScreen))
            return RENDER_OK;
    return RENDER_NOT_AVAILABLE;
}

RenderResult CTableRenderSystem::CheckDeviceFormat(uint32_t adapter, DeviceType type, PixelFormat,
                                                   uint32_t usage, ResourceKind kind,
                                                   PixelFormat format) const
{
    const TableDeviceType* t = FindType(adapter, type);
    if (!t)
        return RENDER_NOT_AVAILABLE;
    // The refused list applies to plain textures only and is tested before the depth usage, so a
    // refused format fails even if it is listed as a depth format.
    if (kind == ResourceKind::Texture)
        for (PixelFormat refused : t->refusedTextureFormats)
            if (refused == format)
                return RENDER_NOT_AVAILABLE;
    if (usage & USAGE_DEPTHSTENCIL)
    {
        for (PixelFormat depth : t->depthFormats)
            if (depth == format)
                return RENDER_OK;
        return RENDER_NOT_AVAILABLE;
    }
    // The sum is non-zero when the format has a pixel size or a block size, which lets
    // block-compressed formats pass too.
    return GetPixelFormatInfo(format).bitsPerPixel + GetPixelFormatInfo(format).blockBytes
               ? RENDER_OK
               : RENDER_NOT_AVAILABLE;
}

RenderResult CTableRenderSystem::CheckDepthStencilMatch(uint32_t adapter, DeviceType type,
                                                        PixelFormat adapterFormat,
                                                        PixelFormat renderTargetFormat,
                                                        PixelFormat depthStencilFormat) const
{
    (void)adapterFormat;
    const TableDeviceType* t = FindType(adapter, type);
    if (!t)
        return RENDER_NOT_AVAILABLE;
    // 16-bit targets pair with 16-bit depth only, as on many cards of the time.
    uint32_t targetBits = GetPixelFormatInfo(renderTargetFormat).bitsPerPixel;
    uint32_t depthBits = GetPixelFormatInfo(depthStencilFormat).bitsPerPixel;
    // Wider targets are not restricted here: X8R8G8B8 with D16 goes on to the depth list, whereas
    // R5G6B5 with D24S8 stops.
    if (targetBits == 16 && depthBits != 16)
        return RENDER_NOT_AVAILABLE;
    // Asking as a Surface bypasses the refused texture formats, so the depth list alone decides.
    return CheckDeviceFormat(adapter, type, adapterFormat, USAGE_DEPTHSTENCIL,
                             ResourceKind::Surface, depthStencilFormat);
}

RenderResult CTableRenderSystem::CheckDeviceMultiSampleType(uint32_t adapter, DeviceType type,
                                                            PixelFormat, bool,
                                                            uint32_t multiSampleType,
                                                            uint32_t* qualityLevels) const
{
    // Cleared first so that each failure below leaves 0 levels; the pointer may be null.
    if (qualityLevels)
        *qualityLevels = 0;
    const TableDeviceType* t = FindType(adapter, type);
    if (!t)
        return RENDER_NOT_AVAILABLE;
    // Type 0 needs no table entry and reports one level for any device type found.
    if (multiSampleType == 0)
    {
        if (qualityLevels)
            *qualityLevels = 1;
        return RENDER_OK;
    }
    for (const auto& ms : t->multiSamples)
        if (ms.type == multiSampleType)
        {
            if (qualityLevels)
                *qualityLevels = ms.qualityLevels;
            return RENDER_OK;
        }
    return RENDER_NOT_AVAILABLE;
}

RenderResult CTableRenderSystem::CreateDevice(uint32_t adapter, DeviceType type,
                                              uint32_t behaviourFlags,
                                              const PresentParameters& params,
                                              RefPtr<IRenderDevice>& out)
{
    out = nullptr;
    const TableDeviceType* t = FindType(adapter, type);
    // A single rejected flag is enough to refuse the device, and out is then already null.
    if (!t || (behaviourFlags & t->rejectedBehaviour))
        return RENDER_NOT_AVAILABLE;
    DeviceCaps caps;
    // The result can be ignored: FindType has just succeeded with the same arguments, which also
    // proves the adapter index used below is in range.
    GetDeviceCaps(adapter, type, caps);
    auto* device = new CMemoryRenderDevice(m_kind == MemoryDeviceKind::Recording, params, caps,
                                           m_table.adapters[adapter].desktop);
    device->SetRefusedTextureFormats(t->refusedTextureFormats);
    out = RefPtr<IRenderDevice>(device);
    return RENDER_OK;
}

} // namespace VornEngine
