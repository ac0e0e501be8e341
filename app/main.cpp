#include "core/log/OutputLog.h"

int main(int, char**)
{
    VornEngine::OutputLog("VornEngine %s starting\r\n", VornEngine::GetVersionText());
    VornEngine::CloseLogFile();
    return 0;
}
