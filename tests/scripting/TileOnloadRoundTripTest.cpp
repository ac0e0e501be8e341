// A tile's on-load script makes again what it was written from: the same meshes with their
// names and transforms, and the same lights.
#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <fstream>

#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "scene/objects/ManagedLoader.h"
#include "scene/persistence/SceneWriter.h"
#include "scene/root/SceneObject.h"
#include "scripting/ScriptApi.h"
#include "scripting/scene/ScriptScene.h"
#include "tests/scripting/SceneScriptTest.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{
// Centre and half size: the tile spans 256 to 512 on x and z, and the objects placed at 300 to 360
// lie inside it. The half height is 0, yet a mesh at y 1.5 is written, so height does not decide
// what belongs to the tile.
const CShapeAABB kTile(Vector3(384, 0, 384), Vector3(128, 0, 128));
const char* kName = "worlds/demo/tile_1_1.onload.lua";

class TileOnloadRoundTrip : public VornTest::SceneAssetScriptTest
{
protected:
    void SetUp() override
    {
        // One face with four corners is enough of a mesh. The stream is a temporary and closes at
        // the end of the statement, so the file is complete before a script loads it.
        std::ofstream("quad.x") << "xof 0303txt 0032\nMesh quad {\n4;\n0;0;0;, 1;0;0;, 1;1;0;, "
                                   "0;1;0;;\n1;\n4;0,1,2,3;;\n}\n";
        RegisterStaticMeshLoader();
        SceneAssetScriptTest::SetUp();
    }
    // Passes the same tile name whatever the file is called, so the texts of several writes can be
    // compared directly.
    std::string Write(const char* file)
    {
        CVornFile out;
        EXPECT_TRUE(out.CreateNewFile(file));
        CSceneWriter::WriteTile(out, kName, scene.GetRootTile(), kTile);
        return VornTest::ReadFile(file);
    }
};
} // namespace

TEST_F(TileOnloadRoundTrip, DeletedObjectsComeBackTheSame)
{
    // The objects cover the different cases: a mesh without a transform, one with a transform and
    // a name that needs escaping, a light with settings and one without. They are kept in the
    // global "made" so that a later script can delete them.
    Run(R"(
        local asset = VornAsset.LoadStaticMesh("quad.x", "quad.x")
        local function place(name, x, z, transform)
          local mesh = VornScene.CreateMeshObject(name, asset, 2, 3, 4, 0.25, true, transform)
          mesh:SetPosition(x, 1.5, z)
          VornScene.Attach(mesh)
          return mesh
        end
        made = {
          place("plain", 300, 300, ""),
          place("say \"hi\" \\ there", 310, 320, "0,0,-2,0,2,0,2,0,0,0.5,0.25,0.125"),
          VornScene.CreateLightObject("", 330, 6, 340, "1 25.000000 (1.000000 0.5 0.25 1) 0.3 0.1 0", ""),
          VornScene.CreateLightObject("", 350, 7, 360, "", ""),
        }
        VornScene.Attach(made[3])
        VornScene.Attach(made[4])
    )");
    const std::string written = Write("first.lua");
    ASSERT_NE(std::string::npos, written.find("say \\\"hi\\\" \\\\ there")) << written;

    Run("for _, o in ipairs(made) do VornScene.Delete(o) end");
    // The tile has to be empty here, or the objects found later could be the old ones and not
    // those made by the script.
    ASSERT_TRUE(CSceneWriter::CollectObjects(scene.GetRootTile(), kTile).empty());

    // The flag is on only while the tile's script runs, and goes off before anything is looked up
    // or written.
    EngineGlobals::SetLoadingOnloadScript(true);
    Run("dofile('first.lua')");
    EngineGlobals::SetLoadingOnloadScript(false);
    CManagedLoader* loader = scene.GetManagedLoader(kName);
    ASSERT_NE(nullptr, loader) << "the tile's loader";
    EXPECT_TRUE(loader->IsAttached());
    Run(R"(
        local found = VornScene.GetObject('<NPC>say "hi" \\ there')
        assert(found:IsValid(), "the name with a quote and a backslash")
        local x, y, z = found:GetPosition()
        assert(x == 310 and y == 1.5 and z == 320, "its position")
    )");
    // Comparing the whole text covers names, positions, transforms and lights at once, and also
    // the order in which they are written.
    EXPECT_EQ(written, Write("second.lua")) << "written again, the same script";

    // Running the script again must not make the objects twice; if it did, the third text would
    // list more of them than the first.
    Run("dofile('first.lua')");
    EXPECT_EQ(written, Write("third.lua")) << "a loader that exists is only attached again";
}
