// Files written by another tool (assimp-utils), made at test time, and our files read by it.
// "assimp info -r" reports the counts as stored, without joining vertices.

#include "platform/xfile/XMeshData.h"
#include "tests/platform/xfile/XFileTestSupport.h"
#include "tests/support/TestPaths.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

// Relies on the shell's "command -v", which exits with 0 when the name can be found. Both tests
// skip on false, so a machine without the tool reports a skip and not a failure.
bool HaveAssimp()
{
    return std::system("command -v assimp >/dev/null 2>&1") == 0;
}

// Returns what the command printed, with stderr folded in so that the tool's error messages reach
// the caller too. The exit status is not passed on: a failed command shows only through its text,
// or through the file it did not make. If the pipe can't be opened, the result is empty.
std::string RunTool(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = popen((command + " 2>&1").c_str(), "r"))
    {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// The number after "label:" in assimp's report, or -1.
long Figure(const std::string& report, const std::string& label)
{
    // The first match wins. strtol skips the padding after the colon and stops at the first
    // character that is no digit, so "Faces:   12" gives 12.
    size_t at = report.find(label + ":");
    return at == std::string::npos
               ? -1
               : std::strtol(report.c_str() + at + label.size() + 1, nullptr, 10);
}

// Totals over a whole file, not per mesh. They are long so that they compare directly with what
// Figure returns.
struct Counts
{
    long meshes = 0;
    long vertices = 0;
    long faces = 0;
    long corners = 0; // face corners: assimp makes one vertex of each
    long frames = 0;
};

// Adds one object and everything below it to the totals. The caller passes in a zeroed Counts, and
// the recursion keeps adding to that same one.
void Count(const CXFileData& data, Counts& counts)
{
    // A reference answers with the object it names, so going on would count that mesh or frame a
    // second time.
    if (data.IsReference())
        return;
    if (data.GetTemplateId() == kXFrameId)
        ++counts.frames;
    XMeshData mesh;
    // ReadXMesh returns false both for an object that is no mesh and for a mesh it can't decode.
    // The check in the else branch tells the two apart, so that an undecodable mesh fails the test
    // and does not just go missing from the totals.
    if (ReadXMesh(data, mesh))
    {
        ++counts.meshes;
        counts.vertices += static_cast<long>(mesh.GetVertexCount());
        counts.faces += static_cast<long>(mesh.faces.size());
        for (const auto& face : mesh.faces)
            counts.corners += static_cast<long>(face.size());
    }
    else
    {
        EXPECT_NE(data.GetTemplateId(), kXMeshId);
    }
    // Children are visited under meshes and other objects alike, since a mesh may sit several
    // frames deep.
    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
        Count(data.GetChild(i), counts);
}

Counts CountFile(const CXFileEnumObject& file)
{
    Counts counts;
    for (size_t i = 0; i < file.GetChildrenCount(); ++i)
        Count(file.GetChild(i), counts);
    return counts;
}

// Twelve triangles, so that nothing is triangulated on the way.
const char kCube[] =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\n"
    "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/3/1\nf 5/1/1 6/2/1 7/3/1\nf 5/1/1 7/3/1 8/3/1\n"
    "f 1/1/1 5/2/1 8/3/1\nf 1/1/1 8/3/1 4/3/1\nf 2/1/1 3/2/1 7/3/1\nf 2/1/1 7/3/1 6/3/1\n"
    "f 1/1/1 2/2/1 6/3/1\nf 1/1/1 6/3/1 5/3/1\nf 4/1/1 8/2/1 7/3/1\nf 4/1/1 7/3/1 3/3/1\n";

// Two joints, one vertex weighted half to each (the reader wants the blank lines).
const char kRig[] = "MD5Version 10\n"
                    "commandline \"\"\n\n"
                    "numJoints 2\n"
                    "numMeshes 1\n\n"
                    "joints {\n"
                    "\"root\" -1 ( 0 0 0 ) ( 0 0 0 )\n"
                    "\"bone1\" 0 ( 0 2 0 ) ( 0 0 0 )\n"
                    "}\n\n"
                    "mesh {\n"
                    "shader \"skin\"\n"
                    "numverts 4\n"
                    "vert 0 ( 0 0 ) 0 1\n"
                    "vert 1 ( 1 0 ) 1 1\n"
                    "vert 2 ( 1 1 ) 2 2\n"
                    "vert 3 ( 0 1 ) 4 1\n"
                    "numtris 2\n"
                    "tri 0 0 1 2\n"
                    "tri 1 0 2 3\n"
                    "numweights 5\n"
                    "weight 0 0 1.0 ( 0 0 0 )\n"
                    "weight 1 0 1.0 ( 1 0 0 )\n"
                    "weight 2 0 0.5 ( 1 1 0 )\n"
                    "weight 3 1 0.5 ( 1 -1 0 )\n"
                    "weight 4 1 1.0 ( 0 -1 0 )\n"
                    "}\n";

} // namespace

