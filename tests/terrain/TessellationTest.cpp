// Tessellation: block decisions, full detail near the eye, the detail threshold, and
// watertight meshes inside a tile and across the seams of a lattice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "platform/math/ShapeAABB.h"
#include "terrain/TerrainView.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/lattice/TerrainLatticeLoader.h"
#include "terrain/tile/CTerrain.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;

namespace
{
// A camera at eye looking at 'at', everything relative to the render origin.
void LookAt(const Vector3& eye, const Vector3& at, const Vector3& origin = Vector3())
{
    TerrainView::GetInstance().SetCamera(
        Matrix4::LookAtLH(eye - origin, at - origin, Vector3(0, 1, 0)),
        Matrix4::PerspectiveFovLH(1.0f, 800.0f / 600.0f, 1.0f, 5000.0f), 800, 600, origin);
}

// A culling volume that holds every tile, so that only the detail decisions shape the mesh.
void CullNothing()
{
    TerrainView::GetInstance().frustum.SetFromMatrix(Matrix4::OrthoLH(1e5f, 1e5f, -1e5f, 1e5f));
}

// A fixed pseudo-random field with hills and noise.
float RandomField(float x, float z)
{
    uint32_t h = static_cast<uint32_t>(std::lround(x * 7 + 1013)) * 2654435761u ^
                 static_cast<uint32_t>(std::lround(z * 13 + 7)) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return 30 * std::sin(x * 0.03f) * std::cos(z * 0.021f) + (h % 1000) * 0.0008f;
}

// Triangles of one or more tiles in shared grid coordinates: a vertex is (gx, gy).
struct Mesh
{
    int columns = 0, rows = 0; // grid vertices a side of the whole mesh
    std::vector<int64_t> triangles;

    // Adds the tile's triangles; the tile sits at grid offset (ox, oy).
    void Add(const CTerrain& tile, int ox, int oy)
    {
        std::vector<int32_t> t;
        tile.GetTriangles(t);
        const int W = tile.GetGridWidth();
        for (int32_t v : t)
            triangles.push_back(Id(ox + v % W, oy + v / W));
    }
    int64_t Id(int x, int y) const { return int64_t(y) * columns + x; }
    int X(int64_t id) const { return static_cast<int>(id % columns); }
    int Y(int64_t id) const { return static_cast<int>(id / columns); }

    // Edges used by one triangle that are not on the mesh's outer border, and vertices lying
    // strictly inside some triangle's edge (a T-junction is a crack).
    void Check(bool openEdges, const std::string& where) const
    {
        std::map<std::pair<int64_t, int64_t>, int> edges;
        std::set<int64_t> used(triangles.begin(), triangles.end());
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            for (int k = 0; k < 3; ++k)
            {
                int64_t a = triangles[t + k], b = triangles[t + (k + 1) % 3];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        }
        int open = 0, junctions = 0;
        for (const auto& e : edges)
        {
            const int ax = X(e.first.first), ay = Y(e.first.first);
            const int bx = X(e.first.second), by = Y(e.first.second);
            const bool border = (ax == bx && (ax == 0 || ax == columns - 1)) ||
                                (ay == by && (ay == 0 || ay == rows - 1));
            if (openEdges && e.second == 1 && !border)
                ++open;
            EXPECT_LE(e.second, 2) << where;
            const int dx = bx - ax, dy = by - ay;
            const int g = std::gcd(std::abs(dx), std::abs(dy));
            for (int k = 1; k < g; ++k)
                if (used.count(Id(ax + dx / g * k, ay + dy / g * k)))
                    ++junctions;
        }
        EXPECT_EQ(open, 0) << where << ": edges used once inside the mesh";
        EXPECT_EQ(junctions, 0) << where << ": vertices inside another triangle's edge";
    }
};

class Tessellation : public ::testing::Test
{
protected:
    void SetUp() override { TerrainView::GetInstance() = TerrainView(); }
};
} // namespace

