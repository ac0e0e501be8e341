// A tile's on-load script, byte for byte against the files in golden/.
#include <gtest/gtest.h>

#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "scene/lights/LightObject.h"
#include "scene/lights/LightParam.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/SphereObject.h"
#include "scene/persistence/SceneWriter.h"
#include "scene/root/SceneObject.h"
#include "tests/scene/SceneTestSupport.h"

using namespace VornTest;

namespace
{
// Passed to the writer separately from the file, which WriteTile() below creates under a shorter
// name in the working directory.
const char* kTileName = "worlds/demo/tile_1_1.onload.lua";
// The tile [256, 512] on both axes.
const CShapeAABB kTile(Vector3(384, 0, 384), Vector3(128, 0, 128));

class SceneWriterTest : public ::testing::Test
{
protected:
    // The technique matters to the tests because objects are written in its order, not in the
    // order they were attached.
    CMeshObject* Mesh(const char* name, MeshEntity* asset, const Vector3& p, int technique)
    {
        auto* mesh = new CMeshObject();
        mesh->InitObject(asset, nullptr, 0, 0, 0);
        mesh->SetBoundingBox(1, 2, 3, 0.5f);
        mesh->SetMyType(CBaseObject::CATEGORY_MESH);
        mesh->SetIdentifier(name);
        mesh->SetPosition(p);
        mesh->SetPrimaryTechniqueHandle(technique);
        scene.AttachObject(mesh);
        return mesh;
    }
    CLightObject* Light(const Vector3& p, int technique)
    {
        auto* light = new CLightObject();
        CLightParam param;
        param.FromString("1 20.000000 (1.000000 0.500000 0.250000 1.000000) 0.300000 0.100000 "
                         "0.000000");
        light->InitObject(&param, nullptr, p, Matrix4::Identity(), true);
        light->SetMyType(CBaseObject::CATEGORY_LIGHT);
        light->SetPrimaryTechniqueHandle(technique);
        scene.AttachObject(light);
        return light;
    }
    std::string WriteTile()
    {
        CVornFile file;
        EXPECT_TRUE(file.CreateNewFile("tile.onload.lua"));
        CSceneWriter::WriteTile(file, kTileName, scene.GetRootTile(), kTile);
        // The file is read while the CVornFile is still in scope, so the writer must have pushed
        // its buffer out by the time its WriteTile() returns.
        return ReadFile("tile.onload.lua");
    }
    static std::string Golden(const char* name)
    {
        return ReadFile(SourcePath(std::string("tests/scene/persistence/golden/") + name));
    }

    WorldAssetManager assets;
    CSceneObject scene;
};
} // namespace

TEST_F(SceneWriterTest, AnEmptyTileIsTheHeaderAndTheFooter)
{
    // Lies at 100 on both axes, below the tile's lower edge of 256. The scene is not empty, so
    // this also tests that the writer filters by position.
    Mesh("elsewhere", assets.LoadMesh("tree.x", "tree.x"), Vector3(100, 0, 100), 2);
    EXPECT_EQ(Golden("empty_tile.lua"), WriteTile());
}

TEST_F(SceneWriterTest, MeshesSharingAnAssetShareItsLine)
{
    MeshEntity* tree = assets.LoadMesh("model/tree.x", "model/tree.x");
    MeshEntity* rock = assets.LoadMesh("model/rock.x", "model/rock.x");
    CMeshObject* first = Mesh("tree1", tree, Vector3(300, 1, 300), 2);
    first->SetScaling(2);
    // Quotes and a backslash in the name check that it is escaped in the script.
    Mesh("say \"hi\"\\there", tree, Vector3(310, 2, 300), 2);
    // The light sorts between the trees of technique 2 and 7, so the tree line comes again.
    Light(Vector3(320, 5, 320), 5);
    Mesh("tree3", tree, Vector3(330, 0, 300), 7);
    // Attached last, but with technique 2 it sorts ahead of the light and of tree3.
    Mesh("rock1", rock, Vector3(340, 0, 300), 2);
    EXPECT_EQ(Golden("shared_asset.lua"), WriteTile());
}

// A position belongs to the tile when it is above 256 and at most 512 on both axes. An object
// exactly on 256 is left to the neighbour whose upper edge that is, so adjoining tiles never write
// it twice.
TEST_F(SceneWriterTest, TheLowerEdgeIsOutsideAndTheUpperInside)
{
    MeshEntity* tree = assets.LoadMesh("tree.x", "tree.x");
    Mesh("on_lower_x", tree, Vector3(256, 0, 300), 2);
    Mesh("on_lower_z", tree, Vector3(300, 0, 256), 2);
    Mesh("on_upper_x", tree, Vector3(512, 0, 300), 2);
    Mesh("on_upper_z", tree, Vector3(300, 0, 512), 2);
    // No type is set, so it carries type 0. It stands inside the tile to be sure the writer
    // reaches it and logs the warning.
    auto* unknown = new CSphereObject();
    unknown->SetPosition(Vector3(400, 0, 400));
    scene.AttachObject(unknown);
    LogCapture log;
    EXPECT_EQ(Golden("edges.lua"), WriteTile());
    EXPECT_NE(std::string::npos, log.Take().find("warning: unknown object type 0 during scene "
                                                 "writing.\n"));
}

TEST(SceneWriterBuffer, BlocksReachTheFileInOrder)
{
    struct Case
    {
        int first, second;
    };
    // A block larger than the buffer after buffered bytes; two that overflow it together;
    // exactly a full buffer.
    for (Case c : {Case{100, 3000}, {2000, 100}, {1024, 1024}, {0, 2049}})
    {
        // The first block is one repeated letter and the second counts through the digits, so
        // lost, repeated or swapped bytes change the result.
        const std::string a(static_cast<size_t>(c.first), 'a');
        std::string b;
        for (int i = 0; i < c.second; ++i)
            b += static_cast<char>('0' + i % 10);
        {
            CVornFile file;
            ASSERT_TRUE(file.CreateNewFile("buffer.txt"));
            CSceneWriter writer(file);
            writer.Write(a);
            writer.Write(b);
            // Writes out what is still buffered. The inner block then destroys writer and file
            // before the result is read back.
            writer.Close();
        }
        EXPECT_EQ(a + b, ReadFile("buffer.txt")) << c.first << " then " << c.second;
    }
}
