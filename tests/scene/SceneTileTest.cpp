/*
 * Checks the scene's tile quad tree: which tile an object lands in, by its rectangle, its type or
 * its position, how names, patterns and view boxes find it again, and how a detach undoes the
 * attach. Each test builds its own CSceneTileRoot and calls InitQuadTree before it attaches
 * anything. The objects belong to the test, which hands the tree plain pointers. The last test
 * compares the tree's sphere walk with a plain loop over random objects.
 */
#include <gtest/gtest.h>

#include "scene/objects/GameObject.h"
#include "scene/tiles/SceneTileRoot.h"
#include "tests/scene/SceneTestSupport.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>

using namespace VornTest;

namespace
{
// A game object that keeps itself in the leaf under its position, as characters do.
class CFakeGameObject : public CPlacedObject, public IGameObject
{
public:
    CFakeGameObject(CSceneTileRoot& root, const std::string& name)
        : CPlacedObject(name), m_root(root)
    {
    }
    IGameObject* QueryIGameObject() override { return this; }
    void UpdateTileContainer() override
    {
        if (CSceneTile* leaf = m_root.GetLeafAtDepth(position.x, position.z))
            leaf->AddObject(this, true);
    }
    void On_LoadIfGlobal() override { ++loads; }
    void MakeSentient(bool on) override { sentient = on ? 1 : 0; }

    int loads = 0;
    // -1 means MakeSentient was never called, which a test can tell from 0, switched off.
    int sentient = -1;

private:
    CSceneTileRoot& m_root;
};

std::unique_ptr<CPlacedObject> Placed(const std::string& name, float x, float z, float w, float d,
                                      float facing = 0)
{
    auto o = std::make_unique<CPlacedObject>(name);
    o->position = Vector3(x, 0, z);
    o->SetBoundingRect(w, d, facing);
    return o;
}
} // namespace

TEST(SceneTile, InitQuadTreeAndLeafLookup)
{
    CSceneTileRoot root;
    // The root has centre 500 and half size 500, so it spans 0 to 1000, with both borders outside.
    // Depth 3 allows four halvings below the root: 500 / 16 = 31.25.
    root.InitQuadTree(500, 3);
    EXPECT_EQ(500.0f, root.GetCenterX());
    EXPECT_EQ(500.0f, root.GetCenterZ());
    EXPECT_FLOAT_EQ(31.25f, root.GetMinTileSize());
    EXPECT_EQ(nullptr, root.GetLeafTile(0, 10));
    EXPECT_EQ(nullptr, root.GetLeafTile(1000, 10));
    EXPECT_EQ(nullptr, root.GetLeafTile(10, -1));
    // GetLeafTile only looks, so on an untouched tree it returns the root. GetLeafAtDepth builds
    // the path down, after which GetLeafTile finds the same deep tile.
    EXPECT_EQ(&root, root.GetLeafTile(999.9f, 10));

    CSceneTile* deep = root.GetLeafAtDepth(999.9f, 10);
    EXPECT_FLOAT_EQ(31.25f, deep->GetHalfSize());
    EXPECT_EQ(deep, root.GetLeafTile(999.9f, 10));
    EXPECT_TRUE(deep->Contains({999.9f, 0, 10}, 0));
    EXPECT_FALSE(deep->Contains({900, 0, 10}, 0));
    // The last argument widens the tile: it starts at x = 937.5, which 900 + 40 passes and 900
    // alone does not.
    EXPECT_TRUE(deep->Contains({900, 0, 10}, 40));
    // The centre column itself and the 3 x 3 neighbourhood by smallest tile size.
    EXPECT_EQ(deep, root.GetAdjacentTile({999.9f, 0, 10}, 4, 0));
    // Tiles here are 62.5 wide. Index 4 is the centre and index 6 lies one tile back in x and one
    // on in z. Index 8 is null, as one tile on in x would be 1062.4, outside the root.
    EXPECT_EQ(root.GetLeafTile(999.9f - 62.5f, 10 + 62.5f),
              root.GetAdjacentTile({999.9f, 0, 10}, 6, 0));
    EXPECT_EQ(nullptr, root.GetAdjacentTile({999.9f, 0, 10}, 8, 0));

    // The lookups above built their path through child 1, the quarter with high x and low z, so a
    // null child 1 shows that the old tiles are gone. The pointer deep is not used past this
    // point.
    root.InitQuadTree(500, -1);
    EXPECT_EQ(500.0f, root.GetMinTileSize());
    EXPECT_EQ(nullptr, root.PeekChild(1)) << "InitQuadTree empties the tree";
}

