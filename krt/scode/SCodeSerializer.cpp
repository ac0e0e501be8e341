/*
 * Turns a Lua value into sCode text by recursive descent: SerializeToSCode starts WriteValue at
 * depth 0, WriteValue hands tables to WriteTable, and WriteTable calls WriteValue again for each
 * entry whose key it can write. Text is appended to a string passed down the calls, while the
 * Result passed back up decides whether an entry is dropped or the whole run is given up. The one
 * piece of shared state is the userdata writer, which has to be installed before userdata can be
 * written.
 */
#include "krt/scode/SCodeSerializer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <lua5.2/lua.hpp>

#include "krt/scode/SCodeCheck.h"
#include "platform/log/OutputLog.h"
#include "platform/text/LuaStringText.h"

namespace VornEngine
{
namespace
{
SCodeUserdataWriter g_userdataWriter = nullptr;

enum class Result
{
    Ok,
    Skip, // this value cannot be written; a table leaves the entry out
    Fatal // the whole serialisation fails (a string too long, nesting too deep)
};

bool WriteString(lua_State* L, int index, std::string& out)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    if (length >= kMaxSCodeString)
    {
        OutputLog("Error: SerializeToSCode() failed because one of its strings exceeds the "
                  "size of %d\r\n",
                  460);
        return false;
    }
    out += QuoteSCodeString(std::string(text, length));
    return true;
}

Result WriteValue(lua_State* L, int index, int depth, std::string& out);

// Keys that read back as names are written bare, everything else as ["key"].
void WriteStringKey(const std::string& key, std::string& out)
{
    if (IsSCodeName(key))
        out += key;
    else
        out += "[" + QuoteSCodeString(key) + "]";
}

Result WriteTable(lua_State* L, int index, int depth, std::string& out)
{
    if (depth >= kMaxSCodeDepth)
    {
        OutputLog("Error: SerializeToSCode() failed because its tables nest deeper than %d\r\n",
                  kMaxSCodeDepth);
        return Result::Fatal;
    }
    // Each nesting level leaves its key and value on the stack while the entry's value is written,
    // so room is claimed per level; Lua guarantees a C function just 20 free slots.
    if (!lua_checkstack(L, 4))
        return Result::Fatal;
    // A relative index such as -1 would mean another slot once lua_pushnil pushes, so it is made
    // absolute first.
    index = lua_absindex(L, index);
    out += "{";
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        // The entry is built apart from out so that a skipped value leaves no dangling key: {a=1,
        // f=print} gives {a=1.000,}.
        std::string entry;
        bool keyOk = false;
        int keyType = lua_type(L, -2);
        // The type is tested before lua_tolstring because that call converts a number key in
        // place, which would confuse lua_next.
        if (keyType == LUA_TSTRING)
        {
            size_t length = 0;
            const char* key = lua_tolstring(L, -2, &length);
            if (length > 0 && length < kMaxSCodeString)
            {
                WriteStringKey(std::string(key, length), entry);
                keyOk = true;
            }
        }
        else if (keyType == LUA_TNUMBER)
        {
            double key = lua_tonumber(L, -2);
            if (std::isfinite(key) && std::fabs(key) < 9.0e15)
            {
                entry += "[" + std::to_string(static_cast<long long>(key)) + "]";
                keyOk = true;
            }
        }
        if (keyOk)
        {
            entry += "=";
            Result r = WriteValue(L, -1, depth + 1, entry);
            if (r == Result::Fatal)
            {
                lua_pop(L, 2);
                return r;
            }
            if (r == Result::Ok)
                out += entry + ",";
        }
        lua_pop(L, 1);
    }
    out += "}";
    return Result::Ok;
}

Result WriteValue(lua_State* L, int index, int depth, std::string& out)
{
    switch (lua_type(L, index))
    {
    case LUA_TBOOLEAN:
        out += lua_toboolean(L, index) ? "true" : "false";
        return Result::Ok;
    case LUA_TNUMBER:
    {
        std::string number;
        if (!FormatSCodeNumber(lua_tonumber(L, index), number))
            return Result::Skip;
        out += number;
        return Result::Ok;
    }
    case LUA_TSTRING:
        return WriteString(L, index, out) ? Result::Ok : Result::Fatal;
    case LUA_TTABLE:
        return WriteTable(L, index, depth, out);
    case LUA_TUSERDATA:
        if (g_userdataWriter != nullptr)
        {
            std::string text;
            if (g_userdataWriter(L, index, text))
            {
                out += text;
                return Result::Ok;
            }
        }
        return Result::Skip;
    default:
        return Result::Skip;
    }
}
} // namespace

std::string QuoteSCodeString(const std::string& text)
{
    return '"' + EscapeLuaString(text) + '"';
}

bool FormatSCodeNumber(double value, std::string& out)
{
    if (!std::isfinite(value))
        return false;
    // The largest double has 309 digits before the point, so with sign, point and three decimals
    // it takes 314 characters and fits.
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        return false;
    out.assign(buffer, result.ptr);
    return true;
}

void SetSCodeUserdataWriter(SCodeUserdataWriter writer)
{
    g_userdataWriter = writer;
}

bool SerializeToSCode(lua_State* L, const char* name, int index, std::string& out)
{
    // out is emptied first and filled last, so a failed call leaves it empty. A top-level Skip,
    // such as nil, counts as failure too, since there is no table to leave it out of.
    out.clear();
    if (L == nullptr)
        return false;
    index = lua_absindex(L, index);
    int top = lua_gettop(L);
    std::string text;
    Result r = WriteValue(L, index, 0, text);
    lua_settop(L, top);
    if (r != Result::Ok)
        return false;
    if (name != nullptr && name[0] != '\0')
        out = std::string(name) + "=" + text;
    else
        out = std::move(text);
    return true;
}

} // namespace VornEngine
