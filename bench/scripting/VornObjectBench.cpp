// VornObject:GetPosition and SetPosition from Lua against plain C functions that do the same on
// the same object.
#include <benchmark/benchmark.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "bench/support/RatioReporter.h"
#include "scene/objects/SphereObject.h"
#include "scripting/ScriptApi.h"
#include "scripting/scene/VornObject.h"

using namespace VornEngine;

namespace
{
// The loop is inside the Lua chunk so that the cost of entering it from C++ is spread over 1000
// rounds, 2000 calls in all. kPlain must keep the same shape, or the ratio would measure more than
// the calls.
constexpr const char* kBound = "for i = 1, 1000 do\n"
                               "  local x, y, z = object:GetPosition()\n"
                               "  object:SetPosition(x + 1, y, z)\n"
                               "end";
constexpr const char* kPlain = "for i = 1, 1000 do\n"
                               "  local x, y, z = getpos(raw)\n"
                               "  setpos(raw, x + 1, y, z)\n"
                               "end";

// The object is argument 1, which is why SetPos reads its coordinates from 2 to 4.
CBaseObject* Raw(lua_State* L)
{
    return static_cast<CBaseObject*>(lua_touserdata(L, 1));
}

int GetPos(lua_State* L)
{
    Vector3 p;
    Raw(L)->GetPosition(p);
    lua_pushnumber(L, p.x);
    lua_pushnumber(L, p.y);
    lua_pushnumber(L, p.z);
    // Tells Lua how many of the pushed values are results, in the order x, y, z.
    return 3;
}

int SetPos(lua_State* L)
{
    // luaL_checknumber raises a Lua error for a value that is not a number; the lua_pcall in
    // RunChunk catches it.
    Raw(L)->SetPosition(Vector3(static_cast<float>(luaL_checknumber(L, 2)),
                                static_cast<float>(luaL_checknumber(L, 3)),
                                static_cast<float>(luaL_checknumber(L, 4))));
    return 0;
}

struct State
{
    State()
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        // luabind has to be opened in the state before modules are registered or globals set
        // through it.
        luabind::open(L);
        VornScripting::RegisterAllModules(L);
        luabind::globals(L)["object"] = VornScripting::VornObject(&object);
        lua_pushlightuserdata(L, &object);
        lua_setglobal(L, "raw");
        lua_register(L, "getpos", &GetPos);
        lua_register(L, "setpos", &SetPos);
    }
    // Closes Lua before the members are destroyed, so the wrapper held in the global goes while
    // the object still exists.
    ~State() { lua_close(L); }

    CSphereObject object;
    lua_State* L = nullptr;
};

void RunChunk(benchmark::State& state, const char* code)
{
    // Each benchmark gets a fresh state and object, so both start from the same position.
    State s;
    luaL_loadstring(s.L, code);
    // Takes the compiled chunk off the stack and keeps it in the registry, so compiling stays
    // outside the timing.
    const int chunk = luaL_ref(s.L, LUA_REGISTRYINDEX);
    for (auto _ : state)
    {
        // lua_pcall removes the function it calls, so the chunk must be pushed again for each
        // iteration.
        lua_rawgeti(s.L, LUA_REGISTRYINDEX, chunk);
        if (lua_pcall(s.L, 0, 0, 0) != 0)
        {
            // On failure the error message is on top of the stack and becomes the reason shown for
            // the skip.
            state.SkipWithError(lua_tostring(s.L, -1));
            break;
        }
    }
    Vector3 p;
    // Reads the final position back so that the moves have a result that is used.
    s.object.GetPosition(p);
    benchmark::DoNotOptimize(p);
}

void BM_VornObjectPosition(benchmark::State& state)
{
    RunChunk(state, kBound);
}

void BM_PlainCFunctions(benchmark::State& state)
{
    RunChunk(state, kPlain);
}

BENCHMARK(BM_VornObjectPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCFunctions)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_VornObjectPosition", "BM_PlainCFunctions",
                                       "VornObject position rows", 2,
                                       "plain lua_CFunctions' time (aim < 1.5)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
