// Namespace VornSelection: the 32 numbered selection groups of scene objects and GUI controls.
#include "scripting/world/VornSelectionApi.h"

#include "gui/controls/GUIRoot.h"
#include "scene/selection/SelectionManager.h"
#include "scripting/scene/VornObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

using VornEngine::CSelectionManager;

namespace VornScripting
{
namespace
{
// The groups live in this one process-wide manager, so scripts and native code see the same
// selection.
CSelectionManager& Selection()
{
    return CSelectionManager::GetInstance();
}

void AddObject(const VornObject& object, int group)
{
    // A handle whose object is gone is skipped without a message, and the script gets no result
    // that would tell it so.
    if (object.Get() != nullptr)
        Selection().AddObject(object.Get(), group);
}

void RemoveObject(const VornObject& object)
{
    if (object.Get() != nullptr)
        Selection().RemoveObject(object.Get());
}

// Gives null for a null name as well as for whatever name the GUI root does not find, so the
// callers need a single test.
VornEngine::CGUIBase* Control(const char* name)
{
    return name != nullptr ? VornEngine::CGUIRoot::GetInstance().GetUIObject(name) : nullptr;
}

// The result says only that the control was found. What the manager does with it, for instance in
// a group with a maximum, is not reported.
bool AddUIObject(const char* name, int group)
{
    VornEngine::CGUIBase* control = Control(name);
    if (control == nullptr)
        return false;
    Selection().AddUIObject(control, group);
    return true;
}

bool RemoveUIObject(const char* name)
{
    VornEngine::CGUIBase* control = Control(name);
    if (control == nullptr)
        return false;
    // Takes no group: the manager is given just the control, as RemoveObject gives it just the
    // object.
    Selection().RemoveUIObject(control);
    return true;
}

// Only scene objects come back; a GUI item or an index past the end gives an invalid handle.
VornObject GetObject(int group, int index)
{
    CSelectionManager::Item item;
    // The item is read only after the manager reports success; otherwise the script gets a default
    // handle.
    if (!Selection().GetObject(group, index, item))
        return VornObject();
    return VornObject(item.AsObject());
}

// Group numbers are passed on as the script gives them, here and in the rows below; this layer
// checks no range.
int GetItemNumInGroup(int group)
{
    return Selection().GetItemNumInGroup(group);
}

void SelectGroup(int group, bool selected)
{
    Selection().SelectGroup(group, selected);
}

void ClearGroup(int group)
{
    Selection().ClearGroup(group);
}

void SetMaxItemNumberInGroup(int group, int n)
{
    Selection().SetMaxItemNumberInGroup(group, n);
}

int GetMaxItemNumberInGroup(int group)
{
    return Selection().GetMaxItemNumberInGroup(group);
}
} // namespace

void RegisterSelectionApi(lua_State* L)
{
    using luabind::def;
    // The module has no name of its own, so VornSelection becomes a global Lua table.
    luabind::module(L)[luabind::namespace_(
        "VornSelection")[def("AddObject", &AddObject),           // (object, group)
                         def("RemoveObject", &RemoveObject),     // (object)
                         def("AddUIObject", &AddUIObject),       // (control name, group) -> found
                         def("RemoveUIObject", &RemoveUIObject), // (control name) -> found
                         def("GetObject", &GetObject),           // (group, index) -> object
                         def("GetItemNumInGroup", &GetItemNumInGroup),
                         def("SelectGroup", &SelectGroup), // (group, selected)
                         def("ClearGroup", &ClearGroup),
                         def("SetMaxItemNumberInGroup", &SetMaxItemNumberInGroup), // (group, n)
                         def("GetMaxItemNumberInGroup", &GetMaxItemNumberInGroup)]];
}

} // namespace VornScripting
