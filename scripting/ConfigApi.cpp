/*
 * Exposes the engine's configuration store to Lua as the namespace Config. A script call enters a
 * static VornConfig function, which fetches the store through Store(), forwards the arguments and
 * reduces the status code to a bool. The plain getters and setters go through their Ex forms with
 * index 0, so both reach the same value there. RegisterConfigApi binds the functions and turns the
 * C++ reference parameters of the getters into extra Lua results.
 */
#include "scripting/ConfigApi.h"

#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

#include "core/globals/EngineGlobals.h"
#include "infocenter/config/ICConfigManager.h"

using VornInfoCenter::CICConfigManager;
using VornInfoCenter::S_OK;

namespace VornScripting
{
namespace
{
// Looked up anew on each call instead of being cached. The callers use the pointer at once, so the
// configuration manager has to exist before a script calls into Config.
CICConfigManager* Store()
{
    return VornEngine::EngineGlobals::GetConfigManager();
}
} // namespace

bool VornConfig::GetTextValueEx(const char* name, std::string& value, int index)
{
    // Only S_OK becomes true; a script cannot tell the other status codes apart.
    return Store()->GetTextValue(name, value, index) == S_OK;
}

bool VornConfig::GetDoubleValueEx(const char* name, double& value, int index)
{
    // The numeric getters of the store write through a pointer, while the text getter takes the
    // string by reference.
    return Store()->GetDoubleValue(name, &value, index) == S_OK;
}

bool VornConfig::GetIntValueEx(const char* name, int& value, int index)
{
    return Store()->GetIntValue(name, &value, index) == S_OK;
}

bool VornConfig::SetTextValueEx(const char* name, const char* value, int index)
{
    return Store()->SetTextValue(name, value, index) == S_OK;
}

bool VornConfig::SetDoubleValueEx(const char* name, double value, int index)
{
    return Store()->SetDoubleValue(name, value, index) == S_OK;
}

bool VornConfig::SetIntValueEx(const char* name, int value, int index)
{
    return Store()->SetIntValue(name, value, index) == S_OK;
}

bool VornConfig::GetTextValue(const char* name, std::string& value)
{
    // Delegating keeps one place for the status test: GetTextValue("a", v) is GetTextValueEx("a",
    // v, 0).
    return GetTextValueEx(name, value, 0);
}

bool VornConfig::GetDoubleValue(const char* name, double& value)
{
    return GetDoubleValueEx(name, value, 0);
}

bool VornConfig::GetIntValue(const char* name, int& value)
{
    return GetIntValueEx(name, value, 0);
}

bool VornConfig::SetTextValue(const char* name, const char* value)
{
    return SetTextValueEx(name, value, 0);
}

bool VornConfig::SetDoubleValue(const char* name, double value)
{
    return SetDoubleValueEx(name, value, 0);
}

bool VornConfig::SetIntValue(const char* name, int value)
{
    return SetIntValueEx(name, value, 0);
}

// The append functions take no index and have no Ex form; they call the store directly.
bool VornConfig::AppendTextValue(const char* name, const char* value)
{
    return Store()->AppendTextValue(name, value) == S_OK;
}

bool VornConfig::AppendDoubleValue(const char* name, double value)
{
    return Store()->AppendDoubleValue(name, value) == S_OK;
}

bool VornConfig::AppendIntValue(const char* name, int value)
{
    return Store()->AppendIntValue(name, value) == S_OK;
}

void RegisterConfigApi(lua_State* L)
{
    using luabind::def;
    using luabind::pure_out_value;
    // pure_out_value(_2) marks the second C++ parameter as output only: Lua does not pass it and
    // receives it after the bool. GetIntValueEx("a", 3) in a script thus binds "a" to name and 3
    // to index. If the parameter order of a getter changes, the placeholder must change with it.
    luabind::module(L)[luabind::namespace_("Config")[
        // (name, index) -> ok, text
        def("GetTextValueEx", &VornConfig::GetTextValueEx, pure_out_value(_2)),
        // (name, index) -> ok, number
        def("GetDoubleValueEx", &VornConfig::GetDoubleValueEx, pure_out_value(_2)),
        // (name, index) -> ok, integer
        def("GetIntValueEx", &VornConfig::GetIntValueEx, pure_out_value(_2)),
        // (name, text, index) -> ok
        def("SetTextValueEx", &VornConfig::SetTextValueEx),
        // (name, number, index) -> ok
        def("SetDoubleValueEx", &VornConfig::SetDoubleValueEx),
        // (name, integer, index) -> ok
        def("SetIntValueEx", &VornConfig::SetIntValueEx),
        // (name) -> ok, text
        def("GetTextValue", &VornConfig::GetTextValue, pure_out_value(_2)),
        // (name) -> ok, number
        def("GetDoubleValue", &VornConfig::GetDoubleValue, pure_out_value(_2)),
        // (name) -> ok, integer
        def("GetIntValue", &VornConfig::GetIntValue, pure_out_value(_2)),
        // (name, text) -> ok
        def("SetTextValue", &VornConfig::SetTextValue),
        // (name, number) -> ok
        def("SetDoubleValue", &VornConfig::SetDoubleValue),
        // (name, integer) -> ok
        def("SetIntValue", &VornConfig::SetIntValue),
        // (name, text) -> ok
        def("AppendTextValue", &VornConfig::AppendTextValue),
        // (name, number) -> ok
        def("AppendDoubleValue", &VornConfig::AppendDoubleValue),
        // (name, integer) -> ok
        def("AppendIntValue", &VornConfig::AppendIntValue)]];
}

} // namespace VornScripting
