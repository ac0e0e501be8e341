// Namespace VornScene: creating, attaching, finding and deleting scene objects, and the scene's
// switches. Every row forwards to the registered scene root; without one it gives the neutral
// result.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <cstdio>
#include <string>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "scene/lights/LightObject.h"
#include "scene/lights/LightParam.h"
#include "scene/objects/FloorObject.h"
#include "scene/objects/GameObject.h"
#include "scene/objects/ManagedLoader.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/MissileObject.h"
#include "scene/persistence/NpcStore.h"
#include "scene/root/SceneObject.h"
#include "scripting/ScriptApi.h"
#include "scripting/scene/SceneApiArguments.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornCameraApi.h"
#include "scripting/scene/VornObject.h"
#include "scripting/scene/VornSceneNative.h"
#include "scripting/scene/VornSceneRows.h"
#include "scripting/world/VornDataProvider.h"
#include "scripting/world/VornSelectionApi.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/tile/CTerrain.h"

using VornEngine::CBaseObject;
using VornEngine::CSceneObject;
using VornEngine::Matrix4;
using VornEngine::MeshEntity;

namespace VornScripting
{
namespace
{
// Building a std::string from a null pointer is undefined, so text arguments pass through here
// before they become strings; null turns into the empty text.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

VornEngine::WorldAssetManager* Assets()
{
    return VornEngine::EngineGlobals::GetAssetManager();
}

VornObject GetObject(const char* text)
{
    // A name that finds nothing still yields a handle, one whose IsValid is false, so scripts
    // receive an object they can call methods on and not nil.
    return VornObject(FindSceneObject(Text(text)));
}

VornObject GetPlayer()
{
    CSceneObject* scene = GetScriptScene();
    return VornObject(scene != nullptr ? scene->GetCurrentPlayer() : nullptr);
}

VornObject GetActor()
{
    CSceneObject* scene = GetScriptScene();
    return VornObject(scene != nullptr ? scene->GetCurrentActor() : nullptr);
}

void SetActor(const VornObject& object)
{
    // An empty or stale handle gives null, and that null is handed to the scene as the new actor.
    if (CSceneObject* scene = GetScriptScene())
        scene->SetCurrentActor(object.Get());
}

// Saving the world rewrites the on-load script of the terrain tile under the object, unless
// the object is a global character or a tile's own on-load script is placing it.
void MarkTileModified(CBaseObject* object)
{
    // Two cases leave the tile alone. While an on-load script runs, the objects it places come
    // from that script already, so marking the tile would make merely loading it look like an
    // edit. Global characters are skipped because they do not belong to a tile's script. The
    // object must not be null, which Attach and Delete check first.
    if (VornEngine::EngineGlobals::IsLoadingOnloadScript() ||
        (object->GetMyType() >= CBaseObject::CATEGORY_FIRST_CHARACTER && object->IsGlobal()))
        return;
    VornEngine::CGlobalTerrain* terrain = VornEngine::EngineGlobals::GetGlobalTerrain();
    if (terrain == nullptr)
        return;
    VornEngine::Vector3 p;
    object->GetPosition(p);
    // Tiles lie in the horizontal plane, so x and z choose the tile and the height y is not used.
    terrain->SetContentModified(p.x, p.z, true, VornEngine::CTerrain::kModifiedOnload);
}

void Attach(const VornObject& handle)
{
    CSceneObject* scene = GetScriptScene();
    CBaseObject* object = handle.Get();
    if (scene == nullptr || object == nullptr)
        return;
    scene->SetModified(true);
    // An object with no tile container is attached at once. One that already has a container is
    // detached first, and attached again only if the detach succeeded, so it is not entered twice.
    // Calling Attach again after moving an object therefore puts it in anew.
    if (object->GetTileContainer() == nullptr || scene->DetachObject(object))
        scene->AttachObject(object);
    // Done last, and also when the object could not be detached, so the tile under it is marked in
    // either case.
    MarkTileModified(object);
}

void Detach(const VornObject& handle)
{
    CSceneObject* scene = GetScriptScene();
    // Takes the object out of the scene without deleting it, so the handle stays valid and can be
    // given to Attach later. Unlike Attach and Delete, it does not mark the tile as modified.
    if (scene != nullptr && handle.Get() != nullptr)
        scene->DetachObject(handle.Get());
}

void Delete(const VornObject& handle)
{
    CSceneObject* scene = GetScriptScene();
    CBaseObject* object = handle.Get();
    if (scene == nullptr || object == nullptr)
        return;
    // Must come before the deletion, because the tile is found from the object's position.
    MarkTileModified(object);
    // A persistent game object's stored record follows the deletion.
    if (VornEngine::IGameObject* game = object->QueryIGameObject())
        if (game->IsPersistent())
        {
            // The flag is cleared before the save, so that the save sees an object that is no
            // longer persistent; in the other order it would be stored as a persistent one. Asking
            // the part directly also avoids VornObject::IsPersistent, which answers true for
            // objects that have no part.
            game->SetPersistent(false);
            game->SaveToDB();
        }
    // Last step, since the lines above still use the object. From here on the weak handles to it
    // resolve to null.
    scene->DeleteObject(object);
}

VornObject NewMeshObject(const char* name, MeshEntity* mesh, float obbX, float obbY, float obbZ,
                         float facing, const char* localTransform)
{
    // Both tests precede the allocation, so a failed call creates nothing and gives an invalid
    // handle. Shared by the asset and the key form of CreateMeshObject, which differ only in how
    // they find the mesh.
    if (mesh == nullptr || GetSceneForNewObject("CreateMeshObject") == nullptr)
        return VornObject();
    // The object is set up and returned but not attached here; scripts do that with Attach,
    // usually after placing it with SetPosition.
    auto* object = new VornEngine::CMeshObject();
    object->InitObject(mesh, nullptr, 0, 0, 0);
    // The box is set after InitObject, so the size and facing given by the script are the ones
    // that stand.
    object->SetBoundingBox(obbX, obbY, obbZ, facing);
    object->SetLocalTransform(ParseLocalTransform(localTransform));
    object->SetMyType(CBaseObject::CATEGORY_MESH);
    object->SetIdentifier(Text(name));
    return VornObject(object);
}

VornObject CreateMeshObject(const char* name, const VornAssetObject& mesh, float obbX, float obbY,
                            float obbZ, float facing, bool /*solid*/, const char* localTransform)
{
    return NewMeshObject(name, MeshOf(mesh), obbX, obbY, obbZ, facing, localTransform);
}

VornObject CreateMeshObjectByKey(const char* name, const char* meshKey, float obbX, float obbY,
                                 float obbZ, float facing, bool /*solid*/,
                                 const char* localTransform)
{
    return NewMeshObject(name, MeshByKey(meshKey), obbX, obbY, obbZ, facing, localTransform);
}

VornObject CreateLightObject(const char* name, float x, float y, float z, const char* lightParams,
                             const char* localTransform)
{
    if (GetSceneForNewObject("CreateLightObject") == nullptr)
        return VornObject();
    auto* light = new VornEngine::CLightObject();
    VornEngine::CLightParam param;
    // The parameter text counts only if it is not empty and parses. The empty test goes through
    // Text and runs first, which also keeps a null pointer away from FromString.
    const bool hasParams = !Text(lightParams).empty() && param.FromString(lightParams);
    // Missing or unreadable parameters are passed as null, so the light is still created, just
    // without settings from the script. The pointer refers to a local and is good only for the
    // length of this call.
    light->InitObject(hasParams ? &param : nullptr, nullptr, VornEngine::Vector3(x, y, z),
                      ParseLocalTransform(localTransform), true);
    light->SetMyType(CBaseObject::CATEGORY_LIGHT);
    light->SetIdentifier(Text(name));
    return VornObject(light);
}

VornObject CreateFloor(const char* name, const char* spriteKey, const char* textureKey, float width,
                       float depth, float facing)
{
    VornEngine::WorldAssetManager* assets = Assets();
    if (assets == nullptr)
        return VornObject();
    VornEngine::SpriteEntity* sprite = assets->GetSprite(Text(spriteKey));
    VornEngine::TextureEntity* texture = assets->GetTexture(Text(textureKey));
    // A floor needs both its sprite and its texture; if one is missing, no object is made.
    if (sprite == nullptr || texture == nullptr || GetSceneForNewObject("CreateFloor") == nullptr)
        return VornObject();
    auto* floor = new VornEngine::CFloorObject();
    floor->InitObject(sprite, texture, 0, 0, 0, width, depth, 8);
    floor->SetMyType(CBaseObject::CATEGORY_FLOOR);
    // The rectangle takes the same width and depth that InitObject received, with the facing
    // added, so the two calls have to be kept in step.
    floor->SetBoundingRect(width, depth, facing);
    floor->SetIdentifier(Text(name));
    return VornObject(floor);
}

VornObject CreateManagedLoader(const char* name)
{
    CSceneObject* scene = GetScriptScene();
    // The scene makes the loader itself, so there is no setup here as there is for meshes, lights
    // and floors.
    return VornObject(scene != nullptr ? scene->CreateManagedLoader(Text(name)) : nullptr);
}

// A sky of that name becomes the current one; otherwise a valid mesh makes a new one.
bool NewSkyBox(const char* name, MeshEntity* mesh, float sizeX, float sizeY, float sizeZ,
               float heightOffset)
{
    CSceneObject* scene = GetScriptScene();
    // A null mesh is passed on and not refused as in NewMeshObject, because switching to an
    // existing sky needs only its name. False means that there is no scene or that the scene made
    // no switch.
    return scene != nullptr &&
           scene->CreateSkyBox(Text(name), mesh, sizeX, sizeY, sizeZ, heightOffset);
}

bool CreateSkyBox(const char* name, const VornAssetObject& mesh, float sizeX, float sizeY,
                  float sizeZ, float heightOffset)
{
    return NewSkyBox(name, MeshOf(mesh), sizeX, sizeY, sizeZ, heightOffset);
}

bool CreateSkyBoxByKey(const char* name, const char* meshKey, float sizeX, float sizeY, float sizeZ,
                       float heightOffset)
{
    return NewSkyBox(name, MeshByKey(meshKey), sizeX, sizeY, sizeZ, heightOffset);
}

void DeleteSkyBox(const char* name)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->DeleteSkyBox(Text(name));
}

void Reset()
{
    if (CSceneObject* scene = GetScriptScene())
        scene->ResetScene();
}

uint32_t ColourByte(float value)
{
    // The limits are handled before the conversion, so the result stays within 0 to 255 and cannot
    // spill into the neighbouring channel when ParseFogColour shifts it.
    if (value >= 1)
        return 255;
    if (value <= 0)
        return 0;
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5, then 128, where plain truncation
    // would give 127.
    return static_cast<uint32_t>(value * 255 + 0.5f);
}

// "r g b" in 0..1; fewer than three numbers give white.
uint32_t ParseFogColour(const char* text)
{
    float r = 1, g = 1, b = 1;
    // All three are reset because sscanf may have filled some already: "0.5 0.2" sets r and g,
    // returns 2, and ends as white and not as a mix.
    if (text == nullptr || std::sscanf(text, "%f %f %f", &r, &g, &b) < 3)
        r = g = b = 1;
    // Alpha is always full, followed by red, green and blue: "1 0.5 0" gives 0xffff8000.
    return 0xff000000u | (ColourByte(r) << 16) | (ColourByte(g) << 8) | ColourByte(b);
}

void SetFog(bool enable, const char* rgb, float start, float end, float density)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->SetFog(enable, ParseFogColour(rgb), start, end, density);
}

