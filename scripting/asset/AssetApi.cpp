// Namespace VornAsset: the archive rows. Asset loading and the VornAssetObject class join it
// with the asset manager.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "core/files/CFileManager.h"

namespace VornScripting
{
namespace
{
bool OpenArchive2(const char* archive, bool useRelativePath)
{
    return archive != nullptr &&
           VornEngine::CFileManager::GetInstance()->OpenArchive(archive, useRelativePath);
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
    luabind::module(L)[luabind::namespace_(
        "VornAsset")[def("OpenArchive", &OpenArchive1), // (archive) -> bool
                     def("OpenArchive", &OpenArchive2), // (archive, use relative path) -> bool
                     def("CloseArchive", &CloseArchive) // (archive)
    ]];
}

} // namespace VornScripting
