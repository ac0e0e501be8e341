// VornEngine.SaveVornXMesh: writes a VornX model asset as a .x file.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "core/assets/StoreEntities.h"
#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXSerializer.h"
#include "platform/log/OutputLog.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/io/ScriptPaths.h"

namespace VornScripting
{
namespace
{

// (file, asset, binary) -> bool. An empty file name becomes the asset's key name and ".x";
// the name follows the rules of every script writer. Bit 0 of the format is the binary flag;
// bits 2 and 3 are set and mean nothing to the writer.
bool SaveVornXMesh(const luabind::object& file, const VornAssetObject& asset, bool binary)
{
    AssetEntity* entity = asset.GetEntity();
    if (!entity || !entity->IsValid() || entity->GetType() != AssetType::VornX ||
        luabind::type(file) != LUA_TSTRING)
        return false;
    std::string name = luabind::object_cast<std::string>(file);
    if (name.empty())
        name = entity->GetKey().ToString() + ".x";
    std::string path;
    if (!CheckWritePath(name.c_str(), "write the model to", path))
        return false;
    VornEngine::CVornXModel* model =
        VornEngine::GetVornXModel(*static_cast<VornEngine::VornXEntity*>(entity));
    if (!model)
        return false;
    const uint8_t format =
        uint8_t(0x0C | (binary ? VornEngine::CVornXSerializer::kFormatBinary : 0));
    if (!VornEngine::CVornXSerializer::Write(path, *model, &format))
        return false;
    VornEngine::OutputLog("%s is exported successfully from %s\r\n", path.c_str(),
                          entity->GetKey().ToString().c_str());
    return true;
}

} // namespace

void RegisterVornXMeshApi(lua_State* L)
{
    using luabind::def;
    luabind::module(L)[luabind::namespace_(
        "VornEngine")[def("SaveVornXMesh", &SaveVornXMesh)]]; // (file, asset, binary) -> bool
}

} // namespace VornScripting
