// VornObject's position rows as plain C functions in the class's method table: scripts move
// objects every frame, and the general binding's overload matching costs several times the
// work itself.
#include "scripting/scene/VornObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/inheritance.hpp>
#include <luabind/detail/object_rep.hpp>

namespace VornScripting
{
namespace
{
VornObject* Self(lua_State* L)
{
    luabind::detail::object_rep* rep = luabind::detail::get_instance(L, 1);
    void* self = rep != nullptr
                     ? rep->get_instance(luabind::detail::registered_class<VornObject>::id).first
                     : nullptr;
    if (self == nullptr)
        luaL_argerror(L, 1, "VornObject expected");
    return static_cast<VornObject*>(self);
}

float Number(lua_State* L, int index)
{
    return static_cast<float>(luaL_checknumber(L, index));
}

int GetPosition(lua_State* L)
{
    float x = 0, y = 0, z = 0;
    Self(L)->GetPosition(x, y, z);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    lua_pushnumber(L, z);
    return 3;
}

int SetPosition(lua_State* L)
{
    VornObject* self = Self(L);
    self->SetPosition(Number(L, 2), Number(L, 3), Number(L, 4));
    return 0;
}
} // namespace

void InstallFastVornObjectRows(lua_State* L)
{
    luabind::detail::class_rep* rep =
        luabind::detail::class_registry::get_registry(L)->find_class(typeid(VornObject));
    if (rep == nullptr)
        return;
    rep->get_table(L);
    lua_pushcfunction(L, &GetPosition);
    lua_setfield(L, -2, "GetPosition");
    lua_pushcfunction(L, &SetPosition);
    lua_setfield(L, -2, "SetPosition");
    lua_pop(L, 1);
}

} // namespace VornScripting
