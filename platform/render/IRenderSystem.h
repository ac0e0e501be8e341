#pragma once

// What exists before a device: the adapters, their display modes and what each device type
// accepts. The device enumeration asks these questions, then CreateDevice makes the device.

#include "platform/render/IRenderDevice.h"

#include <memory>
#include <string>

namespace VornEngine
{

class IRenderSystem
{
public:
    virtual ~IRenderSystem() = default;

    virtual const char* GetBackendName() const = 0;

    virtual uint32_t GetAdapterCount() const = 0;
    virtual RenderResult GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& out) const = 0;
    // Display modes of one format (Unknown lists every format).
    virtual uint32_t GetAdapterModeCount(uint32_t adapter, PixelFormat format) const = 0;
    virtual RenderResult EnumAdapterModes(uint32_t adapter, PixelFormat format, uint32_t mode,
                                          DisplayMode& out) const = 0;
    // The desktop's mode.
    virtual RenderResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode& out) const = 0;
    virtual RenderResult GetDeviceCaps(uint32_t adapter, DeviceType type,
                                       DeviceCaps& out) const = 0;

    // Whether the device type can show backBufferFormat on a display of adapterFormat.
    virtual RenderResult CheckDeviceType(uint32_t adapter, DeviceType type,
                                         PixelFormat adapterFormat, PixelFormat backBufferFormat,
                                         bool windowed) const = 0;
    // Whether a resource of the format and usage can be made (resourceKind: Surface, Texture...).
    virtual RenderResult CheckDeviceFormat(uint32_t adapter, DeviceType type,
                                           PixelFormat adapterFormat, uint32_t usage,
                                           ResourceKind resourceKind, PixelFormat format) const = 0;
    virtual RenderResult CheckDepthStencilMatch(uint32_t adapter, DeviceType type,
                                                PixelFormat adapterFormat,
                                                PixelFormat renderTargetFormat,
                                                PixelFormat depthStencilFormat) const = 0;
    // qualityLevels (may be null) receives the count of quality levels of the type.
    virtual RenderResult CheckDeviceMultiSampleType(uint32_t adapter, DeviceType type,
                                                    PixelFormat surfaceFormat, bool windowed,
                                                    uint32_t multiSampleType,
                                                    uint32_t* qualityLevels) const = 0;

    virtual RenderResult CreateDevice(uint32_t adapter, DeviceType type, uint32_t behaviourFlags,
                                      const PresentParameters& params,
                                      RefPtr<IRenderDevice>& out) = 0;
};

using RenderSystemCreator = std::unique_ptr<IRenderSystem> (*)();

// Registers a backend under a name ("gl" registers itself when its library starts up).
// A later registration of the same name replaces the earlier one.
void RegisterRenderSystem(const std::string& name, RenderSystemCreator creator);

// Makes the render system of the named backend: "none" and "recording" always exist; other
// names exist once registered. Null (with an "error:" log line) for an unknown name.
std::unique_ptr<IRenderSystem> CreateRenderSystem(const std::string& name);

// Whether a backend of the name can be made.
bool HasRenderSystem(const std::string& name);

} // namespace VornEngine
