// The configuration store loading its file through the engine's script runtime.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "infocenter/config/ICConfigManager.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/lua/LuaSqlite3.h"
#include "krt/runtime/CKRTRuntime.h"
#include "scripting/ConfigApi.h"
#include "scripting/ConfigScriptRunner.h"
#include "tests/support/TestPaths.h"

using VornEngine::CKRTRuntime;

namespace
{
void RegisterInfoCenterApi(lua_State* L)
{
    VornInfoCenter::RegisterLuaSqlite3(L);
    VornScripting::RegisterConfigApi(L);
}

class RuntimeScriptTest : public testing::Test
{
protected:
    // Once per process: registering twice on one state would make every function ambiguous.
    static void SetUpTestSuite()
    {
        CKRTRuntime::GetInstance().SetApiRegistrar(RegisterInfoCenterApi);
    }
    void SetUp() override { VornInfoCenter::CICDBManager::StaticInit(); }
    void TearDown() override { VornInfoCenter::CICDBManager::Finalize(); }

    static std::string GlobalText(const char* name)
    {
        lua_State* L = CKRTRuntime::GetInstance().GetMainState();
        lua_getglobal(L, name);
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(not set)";
        lua_pop(L, 1);
        return text;
    }
};
} // namespace

TEST_F(RuntimeScriptTest, ConfigurationLoadsThroughTheMainState)
{
    auto* store = VornInfoCenter::CICConfigManager::GetInstance();
    store->Clear();
    VornScripting::InstallConfigScriptRunner();
    // The file may use the rest of the API too: it runs in the main state.
    VornTest::WriteFile("script/config.lua",
                        "Config.SetIntValue(\"n\",3);\n"
                        "Config.AppendTextValue(\"n\",\"x\");\n"
                        "config_file_ran = tostring(luaopen_sqlite3 ~= nil)\n");
    EXPECT_EQ(store->LoadFromFile(nullptr, true), VornInfoCenter::S_OK);
    int value = 0, count = 0;
    EXPECT_EQ(store->GetIntValue("n", &value), VornInfoCenter::S_OK);
    EXPECT_EQ(value, 3);
    store->GetSize("n", &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(GlobalText("config_file_ran"), "true");
    store->SetScriptRunner(nullptr);
    store->Clear();
}
