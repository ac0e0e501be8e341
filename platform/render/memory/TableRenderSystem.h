#pragma once

// A render system that answers from a fixed table of adapters, modes and formats. The none
// and recording backends use the default table; tests build their own to drive the device
// enumeration through every rule.

#include "platform/render/IRenderSystem.h"

#include <string>
#include <vector>

namespace VornEngine
{

struct TableDeviceType
{
    DeviceType type = DeviceType::Hal;
    DeviceCaps caps;
    // Accepted (adapter format, back-buffer format) pairs, each for windowed and full screen.
    struct FormatPair
    {
        PixelFormat adapterFormat;
        PixelFormat backBufferFormat;
        bool windowed;
        bool fullScreen;
    };
    std::vector<FormatPair> formatPairs;
    std::vector<PixelFormat> depthFormats;
    // Formats refused as textures (checks and creation), as a card without depth textures or
    // float targets.
    std::vector<PixelFormat> refusedTextureFormats;
    // Multisample types (0 always included by the table itself) and their quality counts.
    struct MultiSample
    {
        uint32_t type;
        uint32_t qualityLevels;
    };
    std::vector<MultiSample> multiSamples;
    // Vertex-processing behaviour flags that device creation accepts (0 accepts all).
    uint32_t rejectedBehaviour = 0;
};

struct TableAdapter
{
    AdapterIdentifier identifier;
    DisplayMode desktop;
    std::vector<DisplayMode> modes;
    std::vector<TableDeviceType> deviceTypes;
};

struct RenderSystemTable
{
    std::vector<TableAdapter> adapters;
};

// One adapter, "Vorn memory adapter", with a 1024 x 768 X8R8G8B8 desktop, common modes in
// X8R8G8B8 and R5G6B5, a HAL device with hardware vertex processing, D16, D24X8 and D24S8
// depth formats and 2x and 4x multisampling.
RenderSystemTable DefaultRenderSystemTable();

// What the devices of a table system are: a null device or a recording one.
enum class MemoryDeviceKind
{
    None,
    Recording,
};

class CTableRenderSystem : public IRenderSystem
{
public:
    CTableRenderSystem(RenderSystemTable table, MemoryDeviceKind kind);

    const char* GetBackendName() const override;
    uint32_t GetAdapterCount() const override;
    RenderResult GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& out) const override;
    uint32_t GetAdapterModeCount(uint32_t adapter, PixelFormat format) const override;
    RenderResult EnumAdapterModes(uint32_t adapter, PixelFormat format, uint32_t mode,
                                  DisplayMode& out) const override;
    RenderResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode& out) const override;
    RenderResult GetDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps& out) const override;
    RenderResult CheckDeviceType(uint32_t adapter, DeviceType type, PixelFormat adapterFormat,
                                 PixelFormat backBufferFormat, bool windowed) const override;
    RenderResult CheckDeviceFormat(uint32_t adapter, DeviceType type, PixelFormat adapterFormat,
                                   uint32_t usage, ResourceKind resourceKind,
                                   PixelFormat format) const override;
    RenderResult CheckDepthStencilMatch(uint32_t adapter, DeviceType type,
                                        PixelFormat adapterFormat, PixelFormat renderTargetFormat,
                                        PixelFormat depthStencilFormat) const override;
    RenderResult CheckDeviceMultiSampleType(uint32_t adapter, DeviceType type,
                                            PixelFormat surfaceFormat, bool windowed,
                                            uint32_t multiSampleType,
                                            uint32_t* qualityLevels) const override;
    RenderResult CreateDevice(uint32_t adapter, DeviceType type, uint32_t behaviourFlags,
                              const PresentParameters& params, RefPtr<IRenderDevice>& out) override;

    const RenderSystemTable& GetTable() const { return m_table; }

private:
    const TableDeviceType* FindType(uint32_t adapter, DeviceType type) const;

    RenderSystemTable m_table;
    MemoryDeviceKind m_kind;
};

} // namespace VornEngine
