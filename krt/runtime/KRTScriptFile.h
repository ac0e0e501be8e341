#pragma once

#include <string>

namespace VornEngine
{

// Reads a whole script file; false when it does not open.
bool ReadKRTScriptFile(const std::string& path, std::string& text);

} // namespace VornEngine
