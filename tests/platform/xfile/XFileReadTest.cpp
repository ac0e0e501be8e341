/*
 * Parses .X files, mostly in text form, and checks what callers get from them: packed member
 * bytes, children, references and decoded meshes. A test reads a fixture or a literal string
 * through an engine file object, then walks the CXFileData handles of the result. CXDataReader
 * takes an object's bytes apart in member order, ReadXMesh turns one Mesh object into arrays, and
 * ReadXMeshes collects the meshes of a whole file with their transforms. Other tests fix which
 * templates a file can see and which layouts of separators are accepted.
 */
#include "platform/xfile/XDataReader.h"
#include "platform/xfile/XMeshData.h"
#include "tests/platform/xfile/XFileTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using VornTest::ReadFile;
using VornTest::SourcePath;

namespace
{

std::string Fixture(const char* name)
{
    return ReadFile(SourcePath(std::string("tests/platform/xfile/fixtures/") + name));
}

} // namespace

TEST(XFileRead, PacksMembersInOrderWithoutPadding)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto file = VornTest::ReadX(*xfile, Fixture("features.x"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetChildrenCount(), 2u);
    // Counts the templates that the file itself declares; the standard ones are not among them.
    ASSERT_EQ(file->GetTemplates().size(), 4u);

    CXFileData grid = file->GetChild(0);
    EXPECT_EQ(grid.GetName(), "first");
    EXPECT_EQ(grid.GetTemplateId(), XGuid::FromString("A0000001-0000-0000-0000-000000000002"));
    XGuid id;
    ASSERT_TRUE(grid.GetId(id));
    EXPECT_EQ(id.ToString(), "B0000000-0000-0000-0000-000000000001");

    CXDataReader reader(grid.GetData(), grid.GetDataSize());
    // The two sizes come first and multiply to the 2 x 3 = 6 cells that follow. The reader moves
    // on with each call, so these reads have to stay in the order of the members.
    EXPECT_EQ(reader.ReadDword(), 2u);
    EXPECT_EQ(reader.ReadDword(), 3u);
    const float cells[] = {1.5f, 2.0f, -3.25f, 400.0f, 0.1f, -0.0f};
    for (float cell : cells)
        EXPECT_EQ(reader.ReadFloat(), cell);
    EXPECT_EQ(reader.ReadWord(), 7u);
    // The reader hands out unsigned values, so signed members are cast back before comparing.
    EXPECT_EQ(static_cast<int32_t>(reader.ReadDword()), -8);
    EXPECT_EQ(reader.ReadWord(), 65535u);
    EXPECT_EQ(static_cast<int32_t>(reader.ReadDword()), INT32_MIN);
    EXPECT_EQ(reader.ReadString(), "hello world");
    EXPECT_EQ(reader.ReadDouble(), 0.1);
    EXPECT_EQ(reader.ReadByte(), 'A');
    EXPECT_EQ(reader.ReadByte(), 'B');
    EXPECT_EQ(reader.ReadByte(), 'C');
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
    // The members add up with no gaps: 8 for the sizes, 24 for the cells, 2 + 4 + 2 + 4 for the
    // integers, 12 for the string with its terminator, 8 for the double and 3 single bytes, which
    // is 67.
    EXPECT_EQ(grid.GetDataSize(), 67u);

    // Children in order; a reference answers with the object it names.
    ASSERT_EQ(grid.GetChildrenCount(), 1u);
    CXFileData holder = grid.GetChild(0);
    ASSERT_EQ(holder.GetChildrenCount(), 3u);
    EXPECT_EQ(holder.GetChild(0).GetData()[0], 255);
    EXPECT_EQ(holder.GetChild(1).GetData()[0], 0);
    // This reference names the grid that contains it, so the file has a cycle. It still resolves
    // to the grid's template and data.
    CXFileData ref = holder.GetChild(2);
    EXPECT_TRUE(ref.IsReference());
    EXPECT_EQ(ref.GetName(), "first");
    EXPECT_EQ(ref.GetTemplateId(), grid.GetTemplateId());
    EXPECT_EQ(ref.GetDataSize(), grid.GetDataSize());
    // An index equal to the count gives an invalid handle, so callers can test for the end this
    // way.
    EXPECT_FALSE(holder.GetChild(3).IsValid());

    CXFileData leaf = file->GetChild(1);
    ASSERT_EQ(leaf.GetDataSize(), 1u);
    EXPECT_EQ(leaf.GetData()[0], 9);
    // An object written without an id returns false here, although its template has one.
    EXPECT_FALSE(leaf.GetId(id));
}

