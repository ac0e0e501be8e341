/*
 * Answers what displays, modes and formats the GL backend offers, and creates its devices. The
 * adapter table is read from the display layer once, when CGLRenderSystem is constructed; the
 * queries then work from that copy and make no GL call themselves, so they need no device. Control
 * starts at RegisterGLRenderBackend, which stores the factory under "gl"; the system it makes ends
 * in CreateDevice, which hands out a CGLDevice only if it came up. The globals carry the test
 * hooks' settings, and CheckDeviceFormat reads the refused formats through
 * IsGLTextureFormatRefused.
 */
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLDevice.h"
#include "platform/render_gl/GLFormats.h"
#include "platform/render_gl/GLRenderBackend.h"
#include "platform/window/Display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VornEngine
{

// Outside the unnamed namespace so that it has external linkage; SetGLForceDXTDecompression writes
// it.
bool g_glForceDXTDecompression = false;
std::vector<PixelFormat> g_glRefusedTextureFormats;

bool IsGLTextureFormatRefused(PixelFormat format)
{
    // An empty list, the starting state, refuses nothing.
    return std::find(g_glRefusedTextureFormats.begin(), g_glRefusedTextureFormats.end(), format) !=
           g_glRefusedTextureFormats.end();
}

namespace
{
PixelFormat ModeFormat(const DisplayModeInfo& m)
{
    // Depths other than 16 all become X8R8G8B8, 24 bits as well as 32, so a mode has one of the
    // two adapter formats CheckDeviceType accepts.
    return m.bitsPerPixel == 16 ? PixelFormat::R5G6B5 : PixelFormat::X8R8G8B8;
}

bool IsBackBufferFormat(PixelFormat f)
{
    return f == PixelFormat::A8R8G8B8 || f == PixelFormat::X8R8G8B8 || f == PixelFormat::R5G6B5 ||
           f == PixelFormat::A2R10G10B10 || f == PixelFormat::A1R5G5B5 ||
           f == PixelFormat::X1R5G5B5;
}

// The adapters are the displays; modes come from the display layer, with one windowed mode
// standing in where a display lists none (the offscreen driver).
class CGLRenderSystem final : public IRenderSystem
{
public:
    CGLRenderSystem()
    {
        // At least one adapter is kept, so adapter 0 exists even when the display layer counts no
        // display.
        const int displays = std::max(GetDisplayCount(), 1);
        m_adapters.resize(static_cast<size_t>(displays));
        for (int d = 0; d < displays; ++d)
        {
            Adapter& a = m_adapters[static_cast<size_t>(d)];
            a.name = GetDisplayName(d);
            DisplayModeInfo desktop;
            if (!GetDesktopDisplayMode(d, desktop))
                desktop = DisplayModeInfo{1024, 768, 60, 32};
            a.desktop = DisplayMode{
                static_cast<uint32_t>(desktop.width), static_cast<uint32_t>(desktop.height),
                static_cast<uint32_t>(desktop.refreshRate), ModeFormat(desktop)};
            for (const DisplayModeInfo& m : GetDisplayModes(d))
            {
                DisplayMode mode{static_cast<uint32_t>(m.width), static_cast<uint32_t>(m.height),
                                 static_cast<uint32_t>(m.refreshRate), ModeFormat(m)};
                // The conversion can make two modes equal: 800x600 at 60 Hz in 24 and in 32 bits
                // both turn into X8R8G8B8, and only the first is kept.
                if (std::find(a.modes.begin(), a.modes.end(), mode) == a.modes.end())
                    a.modes.push_back(mode);
            }
            if (a.modes.empty())
                a.modes.push_back(a.desktop);
        }
    }

    const char* GetBackendName() const override { return "gl"; }
    uint32_t GetAdapterCount() const override { return static_cast<uint32_t>(m_adapters.size()); }

    RenderResult GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& out) const override
    {
        if (adapter >= m_adapters.size())
            return RENDER_INVALID_CALL;
        // Starts from defaults so nothing the caller left in the struct survives; snprintf then
        // cuts a long display name to the buffer and keeps it terminated.
        out = AdapterIdentifier();
        std::snprintf(out.description, sizeof(out.description), "OpenGL 3.3 on %s",
                      m_adapters[adapter].name.empty() ? "display"
                                                       : m_adapters[adapter].name.c_str());
        std::snprintf(out.driver, sizeof(out.driver), "gl");
        return RENDER_OK;
    }

    uint32_t GetAdapterModeCount(uint32_t adapter, PixelFormat format) const override
    {
        if (adapter >= m_adapters.size())
            return 0;
        // Counts the same filtered list that EnumAdapterModes indexes, so both calls must be given
        // the same format. With modes X8R8G8B8, R5G6B5, X8R8G8B8 a query for R5G6B5 counts 1, and
        // its index 0 is the second stored mode.
        return static_cast<uint32_t>(Modes(adapter, format).size());
    }

    RenderResult EnumAdapterModes(uint32_t adapter, PixelFormat format, uint32_t mode,
                                  DisplayMode& out) const override
    {
        if (adapter >= m_adapters.size())
            return RENDER_INVALID_CALL;
        const std::vector<DisplayMode> modes = Modes(adapter, format);
        if (mode >= modes.size())
            return RENDER_INVALID_CALL;
        out = modes[mode];
        return RENDER_OK;
    }

    RenderResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode& out) const override
    {
        if (adapter >= m_adapters.size())
            return RENDER_INVALID_CALL;
        // The desktop mode as it was at construction; a later change of the display does not show
        // here.
        out = m_adapters[adapter].desktop;
        return RENDER_OK;
    }

    RenderResult GetDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps& out) const override
    {
        if (adapter >= m_adapters.size())
            return RENDER_INVALID_CALL;
        if (type != DeviceType::Hal)
            return RENDER_NOT_AVAILABLE;
        // Fixed values rather than driver queries; the fields not set here keep their defaults.
        out = DeviceCaps();
        out.deviceType = DeviceType::Hal;
        out.adapterOrdinal = adapter;
        out.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT;
        out.textureCaps = TEXTURECAPS_ALPHA | TEXTURECAPS_MIPMAP | TEXTURECAPS_CUBEMAP;
        out.rasterCaps = RASTERCAPS_SCISSORTEST;
        out.stencilCaps = STENCILCAPS_ALL;
        out.stretchRectFilterCaps = 0x00000100 | 0x00000200 | 0x01000000 | 0x02000000;
        out.vertexShaderVersion = 0x0300;
        out.pixelShaderVersion = 0x0300;
        return RENDER_OK;
    }

    RenderResult CheckDeviceType(uint32_t adapter, DeviceType type, PixelFormat adapterFormat,
                                 PixelFormat backBufferFormat, bool) const override
    {
        if (adapter >= m_adapters.size() || type != DeviceType::Hal)
            return RENDER_NOT_AVAILABLE;
        if (adapterFormat != PixelFormat::X8R8G8B8 && adapterFormat != PixelFormat::R5G6B5)
            return RENDER_NOT_AVAILABLE;
        return IsBackBufferFormat(backBufferFormat) ? RENDER_OK : RENDER_NOT_AVAILABLE;
    }

    RenderResult CheckDeviceFormat(uint32_t adapter, DeviceType type, PixelFormat, uint32_t usage,
                                   ResourceKind kind, PixelFormat format) const override
    {
        if (adapter >= m_adapters.size() || type != DeviceType::Hal)
            return RENDER_NOT_AVAILABLE;
        // The hook refuses only plain textures; cube textures and surfaces of the same format go
        // on to the checks below.
        if (kind == ResourceKind::Texture && IsGLTextureFormatRefused(format))
            return RENDER_NOT_AVAILABLE;
        // Compressed formats are always taken: without S3TC they are decompressed on upload.
        const GLFormatInfo info = GetGLFormatInfo(format, true);
        if (!info.internalFormat)
            return RENDER_NOT_AVAILABLE;
        // The usage bits narrow the answer independently: a request with both bits passes only for
        // a format that is renderable and depth.
        if ((usage & USAGE_RENDERTARGET) && !info.renderable)
            return RENDER_NOT_AVAILABLE;
        if ((usage & USAGE_DEPTHSTENCIL) != 0 && !info.depth)
            return RENDER_NOT_AVAILABLE;
        return RENDER_OK;
    }

    RenderResult CheckDepthStencilMatch(uint32_t adapter, DeviceType type, PixelFormat, PixelFormat,
                                        PixelFormat depthStencilFormat) const override
    {
        if (adapter >= m_adapters.size() || type != DeviceType::Hal)
            return RENDER_NOT_AVAILABLE;
        // Adapter and render-target formats are ignored: a depth format matches every colour
        // format.
        return GetGLFormatInfo(depthStencilFormat, false).depth ? RENDER_OK : RENDER_NOT_AVAILABLE;
    }

    RenderResult CheckDeviceMultiSampleType(uint32_t adapter, DeviceType type, PixelFormat, bool,
                                            uint32_t multiSampleType,
                                            uint32_t* qualityLevels) const override
    {
        // Written before the checks, so a refused request reads 0 levels. Only type 0 is granted,
        // with 1 level; the pointer may be null.
        if (qualityLevels)
            *qualityLevels = 0;
        if (adapter >= m_adapters.size() || type != DeviceType::Hal || multiSampleType != 0)
            return RENDER_NOT_AVAILABLE;
        if (qualityLevels)
            *qualityLevels = 1;
        return RENDER_OK;
    }

    RenderResult CreateDevice(uint32_t adapter, DeviceType type, uint32_t,
                              const PresentParameters& params, RefPtr<IRenderDevice>& out) override
    {
        // Cleared first, so every failure returns a null device.
        out = nullptr;
        if (adapter >= m_adapters.size() || type != DeviceType::Hal)
            return RENDER_NOT_AVAILABLE;
        auto* device = new CGLDevice(params, adapter);
        // Takes the reference before Valid() is asked, so the early return lets go of a device
        // that did not come up.
        RefPtr<IRenderDevice> ref(device);
        if (!device->Valid())
            return RENDER_NOT_AVAILABLE;
        out = ref;
        return RENDER_OK;
    }

