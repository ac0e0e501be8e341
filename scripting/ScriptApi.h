#pragma once

struct lua_State;

namespace VornScripting
{

// KRT and KRTPackage: registered first on every state.
void RegisterKrtApi(lua_State* L);

// Every module of ScriptModules.def, in its order, then the extension hook.
void RegisterScriptApi(lua_State* L);

// RegisterKrtApi then RegisterScriptApi: what each runtime state receives.
void RegisterAllModules(lua_State* L);

// Hands RegisterAllModules to the KRT runtime, which runs it on the states that exist and on
// every state it makes later. The engine calls this once at start-up.
void InstallScriptApi();

// Modules of subsystems that are not built yet register nothing.
void RegisterSceneManagerApi(lua_State* L);
void RegisterGuiApi(lua_State* L);
void RegisterAudioApi(lua_State* L);
// VornMovie, registered by RegisterGlobalApi.
void RegisterMovieApi(lua_State* L);
void RegisterNetworkApi(lua_State* L);

} // namespace VornScripting
