/*
 * Stores the process-wide objects behind the accessors or forwards to the singletons that own
 * them. The matrix stacks, timers, flags and report are function-local statics built on first use,
 * so code that runs during static initialization can reach them as well. The main window and the
 * model clock are plain variables that hold whatever their setters last stored.
 */
#include "core/globals/EngineGlobals.h"

#include "core/files/CFileManager.h"
#include "core/globals/MatrixStack.h"
#include "core/plugins/PluginManager.h"
#include "core/report/Report.h"
#include "core/timing/FrameTimer.h"

namespace VornEngine
{
namespace
{
struct TimerSet
{
    FrameTimer timers[FrameTimer::kKindCount];
    TimerSet()
    {
        // Timers not named here keep the mode that FrameTimer gives them.
        timers[FrameTimer::kSimulation].mode = FrameTimer::kSmoothed;
        timers[FrameTimer::kIO].mode = FrameTimer::kRealTime;
    }
};

struct Flags
{
    bool generateReport = false;
    bool loadingOnloadScript = false;
};

Flags& GetFlags()
{
    static Flags flags;
    return flags;
}

// Not owned: replacing it frees nothing, so it must be cleared before the window is destroyed.
CWindow* g_mainWindow = nullptr;
} // namespace

namespace EngineGlobals
{

CWindow* GetMainWindow()
{
    return g_mainWindow;
}

void SetMainWindow(CWindow* window)
{
    g_mainWindow = window;
}

MatrixStack* GetWorldMatrixStack()
{
    static MatrixStack stack;
    // Callers share this one stack, so a Push without its matching Pop changes the matrix the
    // others see.
    return &stack;
}

MatrixStack* GetViewMatrixStack()
{
    static MatrixStack stack;
    return &stack;
}

MatrixStack* GetProjectionMatrixStack()
{
    static MatrixStack stack;
    return &stack;
}

const Matrix4& GetIdentityMatrix()
{
    static const Matrix4 identity = Matrix4::Identity();
    return identity;
}

FrameTimer* GetFrameTimer(int kind)
{
    static TimerSet set;
    // The check precedes the indexing: -1 and kKindCount both give null.
    if (kind < 0 || kind >= FrameTimer::kKindCount)
        return nullptr;
    return &set.timers[kind];
}

float GetGameTime()
{
    // kIO is a valid kind, so the pointer is not null here.
    return GetFrameTimer(FrameTimer::kIO)->lastInputTime;
}

namespace
{
int32_t g_modelClock = 0;
}

int32_t GetModelClock()
{
    return g_modelClock;
}

void SetModelClock(int32_t milliseconds)
{
    g_modelClock = milliseconds;
}

CReport* GetReport()
{
    static CReport report;
    return &report;
}

bool WillGenerateReport()
{
    return GetFlags().generateReport;
}
void SetGenerateReport(bool generate)
{
    GetFlags().generateReport = generate;
}

bool IsLoadingOnloadScript()
{
    return GetFlags().loadingOnloadScript;
}
void SetLoadingOnloadScript(bool loading)
{
    GetFlags().loadingOnloadScript = loading;
}

const std::string& GetEmptyString()
{
    static const std::string empty;
    return empty;
}

CPluginManager* GetPluginManager()
{
    return CPluginManager::GetInstance();
}

CFileManager* GetFileManager()
{
    return CFileManager::GetInstance();
}

} // namespace EngineGlobals
} // namespace VornEngine
