// Namespace VornEngine: application window, command line, engine settings, version.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "core/render/RenderDeviceWrapper.h"
#include "core/settings/EngineStatics.h"
#include "core/settings/VornEngineSettings.h"
#include "scripting/global/VornAttributeObject.h"
#include "scripting/io/ScriptPaths.h"

using VornEngine::CEngineStatics;
using VornEngine::VornEngineSettings;

namespace VornScripting
{
namespace
{
// Hands out the single settings object by reference, so a change made through any wrapper below is
// seen by the others at once.
VornEngineSettings& Settings()
{
    return VornEngineSettings::GetInstance();
}

// The handle is given no attribute class, so its constructor asks the settings object for one.
// Scripts can then reach the settings by field name as well as through the functions below.
VornAttributeObject GetAttributeObject()
{
    return VornAttributeObject(&Settings());
}

// A null text becomes the empty string, so calling it with nil clears the command line.
void SetAppCommandLine(const char* text)
{
    CEngineStatics::SetAppCommandLine(text != nullptr ? text : "");
}

const char* GetAppCommandLine()
{
    return CEngineStatics::GetAppCommandLine();
}

const char* GetAppCommandLineByParam(const char* name, const char* defaultValue)
{
    // Without a name there is nothing to look up, so the script gets its own default back, which
    // may itself be null.
    if (name == nullptr)
        return defaultValue;
    return CEngineStatics::GetAppCommandLineByParam(name, defaultValue);
}

void EnablePassiveRendering(bool enable)
{
    CEngineStatics::EnablePassiveRendering(enable);
}

bool IsPassiveRenderingEnabled()
{
    return CEngineStatics::IsPassiveRenderingEnabled();
}

// The engine's own answer is passed back, so a script can tell whether the switch was accepted.
bool SetWindowedMode(bool windowed)
{
    return CEngineStatics::SetWindowedMode(windowed);
}

bool IsWindowedMode()
{
    return CEngineStatics::IsWindowedMode();
}

// A null text leaves the present title alone; an empty string is still passed on and is the way to
// blank it.
void SetWindowText(const char* text)
{
    if (text != nullptr)
        CEngineStatics::SetWindowText(text);
}

std::string GetWindowText()
{
    const char* text = CEngineStatics::GetWindowText();
    // Building a std::string from a null pointer is undefined, so a missing title is turned into
    // an empty one first.
    return text != nullptr ? text : "";
}

void WriteConfigFile(const char* file)
{
    std::string path;
    // CheckWritePath decides whether the script may write there and fills path. The file is opened
    // under path, not under the script's own text, so the name checked is the name used. On
    // refusal nothing is written.
    if (CheckWritePath(file, "write the configuration to", path))
        CEngineStatics::WriteConfigFile(path.c_str());
}

bool GetMouseInverse()
{
    return Settings().GetMouseInverse();
}

void SetMouseInverse(bool inverse)
{
    Settings().SetMouseInverse(inverse);
}

// A null locale is ignored and the current one stays.
void SetLocale(const char* locale)
{
    if (locale != nullptr)
        Settings().SetLocale(locale);
}

std::string GetLocale()
{
    return Settings().GetLocale();
}

void SetEditingMode(bool editing)
{
    Settings().SetEditingMode(editing);
}

bool IsEditing()
{
    return Settings().IsEditing();
}

// Answers false whatever the settings hold, so script branches guarded by it are not taken.
bool IsDebugging()
{
    return false;
}

int GetGameEffectSet()
{
    return Settings().GetGameEffectSet();
}

void LoadGameEffectSet(int set)
{
    Settings().LoadGameEffectSet(set);
}

void SetCtorSpeed(float speed)
{
    Settings().SetCtorSpeed(speed);
}

float GetCtorSpeed()
{
    return Settings().GetCtorSpeed();
}

void SetCtorHeight(float height)
{
    Settings().SetCtorHeight(height);
}

float GetCtorHeight()
{
    return Settings().GetCtorHeight();
}

// VornEngine.Sleep(seconds): a negative time sleeps not at all.
bool Sleep(float seconds)
{
    // The test asks for greater than zero rather than less, so a NaN also ends up as 0: -2 gives
    // 0, 0.5 stays 0.5.
    return CEngineStatics::Sleep(seconds > 0 ? seconds : 0);
}

bool ForceRender()
{
    return CEngineStatics::ForceRender();
}

std::string GetCopyright()
{
    return VornEngineSettings::GetCopyright();
}

std::string GetVersion()
{
    return CEngineStatics::GetVersionText();
}

// VornEngine.GetClientSize() -> width, height
int GetClientSize(lua_State* L)
{
    // Written as a raw Lua function because it leaves two results on the stack.
    VornEngine::RenderDeviceWrapper& wrapper = VornEngine::RenderDeviceWrapper::GetInstance();
    lua_pushinteger(L, static_cast<lua_Integer>(wrapper.GetScreenWidth()));
    lua_pushinteger(L, static_cast<lua_Integer>(wrapper.GetScreenHeight()));
    // The count of results for Lua. The width was pushed first, so it is the first value the
    // script receives.
    return 2;
}
} // namespace

// Expects a state in which luabind is already open. The order inside matters: the attribute class,
// then the namespace, then the function added by hand.
void RegisterEngineApi(lua_State* L)
{
    using luabind::def;
    // GetAttributeObject returns this class by value, and luabind can only convert it once the
    // class is registered in the same state.
    RegisterAttributeObjectClass(L);
    luabind::module(
        L)[luabind::namespace_("VornEngine")
               [def("GetAttributeObject", &GetAttributeObject), // () -> the engine settings
                def("SetAppCommandLine", &SetAppCommandLine),
                def("GetAppCommandLine", &GetAppCommandLine),
                def("GetAppCommandLineByParam", &GetAppCommandLineByParam), // (name, default)
                def("EnablePassiveRendering", &EnablePassiveRendering),
                def("IsPassiveRenderingEnabled", &IsPassiveRenderingEnabled),
                def("SetWindowedMode", &SetWindowedMode), def("IsWindowedMode", &IsWindowedMode),
                def("SetWindowText", &SetWindowText), def("GetWindowText", &GetWindowText),
                def("WriteConfigFile", &WriteConfigFile), // (file)
                def("GetMouseInverse", &GetMouseInverse), def("SetMouseInverse", &SetMouseInverse),
                def("SetLocale", &SetLocale), def("GetLocale", &GetLocale),
                def("SetEditingMode", &SetEditingMode), def("IsEditing", &IsEditing),
                def("IsDebugging", &IsDebugging), def("GetGameEffectSet", &GetGameEffectSet),
                def("LoadGameEffectSet", &LoadGameEffectSet), def("SetCtorSpeed", &SetCtorSpeed),
                def("GetCtorSpeed", &GetCtorSpeed), def("SetCtorHeight", &SetCtorHeight),
                def("GetCtorHeight", &GetCtorHeight), def("Sleep", &Sleep), // (seconds) -> true
                def("ForceRender", &ForceRender), def("GetCopyright", &GetCopyright),
                def("GetVersion", &GetVersion)]];
    // The table exists only after the module call above. lua_setfield takes the function off the
    // stack and the final pop removes the table, so the stack ends as it began.
    lua_getglobal(L, "VornEngine");
    lua_pushcfunction(L, GetClientSize);
    lua_setfield(L, -2, "GetClientSize");
    lua_pop(L, 1);
}

} // namespace VornScripting