private:
    struct Adapter
    {
        std::string name;
        DisplayMode desktop;
        std::vector<DisplayMode> modes;
    };

    // Does not check the adapter index, which the callers do first. Unknown matches all modes, and
    // the stored order is kept.
    std::vector<DisplayMode> Modes(uint32_t adapter, PixelFormat format) const
    {
        std::vector<DisplayMode> out;
        for (const DisplayMode& m : m_adapters[adapter].modes)
            if (format == PixelFormat::Unknown || m.format == format)
                out.push_back(m);
        return out;
    }

    std::vector<Adapter> m_adapters;
};

std::unique_ptr<IRenderSystem> MakeGLRenderSystem()
{
    // Each call reads the displays afresh.
    return std::make_unique<CGLRenderSystem>();
}
} // namespace

void RegisterGLRenderBackend()
{
    RegisterRenderSystem("gl", &MakeGLRenderSystem);
}

void SimulateGLDeviceLoss(IRenderDevice* device)
{
    // The name check stands in for a type check before the cast: devices of other backends, like
    // null, are ignored.
    if (device && std::strcmp(device->GetBackendName(), "gl") == 0)
        static_cast<CGLDevice*>(device)->SimulateLoss();
}

void SetGLForceDXTDecompression(bool force)
{
    g_glForceDXTDecompression = force;
}

void SetGLRefusedTextureFormats(std::vector<PixelFormat> formats)
{
    // Replaces the former list as a whole.
    g_glRefusedTextureFormats = std::move(formats);
}

} // namespace VornEngine
