/*
 * Drives the configuration store through the Config functions registered in a Lua state, and
 * checks the results from both the Lua and the C++ side. The fixture pairs a fresh Lua state with
 * the process-wide store, which it clears before and after each test because the values would
 * otherwise carry over. One test calls the functions from a script; the other saves the store as a
 * script and runs that script in the same state to fill the store again.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "infocenter/config/ICConfigManager.h"
#include "scripting/ConfigApi.h"
#include "tests/infocenter/RunLuaChunk.h"

namespace
{
class ConfigApiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VornInfoCenter::CICConfigManager::GetInstance()->Clear();
        L = luaL_newstate();
        // Only the base library is opened, which supplies assert and select to the chunks.
        // luaL_requiref leaves the module on the stack, hence the pop after it.
        luaL_requiref(L, "_G", luaopen_base, 1);
        lua_pop(L, 1);
        // luabind has to be opened in the state before anything is registered with it.
        luabind::open(L);
        VornScripting::RegisterConfigApi(L);
    }
    void TearDown() override
    {
        lua_close(L);
        VornInfoCenter::CICConfigManager::GetInstance()->Clear();
    }

    std::string Run(const char* code) { return VornTest::RunLuaChunk(L, code); }

    lua_State* L = nullptr;
};
} // namespace

TEST_F(ConfigApiTest, EveryFunctionReachesTheStore)
{
    // Run gives an empty string on success, so a failed assert shows up as its error text. The
    // list "i" goes from 5 to 5, 6 and then 5, 7; index 2 is past its end and yields false with 0.
    EXPECT_EQ(Run(R"lua(
        assert(Config.SetIntValue("i", 5) == true)
        local ok, v = Config.GetIntValue("i")
        assert(ok == true and v == 5)
        assert(Config.AppendIntValue("i", 6))
        ok, v = Config.GetIntValueEx("i", 1)
        assert(ok and v == 6)
        ok, v = Config.GetIntValueEx("i", 2)
        assert(ok == false and v == 0)
        assert(Config.SetIntValueEx("i", 7, 1) and select(2, Config.GetIntValueEx("i", 1)) == 7)

        assert(Config.AppendTextValue("t", "first"))
        ok, v = Config.GetTextValueEx("t", 0)
        assert(ok and v == "first")
        assert(Config.SetTextValueEx("t", "second", 0) and select(2, Config.GetTextValue("t")) == "second")
        ok, v = Config.GetTextValue("missing")
        assert(ok == false and v == "")
        assert(Config.GetIntValue("t") == false)

        assert(Config.SetDoubleValue("d", 0.25) and Config.AppendDoubleValue("d", 2.5))
        ok, v = Config.GetDoubleValue("d")
        assert(ok and v == 0.25)
        assert(Config.SetDoubleValueEx("d", 9.5, 1) and select(2, Config.GetDoubleValueEx("d", 1)) == 9.5)
        assert(select(2, Config.GetTextValueEx("d", 0)) == "0.25")
    )lua"),
              "");
}

TEST_F(ConfigApiTest, SavedStoreLoadsThroughTheNamespace)
{
    auto* store = VornInfoCenter::CICConfigManager::GetInstance();
    store->SetTextValue("name", "a \"b\"\r\n");
    store->AppendTextValue("name", "\xe4\xb8\xad");
    store->SetDoubleValue("real", 1e-7);
    ASSERT_EQ(store->SaveToFile("api.lua", true), VornInfoCenter::S_OK);
    store->Clear();
    // On failure Lua leaves the error message on top of the stack, where the streamed text picks
    // it up.
    ASSERT_EQ(luaL_dofile(L, "api.lua"), LUA_OK) << lua_tostring(L, -1);
    std::string text;
    store->GetTextValue("name", text, 0);
    EXPECT_EQ(text, "a \"b\"\r\n");
    store->GetTextValue("name", text, 1);
    EXPECT_EQ(text, "\xe4\xb8\xad");
    double real = 0;
    store->GetDoubleValue("real", &real);
    // 1e-7 has no exact binary form, so strict equality holds only if the saved text carries
    // enough digits.
    EXPECT_EQ(real, 1e-7);
}
