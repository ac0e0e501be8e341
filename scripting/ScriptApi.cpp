#include "scripting/ScriptApi.h"

#include "krt/runtime/CKRTRuntime.h"
#include "scripting/ConfigScriptRunner.h"

namespace VornScripting
{

#define VORN_SCRIPT_MODULE(name) void name(lua_State* L);
#include "scripting/ScriptModules.def"
#undef VORN_SCRIPT_MODULE

namespace
{
using Registration = void (*)(lua_State*);

const Registration kModules[] = {
#define VORN_SCRIPT_MODULE(name) name,
#include "scripting/ScriptModules.def"
#undef VORN_SCRIPT_MODULE
};

// Room for plug-ins to add modules; does nothing.
void RegisterExtensionApi(lua_State*) {}
} // namespace

void RegisterScriptApi(lua_State* L)
{
    for (Registration registration : kModules)
        registration(L);
    RegisterExtensionApi(L);
}

void RegisterAllModules(lua_State* L)
{
    RegisterKrtApi(L);
    RegisterScriptApi(L);
}

void InstallScriptApi()
{
    VornEngine::CKRTRuntime::GetInstance().SetApiRegistrar(RegisterAllModules);
    // The configuration store's file then runs in the main state, with the whole API.
    InstallConfigScriptRunner();
}

} // namespace VornScripting
