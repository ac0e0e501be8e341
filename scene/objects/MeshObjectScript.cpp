// The script text of a mesh object: the lines a tile's on-load script (or a script of the
// editor) runs to make the same mesh again.
#include "core/assets/AssetEntity.h"
#include "platform/text/LuaStringText.h"
#include "platform/text/NumberText.h"
#include "scene/objects/MeshObject.h"

namespace VornEngine
{

std::string MeshAssetLine(const AssetEntity& mesh)
{
    return "\tasset = VornAsset.LoadStaticMesh(\"\", \"" +
           EscapeLuaString(mesh.GetKey().ToString()) + "\");\r\n";
}

// Without flag 0x10 an asset line comes first; with the loader flag 2 the mesh joins the
// script's managed loader, else the scene.
void CMeshObject::ToString(std::string& out, int32_t flags)
{
    out.clear();
    AssetEntity* mesh = GetPrimaryAsset();
    if ((flags & TOSTRING_NO_ASSET_LINE) == 0 && mesh != nullptr)
        out += MeshAssetLine(*mesh);
    float width = 0, height = 0, depth = 0, facing = 0;
    GetBoundingBox(&width, &height, &depth, &facing);
    const Matrix4& m = m_local;
    out += FormatText("\tplayer = VornScene.CreateMeshObject(\"%s\", asset, %f,%f,%f, %f, false, "
                      "\"%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f\");\r\n",
                      EscapeLuaString(GetIdentifier()).c_str(), width, height, depth, facing,
                      m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1], m.m[1][2], m.m[2][0],
                      m.m[2][1], m.m[2][2], m.m[3][0], m.m[3][1], m.m[3][2]);
    out +=
        FormatText("\tplayer:SetPosition(%f,%f,%f);\r\n", m_position.x, m_position.y, m_position.z);
    out += (flags & TOSTRING_LOADER) != 0 ? "\tsceneLoader:AddChild(player);\r\n"
                                          : "\tVornScene.Attach(player);\r\n";
}

} // namespace VornEngine
