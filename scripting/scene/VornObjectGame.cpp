// VornObject rows of the game-object part: perception, sentience, persistence and the movable
// region. Objects without the part (meshes, lights, floors) give the neutral answers.
#include "scene/objects/GameObject.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"

#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

using VornEngine::CBaseObject;
using VornEngine::IGameObject;

namespace VornScripting
{

// Most rows below go through here: the weak handle is resolved by Target, then the object is asked
// for its game-object part. Null therefore means either that Target gave no object or that the
// object has no such part, and callers treat both alike. The lookup is repeated on every call and
// the pointer is not stored, so a row never holds on to a part whose object has since been
// deleted.
IGameObject* VornObject::Game(const char* method) const
{
    CBaseObject* object = Target(method);
    return object != nullptr ? object->QueryIGameObject() : nullptr;
}

void VornObject::On_Click(int a, int b, int c)
{
    // Setters and actions share this shape: without a part the call is dropped silently, and the
    // script gets no sign that nothing happened.
    if (IGameObject* game = Game("On_Click"))
        game->On_Click(a, b, c);
}

bool VornObject::IsSentient() const
{
    IGameObject* game = Game("IsSentient");
    // The null test must stay first, since the && stops there and the part is not touched when it
    // is missing.
    return game != nullptr && game->IsSentient();
}

float VornObject::GetSentientRadius() const
{
    IGameObject* game = Game("GetSentientRadius");
    // A radius of 0 can mean a real zero or an object without the part; a script cannot tell the
    // two apart from this number.
    return game != nullptr ? game->GetSentientRadius() : 0.0f;
}

float VornObject::GetPerceptiveRadius() const
{
    IGameObject* game = Game("GetPerceptiveRadius");
    return game != nullptr ? game->GetPerceptiveRadius() : 0.0f;
}

void VornObject::SetPerceptiveRadius(float radius)
{
    if (IGameObject* game = Game("SetPerceptiveRadius"))
        game->SetPerceptiveRadius(radius);
}

int VornObject::GetNumOfPerceivedObject() const
{
    IGameObject* game = Game("GetNumOfPerceivedObject");
    return game != nullptr ? game->GetNumOfPerceivedObject() : 0;
}

// Perceived objects are kept by name and looked up in the scene.
VornObject VornObject::GetPerceivedObject(int index) const
{
    IGameObject* game = Game("GetPerceivedObject");
    // The index counts from 0, unlike the usual Lua habit: with 3 perceived objects, 0 to 2 are
    // accepted, while -1 and 3 give an invalid handle. The null test comes first because the count
    // is read from the part.
    if (game == nullptr || index < 0 || index >= game->GetNumOfPerceivedObject())
        return VornObject();
    // The scene lookup can fail even for an index in range, for example when the named object is
    // gone, so callers should test IsValid on the result.
    return VornObject(FindSceneObject(game->GetPerceivedObject(index)));
}

bool VornObject::IsAlwaysSentient() const
{
    IGameObject* game = Game("IsAlwaysSentient");
    return game != nullptr && game->IsAlwaysSentient();
}

void VornObject::SetAlwaysSentient(bool always)
{
    if (IGameObject* game = Game("SetAlwaysSentient"))
        game->SetAlwaysSentient(always);
}

void VornObject::MakeSentient(bool sentient)
{
    if (IGameObject* game = Game("MakeSentient"))
        game->MakeSentient(sentient);
}

void VornObject::UpdateTileContainer()
{
    if (IGameObject* game = Game("UpdateTileContainer"))
        game->UpdateTileContainer();
}

void VornObject::MakeGlobal(bool global)
{
    if (IGameObject* game = Game("MakeGlobal"))
        game->MakeGlobal(global);
}

// The remainder by 32, its sign kept.
void VornObject::SetGroupID(int id)
{
    // For example, 35 becomes 3, 32 becomes 0 and -35 becomes -3.
    if (IGameObject* game = Game("SetGroupID"))
        game->SetGroupID(id % 32);
}

void VornObject::SetSentientField(int value, bool isGroupID)
{
    if (IGameObject* game = Game("SetSentientField"))
        game->SetSentientField(value, isGroupID);
}

bool VornObject::IsSentientWith(const VornObject& other) const
{
    // Only this object's handle goes through Target with the method name; the other one is read
    // straight from its weak handle. The test runs from this object towards the other, and it is
    // false when either side lacks the part.
    IGameObject* game = Game("IsSentientWith");
    CBaseObject* target = other.Get();
    IGameObject* otherGame = target != nullptr ? target->QueryIGameObject() : nullptr;
    return game != nullptr && otherGame != nullptr && game->IsSentientWith(*otherGame);
}

bool VornObject::IsPersistent() const
{
    // Reads the handle directly instead of through Game, so Target is not involved in this query.
    CBaseObject* object = m_object.Get();
    IGameObject* game = object != nullptr ? object->QueryIGameObject() : nullptr;
    // The neutral answer here is true, the reverse of the other yes/no rows: a stale handle, a
    // mesh or a light all count as persistent. Code that must know whether there is a game object
    // to save has to ask for the part itself, as Delete in the scene table does.
    return game == nullptr || game->IsPersistent();
}

void VornObject::SetPersistent(bool persistent)
{
    if (IGameObject* game = Game("SetPersistent"))
        game->SetPersistent(persistent);
}

void VornObject::SetMovableRegion(float cx, float cy, float cz, float ex, float ey, float ez)
{
    // The first three numbers are the centre of the box and the last three its extents, the same
    // order in which GetMovableRegion hands them back.
    if (IGameObject* game = Game("SetMovableRegion"))
        game->SetMovableRegion(VornEngine::CShapeAABB(VornEngine::Vector3(cx, cy, cz),
                                                      VornEngine::Vector3(ex, ey, ez)));
}

void VornObject::GetMovableRegion(float& cx, float& cy, float& cz, float& ex, float& ey,
                                  float& ez) const
{
    VornEngine::CShapeAABB region;
    IGameObject* game = Game("GetMovableRegion");
    // The box is reset when the part reports no region, so anything a failed call may have written
    // to it does not reach the script.
    if (game == nullptr || !game->GetMovableRegion(region))
        region = VornEngine::CShapeAABB();
    cx = region.center.x;
    cy = region.center.y;
    cz = region.center.z;
    ex = region.extents.x;
    ey = region.extents.y;
    ez = region.extents.z;
}

bool VornObject::SaveToDB()
{
    IGameObject* game = Game("SaveToDB");
    // False covers both a failed save and an object with no part to save.
    return game != nullptr && game->SaveToDB();
}

// Adds to the class_ object passed in, so it has to run while VornObject is being registered. In
// the out-value policies _1 is the object itself, so _2 to _7 are the six references of
// GetMovableRegion: Lua passes no arguments and receives six numbers. A changed parameter list
// needs its placeholders changed with it.
void AddVornObjectGameRows(luabind::class_<VornObject>& c)
{
    using luabind::pure_out_value;
    using O = VornObject;
    c.def("On_Click", &O::On_Click) // (button, x, y)
        .def("IsSentient", &O::IsSentient)
        .def("GetSentientRadius", &O::GetSentientRadius)
        .def("GetPerceptiveRadius", &O::GetPerceptiveRadius)
        .def("SetPerceptiveRadius", &O::SetPerceptiveRadius)
        .def("GetNumOfPerceivedObject", &O::GetNumOfPerceivedObject)
        .def("GetPerceivedObject", &O::GetPerceivedObject)
        .def("IsAlwaysSentient", &O::IsAlwaysSentient)
        .def("SetAlwaysSentient", &O::SetAlwaysSentient)
        .def("MakeSentient", &O::MakeSentient)
        .def("UpdateTileContainer", &O::UpdateTileContainer)
        .def("MakeGlobal", &O::MakeGlobal)
        .def("SetGroupID", &O::SetGroupID)
        .def("SetSentientField", &O::SetSentientField) // (value, isGroupID)
        .def("IsSentientWith", &O::IsSentientWith)
        .def("IsPersistent", &O::IsPersistent)
        .def("SetPersistent", &O::SetPersistent)
        .def("SetMovableRegion", &O::SetMovableRegion) // (cx, cy, cz, ex, ey, ez)
        .def("GetMovableRegion", &O::GetMovableRegion,
             pure_out_value(_2) + pure_out_value(_3) + pure_out_value(_4) + pure_out_value(_5) +
                 pure_out_value(_6) + pure_out_value(_7))
        .def("SaveToDB", &O::SaveToDB);
}

} // namespace VornScripting