TEST(XFileRead, StandardTemplatesOfASkinnedMesh)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto file = VornTest::ReadX(*xfile, Fixture("skinned.x"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetChildrenCount(), 4u);
    EXPECT_EQ(file->GetChild(0).GetTemplate()->name, "Header");

    CXFileData root = file->GetChild(2);
    ASSERT_EQ(root.GetTemplate()->name, "Frame");
    ASSERT_EQ(root.GetChildrenCount(), 3u);
    XMeshData mesh;
    // ReadXMesh wants the Mesh object itself, so the child is passed and not the frame around it.
    // The call at the end of this block shows that a frame is refused even when it holds a mesh.
    ASSERT_TRUE(ReadXMesh(root.GetChild(2), mesh));
    EXPECT_EQ(mesh.name, "Body");
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    // Positions are a flat list of x, y, z, so index 7 = 2 x 3 + 1 is the y of vertex 2.
    EXPECT_EQ(mesh.positions[7], 1.0f);
    ASSERT_EQ(mesh.faces.size(), 2u);
    EXPECT_EQ(mesh.faces[1], std::vector<uint32_t>({0, 2, 3}));
    // Three floats, so one normal. Both faces have their own entry in faceNormals and can share
    // it.
    EXPECT_EQ(mesh.normals.size(), 3u);
    EXPECT_EQ(mesh.faceNormals.size(), 2u);
    // Two floats for each of the 4 vertices.
    EXPECT_EQ(mesh.texcoords.size(), 8u);
    EXPECT_EQ(mesh.faceMaterials, std::vector<uint32_t>({0, 0}));
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_EQ(mesh.materials[0].name, "Skin");
    EXPECT_EQ(mesh.materials[0].faceColor[1], 0.8f);
    EXPECT_EQ(mesh.materials[0].power, 20.0f);
    EXPECT_EQ(mesh.materials[0].textureFileName, "skin.dds");
    ASSERT_EQ(mesh.skinWeights.size(), 2u);
    EXPECT_EQ(mesh.skinWeights[1].transformNodeName, "Bone1");
    EXPECT_EQ(mesh.skinWeights[1].vertexIndices, std::vector<uint32_t>({1, 2, 3}));
    // Weights run parallel to vertexIndices, so this one belongs to vertex 1, the first in that
    // list.
    EXPECT_EQ(mesh.skinWeights[1].weights[0], 0.75f);
    // Index 13 = 3 x 4 + 1 is in the last row, where the translation is stored: the y offset.
    EXPECT_EQ(mesh.skinWeights[1].offsetMatrix[13], -2.0f);
    XMeshData notMesh;
    EXPECT_FALSE(ReadXMesh(root, notMesh));

    // The animation names its frame by reference, then holds keys of 2 timed vectors.
    CXFileData animation = file->GetChild(3).GetChild(0);
    ASSERT_EQ(animation.GetChildrenCount(), 3u);
    EXPECT_TRUE(animation.GetChild(0).IsReference());
    EXPECT_EQ(animation.GetChild(0).GetName(), "Bone1");
    EXPECT_EQ(animation.GetChild(0).GetTemplate()->name, "Frame");
    CXFileData key = animation.GetChild(2);
    // Key type and key count take 4 bytes each. Each of the 2 keys then has a time and a value
    // count, 8 bytes, and three floats, 12 bytes: 8 + 2 x 20 = 48.
    EXPECT_EQ(key.GetDataSize(), 8u + 2 * (8 + 12));
}

