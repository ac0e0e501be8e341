#include <functional>
#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <random>

#include "krt/scode/SCodeCheck.h"
#include "krt/scode/SCodeSerializer.h"
#include "tests/krt/KrtTestSupport.h"

using namespace VornEngine;

TEST(SCodeCheck, PureAndNotPureTexts)
{
    struct Case
    {
        std::string text;
        bool pure;
    };
    const Case cases[] = {
        {"msg={name=\"a\",pos={[1]=1.000,[2]=2.000,},}", true},
        {"msg={name=\"a\",pos={1.000,2.000}}", false}, // positional items
        {"msg=-5;", true},
        {"msg = -0x1F", true},
        {"msg=1e-3", true},
        {"msg=-x", false},
        {"msg=5;x=1", false},
        {"msg={[\"\"]=1}", false},
        {"msg={[\"k\"]=1}", true},
        {"msg={[ [[]] ]=1}", false}, // an empty long-string key is empty too
        {"msg={[ [==[k]==] ]=1}", true},
        {"msg={[-3]=1}", true},
        {"msg={[-x]=1}", false},
        {"msg={[[k]]=1}", false}, // '[' key must be followed by a number or string, not a '['
        {"msg={a=1;b=2}", false},
        {"msg=nil", true},
        {"msg={a=true b=false}", true},
        {"msg='it''s'", false},
        {"x=1", false},
        {"msg=f()", false},
        {"msg=os.exit()", false},
        {"os.exit()", false},
        {"msg=\"a\"..\"b\"", false},
        {"msg=1 -- trailing comment", true},
        {"msg=--[[ long\ncomment ]] 2", true},
        {"msg=\"unfinished", false},
        {"msg=\"line\nbreak\"", false},
        {"msg=\"\\q\"", false},
        {"msg=\"\\300\"", false},
        {"msg=\"\\255\\x41\\z   \\n\"", true},
        {"msg=5x", false},
        {"msg=3..2", false},
        {"msg={[1]=", false},
        {"msg={[1=2}", false},
        {"", false},
        // Long brackets with levels do not nest: the first "]]" closes "[[", so the call runs.
        {"msg=[[ [[ ]] ;print('x') --]]", false},
        {"msg=[==[ ]] ]=] ]==]", true},
        {"msg=[==[ ]] ]==] print('x') --[==[ ]==]", false},
        {"msg=1 --[==[ ]] print('x') ]==]", true},
        {"msg=1 --[=[ ]] \nprint('x') --]=]", true},
        {"msg=1 --[= \nprint('x')", false},
        {"msg=[=x[ ]]", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSCodePureData(c.text), c.pure) << c.text;
}

TEST(SCodeCheck, NestingLimit)
{
    auto nested = [](int depth)
    {
        std::string text = "msg=";
        for (int i = 0; i < depth; ++i)
            text += "{a=";
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += "}";
        return text;
    };
    EXPECT_TRUE(IsSCodePureData(nested(200)));
    std::string error;
    EXPECT_FALSE(IsSCodePureData(nested(201), &error));
    EXPECT_NE(error.find("too many syntax levels"), std::string::npos) << error;
}

class SCodeSerializerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        KrtTest::ClearLog();
    }
    void TearDown() override { lua_close(L); }

    // Serialises the value the expression gives.
    bool Serialize(const char* expression, std::string& out)
    {
        std::string chunk = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), LUA_OK);
        bool ok = SerializeToSCode(L, "msg", -1, out);
        lua_pop(L, 1);
        return ok;
    }

    lua_State* L = nullptr;
};

