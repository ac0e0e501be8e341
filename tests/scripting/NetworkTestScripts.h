#pragma once

#include <string>

#include "krt/runtime/CKRTRuntime.h"
#include "scripting/ScriptApi.h"

namespace VornTest
{

// A fresh script runtime with the engine's script API.
inline VornEngine::CKRTRuntime& StartScriptRuntime()
{
    VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
    runtime.Cleanup();
    VornScripting::InstallScriptApi();
    runtime.CreateMainState();
    return runtime;
}

inline void RunLua(VornEngine::CKRTRuntime& runtime, const std::string& code)
{
    runtime.DoString(nullptr, code.c_str(), 0);
}

// Lua that pushes a remote activation of script/ping.lua to @alice built by hand, so the code
// in it (Lua text without single quotes) reaches the receiver unchecked by the sender.
inline std::string HandMadeActivationLua(const std::string& code)
{
    return "local function u16(n) return string.char(n % 256, math.floor(n / 256)) end\n"
           "local file, code = 'script/ping.lua', '" +
           code +
           "'\n"
           "local body = string.char(100, 0, 0, 0) .. u16(#file + 1) .. file .. '\\0' .. "
           "u16(#code + 1) .. code .. '\\0'\n"
           "local p = VornNetwork.CreateVornPacket()\n"
           "p:SetType(100)\n"
           "p:SetDestName('@alice')\n"
           "p:SetDataAndSize(body, #body)\n"
           "VornNetwork.PushPacket(p)\n";
}

} // namespace VornTest
