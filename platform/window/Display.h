#pragma once

// The displays and their modes, for the device enumeration. Starts the video layer on first
// use (before any window exists) and keeps it until ShutdownDisplays.

#include <string>
#include <vector>

namespace VornEngine
{

struct DisplayModeInfo
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;   // Hz, 0 when unknown
    int bitsPerPixel = 32; // 16 or 32
};

// 0 when there is no video layer at all.
int GetDisplayCount();
std::string GetDisplayName(int display);
std::vector<DisplayModeInfo> GetDisplayModes(int display);
bool GetDesktopDisplayMode(int display, DisplayModeInfo& out);
void ShutdownDisplays();

} // namespace VornEngine