void EnableLighting(bool enable)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->EnableLighting(enable);
}

bool IsLightingEnabled()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr && scene->IsLightingEnabled();
}

void SetShadowMethod(int method)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->SetShadow(method > 0);
}

void PauseScene(bool pause)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->PauseScene(pause);
}

bool IsScenePaused()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr && scene->IsScenePaused();
}

void EnableScene(bool enable)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->EnableScene(enable);
}

bool IsSceneEnabled()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr && scene->IsSceneEnabled();
}

void SetModified(bool modified)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->SetModified(modified);
}

bool IsModified()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr && scene->IsModified();
}

void Execute(const char* command)
{
    CSceneObject* scene = GetScriptScene();
    if (scene == nullptr)
        return;
    const std::string text = Text(command);
    // Each pair of commands shares one branch, and the second comparison supplies the flag: "show
    // report" passes true and "hide report" false. The match is exact, including case and spaces,
    // and other text is ignored without a message.
    if (text == "show report" || text == "hide report")
        scene->SetGenerateReport(text == "show report");
    else if (text == "show OBB" || text == "hide OBB")
        scene->SetShowBoundingBox(text == "show OBB");
}

VornAttributeObject GetAttributeObject()
{
    return VornAttributeObject(GetScriptScene());
}

VornAttributeObject GetAttributeObjectSky()
{
    CSceneObject* scene = GetScriptScene();
    return VornAttributeObject(scene != nullptr ? scene->GetCurrentSky() : nullptr);
}

