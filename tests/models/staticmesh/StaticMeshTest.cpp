// The static mesh asset on .X files our fixtures write at test time: triangulation, welding,
// layouts, materials, frames, XRef records and the checks of outside data.

#include "models/staticmesh/StaticMesh.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/log/OutputLog.h"
#include "tests/infocenter/RunCommand.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

// Loads a mesh from X text on construction and keeps the result beside it, so a test can check a
// failure as well as a success.
struct Loaded
{
    CStaticMesh mesh;
    RenderResult result = RENDER_FAIL;
    explicit Loaded(const std::string& text)
    {
        result = mesh.LoadFromMemory(text.data(), text.size());
    }
    // Call this only after a RENDER_OK result: a refused file leaves the geometry null.
    const StaticMeshGeometry& Geometry() const { return *mesh.GetGeometry(); }
};

// The log is closed before it is read, so that lines still buffered reach the file.
std::string Log()
{
    CloseLogFile();
    return VornTest::ReadFile(GetLogFileName());
}

} // namespace

TEST(StaticMeshMaterial, PowerSplitsIntoFlagsAndPower)
{
    // Whole thousands are the flags and the rest is the power: 128000.5 = 128 * 1000 + 0.5 and
    // 3020 = 3 * 1000 + 20. Below 1000 there are no flags, and fractions survive.
    const struct
    {
        float file;
        uint32_t flags;
        float power;
    } cases[] = {{129, 0, 129}, {128000.5f, 128, 0.5f}, {3020, 3, 20}, {999.5f, 0, 999.5f}};
    for (const auto& c : cases)
    {
        // Start values that no case expects, so an output left unwritten fails the check.
        uint32_t flags = 99;
        float power = -1;
        SplitMaterialPower(c.file, flags, power);
        EXPECT_EQ(flags, c.flags) << c.file;
        EXPECT_FLOAT_EQ(power, c.power) << c.file;
    }
}

TEST(StaticMeshMaterial, TextureNamesGiveSlotsAndSecondNames)
{
    // What follows the semicolon is either a slot number or a second file name. A bare name is
    // taken from the mesh's folder, while one with a folder of its own stays as written.
    TextureNameParts p = ParseTextureName("wood.dds;3", "model/house/house.x");
    EXPECT_EQ(p.file, "model/house/wood.dds");
    EXPECT_EQ(p.slot, 3);
    // A slot number past the last slot is ignored: no 10^8 slots.
    EXPECT_EQ(ParseTextureName("wood.dds;99999999", "a.x").slot, -1);
    // 32 is the last slot accepted. A number above it leaves -1, meaning no slot, and the file
    // name is still used.
    EXPECT_EQ(ParseTextureName("wood.dds;33", "a.x").slot, -1);
    EXPECT_EQ(ParseTextureName("wood.dds;32", "a.x").slot, 32);
    EXPECT_EQ(ParseTextureName("tex/wood.dds;sky.dds", "m/a.x").suffix, "m/sky.dds");
    EXPECT_EQ(ParseTextureName("tex/wood.dds", "m/a.x").file, "tex/wood.dds");
    EXPECT_EQ(InsertBeforeExtension("rock.dds", "Norm"), "rockNorm.dds");
    EXPECT_EQ(InsertBeforeExtension("a.dds", "Norm"), "");
}