TEST_F(Tessellation, WatertightOnARandomField)
{
    CTerrain tile;
    TerrainTest::FillTile(tile, 129, 256, RandomField);
    tile.SetDetailThreshold(9);
    tile.SetHighResRadius(20);
    int coarse = 1 << 30, fine = 0, fans = 0;
    for (float ex : {-40.0f, 60.0f, 128.0f, 250.0f})
    {
        for (float ez : {10.0f, 128.0f, 300.0f})
        {
            for (float angle = 0; angle < 6.28f; angle += 1.5708f)
            {
                for (float height : {4.0f, 60.0f})
                {
                    const Vector3 eye(ex, height + 30, ez);
                    LookAt(eye, eye + Vector3(std::cos(angle), -0.3f, std::sin(angle)));
                    const std::string where = "eye (" + std::to_string(ex) + "," +
                                              std::to_string(ez) + ") angle " +
                                              std::to_string(angle);
                    Mesh culled{129, 129, {}};
                    tile.Tessellate();
                    culled.Add(tile, 0, 0);
                    culled.Check(false, where + " culled");

                    CullNothing();
                    Mesh mesh{129, 129, {}};
                    tile.Tessellate();
                    mesh.Add(tile, 0, 0);
                    mesh.Check(true, where);
                    EXPECT_EQ(tile.GetTriangleCount() * 3, static_cast<int>(mesh.triangles.size()));
                    coarse = std::min(coarse, tile.GetTriangleCount());
                    fine = std::max(fine, tile.GetTriangleCount());
                    fans = std::max(fans, tile.GetFanCount());
                }
            }
        }
    }
    EXPECT_GT(fans, 0) << "coarse blocks stitched to finer ones";
    EXPECT_LT(coarse, fine) << "the eyes see the tile at different detail";
}

TEST_F(Tessellation, SeamsOfTheSampleLatticeAtDifferentDetail)
{
    TerrainTest::CopySamples();
    TerrainLatticeLoader loader("sample/sample.worldconfig.txt");
    TerrainLattice lattice(&loader);
    for (const Vector3& eye :
         {Vector3(250, 40, 250), Vector3(20, 30, 240), Vector3(256, 25, 30), Vector3(480, 60, 500)})
    {
        lattice.SetEyePosition(eye.x, eye.z);
        CTerrain* tiles[2][2];
        for (int i = 0; i < 2; ++i)
        {
            for (int j = 0; j < 2; ++j)
            {
                tiles[i][j] = lattice.GetTerrain(i, j);
                ASSERT_NE(tiles[i][j], nullptr);
                tiles[i][j]->SetDetailThreshold(9);
                tiles[i][j]->SetHighResRadius(15);
                // Holes leave open edges on purpose; this test looks at seams only.
                for (float x = 0; x < 256; x += 2)
                    for (float y = 0; y < 256; y += 2)
                        tiles[i][j]->SetHole(x + 1, y + 1, false);
                tiles[i][j]->UpdateHoles();
            }
        }
        LookAt(eye, Vector3(256, 0, 256));
        CullNothing();
        lattice.Update();
        const int W = tiles[0][0]->GetGridWidth();
        Mesh mesh{2 * W - 1, 2 * W - 1, {}};
        std::set<int> counts;
        for (int i = 0; i < 2; ++i)
        {
            for (int j = 0; j < 2; ++j)
            {
                mesh.Add(*tiles[i][j], i * (W - 1), j * (W - 1));
                counts.insert(tiles[i][j]->GetTriangleCount());
            }
        }
        mesh.Check(true,
                   "lattice eye (" + std::to_string(eye.x) + "," + std::to_string(eye.z) + ")");
        EXPECT_GT(counts.size(), 1u) << "tiles at different detail";
    }
}

