#pragma once

#include <string>

struct lua_State;

namespace VornScripting
{

// The script namespace Config: the engine's configuration store. Every function returns true
// when the store's operation succeeded; getters give the value as a second result (0 or ""
// when they fail). The plain forms use index 0, the Ex forms take the index last.
class VornConfig
{
public:
    static bool GetTextValueEx(const char* name, std::string& value, int index);
    static bool GetDoubleValueEx(const char* name, double& value, int index);
    static bool GetIntValueEx(const char* name, int& value, int index);
    static bool SetTextValueEx(const char* name, const char* value, int index);
    static bool SetDoubleValueEx(const char* name, double value, int index);
    static bool SetIntValueEx(const char* name, int value, int index);
    static bool GetTextValue(const char* name, std::string& value);
    static bool GetDoubleValue(const char* name, double& value);
    static bool GetIntValue(const char* name, int& value);
    static bool SetTextValue(const char* name, const char* value);
    static bool SetDoubleValue(const char* name, double value);
    static bool SetIntValue(const char* name, int value);
    static bool AppendTextValue(const char* name, const char* value);
    static bool AppendDoubleValue(const char* name, double value);
    static bool AppendIntValue(const char* name, int value);
};

// Registers the namespace Config on a state that luabind was opened on.
void RegisterConfigApi(lua_State* L);

} // namespace VornScripting