TEST(StaticMesh, QuadIsTriangulatedAndWeldedWithNormals)
{
    Loaded l(XFileText({XMeshText(Quad())}));
    ASSERT_EQ(l.result, RENDER_OK);
    const StaticMeshGeometry& g = l.Geometry();
    // Eight floats per vertex: position, normal and uv.
    EXPECT_EQ(g.stride, 32u);
    EXPECT_EQ(g.GetVertexCount(), 4u);
    EXPECT_EQ(g.GetFaceCount(), 2u);
    // The quad becomes a fan around its first corner, and its six corners weld back to four
    // vertices.
    EXPECT_EQ(g.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(g.ranges.size(), 1u);
    EXPECT_EQ(g.ranges[0].faceCount, 2u);
    // Vertex 2: position (1, 1, 0), normal (0, 0, -1), uv (1, 1).
    const float* v = &g.vertices[2 * 8];
    // Vertices lie in one flat float array, so vertex 2 starts at float 16.
    EXPECT_EQ(std::vector<float>(v, v + 8), (std::vector<float>{1, 1, 0, 0, 0, -1, 1, 1}));
    EXPECT_EQ(g.maximum, Vector3(1, 1, 0));
}

TEST(StaticMesh, CornersWithOtherNormalsAreSplitAndLayoutsFollowTheFile)
{
    XMeshSpec m = Quad();
    m.faces = {{0, 1, 2}, {0, 2, 3}};
    // Two normals, one for each triangle. Corners weld only when normals agree as well as
    // positions, so the shared corners 0 and 2 are doubled: 4 + 2 = 6.
    m.normals = {0, 0, -1, 0, 1, 0};
    m.faceNormals = {{0, 0, 0}, {1, 1, 1}};
    Loaded split(XFileText({XMeshText(m)}));
    ASSERT_EQ(split.result, RENDER_OK);
    EXPECT_EQ(split.Geometry().GetVertexCount(), 6u); // 0 and 2 carry two normals each

    XMeshSpec bare = Quad();
    bare.normals.clear();
    bare.faceNormals.clear();
    bare.uvs.clear();
    Loaded plain(XFileText({XMeshText(bare)}));
    ASSERT_EQ(plain.result, RENDER_OK);
    // Five floats: without normals the layout drops them, but the uv pair keeps its place. Float 3
    // is therefore the first vertex's u.
    EXPECT_EQ(plain.Geometry().stride, 20u);
    EXPECT_EQ(plain.Geometry().vertices[3], 0.0f); // missing uvs are 0
    EXPECT_FALSE(plain.Geometry().HasNormals());
}

TEST(StaticMesh, TrianglesAreSortedByMaterialIntoRanges)
{
    XMeshSpec m = Quad();
    m.faces = {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}};
    m.faceNormals = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // The faces arrive as 1, 0, 1. Sorting puts the single face of material 0 first, so material 1
    // starts at face 1 with two faces.
    m.faceMaterials = {1, 0, 1};
    m.materials = {{1, 3020, ""}, {0.5f, 128000.5f, ""}};
    Loaded l(XFileText({XMeshText(m)}));
    ASSERT_EQ(l.result, RENDER_OK);
    const auto& ranges = l.Geometry().ranges;
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].attribId, 0u);
    EXPECT_EQ(ranges[0].faceCount, 1u);
    EXPECT_EQ(ranges[1].attribId, 1u);
    EXPECT_EQ(ranges[1].faceStart, 1u);
    EXPECT_EQ(ranges[1].faceCount, 2u);
    ASSERT_EQ(l.mesh.GetMaterialCount(), 2u);
    EXPECT_EQ(l.mesh.GetMaterial(0)->flags, 3u);
    EXPECT_EQ(l.mesh.GetMaterial(1)->flags, 128u);
    EXPECT_FLOAT_EQ(l.mesh.GetMaterial(1)->material.power, 0.5f);
    // Physics leaves out the flag-128 range but keeps every vertex.
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    EXPECT_EQ(l.mesh.GetTriangleData(positions, indices), RENDER_OK);
    // One triangle of material 0 remains. Keeping the full vertex list means its indices stay
    // valid without renumbering.
    EXPECT_EQ(indices.size(), 3u);
    EXPECT_EQ(positions.size(), l.Geometry().GetVertexCount() * 3u);
}

TEST(StaticMesh, OnlyNoPhysicsMaterialsGiveNoTriangles)
{
    XMeshSpec m = Quad();
    m.faceMaterials = {0};
    // 128000 splits into flag 128 and power 0, so the only material is left out of physics.
    m.materials = {{1, 128000, ""}};
    Loaded l(XFileText({XMeshText(m)}));
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    // Nothing to collide with still counts as success. Here the positions are dropped too, unlike
    // the mixed mesh above, so callers must expect empty arrays.
    EXPECT_EQ(l.mesh.GetTriangleData(positions, indices), RENDER_OK);
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(indices.empty());
}

TEST(StaticMesh, TheLastTopLevelMeshWinsAndFramesMergeWithoutOne)
{
    XMeshSpec triangle = Quad();
    triangle.faces = {{0, 1, 2}};
    triangle.faceNormals = {{0, 0, 0}};
    // The quad has two triangles and the second mesh one, so a count of 1 shows that the last mesh
    // replaced the first instead of joining it.
    Loaded last(XFileText({XMeshText(Quad(), "a"), XMeshText(triangle, "b")}));
    ASSERT_EQ(last.result, RENDER_OK);
    EXPECT_EQ(last.Geometry().GetFaceCount(), 1u);

    Loaded frames(XFileText({XFrameText("left", 0, 0, 0, XMeshText(Quad(), "a")),
                             XFrameText("right", 10, 0, 0, XMeshText(triangle, "b"))}));
    ASSERT_EQ(frames.result, RENDER_OK);
    // Meshes inside frames are joined: 2 + 1 faces. The right one reaches x = 1 in its own space
    // and 11 after its frame's shift of 10.
    EXPECT_EQ(frames.Geometry().GetFaceCount(), 3u);
    EXPECT_EQ(frames.Geometry().maximum.x, 11.0f); // the second mesh moved by its frame
}