TEST_F(Tessellation, FullDetailWithinTheHighResRadius)
{
    CTerrain tile(20000, 0, 0);
    TerrainTest::FillTile(tile, 65, 256, RandomField);
    LookAt(Vector3(40, 200, 40), Vector3(128, 0, 128));
    CullNothing();
    tile.SetHighResRadius(30);
    tile.Tessellate();
    // Every leaf whose box lies within the radius of the eye gives two six-vertex strips.
    int nearLeaves = 0;
    std::vector<const TerrainBlock*> stack{tile.GetRootBlock()};
    while (!stack.empty())
    {
        const TerrainBlock* b = stack.back();
        stack.pop_back();
        if (b->flags & TerrainBlock::kRefined)
        {
            for (int k = 0; k < 4; ++k)
                stack.push_back(b->Child(k));
            continue;
        }
        const float* v = &tile.GetVertices()[b->home * 3];
        const float s = b->stride * tile.GetVertexSpacing();
        if (40 > v[0] - 30 && 40 < v[0] + s + 30 && 40 > v[1] - 30 && 40 < v[1] + s + 30)
        {
            EXPECT_TRUE(b->IsLeaf());
            EXPECT_EQ(b->stripIndex, -1) << "full detail";
            ++nearLeaves;
        }
    }
    EXPECT_GT(nearLeaves, 16);

    // A radius over the whole tile: 8 triangles a leaf, no fans.
    tile.SetHighResRadius(1000);
    EXPECT_EQ(tile.Tessellate(), 2 * 2 * 32 * 32) << "two strips a leaf";
    EXPECT_EQ(tile.GetTriangleCount(), 8 * 32 * 32);
    EXPECT_EQ(tile.GetFanCount(), 0);
    for (int k = 0; k < tile.GetStripCount(); ++k)
        EXPECT_EQ(tile.GetStrip(k).count, 6);
}

TEST_F(Tessellation, DetailThresholdOnAConstructedProjection)
{
    // Identity projection on a 2 x 2 viewport: a block's elevation extent is its screen extent.
    for (const auto& c : {std::make_pair(3.0f, true), std::make_pair(3.01f, false)})
    {
        CTerrain tile;
        TerrainTest::FillTile(tile, 17, 64,
                              [&](float x, float z) { return x == 32 && z == 32 ? c.first : 0; });
        tile.SetDetailThreshold(9);
        tile.SetMaxBlockSize(16);
        tile.SetHighResRadius(0);
        TerrainView& view = TerrainView::GetInstance();
        view.viewportWidth = view.viewportHeight = 2;
        view.eye = Vector3(1e4f, 0, 1e4f);
        CullNothing();
        tile.Tessellate();
        const TerrainBlock* root = tile.GetRootBlock();
        EXPECT_EQ(root->stripIndex >= 0, c.second) << "extent " << c.first;
        EXPECT_EQ((root->flags & TerrainBlock::kRefined) != 0, !c.second) << "extent " << c.first;
        EXPECT_EQ(tile.GetTriangleCount() == 2, c.second) << "extent " << c.first;
    }
}

TEST_F(Tessellation, EyeMovedAwayAndBackGivesAFreshTilesMesh)
{
    auto tessellate = [](CTerrain& tile, const Vector3& eye)
    {
        LookAt(eye, Vector3(128, 0, 128));
        tile.Tessellate();
        std::vector<int32_t> triangles;
        tile.GetTriangles(triangles);
        return triangles;
    };
    CTerrain moved, fresh;
    TerrainTest::FillTile(moved, 129, 256, RandomField);
    TerrainTest::FillTile(fresh, 129, 256, RandomField);
    const Vector3 far(128, 300, -200), close(120, 8, 110);
    const std::vector<int32_t> first = tessellate(moved, far);
    EXPECT_NE(tessellate(moved, close), first);
    EXPECT_EQ(tessellate(moved, far), first);
    EXPECT_EQ(tessellate(fresh, far), first);

    // A moved render origin draws the same blocks.
    LookAt(close, Vector3(128, 0, 128));
    moved.Tessellate();
    const int count = moved.GetTriangleCount();
    LookAt(close, Vector3(128, 0, 128), Vector3(300, 20, -70));
    moved.Tessellate();
    EXPECT_EQ(moved.GetTriangleCount(), count);
    EXPECT_EQ(moved.GetRenderOffset(), Vector3(-300, -20, 70));
}

TEST_F(Tessellation, CornersBehindTheEyeRefine)
{
    CTerrain tile;
    TerrainTest::FillTile(tile, 33, 64, [](float, float) { return 0.0f; });
    tile.SetHighResRadius(0);
    tile.SetMaxBlockSize(32);
    tile.SetDetailThreshold(50);
    // The eye stands on the ground in the middle of the tile, looking along it: the blocks
    // round the eye reach behind the eye plane.
    LookAt(Vector3(32, 0.5f, 32), Vector3(64, 0.5f, 32));
    CullNothing();
    tile.Tessellate();
    EXPECT_NE(tile.GetRootBlock()->flags & TerrainBlock::kRefined, 0);
    EXPECT_GT(tile.GetTriangleCount(), 2);
}

