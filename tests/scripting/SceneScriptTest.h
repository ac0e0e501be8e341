#pragma once

// A Lua state with every script module over a scene root of the test's own.

#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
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

// The same with an asset manager of the test's own as the engine's.
class SceneAssetScriptTest : public SceneScriptTest
{
protected:
    void SetUp() override
    {
        VornEngine::EngineGlobals::SetAssetManager(&assets);
        SceneScriptTest::SetUp();
    }
    void TearDown() override
    {
        SceneScriptTest::TearDown();
        // The objects let go of their assets before the asset manager goes.
        scene.ResetScene();
        VornEngine::EngineGlobals::SetAssetManager(nullptr);
    }

    VornEngine::WorldAssetManager assets;
};

} // namespace VornTest
