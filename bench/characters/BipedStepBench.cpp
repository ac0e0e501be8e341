// One movement step of 200 walking characters among walls (rows of boxes every 8 m): each
// character's waypoint step (sub-steps, three wall rays before and after the move, the floor
// ray), against a plain loop that casts the same seven rays per character through Bullet's
// own btCollisionWorld::rayTest on a world built from the same triangles.
#include <benchmark/benchmark.h>

#include "bench/characters/BulletMeshWorld.h"
#include "bench/support/RatioReporter.h"
#include "characters/biped/BipedObject.h"
#include "characters/physics/PhysicsWorld.h"
#include "core/assets/AssetLoaders.h"
#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "platform/math/Matrix4.h"
#include "tests/characters/FixedTriangleMesh.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace VornEngine;

namespace
{
constexpr int kCharacters = 200;
constexpr float kStep = 0.05f;
constexpr float kSpeed = 1.5f;
constexpr float kRadius = 0.4f;

// Wall boxes 1 m thick and 3 m tall on a grid, with walkers in the lanes between them.
struct Walls
{
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    Walls()
    {
        // 100 boxes of 8 corners make 800 vertices, well within the 16-bit indices, and 12
        // triangles each make 1200. A larger grid must stay below 65,536 vertices.
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                AddBox(Vector3(100 + column * 8.0f, 0, 100 + row * 8.0f), Vector3(1, 3, 4));
    }
    void AddBox(const Vector3& lo, const Vector3& size)
    {
        // The number of vertices already stored, three floats each: the third box starts at 16. It
        // must be read before the corners are added.
        const uint16_t base = uint16_t(positions.size() / 3);
        // The bits of the corner number choose the high side of x, y and z: corner 5, binary 101,
        // is high in x and z and low in y.
        for (int corner = 0; corner < 8; ++corner)
        {
            positions.push_back(lo.x + ((corner & 1) ? size.x : 0));
            positions.push_back(lo.y + ((corner & 2) ? size.y : 0));
            positions.push_back(lo.z + ((corner & 4) ? size.z : 0));
        }
        // Each row walks round one face, so that the corners 0-1-2 and 0-2-3 of the row split it
        // along a diagonal. The first row gives the triangles 0, 1, 3 and 0, 3, 2 of the low-z
        // face.
        const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& q : quads)
            indices.insert(indices.end(),
                           {uint16_t(base + q[0]), uint16_t(base + q[1]), uint16_t(base + q[2]),
                            uint16_t(base + q[0]), uint16_t(base + q[2]), uint16_t(base + q[3])});
    }
};

// Built on first use and shared, so the engine's world and Bullet's hold the same triangles.
const Walls& TheWalls()
{
    static Walls walls;
    return walls;
}

// Ten rows of 20 walkers, each row level with the middle of the boxes in z. Boxes fill x from 100
// to 101, 108 to 109 and so on, so even columns start 2.5 m past a wall and odd ones 0.5 m before
// the next, at 107.5 for i = 1. No one starts inside a box.
Vector3 Start(int i)
{
    return Vector3(103.5f + (i % 20) * 4.0f, 0, 102 + (i / 20) * 8.0f);
}

// Eight headings about 45 degrees apart, in radians: i = 2 gives 1.57.
float Angle(int i)
{
    return (i % 8) * 0.785f;
}

struct EngineScene
{
    EngineScene()
    {
        // The manager and the mesh loader are registered before LoadMesh is called, and the
        // physics is initialised before the static mesh is made in it.
        EngineGlobals::SetAssetManager(&assets);
        AssetLoaders::Mesh() = &loader;
        world.InitPhysics();
        CPhysicsWorld::SetInstance(&world);
        world.CreateStaticMesh(assets.LoadMesh("walls", "walls.x"), Matrix4::Identity());
        for (int i = 0; i < kCharacters; ++i)
            bipeds.push_back(std::make_unique<CBipedObject>());
    }
    // Puts all walkers back at their start with the same heading and speed. Without it they would
    // wander off over the iterations, while the plain loop always casts from the start positions.
    void Place()
    {
        for (int i = 0; i < kCharacters; ++i)
        {
            CBipedObject& b = *bipeds[i];
            b.SetPosition(Start(i));
            b.SetMoveAngle(Angle(i));
            b.SetFacing(Angle(i));
            b.SetWalkSpeed(kSpeed);
        }
    }
    // The walkers are declared last and so destroyed first, before the world and the assets.
    VornTest::CFixedMeshLoader loader{TheWalls().positions, TheWalls().indices};
    WorldAssetManager assets;
    CPhysicsWorld world;
    std::vector<std::unique_ptr<CBipedObject>> bipeds;
};

void BM_BipedStep(benchmark::State& state)
{
    static EngineScene scene;
    double total = 0;
    for (auto _ : state)
    {
        // Inside the timed loop, so the cost of resetting 200 walkers counts towards the biped
        // step.
        scene.Place();
        for (auto& b : scene.bipeds)
        {
            b->WaypointStep(kStep);
            Vector3 p;
            b->GetPosition(p);
            total += p.x;
        }
    }
    benchmark::DoNotOptimize(total);
}

void BM_BulletRays(benchmark::State& state)
{
    static VornBench::CBulletMeshWorld bullet(TheWalls().positions, TheWalls().indices);
    double total = 0;
    for (auto _ : state)
        for (int i = 0; i < kCharacters; ++i)
        {
            // The heading as a vector: angle 0 looks along +x, a quarter turn along -z.
            const Vector3 p = Start(i), f(std::cos(Angle(i)), 0, -std::sin(Angle(i)));
            // The wall rays start 0.8 m above the feet, twice the radius, and again 1.5 x 0.05 =
            // 0.075 m further on, where the step would end without a wall.
            const Vector3 probe = p + Vector3(0, 2 * kRadius, 0);
            const Vector3 moved = probe + f * (kSpeed * kStep);
            for (const Vector3& origin : {probe, moved})
                for (float turn : {-0.785398f, 0.0f, 0.785398f})
                    total += bullet.Cast(
                        origin, Vector3::TransformNormal(f, Matrix4::RotationY(turn)), kRadius);
            // The mesh has no ground and the walkers start beside the boxes, so this ray hits
            // nothing and adds its full range of 10.
            total += bullet.Cast(p + Vector3(0, 4 * kRadius, 0), Vector3(0, -1, 0), 10);
        }
    // Uses the sum of the distances, so that the compiler cannot drop the casts as unused.
    benchmark::DoNotOptimize(total);
}

BENCHMARK(BM_BipedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRays)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_BipedStep", "BM_BulletRays", "biped step", 3,
                                       "the same rays through Bullet (aim < 1.5)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
