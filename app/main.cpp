// The executable: builds the application from the command line (pairs of a name, an equals
// sign and a quoted value), creates it and runs it until the window closes. SIGINT and SIGTERM
// close the window as the user would, so the engine shuts down in order.
#include "app/VornEngineApp.h"
#include "app/crash/CrashDump.h"
#include "app/engine/AudioEngineSlot.h"
#include "core/startup/CommandLine.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <csignal>
#include <memory>
#include <string>

namespace
{
void OnCloseSignal(int)
{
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
    VornEngine::RegisterAudioEngineSlot();

    auto app = std::make_unique<VornEngine::VornEngineApp>(commandLine.c_str());
    if (VornEngine::Failed(app->Create()))
        return 1;
    const int code = app->Run();
    app.reset();
    return code;
}
