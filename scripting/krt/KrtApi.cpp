// Namespaces KRT and KRTPackage: the script face of the KRT runtime.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>
#include <vector>

#include "krt/runtime/CKRTFileName.h"
#include "krt/runtime/CKRTRuntime.h"
#include "krt/runtime/KRTBaseApi.h"
#include "krt/scode/SCodeCheck.h"
#include "krt/scode/SCodeSerializer.h"
#include "scripting/ScriptApi.h"

using VornEngine::CKRTRuntime;

namespace VornScripting
{
namespace
{
CKRTRuntime& Runtime()
{
    return CKRTRuntime::GetInstance();
}

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string SCodeOf(const luabind::object& message)
{
    lua_State* L = message.interpreter();
    if (L == nullptr)
        return std::string();
    message.push(L);
    std::string code;
    VornEngine::MessageToSCode(L, -1, code);
    lua_pop(L, 1);
    return code;
}

// The main state of the state that calls (coroutines included).
lua_State* CallingState(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main;
}

void ActivateWith(const char* file, const luabind::object& message, int channel, int priority,
                  int reliability)
{
    Runtime().Activate(Text(file), SCodeOf(message), channel, priority, reliability);
}

// KRT.activate(file)
void Activate1(const char* file)
{
    Runtime().Activate(Text(file), std::string(), 0, 2, 3);
}

// KRT.activate(file, message [, channel [, priority, reliability]])
void Activate3(const char* file, const luabind::object& message, int channel)
{
    int priority = 2;
    int reliability = 3;
    Runtime().GetChannelProperty(channel, &priority, &reliability);
    ActivateWith(file, message, channel, priority, reliability);
}

void Activate2(const char* file, const luabind::object& message)
{
    Activate3(file, message, Runtime().GetDefaultChannel());
}

// KRT.call(file, message): runs the file at once in the main state.
void Call(const char* file, const luabind::object& message)
{
    if (file == nullptr)
        return;
    CKRTRuntime& runtime = Runtime();
    std::string path = VornEngine::CKRTFileName::Parse(file).relativePath;
    runtime.ActivateFile(path, SCodeOf(message));
}

void LoadWithFlag(lua_State* L, const luabind::object& file, bool reload)
{
    if (luabind::type(file) != LUA_TSTRING)
        return;
    Runtime().LoadInState(CallingState(L), luabind::object_cast<std::string>(file), reload);
}

void Load(lua_State* L, const luabind::object& file)
{
    LoadWithFlag(L, file, false);
}

void DoString(lua_State* L, const luabind::object& code)
{
    if (luabind::type(code) != LUA_TSTRING)
        return;
    std::string text = luabind::object_cast<std::string>(code);
    Runtime().DoString(CallingState(L), text.c_str(), 0);
}

void DoFile(const char* runtimeName, const char* file)
{
    Runtime().DoFile(Text(runtimeName), Text(file));
}

std::string GetFileName()
{
    return Runtime().GetFileName();
}

void SetSourceName(const char* name)
{
    Runtime().SetSourceName(Text(name));
}

std::string GetSourceName()
{
    return Runtime().GetSourceName();
}

bool SetTimer(int id, float seconds, const char* callback)
{
    return Runtime().SetTimer(id, seconds, callback);
}

bool KillTimer(int id)
{
    return Runtime().KillTimer(id);
}

void SetDefaultChannel(int channel)
{
    Runtime().SetDefaultChannel(channel);
}

int GetDefaultChannel()
{
    return Runtime().GetDefaultChannel();
}

void SetChannelProperty(int channel, int priority, int reliability)
{
    Runtime().SetChannelProperty(channel, priority, reliability);
}

// KRT.GetChannelProperty(channel) -> priority, reliability (0, 0 outside 0-15)
int GetChannelProperty(lua_State* L)
{
    int channel = static_cast<int>(luaL_checkinteger(L, 1));
    int priority = 0;
    int reliability = 0;
    Runtime().GetChannelProperty(channel, &priority, &reliability);
    lua_pushinteger(L, priority);
    lua_pushinteger(L, reliability);
    return 2;
}

void ResetChannelProperties()
{
    Runtime().ResetChannelProperties();
}

bool CreateNeuronFile(const char* file)
{
    return file != nullptr && Runtime().CreateNeuronFile(file) != nullptr;
}

bool DeleteNeuronFile(const char* file)
{
    return file != nullptr && Runtime().DeleteNeuronFile(file);
}

void DoNeuronSCode(const char* file, const char* code)
{
    if (file != nullptr && code != nullptr)
        Runtime().DoNeuronSCode(file, code, 0);
}

int ActivateNeuronFile(const char* file, const char* code)
{
    // 0 when the state could not be made or its activate function raised an error.
    if (file == nullptr || Runtime().CreateNeuronFile(file) == nullptr)
        return 0;
    return Runtime().ActivateNeuronFile(file, Text(code)) ? 1 : 0;
}

void RegisterWSCallBack(const char* name, const char* code)
{
    if (name != nullptr)
        Runtime().RegisterWSCallBack(name, Text(code));
}

void UnregisterWSCallBack(const char* name)
{
    Runtime().UnregisterWSCallBack(name);
}

void AsyncDownload(const char* a, const char* b, const char* c, const char* d)
{
    Runtime().AsyncDownload(a, b, c, d);
}

void CancelDownload(const char* url)
{
    Runtime().CancelDownload(url);
}

int Download(const char* a, const char* b, const char* c, const char* d)
{
    return Runtime().Download(a, b, c, d);
}

void AddDNSRecord(const char*, const char*) {}

void EnableNetWork(bool on, const char* name, const char* password)
{
    Runtime().EnableNetwork(on, name, password);
}

std::string SerializeToSCode(const char* name, const luabind::object& value)
{
    lua_State* L = value.interpreter();
    if (L == nullptr)
        return std::string();
    value.push(L);
    std::string out;
    if (!VornEngine::SerializeToSCode(L, name, -1, out))
        out.clear();
    lua_pop(L, 1);
    return out;
}

bool IsSCodePureData(const char* code)
{
    return code != nullptr && VornEngine::IsSCodePureData(std::string(code));
}

// KRTPackage: one process-wide list of sCode pieces.
std::vector<std::string>& Package()
{
    static std::vector<std::string> pieces;
    return pieces;
}

void PushObject(const char* name, const luabind::object& value)
{
    std::string text = SerializeToSCode(name, value);
    if (!text.empty())
        Package().push_back(text);
}

void PopObject()
{
    if (!Package().empty())
        Package().pop_back();
}

bool HasObjects()
{
    return !Package().empty();
}

void ClearPackage()
{
    Package().clear();
}

std::string ToSCode()
{
    std::string out;
    for (const std::string& piece : Package())
        out += piece + ";";
    return out;
}
} // namespace

void RegisterKrtApi(lua_State* L)
{
    using luabind::def;
    VornEngine::RegisterKrtBaseApi(L); // KRT.this and the file stack as the runtime has them
    luabind::module(
        L)[luabind::namespace_("KRT")
               [def("activate", &Activate1),      // (file)
                def("activate", &Activate2),      // (file, message)
                def("activate", &Activate3),      // (file, message, channel)
                def("activate", &ActivateWith),   // (file, message, channel, priority, reliability)
                def("call", &Call),               // (file, message)
                def("load", &LoadWithFlag),       // (file, reload)
                def("load", &Load),               // (file)
                def("DoString", &DoString),       // (code)
                def("DoFile", &DoFile),           // (runtime name, file)
                def("GetFileName", &GetFileName), // () -> text
                def("SetSourceName", &SetSourceName), // (text)
                def("GetSourceName", &GetSourceName), // () -> text
                def("SetTimer", &SetTimer),           // (id, seconds, "file;code") -> bool
                def("KillTimer", &KillTimer),         // (id) -> bool
                def("SetDefaultChannel", &SetDefaultChannel),
                def("GetDefaultChannel", &GetDefaultChannel),
                def("SetChannelProperty", &SetChannelProperty), // (channel, priority, reliability)
                def("ResetChannelProperties", &ResetChannelProperties),
                def("CreateNeuronFile", &CreateNeuronFile),         // (file) -> bool
                def("DeleteNeuronFile", &DeleteNeuronFile),         // (file) -> bool
                def("DoNeuronSCode", &DoNeuronSCode),               // (file, sCode)
                def("ActivateNeuronFile", &ActivateNeuronFile),     // (file, sCode) -> int
                def("RegisterWSCallBack", &RegisterWSCallBack),     // (name, code)
                def("UnregisterWSCallBack", &UnregisterWSCallBack), // (name or nil)
                def("AsyncDownload", &AsyncDownload),   // (url, file, callback file, code)
                def("CancelDownload", &CancelDownload), // (url)
                def("Download", &Download),             // (url, file, callback file, code) -> int
                def("AddDNSRecord", &AddDNSRecord),     // (name, address): does nothing
                def("EnableNetWork", &EnableNetWork),   // (on, user, password)
                def("SerializeToSCode", &SerializeToSCode), // (name, value) -> text
                def("IsSCodePureData", &IsSCodePureData)    // (sCode) -> bool
    ],
           luabind::namespace_(
               "KRTPackage")[def("PushObject", &PushObject), // (name, value)
                             def("PopObject", &PopObject), def("HasObjects", &HasObjects),
                             def("Clear", &ClearPackage), def("ToSCode", &ToSCode)]];
    // KRT.GetChannelProperty(channel) -> priority, reliability
    lua_getglobal(L, "KRT");
    lua_pushcfunction(L, GetChannelProperty);
    lua_setfield(L, -2, "GetChannelProperty");
    lua_pop(L, 1);
}

} // namespace VornScripting
