// The engine's pattern functions against Lua's own on the same calls, and the interrupt that
// stops a match that backtracks without end.
#include <gtest/gtest.h>

#include <lua5.2/lua.hpp>
#include <string>

#include "krt/runtime/KRTInterrupt.h"
#include "krt/runtime/LuaPatterns.h"

namespace
{
// Runs `code` (which reads the functions from the table `S`) and answers what it returns,
// each value through tostring, or the error text.
std::string Call(lua_State* L, const std::string& code)
{
    lua_settop(L, 0);
    if (luaL_loadstring(L, ("local S = ...; return " + code).c_str()) != LUA_OK)
        return std::string("load: ") + lua_tostring(L, -1);
    lua_getglobal(L, "S");
    if (lua_pcall(L, 1, LUA_MULTRET, 0) != LUA_OK)
        return std::string("error: ") + lua_tostring(L, -1);
    std::string out;
    for (int i = 1; i <= lua_gettop(L); ++i)
    {
        out += i > 1 ? "|" : "";
        out += luaL_tolstring(L, i, nullptr);
        lua_pop(L, 1);
    }
    return out;
}

class LuaPatterns : public testing::Test
{
protected:
    void SetUp() override
    {
        // Two copies of the string library: Lua's (global "S" in `lua`) and ours (in `ours`).
        for (lua_State** L : {&lua, &ours})
        {
            *L = luaL_newstate();
            luaL_openlibs(*L);
        }
        VornEngine::InstallInterruptiblePatterns(ours);
        for (lua_State* L : {lua, ours})
        {
            lua_getglobal(L, "string");
            lua_setglobal(L, "S");
        }
    }
    void TearDown() override
    {
        VornEngine::ClearScriptInterrupt();
        lua_close(lua);
        lua_close(ours);
    }
    lua_State* lua = nullptr;
    lua_State* ours = nullptr;
};
} // namespace

TEST_F(LuaPatterns, GiveLuasResultsAndErrors)
{
    const char* calls[] = {
        // find: plain, anchors, init, captures, position captures
        "S.find('hello world', 'o w')",
        "S.find('hello world', 'o', 6)",
        "S.find('hello', 'l', -2)",
        "S.find('hello', '', 10)",
        "S.find('hello', '', 6)",
        "S.find('a.b', '.', 1, true)",
        "S.find('a+b', '+', 1, true)",
        "S.find('abc', '^b')",
        "S.find('abc', 'c$')",
        "S.find('a$c', '$c')",
        "S.find('key = value', '(%w+)%s*=%s*(%w+)')",
        "S.find('hello', '()ll()')",
        "S.find('a\\0b', '\\0b')",
        "S.find('a\\0b', '%z')",
        // match: classes, sets, repetition, lazy, balance, frontier, back-references
        "S.match('  trim me  ', '^%s*(.-)%s*$')",
        "S.match('2026-12-31', '(%d+)-(%d+)-(%d+)')",
        "S.match('x = [[a]] y', '%[%[(.-)%]%]')",
        "S.match('f(a(b)c)d', '%b()')",
        "S.match('THE (quick) fox', '%f[%a]%a+')",
        "S.match('hello', '[^aeiou]+')",
        "S.match('a]b', '[]]')",
        "S.match('a-b', '[a%-]+')",
        "S.match('0x1F', '0[xX](%x+)')",
        "S.match('say \"hi\" now', '([\"\\'])(.-)%1')",
        "S.match('aaa', 'a-b')",
        "S.match('aaab', 'a*b')",
        "S.match('ab', 'a?b')",
        "S.match('b', 'a?b')",
        "S.match('word1 word2', '%W')",
        "S.match('abc', '.-$')",
        "S.match('', '.*')",
        "S.match('é', '[\\128-\\255]+')",
        // gmatch and gsub
        "(function() local t = {} for k, v in S.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t+1] = k "
        ".. v end return table.concat(t, ',') end)()",
        "(function() local t = {} for w in S.gmatch('one two', '%a*') do t[#t+1] = '<' .. w .. '>' "
        "end return table.concat(t) end)()",
        "(function() local t = {} for p in S.gmatch('abc', '()') do t[#t+1] = p end return "
        "table.concat(t, ',') end)()",
        "S.gsub('hello world', 'o', '0')",
        "S.gsub('hello world', 'o', '0', 1)",
        "S.gsub('hello', '', '-')",
        "S.gsub('abc', '%w', '%0%0')",
        "S.gsub('hello world', '(%w+) (%w+)', '%2 %1')",
        "S.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 7})",
        "S.gsub('$x $y', '%$(%w+)', {x = false})",
        "S.gsub('1 2 3', '%d', function(d) return d * 2 end)",
        "S.gsub('1 2 3', '%d', function(d) if d == '2' then return nil end return 'x' end)",
        "S.gsub('abc', '^.', 'X')",
        "S.gsub('100%', '%%', ' percent')",
        "S.gsub('abc', 'b', 5)",
        // errors
        "S.find('a', '%')",
        "S.find('a', '[a')",
        "S.find('a', '(a')",
        "S.find('a', 'a)')",
        "S.find('a', '%1')",
        "S.find('a', '%f')",
        "S.find('a', '%b(')",
        "S.gsub('a', 'a', '%2')",
        "S.gsub('a', 'a', '%x')",
        "S.gsub('a', 'a', function() return {} end)",
        "S.gsub('a', 'a', true)",
        "S.find(nil, 'a')",
        "S.match(string.rep('a', 300), string.rep('(a)', 33))",
        "S.match(string.rep('a', 300), string.rep('a?', 250) .. 'b')",
    };
    for (const char* call : calls)
        EXPECT_EQ(Call(ours, call), Call(lua, call)) << call;
}

TEST_F(LuaPatterns, AShutdownStopsABacktrackingMatch)
{
    // Without the interrupt this takes longer than the universe has left.
    const std::string call = "S.find(string.rep('a', 40), string.rep('a-', 40) .. 'b')";
    VornEngine::RequestScriptInterrupt();
    // The error names the script line that called the match.
    const std::string error = Call(ours, call);
    EXPECT_EQ(error.rfind("error: script interrupted: the engine is shutting down (in ", 0), 0u)
        << error;
    EXPECT_EQ(error.substr(error.size() - 3), ":1)") << error;
    VornEngine::ClearScriptInterrupt();
    EXPECT_EQ(Call(ours, "S.find(string.rep('a', 20), string.rep('a-', 2) .. 'b')"), "nil");
}
