// VornScene.CreateCharacter, the VornCharacter class, and VornObject:ToCharacter.
#include "characters/rpg/RpgCharacter.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "scene/root/SceneObject.h"
#include "scripting/characters/VornCharacter.h"
#include "scripting/characters/VornControllers.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"
#include "scripting/scene/VornSceneNative.h"

#include <cstdlib>
#include <ctime>

#include <luabind/luabind.hpp>

using VornEngine::AssetEntity;
using VornEngine::CBaseObject;
using VornEngine::CRpgCharacter;

namespace VornScripting
{

namespace
{
// Constructing a std::string from a null pointer is undefined, so a missing name is turned into
// empty text here.
std::string NameText(const char* text)
{
    return text != nullptr ? text : std::string();
}

// A name no object of the scene has yet: the name itself, or it followed by a random number.
std::string FreeName(const std::string& name)
{
    // The usual case: an unused name is returned unchanged, with no random number and no log line.
    if (FindSceneObject(name) == nullptr)
        return name;
    // Seeds from the clock in whole seconds, so two calls within one second start the same number
    // sequence. The lookup in the loop below is what keeps the names apart, not the seed.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::string candidate;
    // Tries numbers until the scene has no object of that name. If "guard" is taken and rand gives
    // 4127, the candidate is "guard4127"; if that is taken too, the next number is added to the
    // original name, not to the candidate.
    do
        candidate = name + std::to_string(std::rand());
    while (FindSceneObject(candidate) != nullptr);
    VornEngine::OutputLog(
        "warning: global object with the name %s already exists. Thus a new object named "
        "%s is created instead.\r\n",
        name.c_str(), candidate.c_str());
    // The caller gets an object under a different name than it asked for, so a script should use
    // the returned handle rather than look the object up by the requested name.
    return candidate;
}

// A key whose fourth character from the end is '_' and the third 's' ("..._s.x").
bool IsLocalModelKey(const std::string& key)
{
    // For "hero_s.x" the size is 8, so positions 4 and 5 are tested and hold '_' and 's'. The size
    // test comes first because n - 4 is unsigned and would wrap on shorter keys. A bare "_s.x" has
    // size 4 and is rejected. The last two characters are not looked at.
    const size_t n = key.size();
    return n > 4 && key[n - 4] == '_' && key[n - 3] == 's';
}

VornObject NewCharacter(const char* nameText, AssetEntity* model, const char* onLoadScript,
                        bool isGlobal, float physicsRadius, float facing, float scaling)
{
    // Fetched before anything is allocated, so without a scene the function ends with an empty
    // handle and no character to clean up.
    VornEngine::CSceneObject* scene = GetSceneForNewObject("CreateCharacter");
    if (scene == nullptr)
        return VornObject();
    const std::string name = FreeName(NameText(nameText));
    // The model key overrides the script's wish: such a model always makes a character that is not
    // global. This must be settled before MakeGlobal below.
    if (model != nullptr && IsLocalModelKey(model->GetKey().ToString()))
        isGlobal = false;
    // Identity, load script, radius and facing are set before InitObject, so they are already in
    // place when the object is initialised. Size scale follows afterwards. Keep this order when
    // adding further settings.
    auto* character = new CRpgCharacter();
    character->MakeGlobal(isGlobal);
    character->SetIdentifier(name);
    // A null script leaves the character's own default alone, whereas an empty string is still
    // passed on.
    if (onLoadScript != nullptr)
        character->SetOnLoadScript(onLoadScript);
    character->SetPhysicsRadius(physicsRadius);
    character->SetFacing(facing);
    character->InitObject(model);
    // Exactly 1.0 skips the call, so the character keeps the scale it has after InitObject.
    if (scaling != 1.0f)
        character->SetSizeScale(scaling);
    character->SetModified(true);
    // The first character made while the scene has no current player takes that role. Later ones
    // leave the player as it is.
    if (scene->GetCurrentPlayer() == nullptr)
        scene->SetCurrentPlayer(character);
    return VornObject(character);
}

VornObject CreateCharacter(const char* name, const VornAssetObject& model, const char* onLoadScript,
                           bool isGlobal, float physicsRadius, float facing, float scaling)
{
    // An invalid asset handle does not stop the creation: the character is initialised with a null
    // model.
    return NewCharacter(name, model.IsValid() ? model.GetEntity() : nullptr, onLoadScript, isGlobal,
                        physicsRadius, facing, scaling);
}

VornObject CreateCharacterByKey(const char* name, const char* modelKey, const char* onLoadScript,
                                bool isGlobal, float physicsRadius, float facing, float scaling)
{
    // Stays null when the key is empty, when there is no asset manager, or when both lookups fail.
    // The character is created in those cases too.
    AssetEntity* model = nullptr;
    VornEngine::WorldAssetManager* assets = VornEngine::EngineGlobals::GetAssetManager();
    const std::string key = NameText(modelKey);
    if (assets != nullptr && !key.empty())
    {
        // The order decides which asset wins when a key is known to both lookups: the VornX model
        // comes first, and the multi-animation is asked only if that gives null.
        model = assets->GetVornXModel(key);
        if (model == nullptr)
            model = assets->GetMultiAnimation(key);
    }
    return NewCharacter(name, model, onLoadScript, isGlobal, physicsRadius, facing, scaling);
}

VornCharacter ToCharacter(const VornObject& object)
{
    return VornCharacter(object.Get());
}

void AddToCharacterRow(luabind::class_<VornObject>& c)
{
    // A free function works as a method here because luabind passes the object as the first
    // argument, so scripts write object:ToCharacter().
    c.def("ToCharacter", &ToCharacter);
}
} // namespace

namespace VornSceneNative
{
void CreateCharacter__(VornObject& out, const char* name, const VornAssetObject& model,
                       const char* onLoadScript, bool isGlobal, float physicsRadius, float facing,
                       float scaling)
{
    // Native counterpart of the Lua function with the asset overload. The result is assigned to
    // out in all cases, so an earlier handle in it is replaced by an empty one when there is no
    // scene.
    out = CreateCharacter(name, model, onLoadScript, isGlobal, physicsRadius, facing, scaling);
}
} // namespace VornSceneNative

luabind::scope VornCharacterClass()
{
    using luabind::def;
    using C = VornCharacter;
    // Names bound twice, such as PlayAnimation, MountOn, AddAction and CastEffect, are overloads
    // that luabind selects by the number and types of the Lua arguments. The C++ methods have
    // distinct names, so no casts are needed to pick one.
    return luabind::class_<C>("VornCharacter")
               .def(luabind::constructor<>())
               .def("IsValid", &C::IsValid)
               .def("FallDown", &C::FallDown)
               .def("SetSpeedScale", &C::SetSpeedScale)
               .def("GetSpeedScale", &C::GetSpeedScale)
               .def("SetSizeScale", &C::SetSizeScale)
               .def("GetSizeScale", &C::GetSizeScale)
               .def("SetFocus", &C::SetFocus)
               .def("ResetBaseModel", &C::ResetBaseModel)
               .def("LoadStoredModel", &C::LoadStoredModel)
               .def("SetSkin", &C::SetSkin)
               .def("GetSkin", &C::GetSkin)
               .def("AddAttachment", &C::AddAttachment)
               .def("RemoveAttachment", &C::RemoveAttachment)
               .def("PlayAnimation", &C::PlayAnimationId)
               .def("PlayAnimation", &C::PlayAnimation)
               .def("Stop", &C::Stop)
               .def("MoveTo", &C::MoveTo)
               .def("SetBodyParams", &C::SetBodyParams)
               .def("GetBodyParams", &C::GetBodyParams)
               .def("SetDisplayOptions", &C::SetDisplayOptions)
               .def("GetDisplayOptions", &C::GetDisplayOptions)
               .def("SetCharacterSlot", &C::SetCharacterSlot)
               .def("GetCharacterSlotItemID", &C::GetCharacterSlotItemID)
               .def("RefreshModel", &C::RefreshModel)
               .def("LoadFromFile", &C::LoadFromFile)
               .def("SaveToFile", &C::SaveToFile)
               .def("MountOn", &C::MountOn)
               .def("MountOn", &C::MountOnTarget)
               .def("HasMountPoint", &C::HasMountPoint)
               .def("IsMounted", &C::IsMounted)
               .def("AddAction", &C::AddAction)
               .def("AddAction", &C::AddActionWith)
               .def("WalkingOrRunning", &C::WalkingOrRunning)
               .def("GetCartoonFaceComponent", &C::GetCartoonFaceComponent)
               .def("SetCartoonFaceComponent", &C::SetCartoonFaceComponent)
               .def("IsSupportCartoonFace", &C::IsSupportCartoonFace)
               .def("IsCustomModel", &C::IsCustomModel)
               .def("GetGender", &C::GetGender)
               .def("GetRaceID", &C::GetRaceID)
               .def("UseAIModule", &C::UseAIModule)
               .def("AssignAIController", &C::AssignAIController)
               .def("IsAIControllerEnabled", &C::IsAIControllerEnabled)
               .def("GetMovieController", &C::GetMovieController)
               .def("GetSeqController", &C::GetSeqController)
               .def("CastEffect", &C::CastEffect)
               .def("CastEffect", &C::CastEffectAt),
           VornControllerClasses(),
           def("CreateCharacter", &CreateCharacter), // (name, asset, script, global, r, facing, s)
           def("CreateCharacter", &CreateCharacterByKey); // (name, key, ...)
}

// Registered before the scene's own rows, so that VornObject gets ToCharacter.
void RegisterCharacterApi(lua_State* L)
{
    SetVornObjectExtension(&AddToCharacterRow);
    // The returned scope is a chain joined by commas, so the controller classes and both
    // CreateCharacter overloads land in the VornScene table together with VornCharacter.
    luabind::module(L)[luabind::namespace_("VornScene")[VornCharacterClass()]];
}

} // namespace VornScripting
