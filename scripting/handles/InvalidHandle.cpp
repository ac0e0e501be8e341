/*
 * Writes one warning line naming the script class and method that met an invalid handle.
 */
#include "scripting/handles/InvalidHandle.h"

#include "platform/log/OutputLog.h"

namespace VornScripting
{

void WarnInvalidHandle(const char* className, const char* method)
{
    VornEngine::OutputLog("warning: %s.%s on an invalid handle\r\n", className, method);
}

} // namespace VornScripting
