#pragma once

namespace VornScripting
{

// Logs the use of an invalid handle: "warning: <class>.<method> on an invalid handle".
void WarnInvalidHandle(const char* className, const char* method);

} // namespace VornScripting
