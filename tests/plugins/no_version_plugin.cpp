// A plug-in that forgets "LibVersion": it is unloaded once its description was read.
#include "core/plugins/PluginInterface.h"

extern "C"
{
    __attribute__((visibility("default"))) const char* LibDescription()
    {
        return "plug-in without a version";
    }
    __attribute__((visibility("default"))) int LibNumberClasses()
    {
        return 1;
    }
    __attribute__((visibility("default"))) VornEngine::ClassDescriptor* LibClassDesc(int)
    {
        return nullptr;
    }
    __attribute__((visibility("default"))) void LibInit() {}
    __attribute__((visibility("default"))) void DllForceTerm()
    {
        VornEngine::GetCOREInterface()->WriteLog("no version: term\r\n");
    }
}
