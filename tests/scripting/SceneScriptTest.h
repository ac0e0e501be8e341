#pragma once

// A Lua state with every script module over a scene root of the test's own.

#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "scene/root/SceneObject.h"
#include "scripting/ScriptApi.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"

namespace VornTest
{

class SceneScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VornScripting::SetScriptScene(&scene);
        L = luaL_newstate();
        luaL_openlibs(L);
        luabind::open(L);
        VornScripting::RegisterAllModules(L);
    }
    void TearDown() override
    {
        lua_close(L);
        VornScripting::SetScriptScene(nullptr);
    }
    void Run(const char* code) { ASSERT_EQ(0, luaL_dostring(L, code)) << lua_tostring(L, -1); }
    // The object as the script global name.
    void Bind(const char* name, VornEngine::CBaseObject* object)
    {
        luabind::globals(L)[name] = VornScripting::VornObject(object);
    }

    VornEngine::CSceneObject scene;
    lua_State* L = nullptr;
};

} // namespace VornTest
