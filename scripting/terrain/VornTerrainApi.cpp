// Namespace VornTerrain: script queries and edits of the global terrain, and the VornScene rows
// that create the world's terrain.
#include <cmath>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "scripting/ScriptApi.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/global/VornAttributeObject.h"
#include "terrain/TerrainServices.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/tile/CTerrain.h"

using VornEngine::CGlobalTerrain;

namespace VornScripting
{
namespace
{
// Precondition for the rows that use it: the global terrain already exists when the script calls,
// because the pointer is dereferenced directly.
CGlobalTerrain& Terrain()
{
    return *VornEngine::EngineGlobals::GetGlobalTerrain();
}

// Building a std::string from a null pointer is undefined behaviour, so null becomes an empty text
// before it reaches the terrain or the scene.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

float GetElevation(float x, float z)
{
    return Terrain().GetElevation(x, z);
}

void UpdateTerrain()
{
    Terrain().Update(false);
}

void SaveTerrain(bool a, bool b)
{
    Terrain().SaveTerrain(a, b);
}

void ReloadTerrain(bool, bool)
{
    VornEngine::OutputLog("VornTerrain::ReloadTerrain is not implemented yet.\r\n");
}

void PaintByIndex(int, float, float, float, bool, float, float)
{
    VornEngine::OutputLog("VornTerrain::Paint_ is not implemented yet.\r\n");
}

// An empty file name paints the base layer.
void PaintByFile(const char* file, float radius, float factor, float intensity, bool erase, float x,
                 float z)
{
    // Null stays in place for an empty name, a missing asset manager and a failed load, so Paint
    // receives the same null texture in all three cases.
    VornEngine::TextureEntity* texture = nullptr;
    VornEngine::WorldAssetManager* manager = VornEngine::EngineGlobals::GetAssetManager();
    // The emptiness test also covers a null file, so LoadTexture below gets a real, non-empty
    // name.
    if (!Text(file).empty() && manager != nullptr)
    {
        texture = manager->LoadTexture("", file, VornEngine::TextureEntity::KIND_FILE);
        if (texture != nullptr)
            texture->Release();
    }
    Terrain().Paint(texture, radius, factor, intensity, erase, x, z);
}

void DigCircleFlat(float x, float z, float radius, float flatPercentage, float proportion)
{
    Terrain().DigCircleFlat(x, z, radius, flatPercentage, proportion);
}

void GaussianHill(float x, float z, float radius, float height, float sharpness, float smoothFactor)
{
    Terrain().GaussianHill(x, z, radius, height, sharpness, smoothFactor);
}

void RadialScale(float x, float z, float scaleHeight, float inner, float outer, float smooth)
{
    // The last argument is fixed at 1 here; a script cannot choose it.
    Terrain().RadialScale(x, z, scaleHeight, inner, outer, smooth, 1);
}

void Roughen_Smooth(float x, float z, float radius, bool roughen, bool bigGrid, float factor)
{
    Terrain().Roughen_Smooth(x, z, radius, roughen, bigGrid, factor);
}

// A null file name is passed on as an empty one.
void AddHeightField(float x, float z, const char* file, int smoothPixels)
{
    Terrain().AddHeightField(x, z, Text(file), smoothPixels);
}

bool IsModified()
{
    return Terrain().IsModified();
}

// Three-argument overload of the script function SetContentModified: (x, z, true) does the same as
// (x, z, true, 16) through the overload below.
void SetOnloadModified(float x, float z, bool on)
{
    Terrain().SetContentModified(x, z, on, 16);
}

void SetContentModified(float x, float z, bool on, int mask)
{
    // The cast keeps the bit pattern of the script's integer, so a mask of -1 arrives with every
    // bit set.
    Terrain().SetContentModified(x, z, on, static_cast<unsigned>(mask));
}

void EnableLighting(bool enable)
{
    Terrain().EnableLighting(enable);
}

int GetTextureCount(float x, float z)
{
    return Terrain().GetTextureCount(x, z);
}

VornAssetObject GetTexture(float x, float z, int index)
{
    return VornAssetObject(Terrain().GetTexture(x, z, index));
}

// Gives false without a message when the handle holds no entity, false with a warning when the
// entity is no texture, and otherwise the terrain's own answer.
bool ReplaceTexture(float x, float z, int index, const VornAssetObject& asset)
{
    VornEngine::AssetEntity* entity = asset.GetEntity();
    if (entity == nullptr)
        return false;
    // This test must come before the static_cast below, which checks nothing at run time and would
    // treat another kind of asset as a texture.
    if (entity->GetType() != VornEngine::AssetType::Texture)
    {
        VornEngine::OutputLog(
            "warning: VornTerrain::ReplaceTexture() must use a texture asset.\r\n");
        return false;
    }
    return Terrain().ReplaceTexture(x, z, index, static_cast<VornEngine::TextureEntity*>(entity));
}

// The handle refers to the global terrain as a whole; GetAttributeObjectAt gives one for a single
// tile.
VornAttributeObject GetAttributeObject()
{
    return VornAttributeObject(&Terrain());
}

VornAttributeObject GetAttributeObjectAt(float x, float z)
{
    VornEngine::CTerrain* tile = Terrain().GetTerrainAtPoint(x, z);
    // A point with no tile yields a default-constructed handle, not a handle built from a null
    // tile pointer.
    return tile != nullptr ? VornAttributeObject(tile) : VornAttributeObject();
}

// SnapPointToVertexGrid(x, z) -> x, z
int SnapPointToVertexGrid(lua_State* L)
{
    // luaL_checknumber raises a Lua error for an argument that is no number and does not return,
    // so the lines below run only with usable input. It accepts strings that convert to numbers.
    const float x = static_cast<float>(luaL_checknumber(L, 1));
    const float z = static_cast<float>(luaL_checknumber(L, 2));
    // The outputs start as the input point, so they hold defined values even if the call below
    // leaves them unchanged.
    float sx = x, sz = z;
    Terrain().SnapPointToVertexGrid(x, z, sx, sz);
    lua_pushnumber(L, sx);
    lua_pushnumber(L, sz);
    // Tells Lua how many of the pushed values are results; x was pushed first, so the script
    // receives x, then z.
    return 2;
}

float GetVertexSpacing()
{
    return Terrain().GetVertexSpacing();
}

std::string GetTerrainOnloadScript(float x, float z)
{
    return Terrain().GetTerrainOnloadScript(x, z);
}

std::string GetTerrainElevFile(float x, float z)
{
    return Terrain().GetTerrainElevFile(x, z);
}

// VornScene.CreateWorld: names the scene, sizes its quad tree, then creates the terrain.
void CreateWorld(const char* name, float worldSize, const char* configFile)
{
    // The scene is optional: with none registered, naming and the quad tree are skipped and the
    // terrain is still created.
    VornEngine::ITerrainScene* scene = VornEngine::TerrainServices::GetScene();
    if (scene != nullptr)
    {
        scene->SetSceneName(Text(name));
        // Each doubling of the world size above 128 adds one level, and the cast drops the
        // fraction: 1024 / 128 = 8 gives 3, while 1000 / 128 is about 7.8 and gives 2. A size of
        // zero or less skips the logarithm, whose result could not be converted to an int.
        int depth = worldSize > 0 ? static_cast<int>(std::log2(worldSize / 128.0f)) : 0;
        // Keeps at least two levels. A size of 256 gives 1 and a size of 64 gives -1, and both end
        // up as 2, as does a size of 0.
        if (depth <= 1)
            depth = 2;
        // InitQuadTree expects a half size, so a world of 1024 is passed as 512, here with depth
        // 3.
        scene->InitQuadTree(worldSize / 2, depth);
    }
    Terrain().CreateTerrain(Text(configFile));
}

// Unlike CreateWorld, this hands radius and depth to the quad tree as given, with no halving and
// no minimum depth, and leaves the scene's name alone. The terrain comes from the height map and
// texture names in the arguments instead of a configuration file.
void CreateGlobalTerrain(float radius, int depth, const char* heightmapFile, float size,
                         float elevScale, int swapVertical, const char* mainTextureFile,
                         const char* commonTextureFile, int maxBlockSize, float detailThreshold)
{
    if (VornEngine::ITerrainScene* scene = VornEngine::TerrainServices::GetScene())
        scene->InitQuadTree(radius, depth);
    Terrain().CreateSingleTerrain(Text(heightmapFile), size, elevScale, swapVertical,
                                  Text(mainTextureFile), Text(commonTextureFile), maxBlockSize,
                                  detailThreshold);
}
} // namespace

void RegisterTerrainApi(lua_State* L)
{
    using luabind::def;
    // Names that appear twice are overloads, and luabind picks one by the arguments: Paint by
    // whether the first is an integer or a string, SetContentModified by whether a mask follows.
    // The VornScene rows go into the table of that name, which is reused if it already exists.
    luabind::module(
        L)[luabind::namespace_(
               "VornTerrain")[def("GetElevation", &GetElevation),     // (x, z) -> number
                              def("UpdateTerrain", &UpdateTerrain),   // ()
                              def("SaveTerrain", &SaveTerrain),       // (bool, bool)
                              def("ReloadTerrain", &ReloadTerrain),   // (bool, bool)
                              def("Paint", &PaintByIndex),            // (int, r, f, i, e, x, z)
                              def("Paint", &PaintByFile),             // (file, r, f, i, e, x, z)
                              def("DigCircleFlat", &DigCircleFlat),   // (x, z, r, flat, p)
                              def("GaussianHill", &GaussianHill),     // (x, z, r, h, s, smooth)
                              def("RadialScale", &RadialScale),       // (x, z, h, in, out, s)
                              def("Roughen_Smooth", &Roughen_Smooth), // (x, z, r, b, b, f)
                              def("AddHeightField", &AddHeightField), // (x, z, file, n)
                              def("IsModified", &IsModified),         // () -> bool
                              def("SetContentModified", &SetOnloadModified),  // (x, z, on)
                              def("SetContentModified", &SetContentModified), // (x, z, on, mask)
                              def("EnableLighting", &EnableLighting),         // (bool)
                              def("GetTextureCount", &GetTextureCount),       // (x, z) -> int
                              def("GetTexture", &GetTexture),                 // (x, z, i) -> asset
                              def("ReplaceTexture", &ReplaceTexture),         // (x, z, i, asset)
                              def("GetAttributeObject", &GetAttributeObject), // () -> attributes
                              def("GetAttributeObjectAt", &GetAttributeObjectAt), // (x, z)
                              def("GetVertexSpacing", &GetVertexSpacing),         // () -> number
                              def("GetTerrainOnloadScript", &GetTerrainOnloadScript), // (x, z)
                              def("GetTerrainElevFile", &GetTerrainElevFile)], // (x, z) -> file
           luabind::namespace_(
               "VornScene")[def("CreateWorld", &CreateWorld), // (name, worldSize, config)
                            def("CreateGlobalTerrain", &CreateGlobalTerrain)]];
    // (x, z) -> x, z: two results, so it is bound by hand.
    lua_getglobal(L, "VornTerrain");
    // The table VornTerrain must already exist, so this comes after the module call. It lies just
    // below the pushed function, hence index -2 in the next call.
    lua_pushcfunction(L, &SnapPointToVertexGrid);
    // Stores the function under its name and pops it, leaving the table on top.
    lua_setfield(L, -2, "SnapPointToVertexGrid");
    // Removes the table, so the Lua stack is as high as it was before registration.
    lua_pop(L, 1);
}

} // namespace VornScripting