VornAttributeObject GetAttributeObjectPlayer()
{
    CSceneObject* scene = GetScriptScene();
    return VornAttributeObject(scene != nullptr ? scene->GetCurrentPlayer() : nullptr);
}

VornObject GetNextObject(const VornObject& handle)
{
    CSceneObject* scene = GetScriptScene();
    CBaseObject* object = handle.Get();
    // Stepping starts only from an object in the character categories; a mesh, light or floor
    // gives an invalid handle, which also serves scripts as the end of a loop.
    if (scene == nullptr || object == nullptr ||
        object->GetMyType() < CBaseObject::CATEGORY_FIRST_CHARACTER)
        return VornObject();
    return VornObject(scene->GetNextObject(object));
}

// Fires one of the built-in missile models (kind modulo 3) from the source to the target.
void FireMissile(int kind, float speed, float srcX, float srcY, float srcZ, float dstX, float dstY,
                 float dstZ)
{
    CSceneObject* scene = GetScriptScene();
    VornEngine::WorldAssetManager* assets = Assets();
    // The model is fetched only when both the scene and the asset manager exist. A kind of 4 picks
    // model 1 and a kind of 3 picks model 0.
    VornEngine::VornXEntity* model =
        scene != nullptr && assets != nullptr ? assets->GetDefaultMissile(kind % 3) : nullptr;
    if (model == nullptr)
        return;
    if (VornEngine::CMissileObject* missile = scene->NewMissile())
    {
        // Fire receives the target and the speed but not the start, so the source point is set on
        // the missile right after it.
        missile->Fire(model, VornEngine::Vector3(dstX, dstY, dstZ), speed, 1.0f);
        missile->SetPosition(VornEngine::Vector3(srcX, srcY, srcZ));
    }
    else
        VornEngine::OutputLog("failed creating missile object.\n");
    // Gives back the reference obtained with the model. It stands after both branches, so it also
    // runs when no missile could be made; the early return above has no model to release.
    model->Release();
}

