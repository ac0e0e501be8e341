// The executable: builds the application from the command line (pairs of a name, an equals
// sign and a quoted value), creates it and runs it until the window closes. SIGINT and SIGTERM
// close the window as the user would and interrupt a running script, so the engine shuts down
// in order; a second one within 3 seconds ends the process at once (status 128 + signal).
#include "app/VornEngineApp.h"
#include "app/crash/CrashDump.h"
#include "app/engine/AudioEngineSlot.h"
#include "app/engine/EngineGui.h"
#include "app/engine/EngineOcean.h"
#include "app/engine/EngineScene.h"
#include "app/engine/ScreenCaptureSlot.h"
#include "app/engine/VideoTextureSlot.h"
#include "core/startup/CommandLine.h"
#include "krt/runtime/KRTInterrupt.h"
#include "platform/log/OutputLog.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr int64_t kSecondSignalMs = 3000;
std::atomic<int64_t> g_firstSignalMs{-1};
static_assert(std::atomic<int64_t>::is_always_lock_free);

int64_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void OnCloseSignal(int signal)
{
    const int64_t now = MonotonicMs();
    const int64_t first = g_firstSignalMs.load();
    if (first >= 0 && now - first < kSecondSignalMs)
    {
        VornEngine::WriteLogTextFromSignal(signal == SIGINT
                                               ? "a second SIGINT stops the engine at once\r\n"
                                               : "a second SIGTERM stops the engine at once\r\n");
        _exit(128 + signal);
    }
    g_firstSignalMs.store(now);
    VornEngine::RequestScriptInterrupt();
    VornEngine::CWindow::RequestCloseFromSignal();
}
} // namespace

int main(int argc, char** argv)
{
    const std::string commandLine = VornEngine::CCommandLine::FromArguments(argc, argv);
    VornEngine::InstallCrashHandlers();
    struct sigaction close
    {
    };
    close.sa_handler = &OnCloseSignal;
    sigemptyset(&close.sa_mask);
    sigaction(SIGINT, &close, nullptr);
    sigaction(SIGTERM, &close, nullptr);
    VornEngine::RegisterGLRenderBackend();
    VornEngine::RegisterEngineGui();
    VornEngine::RegisterAudioEngineSlot();
    VornEngine::RegisterScreenCaptureSlot();
    VornEngine::RegisterVideoTextureSlot();
    VornEngine::RegisterEngineOcean();

    // The scene root fills its slot before the engine object is made and outlives it.
    auto scene = std::make_unique<VornEngine::CEngineScene>();
    VornEngine::EngineSubsystems::Get().scene = scene.get();
    auto app = std::make_unique<VornEngine::VornEngineApp>(commandLine.c_str());
    if (VornEngine::Failed(app->Create()))
        return 1;
    const int code = app->Run();
    app.reset();
    VornEngine::EngineSubsystems::Get().scene = nullptr;
    return code;
}
