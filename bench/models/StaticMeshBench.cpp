// Building the static mesh of a 20,000-vertex text .X file (read, checks, welding, sorting,
// indices) against reading its Mesh alone (ReadXMesh) from the same bytes.
#include "bench/support/RatioReporter.h"
#include "models/staticmesh/StaticMesh.h"
#include "platform/xfile/XFileObject.h"
#include "platform/xfile/XMeshData.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace VornEngine;

namespace
{

const int kVertices = 20000;

// A grid strip with normals and uvs, one material.
const std::string& MeshText()
{
    // The text is built on the first call and kept; both benchmarks fetch it ahead of their loops,
    // so generating it is not timed.
    static const std::string text = []
    {
        std::string t = "xof 0303txt 0032\nMesh Grid {\n" + std::to_string(kVertices) + ";\n";
        // The grid is 200 vertices wide: i = 19999 lands at x = 199.25, y = 99.5. Commas separate
        // entries and a semicolon closes the list.
        for (int i = 0; i < kVertices; ++i)
            t += std::to_string(i % 200) + ".25;" + std::to_string(i / 200) + ".5;0.125;" +
                 (i + 1 < kVertices ? ",\n" : ";\n");
        // Triangle i joins vertices i, i + 1 and i + 2, so the last face, 19997, ends exactly at
        // vertex 19999.
        const int faces = kVertices - 2;
        t += std::to_string(faces) + ";\n";
        for (int i = 0; i < faces; ++i)
            t += "3;" + std::to_string(i) + "," + std::to_string(i + 1) + "," +
                 std::to_string(i + 2) + ";" + (i + 1 < faces ? ",\n" : ";\n");
        // One normal serves the whole mesh, but every face still needs its own index triple, so
        // the face count is repeated and all indices are 0.
        t += "MeshNormals {\n1;\n0;0;1;;\n" + std::to_string(faces) + ";\n";
        for (int i = 0; i < faces; ++i)
            t += std::string("3;0,0,0;") + (i + 1 < faces ? ",\n" : ";\n");
        t += "}\nMeshTextureCoords {\n" + std::to_string(kVertices) + ";\n";
        for (int i = 0; i < kVertices; ++i)
            t += std::to_string(i % 7) + ".5;0.25;" + (i + 1 < kVertices ? ",\n" : ";\n");
        t += "}\n}\n";
        return t;
    }();
    return text;
}

void BM_BuildStaticMesh(benchmark::State& state)
{
    const std::string& text = MeshText();
    for (auto _ : state)
    {
        CStaticMesh mesh;
        mesh.SetLoadTextures(false);
        benchmark::DoNotOptimize(mesh.LoadFromMemory(text.data(), text.size()));
    }
}

void BM_ReadXMeshOnly(benchmark::State& state)
{
    const std::string& text = MeshText();
    CreateEngineXFileObject();
    for (auto _ : state)
    {
        // The text is parsed anew in each iteration, so the baseline holds the parse as well as
        // ReadXMesh on the first top-level object, the Mesh.
        auto file = GetXFileObject()->CreateEnumObject(text.data(), text.size());
        XMeshData mesh;
        benchmark::DoNotOptimize(ReadXMesh(file->GetChild(0), mesh));
    }
}

BENCHMARK(BM_BuildStaticMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXMeshOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // These names must match the functions registered above, since the reporter is told by name
    // which two results to compare.
    VornBench::CRatioReporter reporter("BM_BuildStaticMesh", "BM_ReadXMeshOnly",
                                       "static mesh build", 2,
                                       "the time of ReadXMesh alone (aim < 1.5)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