TEST(StaticMesh, XRefRecordsAreRead)
{
    Loaded l(XFileText(
        {XMeshText(Quad()), XRefSectionText({{"model/flag.x", 0}, {"script/door.lua", 2}})}));
    ASSERT_EQ(l.result, RENDER_OK);
    ASSERT_EQ(l.mesh.GetXRefObjectCount(), 2);
    EXPECT_EQ(l.mesh.GetXRefObject(1)->fileName, "script/door.lua");
    EXPECT_EQ(l.mesh.GetXRefObject(1)->type, 2u);
    EXPECT_EQ(l.mesh.GetXRefObject(0)->origin, Vector3(1, 2, 3));
    EXPECT_TRUE(l.mesh.GetXRefObject(0)->localTransform.IsIdentity());
    // Null is the answer on both sides of the range, at the count itself and below zero.
    EXPECT_EQ(l.mesh.GetXRefObject(2), nullptr);
    EXPECT_EQ(l.mesh.GetXRefObject(-1), nullptr);
}

TEST(StaticMesh, OutsideDataIsCheckedAndRefusedWithTheFileNamed)
{
    // Each case breaks one reference in an otherwise good quad, and its text is the part of the
    // log message that must appear.
    struct Case
    {
        const char* what;
        XMeshSpec mesh;
    };
    std::vector<Case> cases;
    XMeshSpec corner = Quad();
    corner.faces = {{0, 1, 7}};
    // The normals are kept in step with the new face, so the bad corner is the only thing wrong.
    corner.faceNormals = {{0, 0, 0}};
    cases.push_back({"a face corner names vertex 7", corner});
    XMeshSpec normal = Quad();
    normal.faceNormals = {{0, 0, 5, 0}};
    cases.push_back({"a face names normal 5", normal});
    XMeshSpec uv = Quad();
    // One uv pair for four vertices.
    uv.uvs = {0, 0};
    cases.push_back({"texture coordinates for 4 vertices", uv});
    XMeshSpec material = Quad();
    material.faceMaterials = {3};
    material.materials = {{}};
    cases.push_back({"a face names material 3", material});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The mesh gets a name here, unlike in Loaded, because the message has to say which file
        // was refused.
        CStaticMesh mesh("model/broken.x");
        const std::string text = XFileText({XMeshText(c.mesh)});
        EXPECT_EQ(mesh.LoadFromMemory(text.data(), text.size()), RENDER_FAIL);
        // A refused file must leave no half-built geometry behind.
        EXPECT_EQ(mesh.GetGeometry(), nullptr);
        const std::string log = Log();
        EXPECT_NE(log.find("model/broken.x"), std::string::npos);
        EXPECT_NE(log.find(c.what), std::string::npos) << log;
    }
}

TEST(StaticMesh, ShortFacesAreSkippedAndTooManyVerticesRefused)
{
    XMeshSpec m = Quad();
    // A face of two corners has no area and is skipped, yet its entry in the normal list still has
    // to be stepped over to stay aligned with the next face.
    m.faces = {{0, 1}, {0, 1, 2}};
    m.faceNormals = {{0, 0}, {0, 0, 0}};
    Loaded l(XFileText({XMeshText(m)}));
    ASSERT_EQ(l.result, RENDER_OK);
    EXPECT_EQ(l.Geometry().GetFaceCount(), 1u);

    // 65,536 distinct corners after welding.
    XMeshSpec big;
    // Each vertex has its own x, so welding cannot bring the number down.
    for (unsigned i = 0; i < 65536; ++i)
        big.positions.insert(big.positions.end(), {float(i), 0, 0});
    // Steps of three use vertices 0 to 65534 in 21845 triangles.
    for (unsigned i = 0; i + 2 < 65536; i += 3)
        big.faces.push_back({i, i + 1, i + 2});
    // Vertex 65535 is left over, and this face brings it in. That makes 65536 used vertices, one
    // more than the limit.
    big.faces.push_back({65533, 65534, 65535});
    Loaded refused(XFileText({XMeshText(big)}));
    EXPECT_EQ(refused.result, RENDER_FAIL);
    EXPECT_NE(Log().find("more than 65535 vertices"), std::string::npos);
}

