// A stand-in for the engine executable in no-device mode, for engine-level Lua tests while the
// application shell cannot run scripts yet: the command line, the bootstrapper, the runtime
// with every script module, and the AI simulator stepped in frames of 0.1 s of simulated time.
// Exits 0 when a script calls VornGlobal.ExitApp, 2 when none does within the frame limit.
#include <cstdint>
#include <memory>
#include <string>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/log/OutputLog.h"
#include "core/settings/EngineAppInterface.h"
#include "core/startup/BootStrapper.h"
#include "core/startup/CommandLine.h"
#include "krt/ai/CAISimulator.h"
#include "krt/runtime/CKRTRuntime.h"
#include "scripting/ScriptApi.h"
#include "scripting/global/VornGlobal.h"

namespace
{
bool g_exit = false;
uint32_t g_now = 0;

class HostApp : public VornEngine::IEngineAppInterface
{
public:
    void SetAppCommandLine(const char* text) override { m_line.SetCommandLine(text); }
    const char* GetAppCommandLine() override { return m_line.GetCommandLine().c_str(); }
    const char* GetAppCommandLineByParam(const char* name, const char* value) override
    {
        return m_line.GetParam(name, value);
    }

private:
    VornEngine::CCommandLine m_line;
};
} // namespace

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += std::string(i > 1 ? " " : "") + argv[i];
    HostApp app;
    VornEngine::SetEngineApp(&app);
    app.SetAppCommandLine(commandLine.c_str());

    VornEngine::CBootStrapper& bootstrapper = VornEngine::CBootStrapper::GetInstance();
    bootstrapper.LoadFromFile(
        app.GetAppCommandLineByParam("bootstrapper", VornEngine::CBootStrapper::DefaultFileName));

    auto assets = std::make_unique<VornEngine::WorldAssetManager>();
    VornEngine::EngineGlobals::SetAssetManager(assets.get());

    VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
    VornScripting::InstallScriptApi();
    VornScripting::SetExitAppHandler([] { g_exit = true; });
    runtime.SetClock([] { return g_now; });
    int status = 2;
    {
        VornEngine::CAISimulator simulator;
        simulator.SetGameLoopFile(bootstrapper.GetMainLoopFile());
        for (int frame = 0; frame < 6000; ++frame)
        {
            g_now += 100;
            simulator.FrameMove(0.1f);
            if (g_exit)
            {
                status = 0;
                break;
            }
        }
        simulator.CleanUp();
    }
    if (status != 0)
        VornEngine::OutputLog("error: no script called VornGlobal.ExitApp within 600 s\r\n");
    runtime.SetClock(nullptr);
    runtime.Cleanup();
    VornEngine::SetEngineApp(nullptr);
    assets->Cleanup();
    VornEngine::EngineGlobals::SetAssetManager(nullptr);
    assets.reset();
    VornEngine::CloseLogFile();
    return status;
}