TEST(SceneTile, PlacementByRectangle)
{
    struct Case
    {
        const char* what;
        float x, z, w, d, facing;
        float tileX, tileZ, tileHalf;
    };
    // The 40 x 40 rows show the fit. Unrotated at 100 the rectangle spans 80 to 120 and fits the
    // tile from 62.5 to 125. Rotated, its radius is about 28.3, so the square spans about 71.7 to
    // 128.3, crosses the line at 125 and stays in the larger tile. The root itself never takes an
    // object here, even one that straddles its centre or exceeds its size.
    const Case cases[] = {
        {"small, at full depth", 100, 100, 1, 1, 0, 93.75f, 93.75f, 31.25f},
        {"straddles the root's centre: child 3", 500, 500, 10, 10, 0, 750, 750, 250},
        {"straddles the root's x line: child 2", 499, 700, 10, 10, 0, 250, 750, 250},
        {"straddles a child's centre: stays there", 250, 250, 10, 10, 0, 250, 250, 250},
        {"bigger than the root: still a child", 300, 300, 5000, 5000, 0, 250, 250, 250},
        {"unrotated 40 x 40", 100, 100, 40, 40, 0, 93.75f, 93.75f, 31.25f},
        {"rotated: a square of twice the radius", 100, 100, 40, 40, 0.3f, 125, 125, 125},
    };
    for (const Case& c : cases)
    {
        CSceneTileRoot root;
        root.InitQuadTree(500, 3);
        auto o = Placed("o", c.x, c.z, c.w, c.d, c.facing);
        CSceneTile* tile = root.AttachObject(o.get());
        ASSERT_NE(nullptr, tile) << c.what;
        EXPECT_FLOAT_EQ(c.tileX, tile->GetCenterX()) << c.what;
        EXPECT_FLOAT_EQ(c.tileZ, tile->GetCenterZ()) << c.what;
        EXPECT_FLOAT_EQ(c.tileHalf, tile->GetHalfSize()) << c.what;
        EXPECT_EQ(tile, o->GetTileContainer());
        EXPECT_EQ(1u, tile->GetObjects().size());
        EXPECT_EQ(o.get(), tile->GetNameMap()["o"]);
        EXPECT_TRUE(root.DetachObject(o.get()));
        EXPECT_EQ(nullptr, o->GetTileContainer());
        // The tile is read after the detach, so detaching must leave an emptied tile in the tree,
        // not delete it.
        EXPECT_TRUE(tile->GetObjects().empty());
        EXPECT_TRUE(tile->GetNameMap().empty());
    }
}

TEST(SceneTile, SolidObjectsGoToTheSecondList)
{
    CSceneTileRoot root;
    root.InitQuadTree(500, 2);
    auto mesh = Placed("rock", 100, 100, 2, 2);
    mesh->SetMyType(CBaseObject::CATEGORY_MESH); // render groups 6
    CSceneTile* tile = root.AttachObject(mesh.get());
    ASSERT_NE(nullptr, tile);
    EXPECT_EQ(1u, tile->GetSolidObjects().size());
    EXPECT_TRUE(tile->GetObjects().empty());
    // Its render groups say where to look on detach.
    mesh->SetMyType(1);
    // The changed type sends the search to the other list, where the mesh is not found, and the
    // object stays attached. An object's type must therefore match at attach and detach.
    EXPECT_FALSE(root.DetachObject(mesh.get()));
    mesh->SetMyType(CBaseObject::CATEGORY_MESH);
    EXPECT_TRUE(root.DetachObject(mesh.get()));
    EXPECT_FALSE(root.DetachObject(mesh.get())) << "no tile any more";
}

TEST(SceneTile, GameObjectsGoToTheLeafAtFullDepth)
{
    for (int depth : {0, 2})
    {
        CSceneTileRoot root;
        root.InitQuadTree(500, depth);
        // Declared after the root because it keeps a reference to it, and so dies first.
        CFakeGameObject npc(root, "npc");
        npc.position = Vector3(100, 0, 900);
        CSceneTile* tile = root.AttachObject(&npc);
        ASSERT_NE(nullptr, tile);
        // Depth d means d + 1 halvings: 500 / 2 = 250 for depth 0 and 500 / 8 = 62.5 for depth 2.
        EXPECT_FLOAT_EQ(500.0f / float(2 << depth), tile->GetHalfSize()) << depth;
        EXPECT_EQ(1, npc.loads);
        EXPECT_TRUE(root.DetachObject(&npc));
    }
}

