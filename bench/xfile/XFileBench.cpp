// Reading and writing a 20,000-vertex mesh in each encoding: bytes per second through the
// .X layer, with the standard templates registered.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/xfile/XFile.h"

using namespace VornEngine;

namespace
{

const int kVertices = 20000;

CXFile& XFileObject()
{
    // The lambda runs once, on the first call, so the templates are registered before anything is
    // parsed and are not registered again.
    static std::unique_ptr<CXFile> xfile = []
    {
        auto file = std::make_unique<CXFile>();
        file->RegisterTemplates(GetStandardXTemplates());
        return file;
    }();
    return *xfile;
}

std::string MeshText()
{
    std::string text =
        "xof 0303txt 0032\nFrame Root {\nMesh Grid {\n" + std::to_string(kVertices) + ";\n";
    // Lays the vertices out in rows of 200: vertex 201 is written as 1.25;1.5;0.125;. Commas
    // separate the entries and a semicolon closes the list, hence the test for the last one.
    for (int i = 0; i < kVertices; ++i)
        text += std::to_string(i % 200) + ".25;" + std::to_string(i / 200) + ".5;0.125;" +
                (i + 1 < kVertices ? ",\n" : ";\n");
    // Each face takes three consecutive vertices, so 20,000 vertices give 19,998 faces, and the
    // last one ends at index 19,999.
    int faces = kVertices - 2;
    text += std::to_string(faces) + ";\n";
    for (int i = 0; i < faces; ++i)
        text += "3;" + std::to_string(i) + "," + std::to_string(i + 1) + "," +
                std::to_string(i + 2) + ";" + (i + 1 < faces ? ",\n" : ";\n");
    // One normal and an empty list of face normals; the three braces close the normals, the mesh
    // and the frame.
    text += "MeshNormals {\n1;\n0;0;1;;\n0;;\n}\n}\n}\n";
    return text;
}

// Parses the text mesh and copies its frame, mesh and normals, level by level, into a save object
// of the given format. The text is built once, but it is parsed again on every call.
std::string Encode(uint32_t format)
{
    static const std::string text = MeshText();
    auto file = XFileObject().CreateEnumObject(text.data(), text.size());
    // The result goes to memory through SaveToMemory, so the name is only a placeholder.
    auto save = XFileObject().CreateSaveObject("unused.x", format);
    CXFileData frame = file->GetChild(0);
    CXFileSaveData* root =
        save->AddDataObject(frame.GetTemplateId(), frame.GetName(), nullptr, nullptr, 0);
    CXFileData mesh = frame.GetChild(0);
    CXFileSaveData* saved = root->AddDataObject(mesh.GetTemplateId(), mesh.GetName(), nullptr,
                                                mesh.GetData(), mesh.GetDataSize());
    CXFileData normals = mesh.GetChild(0);
    saved->AddDataObject(normals.GetTemplateId(), "", nullptr, normals.GetData(),
                         normals.GetDataSize());
    std::string bytes;
    save->SaveToMemory(bytes);
    return bytes;
}

void BM_Read(benchmark::State& state, uint32_t format)
{
    // Encoded before the loop, so only the reading is timed.
    const std::string bytes = Encode(format);
    for (auto _ : state)
    {
        auto file = XFileObject().CreateEnumObject(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(file);
        if (!file)
            state.SkipWithError("the mesh did not read");
    }
    // Counts encoded bytes, so the rate for the compressed format refers to its compressed size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}

void BM_Write(benchmark::State& state, uint32_t format)
{
    size_t size = 0;
    for (auto _ : state)
        size = Encode(format).size();
    state.counters["file_bytes"] = double(size);
}

} // namespace

BENCHMARK_CAPTURE(BM_Read, text, uint32_t(XFileFormat_Text))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, binary, uint32_t(XFileFormat_Binary))->Unit(benchmark::kMillisecond);
// The formats are flags: this one is the binary encoding with compression added.
BENCHMARK_CAPTURE(BM_Read, binary_zip, uint32_t(XFileFormat_Binary | XFileFormat_Compressed))
    ->Unit(benchmark::kMillisecond);
// Each write also reads the text mesh it copies.
BENCHMARK_CAPTURE(BM_Write, text, uint32_t(XFileFormat_Text))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, binary, uint32_t(XFileFormat_Binary))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