TEST(XFileRead, MeshVertexDataOfTheExtensionTemplates)
{
    // Mesh writers add vertex data in FVFData or DeclData children, often without defining
    // the templates in the file.
    auto xfile = VornTest::MakeEngineXFile();
    auto file = VornTest::ReadX(*xfile, "xof 0303txt 0032\nMesh m { 3; 0;0;0;, 1;0;0;, 0;1;0;; "
                                        "1; 3;0,1,2;;\n"
                                        " FVFData { 258; 2; 7, 8;; }\n"
                                        " DeclData { 1; 2;0;5;0;; 1; 9;; }\n}\n");
    ASSERT_TRUE(file);
    CXFileData mesh = file->GetChild(0);
    ASSERT_EQ(mesh.GetChildrenCount(), 2u);
    EXPECT_EQ(mesh.GetChild(0).GetTemplateId().ToString(), "B6E70A0E-8EF9-4E83-94AD-ECC8B0C04897");
    // Four DWORDs: the two leading values and the two data values, where the second number is the
    // count of the data.
    EXPECT_EQ(mesh.GetChild(0).GetDataSize(), 16u);
    // The count of elements, one element of four DWORDs, the count of data values and a single
    // value: 4 + 16 + 4 + 4 = 28.
    EXPECT_EQ(mesh.GetChild(1).GetDataSize(), 4u + 16 + 4 + 4);
}

// A name that nothing in the file carries does not fail the read. The child stays a reference and
// keeps its name, but has a null template id, no data and no children, so callers must check
// before using its data.
TEST(XFileRead, UnresolvedReferenceIsHarmless)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto file = VornTest::ReadX(*xfile, "xof 0303txt 0032\nFrame A { { Elsewhere } }\n");
    ASSERT_TRUE(file);
    CXFileData ref = file->GetChild(0).GetChild(0);
    EXPECT_TRUE(ref.IsReference());
    EXPECT_EQ(ref.GetName(), "Elsewhere");
    EXPECT_TRUE(ref.GetTemplateId().IsNull());
    EXPECT_EQ(ref.GetData(), nullptr);
    EXPECT_EQ(ref.GetChildrenCount(), 0u);
}

TEST(XFileRead, TemplatesOfAFileStayWithThatFile)
{
    auto xfile = VornTest::MakeEngineXFile();
    ASSERT_TRUE(VornTest::ReadX(*xfile, Fixture("features.x")));
    EXPECT_EQ(xfile->GetTemplates().FindByName("Grid"), nullptr);
    // Leaf was declared in the fixture read just above. Here it is unknown again, and the whole
    // file is refused.
    EXPECT_FALSE(VornTest::ReadX(*xfile, "xof 0303txt 0032\nLeaf { 1; }\n"));

    // A file's own template stands in for a standard one of the same name, in that file only.
    auto own = VornTest::ReadX(*xfile, "xof 0303txt 0032\ntemplate Vector { "
                                       "<A0000000-0000-0000-0000-0000000000F3> DWORD x; }\n"
                                       "Vector { 7; }\n");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetChild(0).GetDataSize(), 4u);
    EXPECT_EQ(own->GetChild(0).GetTemplateId().ToString(), "A0000000-0000-0000-0000-0000000000F3");
    // Read while the file with its own Vector is still alive, so the two definitions are in use
    // side by side: one DWORD, 4 bytes, there and three floats, 12 bytes, here.
    auto standard = VornTest::ReadX(*xfile, "xof 0303txt 0032\nVector { 1; 2; 3; }\n");
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->GetChild(0).GetDataSize(), 12u);
}