TEST(SceneTile, GlobalObjectsStayAtTheRoot)
{
    CSceneTileRoot root;
    root.InitQuadTree(500, 2);
    CFakeGameObject player(root, "player");
    player.SetMyType(CBaseObject::CATEGORY_RPG_CHARACTER);
    player.position = Vector3(10, 0, 10);
    CSceneTile* leaf = root.AttachGlobalObject(&player);
    ASSERT_NE(nullptr, leaf);
    EXPECT_NE(&root, leaf) << "a game object is tracked in the leaf under it";
    // The player is held in two places, the leaf's game object list and the root's object list.
    // The attach returns the leaf, while for an object that is no game object, like the sun below,
    // it returns the root.
    EXPECT_EQ(1u, leaf->GetGameObjects().size());
    EXPECT_EQ(1u, root.GetObjects().size());
    EXPECT_EQ(&player, root.GetObject("player"));
    EXPECT_EQ(1, player.loads);

    CPlacedObject sun("");
    sun.SetMyType(CBaseObject::CATEGORY_FIRST_GLOBAL);
    EXPECT_EQ(&root, root.AttachGlobalObject(&sun));
    EXPECT_EQ(&sun, root.GetNameMap()[""]);

    // The scene keeps its current player when no other character can take over.
    struct NoOtherCharacter : FakeScene
    {
        bool HandOverCurrentPlayer(CBaseObject*) override { return false; }
    };
    {
        // Registered for this block only. Its refusal stops the detach before anything changes:
        // the name is still found and MakeSentient was not called.
        NoOtherCharacter scene;
        EXPECT_FALSE(root.DetachObject(&player));
        EXPECT_EQ(&player, root.GetObject("player"));
        EXPECT_EQ(-1, player.sentient);
    }
    // With no scene registered nothing refuses, so the detach goes through, switches the player
    // off and clears both the leaf and the root.
    EXPECT_TRUE(root.DetachObject(&player));
    EXPECT_EQ(0, player.sentient);
    EXPECT_TRUE(leaf->GetGameObjects().empty());
    EXPECT_EQ(nullptr, root.GetObject("player"));
    EXPECT_FALSE(root.DetachObject(&player));
    EXPECT_TRUE(root.DetachObject(&sun));
}

TEST(SceneTile, NamesFromTheRoot)
{
    CSceneTileRoot root;
    root.InitQuadTree(500, 4);
    auto tree = Placed("g_tree", 10, 10, 1, 1);
    auto bush = Placed("bush", 10, 10, 1, 1);
    auto shortName = Placed("g_", 20, 20, 1, 1);
    CSceneTile* deep = root.AttachObject(tree.get());
    root.AttachObject(bush.get());
    root.AttachObject(shortName.get());
    EXPECT_FLOAT_EQ(500.0f / 32, deep->GetHalfSize());
    // The tree object sits in a deep leaf, yet the root finds it by name alone thanks to its "g_"
    // prefix. The bush has no prefix, so it needs a position or the wider GetObjectByName.
    EXPECT_EQ(tree.get(), root.GetObject("g_tree"));
    EXPECT_EQ(nullptr, root.GetObject("bush"));
    EXPECT_EQ(nullptr, root.GetObject("g_")) << "too short for the global name map";
    EXPECT_EQ(bush.get(), root.GetObjectAt("bush", {10, 0, 10}));
    EXPECT_EQ(nullptr, root.GetObjectAt("bush", {900, 0, 900}));
    EXPECT_EQ(nullptr, root.GetObjectAt("", {10, 0, 10}));
    EXPECT_EQ(bush.get(), root.GetObjectByName("bush"));
    EXPECT_TRUE(root.DetachObject(tree.get()));
    EXPECT_EQ(nullptr, root.GetObject("g_tree"));
}

