// Finding the objects near a point: 100,000 small objects placed in the scene's tile quadtree,
// 1,000 small spheres each walking the tiles it touches (Contains) and sphere-testing their
// objects, against a linear scan of every object with the same test. The ratio of the two
// times is the quadtree's share of a plain scan's cost.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "scene/objects/BaseObject.h"
#include "scene/tiles/SceneTileRoot.h"

#include <memory>
#include <random>
#include <vector>

using namespace VornEngine;

namespace
{
constexpr int kObjects = 100000;
constexpr int kSpheres = 1000;
constexpr float kHalfWorld = 500.0f;
constexpr int kDepth = 6;

// A fixed position with a bounding rectangle of the given width and depth.
class CPointObject : public CBaseObject
{
public:
    CPointObject(const Vector3& p, float w, float d) : m_position(p) { SetBoundingRect(w, d, 0); }
    void GetPosition(Vector3& out) override { out = m_position; }

private:
    Vector3 m_position;
};

struct World
{
    World()
    {
        // The fixed seed gives the same objects and spheres on each run, so timings can be
        // compared.
        std::mt19937 rng(42);
        // Twice 500 less the margin: positions run from 0.5 to 999.5 on both axes.
        std::uniform_real_distribution<float> where(0.5f, 2 * kHalfWorld - 0.5f);
        std::uniform_real_distribution<float> size(0.2f, 3.0f), radius(1.0f, 6.0f);
        // The tree is set up before the first object is attached to it.
        root.InitQuadTree(kHalfWorld, kDepth);
        for (int i = 0; i < kObjects; ++i)
        {
            // The vector owns the objects and the tree is given plain pointers. Each object has
            // its own allocation, so the pointers stay valid when the vector grows.
            objects.push_back(std::make_unique<CPointObject>(Vector3(where(rng), 0, where(rng)),
                                                             size(rng), size(rng)));
            root.AttachObject(objects.back().get());
        }
        for (int i = 0; i < kSpheres; ++i)
            spheres.push_back({Vector3(where(rng), 0, where(rng)), radius(rng)});
    }
    struct Sphere
    {
        Vector3 center;
        float radius;
    };
    // Declared before the objects, so it is destroyed after them.
    CSceneTileRoot root;
    std::vector<std::unique_ptr<CPointObject>> objects;
    std::vector<Sphere> spheres;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_QuadtreeSpheres(benchmark::State& state)
{
    World& world = TheWorld();
    size_t hits = 0;
    // Each iteration runs all 1,000 spheres. The callback repeats the exact sphere test, because a
    // tile that a sphere touches can also hold objects outside the sphere.
    for (auto _ : state)
        for (const World::Sphere& s : world.spheres)
            world.root.ForEachObjectNear(
                s.center, s.radius,
                [&](CBaseObject* o) { hits += o->TestCollisionSphere(s.center, s.radius, 1); });
    benchmark::DoNotOptimize(hits);
    // An item is one sphere query, so the items per second of the two benchmarks compare directly.
    state.SetItemsProcessed(state.iterations() * kSpheres);
}

void BM_LinearScanSpheres(benchmark::State& state)
{
    World& world = TheWorld();
    size_t hits = 0;
    // One iteration makes 1,000 * 100,000 = 100 million sphere tests, hence the millisecond unit.
    for (auto _ : state)
        for (const World::Sphere& s : world.spheres)
            for (const auto& o : world.objects)
                hits += o->TestCollisionSphere(s.center, s.radius, 1);
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kSpheres);
}

BENCHMARK(BM_QuadtreeSpheres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearScanSpheres)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_QuadtreeSpheres", "BM_LinearScanSpheres",
                                       "quadtree sphere queries", 4,
                                       "the linear scan's time (aim < 0.05)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Reaching or missing the aim does not change the exit status.
    return 0;
}
