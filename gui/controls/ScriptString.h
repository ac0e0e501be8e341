#pragma once

// Text written into generated scripts as a Lua string literal.

#include "platform/text/LuaStringText.h"

#include <string>

namespace VornEngine
{

// Appends text between double quotes, escaped so that running the script gives it back.
inline void AppendScriptString(std::string& out, const std::string& text)
{
    out += '"';
    out += EscapeLuaString(text);
    out += '"';
}

} // namespace VornEngine