// The persistent RPG characters among the global objects go to the NPC database; the number
// passed to the save.
int SaveAllCharacters()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr ? VornEngine::NpcStore::SaveAllCharacters(*scene) : 0;
}

void EnableMouseClick(bool enable)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->EnableMouseClick(enable);
}

void Play3DSound(const char*, float, float, float) {}
} // namespace

// Builds the script tables for one Lua state. The VornObject class is registered as part of the
// VornScene table, and only then can its position rows be replaced. CreateMeshObject and
// CreateSkyBox are each registered twice under one name; luabind picks the asset or the key form
// by the type of the second argument.
void RegisterSceneManagerApi(lua_State* L)
{
    using luabind::def;
    RegisterCameraApi(L);
    luabind::module(L)[luabind::namespace_("VornWorld")[VornDataProviderScope()]];
    RegisterSelectionApi(L);
    luabind::module(L)[luabind::namespace_(
        "VornScene")[VornObjectClass(), VornScenePickingRows(), VornSceneEnvironmentRows(),
                     VornSceneOffscreenRows(), VornSceneWaterRows(),
                     def("GetObject", &GetObject), // (name or <tag>name)
                     def("GetPlayer", &GetPlayer), def("GetActor", &GetActor),
                     def("SetActor", &SetActor), def("Attach", &Attach), def("Detach", &Detach),
                     def("Delete", &Delete),
                     def("CreateMeshObject", &CreateMeshObject),      // (name, asset, w, h, d, ...)
                     def("CreateMeshObject", &CreateMeshObjectByKey), // (name, key, w, h, d, ...)
                     def("CreateLightObject", &CreateLightObject),    // (name, x, y, z, params, m)
                     def("CreateFloor", &CreateFloor), // (name, sprite, texture, w, d, facing)
                     def("CreateManagedLoader", &CreateManagedLoader),
                     def("CreateSkyBox", &CreateSkyBox),      // (name, asset, x, y, z, offset)
                     def("CreateSkyBox", &CreateSkyBoxByKey), // (name, key, x, y, z, offset)
                     def("DeleteSkyBox", &DeleteSkyBox), def("Reset", &Reset),
                     def("SetFog", &SetFog), // (enable, "r g b", start, end, density)
                     def("EnableLighting", &EnableLighting),
                     def("IsLightingEnabled", &IsLightingEnabled),
                     def("SetShadowMethod", &SetShadowMethod), def("PauseScene", &PauseScene),
                     def("IsScenePaused", &IsScenePaused), def("EnableScene", &EnableScene),
                     def("IsSceneEnabled", &IsSceneEnabled), def("SetModified", &SetModified),
                     def("IsModified", &IsModified), def("Execute", &Execute),
                     def("GetAttributeObject", &GetAttributeObject),
                     def("GetAttributeObjectSky", &GetAttributeObjectSky),
                     def("GetAttributeObjectPlayer", &GetAttributeObjectPlayer),
                     def("Play3DSound", &Play3DSound), def("GetNextObject", &GetNextObject),
                     def("EnableMouseClick", &EnableMouseClick),
                     def("FireMissile", &FireMissile), // (kind, speed, from x y z, to x y z)
                     def("SaveAllCharacters", &SaveAllCharacters)]];
    // Has to follow the module call above: it looks the class up in the registry and returns
    // silently if it is not there, which would leave the slower bound rows in place.
    InstallFastVornObjectRows(L);
    RegisterSceneTestRows(L);
}

namespace VornSceneNative
{
// The functions in this namespace let C++ callers use the same lookups as the scripts. Each one
// forwards to its script row and assigns the result to the caller's handle, so a failed lookup
// overwrites an earlier value with an invalid handle and does not leave the old one standing.
void GetPlayer_(VornObject& out)
{
    out = GetPlayer();
}

void GetObject_(VornObject& out, const char* name)
{
    out = GetObject(name);
}

void GetAttributeObject_(VornAttributeObject& out)
{
    out = GetAttributeObject();
}

void GetAttributeObjectSky_(VornAttributeObject& out)
{
    out = GetAttributeObjectSky();
}

void GetAttributeObjectPlayer_(VornAttributeObject& out)
{
    out = GetAttributeObjectPlayer();
}
} // namespace VornSceneNative

} // namespace VornScripting
