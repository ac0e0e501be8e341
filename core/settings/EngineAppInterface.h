#pragma once

#include <string>

namespace VornEngine
{

// What scripts and plug-ins may ask of the running application. The engine object implements
// it and registers itself at construction (SetEngineApp(this)) and clears it at destruction;
// CEngineStatics answers neutral values while none is registered.
class IEngineAppInterface
{
public:
    virtual ~IEngineAppInterface() = default;

    virtual void EnablePassiveRendering(bool /*enable*/) {}
    virtual bool IsPassiveRenderingEnabled() { return false; }
    // True when the window is in the asked mode afterwards.
    virtual bool SetWindowedMode(bool /*windowed*/) { return false; }
    virtual bool IsWindowedMode() { return true; }
    virtual void SetWindowText(const char* /*text*/) {}
    virtual const char* GetWindowText() { return ""; }
    // Writes the start-up configuration; null or "" means "config/config.txt".
    virtual void WriteConfigFile(const char* /*fileName*/) {}

    virtual void SetAppCommandLine(const char* text) = 0;
    virtual const char* GetAppCommandLine() = 0;
    virtual const char* GetAppCommandLineByParam(const char* name, const char* defaultValue) = 0;

    // Renders and presents one frame at once; false without a device or when a step fails.
    virtual bool ForceRender() { return false; }
};

void SetEngineApp(IEngineAppInterface* app);
IEngineAppInterface* GetEngineApp();

} // namespace VornEngine
