#pragma once

// The device settings the shell starts with: a windowed and a full-screen half, picked from
// the enumeration by the best-match rules, with the configured multisampling checked against
// what the device offers. The settings dialog's lists are in DeviceSettingsChoices.

#include "core/device/DeviceEnumeration.h"

#include <string>

namespace VornEngine
{

struct DeviceSettingsHalf
{
    bool valid = false;
    uint32_t adapterOrdinal = 0;
    DeviceType deviceType = DeviceType::Hal;
    DeviceCombination combination;
    DisplayMode displayMode;
    PixelFormat depthStencilFormat = PixelFormat::Unknown;
    uint32_t multiSampleType = 0;
    uint32_t multiSampleQuality = 0;
    VertexProcessing vertexProcessing = VertexProcessing::Software;
    uint32_t presentInterval = PRESENT_INTERVAL_IMMEDIATE;
    // Windowed half only.
    bool clipToDevice = false;
    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
};

struct DeviceSettings
{
    bool windowed = true;
    DeviceSettingsHalf windowedHalf;
    DeviceSettingsHalf fullscreenHalf;

    DeviceSettingsHalf& Current() { return windowed ? windowedHalf : fullscreenHalf; }
    const DeviceSettingsHalf& Current() const { return windowed ? windowedHalf : fullscreenHalf; }
};

// What the start-up configuration asks for.
struct DeviceSettingsRequest
{
    bool startFullscreen = false;
    uint32_t width = 400; // the window's client size, and the preferred full-screen mode
    uint32_t height = 300;
    uint32_t multiSampleType = 0;
    uint32_t multiSampleQuality = 0;
};

// Picks both halves. Answers 0x82000003 when the enumeration offers nothing.
RenderResult ChooseInitialSettings(const CDeviceEnumeration& enumeration, IRenderSystem* system,
                                   const DeviceSettingsRequest& request, DeviceSettings& settings);

// The creation behaviour flags of a vertex-processing type.
uint32_t BehaviourFlags(VertexProcessing type, bool multithreaded);

// The present parameters of the chosen half.
PresentParameters BuildPresentParameters(const DeviceSettings& settings, bool usesDepthBuffer,
                                         bool allowDialogBoxMode, void* window);

// One line describing the current settings, as F2 logs it.
std::string DescribeDeviceSettings(const DeviceSettings& settings, IRenderSystem* system);
void LogDeviceSettings(const DeviceSettings& settings, IRenderSystem* system);

} // namespace VornEngine
