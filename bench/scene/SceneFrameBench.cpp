// Culling a scene frame: 20,000 meshes spread over the root square and the eye in a corner
// looking across it. RebuildSceneState walks the tile quadtree from the clipping sphere, against
// a flat loop that gives every object the same visibility tests (pop-up distance, clipping
// sphere, frustum). The ratio is the tree's share of the flat loop's cost.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"

#include <algorithm>
#include <random>
#include <vector>

using namespace VornEngine;

namespace
{
constexpr int kMeshes = 20000;

// The least an object needs for culling: a fixed position, a radius of 1 and the mesh type. It has
// no model to draw.
class CBenchMesh : public CBaseObject
{
public:
    explicit CBenchMesh(const Vector3& p) : m_position(p) { SetRadius(1.0f); }
    int GetType() override { return TYPE_MESH; }
    void GetPosition(Vector3& out) override { out = m_position; }

private:
    Vector3 m_position;
};

struct World
{
    World()
    {
        // A fixed seed repeats the same layout from run to run. Centres lie between 1 and 2559, so
        // spheres of radius 1 stay within 0 to 2560 on both axes.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> where(1.0f, 2559.0f);
        for (int i = 0; i < kMeshes; ++i)
        {
            auto* mesh = new CBenchMesh(Vector3(where(rng), 0, where(rng)));
            // The flat loop goes through this list, so it tests the very objects that the scene
            // holds.
            meshes.push_back(mesh);
            scene.AttachObject(mesh);
        }
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        // A level view along the diagonal: both points are at height 5, and x and z each grow by
        // 10.
        const Vector3 eye(10, 5, 10), at(20, 5, 20);
        camera->SetViewParams(&eye, &at);
        // Called once, after the view is set. Neither benchmark moves the camera later, so both
        // cull with the same view.
        camera->FrameMove(0);
    }
    CSceneObject scene;
    std::vector<CBaseObject*> meshes;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_RebuildSceneState(benchmark::State& state)
{
    World& world = TheWorld();
    CAutoCamera* camera = world.scene.GetCamera();
    size_t listed = 0;
    for (auto _ : state)
    {
        // Rebuilds the scene's own state, the same one from which BM_FlatLoop reads viewRadius.
        world.scene.RebuildSceneState(camera, &world.scene.GetSceneState(), 0.0);
        listed += world.scene.GetSceneState().lists.solid.size() +
                  world.scene.GetSceneState().lists.far.size();
    }
    benchmark::DoNotOptimize(listed);
}

void BM_FlatLoop(benchmark::State& state)
{
    World& world = TheWorld();
    CAutoCamera* camera = world.scene.GetCamera();
    const SceneState& s = world.scene.GetSceneState();
    const Vector3 eye = camera->GetEyePt();
    // The clipping sphere is centred on the look-ahead point in x and z but stays at the eye's
    // height.
    const Vector3 center(camera->GetLookAheadX(), eye.y, camera->GetLookAheadZ());
    const float radius = std::max(s.viewRadius, camera->GetLookAheadDistance());
    const float popUp = world.scene.GetMinPopUpDistance();
    size_t visible = 0;
    // The tests stop at the first failure, so the frustum is tried only for meshes that pass both
    // spheres. Each visible mesh adds 1 to the count.
    for (auto _ : state)
        for (CBaseObject* mesh : world.meshes)
            visible += mesh->TestCollisionSphere(eye, popUp, 1) &&
                       mesh->TestCollisionSphere(center, radius, 1) &&
                       camera->GetFrustum().TestObject(mesh);
    // Makes the count a used result, so the compiler can't drop the loop that produces it.
    benchmark::DoNotOptimize(visible);
}

BENCHMARK(BM_RebuildSceneState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_RebuildSceneState", "BM_FlatLoop", "scene culling", 4,
                                       "the flat loop's time (aim < 0.2)");
    // Benchmarks run in the order they were registered, so the tree is measured before the flat
    // loop.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
