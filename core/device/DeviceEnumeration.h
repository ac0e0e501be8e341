#pragma once

// What every adapter can do, listed before a device exists: display modes, device types and
// the combinations of adapter format, back-buffer format and windowed mode that each device
// type accepts, with their depth formats, multisample types, vertex processing and present
// intervals. The shell picks its device settings from these lists.

#include "platform/render/IRenderSystem.h"

#include <functional>
#include <vector>

namespace VornEngine
{

enum class VertexProcessing : uint32_t
{
    Software = 0,
    Mixed = 1,
    Hardware = 2,
    PureHardware = 3,
};

struct DepthStencilMultiSampleConflict
{
    PixelFormat depthStencilFormat;
    uint32_t multiSampleType;
};

struct DeviceCombination
{
    uint32_t adapterOrdinal = 0;
    DeviceType deviceType = DeviceType::Hal;
    PixelFormat adapterFormat = PixelFormat::Unknown;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    bool windowed = false;
    std::vector<PixelFormat> depthStencilFormats;
    std::vector<uint32_t> multiSampleTypes;
    std::vector<uint32_t> multiSampleQualityLevels; // one count per type
    std::vector<DepthStencilMultiSampleConflict> conflicts;
    std::vector<VertexProcessing> vertexProcessingTypes;
    std::vector<uint32_t> presentIntervals;
};

struct DeviceInfo
{
    uint32_t adapterOrdinal = 0;
    DeviceType deviceType = DeviceType::Hal;
    DeviceCaps caps;
    std::vector<DeviceCombination> combinations;
};

struct AdapterInfo
{
    uint32_t adapterOrdinal = 0;
    AdapterIdentifier identifier;
    std::vector<DisplayMode> displayModes;
    std::vector<DeviceInfo> devices;
};

// Accepts or refuses a device configuration (caps, behaviour flags, adapter format,
// back-buffer format).
using ConfirmDeviceFunction =
    std::function<bool(const DeviceCaps&, uint32_t, PixelFormat, PixelFormat)>;

class CDeviceEnumeration
{
public:
    // Requirements; the defaults are the enumeration's own.
    uint32_t minFullscreenWidth = 640;
    uint32_t minFullscreenHeight = 480;
    uint32_t minColorChannelBits = 5;
    uint32_t minAlphaChannelBits = 0;
    uint32_t minDepthBits = 15;
    uint32_t minStencilBits = 0;
    bool usesDepthBuffer = false;
    bool usesMixedVertexProcessing = false;
    bool requiresWindowed = false;
    bool requiresFullscreen = false;
    ConfirmDeviceFunction confirmDevice; // empty accepts every configuration

    // Lists everything the system offers under the requirements. Answers 0x82000003 when
    // nothing is left.
    RenderResult Enumerate(IRenderSystem* system);

    const std::vector<AdapterInfo>& GetAdapters() const { return m_adapters; }

private:
    void EnumerateDevices(IRenderSystem* system, AdapterInfo& adapter,
                          const std::vector<PixelFormat>& adapterFormats);
    void BuildCombination(IRenderSystem* system, const DeviceInfo& device,
                          DeviceCombination& combination);

    std::vector<AdapterInfo> m_adapters;
};

// "No compatible devices" of the shell.
constexpr RenderResult DEVICE_ERROR_NO_COMPATIBLE_DEVICES = static_cast<int32_t>(0x82000003u);

// Colour bits a channel of an adapter or back-buffer format; 0 for others.
uint32_t ColorChannelBits(PixelFormat format);
uint32_t AlphaChannelBits(PixelFormat format);

const char* VertexProcessingName(VertexProcessing type);
const char* PresentIntervalName(uint32_t interval);
const char* DeviceTypeName(DeviceType type);

} // namespace VornEngine
