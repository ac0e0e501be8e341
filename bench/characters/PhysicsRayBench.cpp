// 10,000 rays against one static mesh of 20,000 triangles (a rippled grid): through the physics
// world's RaycastClosest, against the same rays through Bullet's own btCollisionWorld::rayTest on
// a world built straight from the same arrays. The ratio is the wrapper's cost over Bullet's.
#include <benchmark/benchmark.h>

#include "bench/characters/BulletMeshWorld.h"
#include "bench/support/RatioReporter.h"
#include "characters/physics/PhysicsWorld.h"
#include "core/assets/AssetLoaders.h"
#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "tests/characters/FixedTriangleMesh.h"

#include <cmath>
#include <random>
#include <vector>

using namespace VornEngine;

namespace
{
// Times the same downward rays through the physics wrapper and through Bullet directly, then hands
// both results to a reporter that compares them. One lazily built grid and one lazily built ray
// list feed both benchmarks, so they differ in the path a ray takes and not in their input. Each
// benchmark keeps its world in a function static, built before its timing loop, so mesh setup
// stays out of the measurement.
constexpr int kCells = 100; // 100 x 100 quads: 20,000 triangles
constexpr int kRays = 10000;
constexpr float kMaxDistance = 100;

struct Grid
{
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    Grid()
    {
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x)
            {
                positions.push_back(float(x));
                positions.push_back(0.3f * std::sin(x * 0.7f) * std::cos(z * 0.4f));
                positions.push_back(float(z));
            }
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x)
            {
                // A row holds 101 vertices, one more than its cells, so the cell at x = 2, z = 1
                // gets a = 103, b = 104, c = 204, d = 205. The largest index is 10,200, which fits
                // uint16_t; with 256 cells a side it would not.
                const uint16_t a = uint16_t(z * (kCells + 1) + x), b = uint16_t(a + 1),
                               c = uint16_t(a + kCells + 1), d = uint16_t(c + 1);
                // Both triangles wind so that their normals point up, towards the ray origins.
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
    }
};

const Grid& TheGrid()
{
    static Grid grid;
    return grid;
}

struct Ray
{
    Vector3 origin, direction;
};

const std::vector<Ray>& TheRays()
{
    static const std::vector<Ray> rays = []
    {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> where(0.0f, float(kCells)), lean(-0.3f, 0.3f);
        std::vector<Ray> out;
        // Rays start at y = 20 and lean at most 0.3 per unit of fall, so they drift up to about 6
        // units along each axis. Those near the border can miss the grid, which is why both loops
        // add a distance only on a hit.
        for (int i = 0; i < kRays; ++i)
            out.push_back({Vector3(where(rng), 20, where(rng)),
                           Vector3(lean(rng), -1, lean(rng)).Normalized()});
        return out;
    }();
    return rays;
}

// The physics world with one actor of the grid.
struct EngineWorld
{
    EngineWorld()
    {
        EngineGlobals::SetAssetManager(&assets);
        AssetLoaders::Mesh() = &loader;
        world.InitPhysics();
        MeshEntity* mesh = assets.LoadMesh("grid", "grid.x");
        world.CreateStaticMesh(mesh, Matrix4::Identity());
    }
    // Declaration order matters: the loader and asset manager exist before the constructor body
    // passes on their addresses, and the world is destroyed before both.
    VornTest::CFixedMeshLoader loader{TheGrid().positions, TheGrid().indices};
    WorldAssetManager assets;
    CPhysicsWorld world;
};

// Bullet's collision world over the same arrays, with nothing of ours in between.
void BM_RaycastClosest(benchmark::State& state)
{
    static EngineWorld engine;
    double total = 0;
    for (auto _ : state)
        for (const Ray& ray : TheRays())
        {
            IScenePhysics::RayHit hit;
            if (engine.world.RaycastClosest(ray.origin, ray.direction, kMaxDistance, hit))
                total += hit.distance;
        }
    benchmark::DoNotOptimize(total);
}

void BM_BulletRayTest(benchmark::State& state)
{
    static VornBench::CBulletMeshWorld bullet(TheGrid().positions, TheGrid().indices);
    double total = 0;
    for (auto _ : state)
        for (const Ray& ray : TheRays())
        {
            float distance = 0;
            if (bullet.Hit(ray.origin, ray.direction, kMaxDistance, distance))
                total += distance;
        }
    // Using the sum keeps the compiler from dropping the ray tests as dead work.
    benchmark::DoNotOptimize(total);
}

BENCHMARK(BM_RaycastClosest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_RaycastClosest", "BM_BulletRayTest", "physics rays", 3,
                                       "Bullet's own ray test (aim < 1.1)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
