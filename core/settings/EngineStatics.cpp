/*
 * Passes static calls on to the one registered application and supplies a fallback answer when
 * there is none. The application pointer lives in a single slot that SetEngineApp writes and the
 * forwarding calls read afresh each time, so registering or clearing takes effect at the next
 * call. Sleep, the client size and the version do not need an application.
 */
#include "core/settings/EngineStatics.h"

#include <chrono>
#include <string>
#include <thread>

#include "core/render/RenderDeviceWrapper.h"
#include "core/settings/EngineAppInterface.h"

namespace VornEngine
{
namespace
{
// GetVersionText and GetVornEngineVersion both read this. Each part must stay within 0 to 255 to
// fit its byte in the packed number.
constexpr int kVersion[4] = {1, 0, 1, 0};

IEngineAppInterface*& AppSlot()
{
    // A function-local static is initialised at the first call, so an application object
    // constructed during static initialisation can already register itself.
    static IEngineAppInterface* app = nullptr;
    return app;
}
} // namespace

void SetEngineApp(IEngineAppInterface* app)
{
    // Only the pointer is kept, without ownership: the application must clear it before it goes
    // away.
    AppSlot() = app;
}
IEngineAppInterface* GetEngineApp()
{
    return AppSlot();
}

void CEngineStatics::EnablePassiveRendering(bool enable)
{
    if (IEngineAppInterface* app = GetEngineApp())
        app->EnablePassiveRendering(enable);
}

bool CEngineStatics::IsPassiveRenderingEnabled()
{
    IEngineAppInterface* app = GetEngineApp();
    return app != nullptr && app->IsPassiveRenderingEnabled();
}

bool CEngineStatics::SetWindowedMode(bool windowed)
{
    IEngineAppInterface* app = GetEngineApp();
    return app != nullptr && app->SetWindowedMode(windowed);
}

bool CEngineStatics::IsWindowedMode()
{
    IEngineAppInterface* app = GetEngineApp();
    // Answers false without an application, although the interface's own default is true.
    return app != nullptr && app->IsWindowedMode();
}

void CEngineStatics::SetWindowText(const char* text)
{
    if (IEngineAppInterface* app = GetEngineApp())
        app->SetWindowText(text);
}

const char* CEngineStatics::GetWindowText()
{
    IEngineAppInterface* app = GetEngineApp();
    const char* text = app != nullptr ? app->GetWindowText() : nullptr;
    // Null from the application also becomes "", so callers can use the text without a check.
    return text != nullptr ? text : "";
}

void CEngineStatics::WriteConfigFile(const char* fileName)
{
    if (IEngineAppInterface* app = GetEngineApp())
        app->WriteConfigFile(fileName);
}

const char* CEngineStatics::GetAppCommandLine()
{
    IEngineAppInterface* app = GetEngineApp();
    return app != nullptr ? app->GetAppCommandLine() : nullptr;
}

void CEngineStatics::SetAppCommandLine(const char* text)
{
    if (IEngineAppInterface* app = GetEngineApp())
        app->SetAppCommandLine(text);
}

const char* CEngineStatics::GetAppCommandLineByParam(const char* name, const char* defaultValue)
{
    IEngineAppInterface* app = GetEngineApp();
    // defaultValue is for the application to apply; without one the answer is null, not
    // defaultValue.
    return app != nullptr ? app->GetAppCommandLineByParam(name, defaultValue) : nullptr;
}

bool CEngineStatics::ForceRender()
{
    IEngineAppInterface* app = GetEngineApp();
    return app != nullptr && app->ForceRender();
}

bool CEngineStatics::Sleep(double seconds)
{
    // 0.0015 seconds becomes 1 millisecond; anything below one millisecond, or negative, returns
    // without sleeping.
    const long long milliseconds = static_cast<long long>(seconds * 1000.0);
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
}

void CEngineStatics::GetClientSize(int& width, int& height)
{
    const RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    width = static_cast<int>(wrapper.GetScreenWidth());
    height = static_cast<int>(wrapper.GetScreenHeight());
}

const char* CEngineStatics::GetVersionText()
{
    static const std::string text = std::to_string(kVersion[0]) + "." +
                                    std::to_string(kVersion[1]) + "." +
                                    std::to_string(kVersion[2]) + "." + std::to_string(kVersion[3]);
    // The string is static, so the pointer stays valid between calls and callers must not free it.
    return text.c_str();
}

std::uint32_t CEngineStatics::GetVornEngineVersion()
{
    return static_cast<std::uint32_t>(kVersion[0]) << 24 |
           static_cast<std::uint32_t>(kVersion[1]) << 16 |
           static_cast<std::uint32_t>(kVersion[2]) << 8 | static_cast<std::uint32_t>(kVersion[3]);
}

} // namespace VornEngine