TEST(XFileAssimp, ReadsMeshesAnotherToolWrote)
{
    if (!HaveAssimp())
        GTEST_SKIP() << "assimp is not installed";
    VornTest::WriteFile("cube.obj", kCube);
    VornTest::WriteFile("rig.md5mesh", kRig);
    auto xfile = VornTest::MakeEngineXFile();
    for (const char* source : {"cube.obj", "rig.md5mesh"})
    {
        SCOPED_TRACE(source);
        std::string target = std::string(source) + ".x";
        // The tool converts the source first and then reports on its own output, so the report and
        // our reader look at the same .x file.
        RunTool("assimp export " + std::string(source) + " " + target);
        std::string report = RunTool("assimp info " + target + " -r");
        auto file = VornTest::ReadX(*xfile, VornTest::ReadFile(target));
        ASSERT_TRUE(file);
        Counts counts = CountFile(*file);
        EXPECT_EQ(counts.meshes, Figure(report, "Meshes"));
        EXPECT_EQ(counts.vertices, Figure(report, "Vertices"));
        // The exporter shares no vertices between faces. The cube's 12 triangles give 12 x 3 = 36
        // corners and as many vertices, though its source lists 8 positions.
        EXPECT_EQ(counts.corners, counts.vertices);
        EXPECT_EQ(counts.faces, Figure(report, "Faces"));
        // Without this, an export with no geometry could pass by matching zero with zero.
        EXPECT_GT(counts.faces, 0);
        // Their files take the same round trip as ours.
        std::string text = VornTest::WriteX(*xfile, *file, XFileFormat_Text);
        auto binary = VornTest::ReadX(*xfile, VornTest::WriteX(*xfile, *file, XFileFormat_Binary));
        ASSERT_TRUE(binary);
        // CompareX describes the difference, so an empty string means that the two files hold the
        // same.
        EXPECT_EQ(VornTest::CompareX(*file, *binary), "");
        EXPECT_EQ(VornTest::WriteX(*xfile, *binary, XFileFormat_Text), text);
        if (std::string(source) == "rig.md5mesh")
        {
            EXPECT_GE(counts.frames, 2); // the joints come out as frames
        }
    }
}

TEST(XFileAssimp, AnotherToolReadsOurBinaryFiles)
{
    if (!HaveAssimp())
        GTEST_SKIP() << "assimp is not installed";
    auto xfile = VornTest::MakeEngineXFile();
    VornTest::WriteFile("cube.obj", kCube);
    RunTool("assimp export cube.obj cube.x");
    // One file comes from the tool and one is ours. If the export made nothing readable, the
    // ASSERT on the parsed file below stops the test.
    const std::string sources[] = {
        VornTest::ReadFile("cube.x"),
        VornTest::ReadFile(VornTest::SourcePath("tests/platform/xfile/fixtures/skinned.x"))};
    int index = 0;
    for (const std::string& bytes : sources)
    {
        auto file = VornTest::ReadX(*xfile, bytes);
        ASSERT_TRUE(file);
        Counts counts = CountFile(*file);
        for (uint32_t format : {uint32_t(XFileFormat_Binary), uint32_t(XFileFormat_Text)})
        {
            // The index runs on through both loops, giving ours0.x to ours3.x, so no report can
            // describe a file left from an earlier pass.
            std::string name = "ours" + std::to_string(index++) + ".x";
            VornTest::WriteFile(name, VornTest::WriteX(*xfile, *file, format));
            std::string report = RunTool("assimp info " + name + " -r");
            SCOPED_TRACE(report);
            EXPECT_EQ(Figure(report, "Meshes"), counts.meshes);
            // Compared with corners, not with our own vertex count. Two triangles that share an
            // edge have 4 stored vertices but 6 corners, and the tool reports 6.
            EXPECT_EQ(Figure(report, "Vertices"), counts.corners);
            EXPECT_EQ(Figure(report, "Faces"), counts.faces);
        }
    }
}