TEST(StaticMesh, ReplaceableSlotsGrowFromTextureNames)
{
    WorldAssetManager assets;
    // Loading a textured material goes through the global asset manager, so it must be in place
    // before the mesh is read.
    EngineGlobals::SetAssetManager(&assets);
    XMeshSpec m = Quad();
    m.faceMaterials = {0};
    m.materials = {{1, 0, "wood.dds;3"}};
    {
        // The inner block destroys the mesh while the asset manager is still set.
        Loaded l(XFileText({XMeshText(m)}));
        ASSERT_EQ(l.result, RENDER_OK);
        // Slot 3 is the highest named, so there are slots 0 to 3. Those not named, such as 2,
        // exist but have no default texture.
        EXPECT_EQ(l.mesh.GetNumReplaceableTextures(), 4);
        TextureEntity* wood = l.mesh.GetDefaultReplaceableTexture(3);
        ASSERT_NE(wood, nullptr);
        // Until it is replaced, a slot returns its default.
        EXPECT_EQ(l.mesh.GetReplaceableTexture(3), wood);
        EXPECT_EQ(l.mesh.GetDefaultReplaceableTexture(2), nullptr);
        // Setting a texture does not add slots: 4 is past the end and refused, while the empty
        // slot 0 accepts one.
        EXPECT_FALSE(l.mesh.SetReplaceableTexture(4, wood));
        EXPECT_TRUE(l.mesh.SetReplaceableTexture(0, wood));
    }
    // The manager is local to this test, so the global pointer must not outlive it.
    EngineGlobals::SetAssetManager(nullptr);
}

TEST(StaticMesh, TheLoaderInspectsFilesForTheEntity)
{
    VornTest::WriteFile("quad.x", XFileText({XMeshText(Quad())}));
    // The mesh block is never closed, so parsing fails although the header is good.
    VornTest::WriteFile("broken.x", "xof 0303txt 0032\nMesh {");
    CStaticMeshLoader loader;
    MeshFileFacts facts;
    ASSERT_TRUE(loader.InspectMeshFile("quad.x", facts));
    EXPECT_TRUE(facts.hasNormal);
    EXPECT_FALSE(facts.hasTwoTextureSets);
    // Index 1 is y; the quad reaches from 0 to 1.
    EXPECT_EQ(facts.maximum[1], 1.0f);
    EXPECT_FALSE(loader.InspectMeshFile("broken.x", facts));
    EXPECT_FALSE(loader.InspectMeshFile("missing.x", facts));
}

namespace
{
bool HaveAssimp()
{
    // The shell's lookup only finds the program without running it, and its exit status is 0 when
    // it exists.
    return std::system("command -v assimp >/dev/null 2>&1") == 0;
}

// Error output is joined to the normal output, so a failing tool's message shows up in the report.
std::string RunTool(const std::string& command)
{
    return VornTest::RunCommand(command + " 2>&1");
}

// Reads the number after the first "label:" in the report. strtol skips the blanks in between, and
// -1 marks a missing label, which no real count can equal.
long Figure(const std::string& report, const std::string& label)
{
    const size_t at = report.find(label + ":");
    return at == std::string::npos
               ? -1
               : std::strtol(report.c_str() + at + label.size() + 1, nullptr, 10);
}
} // namespace

// Six quads with a normal each: assimp's own report (triangulated, identical vertices
// joined) gives the counts the static mesh builds.
TEST(StaticMesh, ACubeAssimpExportsReadsWithItsCounts)
{
    // The test depends on an outside program and is skipped, not failed, where that is absent.
    if (!HaveAssimp())
        GTEST_SKIP() << "assimp is not installed";
    VornTest::WriteFile("cube.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\n"
                                    "v 1 1 1\nv 0 1 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                    "vn 0 0 -1\nvn 0 0 1\nvn -1 0 0\nvn 1 0 0\nvn 0 -1 0\n"
                                    "vn 0 1 0\nf 1/1/1 4/4/1 3/3/1 2/2/1\n"
                                    "f 5/1/2 6/2/2 7/3/2 8/4/2\nf 1/1/3 5/2/3 8/3/3 4/4/3\n"
                                    "f 2/1/4 3/2/4 7/3/4 6/4/4\nf 1/1/5 2/2/5 6/3/5 5/4/5\n"
                                    "f 4/1/6 8/2/6 7/3/6 3/4/6\n");
    RunTool("assimp export cube.obj cube.x");
    const std::string report = RunTool("assimp info cube.x");
    const std::string bytes = VornTest::ReadFile("cube.x");
    CStaticMesh mesh("cube.x");
    ASSERT_EQ(mesh.LoadFromMemory(bytes.data(), bytes.size()), RENDER_OK) << Log();
    const StaticMeshGeometry& g = *mesh.GetGeometry();
    // Each of the cube's eight corners meets three faces with different normals, so nothing welds
    // across faces: 6 * 4 = 24 vertices and 6 * 2 = 12 triangles.
    EXPECT_EQ(long(g.GetVertexCount()), Figure(report, "Vertices")) << report;
    EXPECT_EQ(long(g.GetFaceCount()), Figure(report, "Faces")) << report;
    EXPECT_EQ(g.stride, 32u);
    // The extent is compared and not the maximum, because mirroring changes the sign of z but not
    // the size.
    EXPECT_EQ(g.maximum - g.minimum, Vector3(1, 1, 1)); // assimp mirrors z for .X
}