TEST_F(Tessellation, ShadowReceiverBoxesSplitWhereTheVolumeCutsThem)
{
    CTerrain tile;
    TerrainTest::FillTile(tile, 65, 256, [](float x, float) { return x * 0.1f; });
    tile.SetHole(201, 201, true);
    tile.UpdateHoles();
    TerrainView::GetInstance().renderOrigin = Vector3(100, 10, -50);
    const CShapeFrustum everything(Matrix4::OrthoLH(1e5f, 1e5f, -1e5f, 1e5f));
    std::vector<CShapeAABB> boxes;
    tile.GetBoundingBoxes(boxes, nullptr, everything, 1000, 2);
    ASSERT_EQ(boxes.size(), 1u) << "the root, wholly inside";
    EXPECT_NEAR(boxes[0].center.x, 128 - 100, 1e-3f) << "moved by the render offset";
    EXPECT_NEAR(boxes[0].center.y, 12.8f - 10, 1e-3f);
    EXPECT_NEAR(boxes[0].center.z, 128 + 50, 1e-3f);
    EXPECT_NEAR(boxes[0].extents.x, 128, 1e-3f);
    EXPECT_NEAR(boxes[0].extents.y, 12.8f, 1e-3f);

    // A volume over render x < -50 (world x < 50): crossing blocks split down to stride 4.
    const CShapeFrustum left(Matrix4::Translation(525, 0, 0) *
                             Matrix4::OrthoLH(950, 1e5f, -1e5f, 1e5f));
    boxes.clear();
    tile.GetBoundingBoxes(boxes, nullptr, left, 1000, 4);
    float reach = -1e9f;
    for (const CShapeAABB& b : boxes)
    {
        EXPECT_LT(b.GetMin().x, -50 + 1e-3f);
        EXPECT_GE(b.extents.x, 8 - 1e-3f) << "no block below stride 4";
        reach = std::max(reach, b.GetMax().x);
    }
    EXPECT_GT(boxes.size(), 4u);
    EXPECT_LE(reach, -50 + 16 + 1e-3f) << "the crossing blocks are small";

    // A full list takes the next box whole; a hole's blocks give none.
    boxes.assign(5, CShapeAABB());
    tile.GetBoundingBoxes(boxes, nullptr, left, 5, 2);
    EXPECT_EQ(boxes.size(), 6u);
    // A unit column over render (x, z): inside the hole none, beside it some.
    auto column = [](float x, float z) {
        return CShapeFrustum(
            Matrix4(2, 0, 0, 0, 0, 0, 1e-5f, 0, 0, -2, 0, 0, -2 * x, 2 * z, 0.5f, 1));
    };
    boxes.clear();
    tile.GetBoundingBoxes(boxes, nullptr, column(101, 251), 1000, 2);
    EXPECT_TRUE(boxes.empty()) << "the hole at (201, 201)";
    tile.GetBoundingBoxes(boxes, nullptr, column(-51, 251), 1000, 2);
    EXPECT_FALSE(boxes.empty());
}

// The ocean asks for the lowest height drawn before it decides to draw: it must be the one of
// the view just tessellated, from the first update on.
TEST_F(Tessellation, LowestDrawnHeightFollowsTheLatestView)
{
    TerrainTest::CopySamples();
    TerrainLatticeLoader loader("sample/sample.worldconfig.txt");
    TerrainLattice lattice(&loader);
    lattice.SetEyePosition(300, 60);
    // Down into the basin round (384, 128), below 0.
    LookAt(Vector3(300, 80, 60), Vector3(384, -40, 128));
    lattice.Update();
    EXPECT_LT(lattice.GetLowestHeight(), 0.0f);
    // Down onto the flat strip at 22: nothing below it is in view.
    lattice.SetEyePosition(30, 30);
    LookAt(Vector3(30, 40, 30), Vector3(31, 22, 31));
    lattice.Update();
    EXPECT_GT(lattice.GetLowestHeight(), 20.0f);
    EXPECT_LT(lattice.GetLowestHeight(), 1e9f);
}
