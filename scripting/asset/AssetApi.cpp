// Namespace VornAsset and its class VornAssetObject, over the world asset manager.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "core/assets/WorldAssetManager.h"
#include "core/files/CFileManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/handles/WeakTarget.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/handles/InvalidHandle.h"

using VornEngine::AssetEntity;
using VornEngine::AssetType;
using VornEngine::TextureEntity;
using VornEngine::WorldAssetManager;

namespace VornScripting
{
namespace
{
WorldAssetManager* Manager()
{
    return VornEngine::EngineGlobals::GetAssetManager();
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// The handle of a load's result, giving the load's reference back.
VornAssetObject Handed(AssetEntity* entity)
{
    if (entity == nullptr)
        return VornAssetObject();
    VornAssetObject handle(entity);
    entity->Release();
    return handle;
}

VornAssetObject LoadTexture(const char* key, const char* file, int kind)
{
    WorldAssetManager* manager = Manager();
    if (manager == nullptr)
        return VornAssetObject();
    return Handed(manager->LoadTexture(Text(key), Text(file), kind < 0 ? 1 : kind));
}

VornAssetObject LoadRenderTarget(const char* name, int width, int height)
{
    WorldAssetManager* manager = Manager();
    if (manager == nullptr)
        return VornAssetObject();
    TextureEntity* texture = manager->LoadTexture(Text(name), Text(name), 0);
    if (texture != nullptr)
    {
        VornEngine::TextureInfo info;
        info.width = width;
        info.height = height;
        info.format = 2;
        info.type = 1;
        texture->SetTextureInfo(info);
    }
    return Handed(texture);
}

VornAssetObject LoadStaticMesh(const char* key, const char* file)
{
    WorldAssetManager* manager = Manager();
    return manager != nullptr ? Handed(manager->LoadMesh(Text(key), Text(file)))
                              : VornAssetObject();
}

VornAssetObject LoadVornX(const char* key, const char* file)
{
    WorldAssetManager* manager = Manager();
    return manager != nullptr ? Handed(manager->LoadVornXModel(Text(key), Text(file)))
                              : VornAssetObject();
}

VornAssetObject LoadMultiAnimationEx(const char* key, const char* file, int option)
{
    WorldAssetManager* manager = Manager();
    return manager != nullptr ? Handed(manager->LoadMultiAnimation(Text(key), Text(file), option))
                              : VornAssetObject();
}

VornAssetObject LoadMultiAnimation(const char* key, const char* file)
{
    return LoadMultiAnimationEx(key, file, 0);
}

VornAssetObject LoadFont(const char* key, const char* face, int height)
{
    WorldAssetManager* manager = Manager();
    return manager != nullptr ? Handed(manager->LoadGUIFont(Text(key), Text(face), height, true))
                              : VornAssetObject();
}

VornAssetObject LoadSpriteFrame(const char* key, int frames, int rows, int columns)
{
    WorldAssetManager* manager = Manager();
    return manager != nullptr ? Handed(manager->LoadSprite(Text(key), frames, rows, columns))
                              : VornAssetObject();
}

VornAssetObject LoadDatabase(const char* key, const char* file)
{
    WorldAssetManager* manager = Manager();
    return manager != nullptr ? Handed(manager->LoadDatabase(Text(key), Text(file)))
                              : VornAssetObject();
}

// Sounds load through the audio API; image fonts are not supported.
VornAssetObject LoadSound(const char*, const char*, bool)
{
    return VornAssetObject();
}

VornAssetObject LoadImageFont(const char*, const char*, int, int)
{
    return VornAssetObject();
}

void UnloadAll()
{
    if (WorldAssetManager* manager = Manager())
        manager->UnloadAll();
}

void Unload(const char* name)
{
    if (name != nullptr && std::string(name) == "*")
        UnloadAll();
}

void GarbageCollect()
{
    if (WorldAssetManager* manager = Manager())
        manager->GarbageCollect();
}

void Init()
{
    if (WorldAssetManager* manager = Manager())
    {
        VornEngine::IRenderDevice* device = VornEngine::EngineGlobals::GetRenderDevice();
        manager->InitDeviceObjects(device);
        manager->RestoreDeviceObjects(device);
    }
}

bool OpenArchive2(const char* archive, bool useRelativePath)
{
    if (archive == nullptr)
        return false;
    if (WorldAssetManager* manager = Manager())
        return manager->OpenArchive(archive, useRelativePath);
    return VornEngine::CFileManager::GetInstance()->OpenArchive(archive, useRelativePath);
}

bool OpenArchive1(const char* archive)
{
    return OpenArchive2(archive, false);
}

void CloseArchive(const char* archive)
{
    if (archive != nullptr)
        VornEngine::CFileManager::GetInstance()->CloseArchive(archive);
}
} // namespace

void RegisterAssetApi(lua_State* L)
{
    using luabind::def;
    using O = VornAssetObject;
    luabind::module(L)[luabind::namespace_(
        "VornAsset")[def("LoadTexture", &LoadTexture),                   // (key, file, kind)
                     def("LoadRenderTarget", &LoadRenderTarget),         // (name, width, height)
                     def("LoadStaticMesh", &LoadStaticMesh),             // (key, file)
                     def("LoadVornX", &LoadVornX),                       // (key, file)
                     def("LoadMultiAnimation", &LoadMultiAnimation),     // (key, file)
                     def("LoadMultiAnimationEx", &LoadMultiAnimationEx), // (key, file, n)
                     def("LoadFont", &LoadFont),                         // (key, face, height)
                     def("LoadSpriteFrame", &LoadSpriteFrame), // (key, frames, rows, cols)
                     def("LoadDatabase", &LoadDatabase),       // (key, file)
                     def("LoadSound", &LoadSound),             // -> invalid handle
                     def("LoadImageFont", &LoadImageFont),     // -> invalid handle
                     def("Unload", &Unload),                   // ("*")
                     def("UnloadAll", &UnloadAll), def("GarbageCollect", &GarbageCollect),
                     def("Init", &Init), def("OpenArchive", &OpenArchive1), // (archive) -> bool
                     def("OpenArchive", &OpenArchive2), // (archive, relative) -> bool
                     def("CloseArchive", &CloseArchive),
                     luabind::class_<O>("VornAssetObject")
                         .def(luabind::constructor<>())
                         .def("IsValid", &O::IsValid)
                         .def("equals", &O::equals)
                         .def("GetType", &O::GetType)
                         .def("GetKeyName", &O::GetKeyName)
                         .def("GetRefCount", &O::GetRefCount)
                         .def("LoadAsset", &O::LoadAsset)
                         .def("UnloadAsset", &O::UnloadAsset)
                         .def("Reload", &O::Reload)
                         .def("Release", &O::Release)
                         .def("GarbageCollectMe", &O::GarbageCollectMe)
                         .def("GetWidth", &O::GetWidth)
                         .def("GetHeight", &O::GetHeight)
                         .def("GetFrameCount", &O::GetFrameCount)
                         .def("GetCurrentFrameNumber", &O::GetCurrentFrameNumber)
                         .def("SetCurrentFrameNumber", &O::SetCurrentFrameNumber)
                         .def("SetTextureFPS", &O::SetTextureFPS)
                         .def("EnableTextureAutoAnimation", &O::EnableTextureAutoAnimation)
                         .def("GetNumReplaceableTextures", &O::GetNumReplaceableTextures)
                         .def("GetDefaultReplaceableTexture", &O::GetDefaultReplaceableTexture)]];
}

} // namespace VornScripting