TEST_F(SCodeSerializerTest, WritesValues)
{
    struct Case
    {
        const char* expression;
        const char* text;
    };
    const Case cases[] = {
        {"true", "msg=true"},
        {"1", "msg=1.000"},
        {"-0.5", "msg=-0.500"},
        {"1e308 * 10", nullptr}, // not finite
        {"'a\"b\\\\c\\n'", "msg=\"a\\\"b\\\\c\\n\""},
        {"'cr\\rnul\\0bel\\7'", "msg=\"cr\\rnul\\000bel\\007\""},
        {"{x=1}", "msg={x=1.000,}"},
        {"{[2]='x'}", "msg={[2]=\"x\",}"},
        {"{['a b']=1}", "msg={[\"a b\"]=1.000,}"},
        {"{['end']=1}", "msg={[\"end\"]=1.000,}"},
        {"{[true]=1, f=print, ['']=2}", "msg={}"},
        {"nil", nullptr},
        {"print", nullptr},
        {"string.rep('x', 511)", ""},
        {"string.rep('x', 512)", nullptr},
        {"{a=1, s=string.rep('x', 512)}", nullptr}, // anywhere in the value fails the whole
    };
    for (const Case& c : cases)
    {
        std::string out;
        bool ok = Serialize(c.expression, out);
        EXPECT_EQ(ok, c.text != nullptr) << c.expression;
        if (c.text != nullptr && c.text[0] != '\0')
        {
            EXPECT_EQ(out, c.text) << c.expression;
        }
    }
    EXPECT_NE(KrtTest::Log().find("Error: SerializeToSCode() failed because one of its strings "
                                  "exceeds the size of 460"),
              std::string::npos);
}

TEST_F(SCodeSerializerTest, LargeNumbersAreWholeAndLocaleFree)
{
    std::string out;
    ASSERT_TRUE(Serialize("1e300", out));
    EXPECT_EQ(out.size(), std::string("msg=").size() + 301 + 4);
    EXPECT_TRUE(IsSCodePureData(out));
}

TEST_F(SCodeSerializerTest, CyclicTableStopsWithAnError)
{
    std::string out;
    EXPECT_FALSE(Serialize("(function() local t = {} t.self = t return t end)()", out));
    EXPECT_NE(KrtTest::Log().find("deeper than 200"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

// What the serialiser writes always passes the check and reads back equal.
TEST_F(SCodeSerializerTest, OutputIsPureAndReadsBackEqual)
{
    const char* kCompare = R"lua(
        local function equal(a, b)
          if type(a) ~= type(b) then return false end
          if type(a) == 'number' then return math.abs(a - b) < 0.0006 end
          if type(a) ~= 'table' then return a == b end
          for k, v in pairs(a) do if not equal(v, b[k]) then return false end end
          for k in pairs(b) do if a[k] == nil then return false end end
          return true
        end
        return equal(original, msg)
    )lua";
    std::mt19937 random(1234);
    auto randomString = [&]()
    {
        std::string s;
        int n = random() % 12;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(random() % 256);
        return s;
    };
    // Builds a random table on the stack: string and integer keys, numbers, strings, booleans.
    std::function<void(int)> build = [&](int depth)
    {
        lua_newtable(L);
        int entries = random() % 6;
        for (int i = 0; i < entries; ++i)
        {
            if (random() % 2 == 0)
            {
                std::string key = randomString();
                if (key.empty())
                    key = "k";
                lua_pushlstring(L, key.data(), key.size());
            }
            else
                lua_pushinteger(L, static_cast<int>(random() % 2000) - 1000);
            switch (random() % (depth < 4 ? 4 : 3))
            {
            case 0:
                lua_pushnumber(L, (static_cast<int>(random() % 2000000) - 1000000) / 1000.0);
                break;
            case 1:
            {
                std::string value = randomString();
                lua_pushlstring(L, value.data(), value.size());
                break;
            }
            case 2:
                lua_pushboolean(L, random() % 2);
                break;
            default:
                build(depth + 1);
            }
            lua_settable(L, -3);
        }
    };
    for (int round = 0; round < 300; ++round)
    {
        build(0);
        lua_pushvalue(L, -1);
        lua_setglobal(L, "original");
        std::string out;
        ASSERT_TRUE(SerializeToSCode(L, "msg", -1, out));
        lua_pop(L, 1);
        std::string error;
        ASSERT_TRUE(IsSCodePureData(out, &error)) << out << "\n" << error;
        ASSERT_EQ(luaL_loadbufferx(L, out.data(), out.size(), "=sCode", "t"), LUA_OK) << out;
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK);
        ASSERT_EQ(luaL_dostring(L, kCompare), LUA_OK);
        ASSERT_TRUE(lua_toboolean(L, -1)) << out;
        lua_pop(L, 1);
    }
}