// The variants differ in line ends, in commas, semicolons or mere spaces between values, in
// doubled or missing separators, in comments begun by // or #, and in number forms such as +0 and
// 1e0.
TEST(XFileRead, SeparatorVariantsReadAlike)
{
    // The same mesh as different exporters lay it out.
    const char* variants[] = {
        "Mesh m {\n 3;\n 0;0;0;,\n 1;0;0;,\n 0;1;0;;\n 1;\n 3;0,1,2;;\n}\n",
        "Mesh m {\r\n 3;\r\n 0.0;0.0;0.0;;\r\n 1.0;0.0;0.0;;\r\n 0.0;1.0;0.0;;\r\n 1;\r\n "
        "3;0;1;2;;\r\n}\r\n",
        "Mesh m { 3 0 0 0 1 0 0 0 1 0 1 3 0 1 2 }",
        "Mesh m{3;0,0,0,1,0,0,0,1,0;1;3;0,1,2;;;}",
        "Mesh m {\n 3; // vertices\n 0;0;0;, # first\n 1;0;0;,\n +0;1e0;-0;;\n 1;\n 3;0,1,2;,\n}\n",
    };
    auto xfile = VornTest::MakeEngineXFile();
    for (const char* body : variants)
    {
        SCOPED_TRACE(body);
        auto file = VornTest::ReadX(*xfile, std::string("xof 0303txt 0032\n") + body);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->GetChildrenCount(), 1u);
        XMeshData decoded;
        ASSERT_TRUE(ReadXMesh(file->GetChild(0), decoded));
        // The -0 in the last variant passes because negative zero compares equal to zero.
        EXPECT_EQ(decoded.positions, std::vector<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}));
        EXPECT_EQ(decoded.faces, std::vector<std::vector<uint32_t>>({{0, 1, 2}}));
    }
}

TEST(XFileRead, MeshesOfTheFrameTreeWithTheirPlacement)
{
    const std::string triangle = "3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;";
    // Inner's matrix comes after its mesh, so a mesh can't be placed until all of its frame's
    // children have been looked at. The file also names InInner once more by reference, from the
    // outer frame.
    const std::string file = "xof 0303txt 0032\n"
                             "Frame Outer {\n"
                             " FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 1,0,0,1;; }\n"
                             " Frame Inner {\n"
                             "  Mesh InInner { " +
                             triangle +
                             " MeshMaterialList { 2; 1; 0;; } }\n"
                             "  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }\n"
                             " }\n"
                             " { InInner }\n"
                             "}\n"
                             "Mesh Loose { " +
                             triangle + " }\n";
    auto xfile = VornTest::MakeEngineXFile();
    auto parsed = VornTest::ReadX(*xfile, file);
    ASSERT_TRUE(parsed);
    std::vector<XPlacedMesh> meshes;
    ASSERT_TRUE(ReadXMeshes(*parsed, meshes));
    ASSERT_EQ(meshes.size(), 2u); // the reference is not a second copy
    EXPECT_EQ(meshes[0].mesh.name, "InInner");
    // Taken from the number that the list declares; the list itself contains no Material object.
    EXPECT_EQ(meshes[0].mesh.materialCount, 2u);
    // Scaled by the inner frame, then moved by the outer one: x' = 2x + 1.
    const float scaledThenMoved[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
    // The order of the product shows in element 12. Moving first and scaling afterwards would give
    // x' = 2(x + 1) and put 2 there instead of 1.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(meshes[0].transform[i], scaledThenMoved[i]) << i;
    EXPECT_EQ(meshes[1].mesh.name, "Loose");
    // A mesh outside all frames gets a transform without any movement.
    EXPECT_EQ(meshes[1].transform[12], 0.0f);
    EXPECT_EQ(meshes[1].transform[15], 1.0f);

    // The file replaces the standard matrix template with one that holds a single DWORD. Parsing
    // succeeds, but the object now has 4 bytes where a matrix needs 64, so ReadXMeshes has to
    // check the size and return false.
    auto shortMatrix = VornTest::ReadX(*xfile, "xof 0303txt 0032\ntemplate FrameTransformMatrix { "
                                               "<F6F23F41-7686-11CF-8F52-0040333594A3> DWORD x; }\n"
                                               "Frame F { FrameTransformMatrix { 1; } Mesh { " +
                                                   triangle + " } }\n");
    ASSERT_TRUE(shortMatrix);
    EXPECT_FALSE(ReadXMeshes(*shortMatrix, meshes));
}
