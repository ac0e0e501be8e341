/*
 * Gives callers one process-wide interface object that keeps no data of its own and forwards each
 * call to the engine statics or the log.
 */
#include "core/plugins/CoreInterface.h"

#include "core/settings/EngineStatics.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

CVornEngineCore* CVornEngineCore::GetInstance()
{
    // Built on the first call and kept until process exit; callers must not delete it.
    static CVornEngineCore core;
    return &core;
}

uint32_t CVornEngineCore::GetVersion()
{
    return CEngineStatics::GetVornEngineVersion();
}

const char* CVornEngineCore::GetVersionText()
{
    return CEngineStatics::GetVersionText();
}

int CVornEngineCore::WriteLog(const char* text)
{
    return WriteLogText(text);
}

bool CVornEngineCore::ForceRender()
{
    return CEngineStatics::ForceRender();
}

bool CVornEngineCore::Sleep(double seconds)
{
    return CEngineStatics::Sleep(seconds);
}

IVornEngineCore* GetCOREInterface()
{
    return CVornEngineCore::GetInstance();
}

} // namespace VornEngine
