// A mini scene graph of 200 cubes drawn into its 512 x 512 target, against the same cubes
// drawn by the main scene frame into a 512 x 512 back buffer, on the GL backend (offscreen).
// The ratio is the graph's time over the frame's (aim below 1.2).
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/image/Image.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/MeshObject.h"
#include "scene/offscreen/MiniSceneGraph.h"
#include "scene/root/SceneObject.h"
#include "tests/scene/FramePlayer.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace VornEngine;

namespace
{
constexpr int kMeshes = 200;
constexpr uint32_t kSize = 512;

// The device, the assets and both sets of cubes, built once and shared by the two benchmarks. If
// the constructor returns early, ready stays false and each benchmark skips itself.
struct Bench
{
    // Declared first and so destroyed last, after the scene and the assets that use the device.
    VornTest::GLOffscreenDevice gl;
    std::unique_ptr<WorldAssetManager> assets;
    std::unique_ptr<CSceneObject> scene;
    CMiniSceneGraph* graph = nullptr;
    MeshEntity* mesh = nullptr;
    bool ready = false;

    Bench()
    {
        // A writable array, because mkdtemp replaces the X characters in place. The process then
        // moves into the new folder, where the relative file names used below are written and
        // read.
        char folder[] = "/tmp/vorn_bench_minigraph_XXXXXX";
        if (!mkdtemp(folder) || chdir(folder) != 0 || !gl.Create(kSize))
            return;
        RegisterStaticMeshLoader();
        assets = gl.CreateAssets();
        assets->GetEffectManager().MapHandlesToEffects(30);
        // The files have to be on disk before LoadMesh asks for cube.x.
        WriteFiles();
        mesh = assets->LoadMesh("cube", "cube.x");

        scene = std::make_unique<CSceneObject>();
        VornTest::StartFrameScene(*scene, assets->GetEffectManager(), gl.device.Get(), kSize,
                                  Vector3(-20, 0, 0), Vector3(0, 0, 0), Vector3(-20, 0, 0));
        // Keeps the sky out of the main frame's time, as the comparison is about the cubes.
        scene->SetShowSky(false);

        graph = scene->GetMiniSceneGraph("bench");
        graph->EnableCamera(true);
        graph->CameraSetLookAtPos(0, 0, 0);
        graph->CameraSetEyePos(0, 0, 20);
        // A 10 x 20 wall of cubes in both: the graph's own copies and the scene's.
        for (int i = 0; i < kMeshes; ++i)
        {
            // The integer division gives the row and the remainder the column, 1.2 units apart.
            // Cube 0 is at y = -6, z = -12 and cube 199 at y = 9 * 1.2 - 6 = 4.8, z = 19 * 1.2 -
            // 12 = 10.8.
            const float y = float(i / 20) * 1.2f - 6, z = float(i % 20) * 1.2f - 12;
            graph->AddChild(Cube(0, y, z));
            scene->AttachObject(Cube(0, y, z));
        }
        ready = true;
    }
    ~Bench()
    {
        // No assets means the constructor stopped before it made the scene, so there is nothing to
        // take down.
        if (!assets)
            return;
        // The order matters: the scene is cleaned up while assets and device exist, the effect
        // manager lets go of its scene source before the scene is destroyed, and the mesh
        // reference is given back before the assets go.
        scene->Cleanup();
        assets->GetEffectManager().SetSceneSource(nullptr);
        scene.reset();
        if (mesh)
            mesh->Release();
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }
    // Writes an opaque white 4 x 4 texture, every byte 0xFF, and a cube file that refers to it by
    // name.
    void WriteFiles()
    {
        Image image;
        image.Allocate(PixelFormat::A8R8G8B8, 4, 4, 1, 1);
        std::memset(image.Level(0, 0).data(), 0xFF, image.Level(0, 0).size());
        std::vector<uint8_t> png;
        EncodeImage(image, ImageFileType::Png, png);
        DiskFiles::WriteWhole("white.png", reinterpret_cast<const char*>(png.data()), png.size());
        const std::string cube = VornFixtures::TexturedCubeFile("white.png");
        DiskFiles::WriteWhole("cube.x", cube.data(), cube.size());
    }
    // Makes a new object on each call, but all of them share the one loaded mesh. The caller must
    // hand the result to a graph or scene.
    CMeshObject* Cube(float x, float y, float z)
    {
        auto* object = new CMeshObject();
        object->InitObject(mesh, nullptr, x, y, z);
        object->SetMyType(CBaseObject::CATEGORY_MESH);
        object->SetCtorPercentage(1);
        object->SetScaling(0.5f);
        return object;
    }
};

// Built on the first call, which comes before a timing loop, so loading is not measured. It is
// destroyed at program exit, after main has returned.
Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void BM_MiniSceneGraphDraw(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.ready)
    {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }
    for (auto _ : state)
    {
        b.gl.device->BeginScene();
        b.graph->draw(0);
        b.assets->GetEffectManager().EndEffect();
        b.gl.device->EndScene();
        // Waits for the drawing to complete, so an iteration includes the GL's work as well as the
        // submission.
        glFinish();
    }
}

void BM_MainFrameDraw(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.ready)
    {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }
    for (auto _ : state)
    {
        // Resets colour and depth each time; otherwise the depth left by one frame would affect
        // the tests of the next.
        b.gl.device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
        b.gl.device->BeginScene();
        b.scene->AdvanceScene(0);
        b.assets->GetEffectManager().EndEffect();
        b.gl.device->EndScene();
        glFinish();
    }
}

BENCHMARK(BM_MiniSceneGraphDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainFrameDraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_MiniSceneGraphDraw", "BM_MainFrameDraw",
                                       "mini scene graph", 3,
                                       "the main frame's time for the same 200 meshes (aim < 1.2)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The exit status is 0 even if the benchmarks were skipped or the ratio misses its aim.
    return 0;
}
