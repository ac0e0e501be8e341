#pragma once

#include <cstdint>
#include <string>

#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

namespace KrtTest
{

// A fresh runtime (new main state, no timers, no files loaded) on a fake clock, and an empty log.
inline uint32_t g_now = 0;

// Closes and empties the log file.
inline void ClearLog()
{
    VornEngine::CloseLogFile();
    VornTest::WriteFile(VornEngine::GetLogFileName(), "");
}

inline VornEngine::CKRTRuntime& FreshRuntime()
{
    VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
    runtime.Cleanup();
    runtime.CreateMainState();
    while (!runtime.GetTimers().empty())
        runtime.KillTimer(runtime.GetTimers().begin()->first);
    runtime.SetNetworkLayer(nullptr);
    runtime.GetLocalNetworkLayer().LocalQueue().Clear();
    runtime.ResetChannelProperties();
    runtime.SetSourceName("");
    g_now = 0;
    runtime.SetClock([] { return g_now; });
    ClearLog();
    return runtime;
}

inline std::string Log()
{
    return VornTest::ReadFile(VornEngine::GetLogFileName());
}

inline int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

} // namespace KrtTest
