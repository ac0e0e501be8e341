#pragma once

#include <cstdint>

namespace VornEngine
{

// The engine calls that the script API and plug-ins use. Each forwards to the registered
// application (IEngineAppInterface) and answers false, null or "" when there is none.
class CEngineStatics
{
public:
    static void EnablePassiveRendering(bool enable);
    static bool IsPassiveRenderingEnabled();
    static bool SetWindowedMode(bool windowed);
    static bool IsWindowedMode();
    static void SetWindowText(const char* text);
    static const char* GetWindowText();
    static void WriteConfigFile(const char* fileName);
    static const char* GetAppCommandLine();
    static void SetAppCommandLine(const char* text);
    static const char* GetAppCommandLineByParam(const char* name, const char* defaultValue);

    // Renders and presents one frame now; false without an application or device.
    static bool ForceRender();
    // Suspends the calling thread for seconds x 1000 milliseconds, truncated; true.
    static bool Sleep(double seconds);
    // The back-buffer size of the render device (0 x 0 before it exists).
    static void GetClientSize(int& width, int& height);

    // "1.0.1.0", formatted once.
    static const char* GetVersionText();
    // The same version as one number, major in the top byte: plug-ins are compared with it.
    static std::uint32_t GetVornEngineVersion();
};

} // namespace VornEngine