TEST(SceneTile, FindObjectByNameOrPattern)
{
    CSceneTileRoot root;
    root.InitQuadTree(500, 2);
    CPlacedObject guard("npc_guard"), cook("npc_cook");
    guard.SetMyType(CBaseObject::CATEGORY_RPG_CHARACTER);
    cook.SetMyType(CBaseObject::CATEGORY_RPG_CHARACTER);
    root.AttachGlobalObject(&guard);
    root.AttachGlobalObject(&cook);
    EXPECT_EQ(&cook, root.FindObject("npc_cook"));
    // Both names match, and the guard, attached first, wins although "npc_cook" sorts before it.
    EXPECT_EQ(&guard, root.FindObject("npc_*"));
    EXPECT_EQ(&cook, root.FindObject("npc_c*"));
    EXPECT_EQ(nullptr, root.FindObject("npc"));
    EXPECT_EQ(nullptr, root.FindObject(nullptr));
}

TEST(SceneTile, ViewBoxFindsTheObjectItDescribes)
{
    CSceneTileRoot root;
    root.InitQuadTree(500, 3);
    CPlacedObject rock("rock"), gate("gate"), turned("turned");
    rock.position = Vector3(100, 5, 100);
    rock.SetBoundingBox(4, 2, 6, 0);
    gate.position = Vector3(500, 0, 500); // straddles the root's centre
    gate.SetBoundingBox(8, 4, 2, 0);
    turned.position = Vector3(300, 0, 700);
    turned.SetBoundingBox(4, 4, 4, 0.7f);
    root.AttachObject(&rock);
    root.AttachObject(&gate);
    root.AttachObject(&turned);
    // An object's position is the middle of its box's underside: a 4 x 2 x 6 box at y = 5 has its
    // centre at y = 6 and half extents 2, 1, 3. Both centre and extents must match, as the two
    // null results below show.
    EXPECT_EQ(&rock, root.GetObjectByViewBox(CShapeAABB({100, 6, 100}, {2, 1, 3})));
    EXPECT_EQ(&gate, root.GetObjectByViewBox(CShapeAABB({500, 2, 500}, {4, 2, 1})));
    // The extents are compared unrotated, so the turn of 0.7 does not matter.
    EXPECT_EQ(&turned, root.GetObjectByViewBox(CShapeAABB({300, 2, 700}, {2, 2, 2})));
    EXPECT_EQ(nullptr, root.GetObjectByViewBox(CShapeAABB({100, 6, 100}, {3, 1, 3})));
    EXPECT_EQ(nullptr, root.GetObjectByViewBox(CShapeAABB({101, 6, 100}, {2, 1, 3})));
    // The smallest tile query of the same rectangle.
    EXPECT_EQ(rock.GetTileContainer(), root.GetSmallestTileContaining(100, 100, 4, 6));
}

// Walking the tiles near a sphere finds every object a linear scan with the same test finds.
TEST(SceneTile, SphereWalkMatchesALinearScan)
{
    CSceneTileRoot root;
    root.InitQuadTree(500, 5);
    std::mt19937 rng(7);
    // Centres stay within 1 to 999 because the borders at 0 and 1000 are outside the root, where
    // an attach would find no tile.
    std::uniform_real_distribution<float> where(1.0f, 999.0f), size(0.5f, 60.0f), turn(-1, 1);
    std::vector<std::unique_ptr<CPlacedObject>> objects;
    for (int i = 0; i < 3000; ++i)
    {
        // The order in which the arguments draw from rng is up to the compiler, so the layout may
        // differ between builds; the comparison does not depend on it. Every third object is
        // turned and every fifth goes to the solid list, so the walk must cover both lists.
        auto o = Placed("o" + std::to_string(i), where(rng), where(rng), size(rng), size(rng),
                        i % 3 == 0 ? turn(rng) : 0.0f);
        if (i % 5 == 0)
            o->SetMyType(CBaseObject::CATEGORY_MESH);
        ASSERT_NE(nullptr, root.AttachObject(o.get()));
        objects.push_back(std::move(o));
    }
    for (int q = 0; q < 200; ++q)
    {
        const Vector3 centre(where(rng), 0, where(rng));
        const float radius = size(rng);
        // Sets, so an object the walk visits twice counts once. Both sides apply the same test, so
        // a difference means that the walk missed an object.
        std::set<CBaseObject*> walked, scanned;
        root.ForEachObjectNear(centre, radius,
                               [&](CBaseObject* o)
                               {
                                   if (o->TestCollisionSphere(centre, radius, 1))
                                       walked.insert(o);
                               });
        for (auto& o : objects)
            if (o->TestCollisionSphere(centre, radius, 1))
                scanned.insert(o.get());
        EXPECT_EQ(scanned, walked) << q;
    }
}
