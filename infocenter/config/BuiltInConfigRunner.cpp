// The configuration runner used when no script runtime has installed one: a bare Lua state
// (no libraries, text chunks only) whose one global, Config, holds the store's setters.
#include <lua.hpp>
#include <memory>
#include <string>

#include "core/files/CVornFile.h"
#include "infocenter/config/ICConfigManager.h"
#include "infocenter/config/IConfigScriptRunner.h"
#include "platform/log/OutputLog.h"

namespace VornInfoCenter
{
namespace
{
int PushResult(lua_State* L, HRESULT result)
{
    lua_pushboolean(L, result == S_OK);
    return 1;
}

int SetIntValue(lua_State* L)
{
    return PushResult(L, CICConfigManager::GetInstance()->SetIntValue(
                             luaL_checkstring(L, 1), static_cast<int>(luaL_checkinteger(L, 2)),
                             static_cast<int>(luaL_optinteger(L, 3, 0))));
}

int SetDoubleValue(lua_State* L)
{
    return PushResult(L, CICConfigManager::GetInstance()->SetDoubleValue(
                             luaL_checkstring(L, 1), luaL_checknumber(L, 2),
                             static_cast<int>(luaL_optinteger(L, 3, 0))));
}

int SetTextValue(lua_State* L)
{
    return PushResult(L, CICConfigManager::GetInstance()->SetTextValue(
                             luaL_checkstring(L, 1), luaL_checkstring(L, 2),
                             static_cast<int>(luaL_optinteger(L, 3, 0))));
}

int AppendIntValue(lua_State* L)
{
    return PushResult(L, CICConfigManager::GetInstance()->AppendIntValue(
                             luaL_checkstring(L, 1), static_cast<int>(luaL_checkinteger(L, 2))));
}

int AppendDoubleValue(lua_State* L)
{
    return PushResult(L, CICConfigManager::GetInstance()->AppendDoubleValue(
                             luaL_checkstring(L, 1), luaL_checknumber(L, 2)));
}

int AppendTextValue(lua_State* L)
{
    return PushResult(L, CICConfigManager::GetInstance()->AppendTextValue(luaL_checkstring(L, 1),
                                                                          luaL_checkstring(L, 2)));
}

const luaL_Reg kConfigSetters[] = {{"SetIntValue", SetIntValue},
                                   {"SetDoubleValue", SetDoubleValue},
                                   {"SetTextValue", SetTextValue},
                                   {"AppendIntValue", AppendIntValue},
                                   {"AppendDoubleValue", AppendDoubleValue},
                                   {"AppendTextValue", AppendTextValue},
                                   {nullptr, nullptr}};

class BuiltInConfigRunner : public IConfigScriptRunner
{
public:
    bool RunConfigScript(const char* path) override
    {
        VornEngine::CVornFile file(path);
        if (file.getBuffer() == nullptr)
            return false;
        std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
        lua_State* L = state.get();
        if (L == nullptr)
            return false;
        luaL_newlib(L, kConfigSetters);
        lua_setglobal(L, "Config");
        const std::string chunk = std::string("@") + path;
        if (luaL_loadbufferx(L, file.getBuffer(), file.getSize(), chunk.c_str(), "t") != LUA_OK ||
            lua_pcall(L, 0, 0, 0) != LUA_OK)
        {
            VornEngine::OutputLog("error: configuration script %s failed: ", path);
            VornEngine::WriteLogText(lua_tostring(L, -1));
            VornEngine::WriteLogText("\r\n");
            return false;
        }
        return true;
    }
};
} // namespace

std::unique_ptr<IConfigScriptRunner> CreateBuiltInConfigRunner()
{
    return std::make_unique<BuiltInConfigRunner>();
}

} // namespace VornInfoCenter
