#pragma once

#include <string>

namespace VornEngine
{

// Reads a whole script file; false when it does not open.
bool ReadKRTScriptFile(const std::string& path, std::string& text);

// Writes before, the outside text and after to the log, all verbatim.
void LogWithText(const char* before, const std::string& text, const char* after);

} // namespace VornEngine
