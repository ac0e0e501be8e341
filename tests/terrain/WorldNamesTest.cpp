// Tile keys and the world folder's file names.
#include <gtest/gtest.h>

#include <set>

#include "terrain/world/TileKey.h"
#include "terrain/world/WorldInfo.h"

using namespace VornEngine;

TEST(TileKey, RoundTripsAndStaysUniqueOverTheGrid)
{
    // Catches two pairs sharing a key, since insert reports false for one already present, over
    // 201 * 201 = 40401 pairs.
    std::set<int32_t> keys;
    for (int i = -100; i <= 100; ++i)
    {
        for (int j = -100; j <= 100; ++j)
        {
            const int32_t key = EncodeTileKey(i, j);
            ASSERT_GT(key, 0);
            int di = 0, dj = 0;
            ASSERT_TRUE(DecodeTileKey(key, di, dj));
            ASSERT_EQ(di, i);
            ASSERT_EQ(dj, j);
            ASSERT_TRUE(keys.insert(key).second) << i << "," << j;
        }
    }
    // Fixed keys pin the numbering itself, which a round trip cannot: a changed encoding could
    // still decode its own keys. The order of the indices counts, as (1, 0) is 18 and (0, 1) is
    // 19.
    const struct
    {
        int i, j, key;
    } examples[] = {{0, 0, 5},   {1, 0, 18},  {0, 1, 19}, {0, -1, 17},
                    {-1, 0, 22}, {-1, 1, 46}, {1, 1, 40}, {2, 3, 153}};
    for (const auto& e : examples)
        EXPECT_EQ(EncodeTileKey(e.i, e.j), e.key) << e.i << "," << e.j;
    int i = 0, j = 0;
    EXPECT_FALSE(DecodeTileKey(-1, i, j));
    EXPECT_TRUE(DecodeTileKey(EncodeTileKey(11500, -11500), i, j));
    EXPECT_EQ(i, 11500);
    EXPECT_EQ(j, -11500);
}

TEST(WorldInfo, NamesFollowTheFolderLayout)
{
    WorldInfo empty;
    EXPECT_EQ(empty.GetWorldConfigFile(), "empty/empty.worldconfig.txt");
    EXPECT_EQ(empty.GetScriptSandBox(), nullptr);

    WorldInfo world("worlds/demo/demo.worldconfig.txt");
    EXPECT_EQ(world.GetWorldName(), "demo");
    EXPECT_EQ(world.GetWorldDirectory(), "worlds/demo/");
    // Tile files share one pattern: world folder, subfolder, then the world name and both indices
    // joined by underscores. A negative index keeps its minus sign.
    EXPECT_EQ(world.GetTerrainConfigFile(2, 3), "worlds/demo/config/demo_2_3.config.txt");
    EXPECT_EQ(world.GetTerrainElevFile(2, 3), "worlds/demo/elev/demo_2_3.raw");
    EXPECT_EQ(world.GetTerrainOnloadFile(-1, 0), "worlds/demo/script/demo_-1_0.onload.lua");
    EXPECT_EQ(world.GetTerrainMaskFile(0, 1), "worlds/demo/config/demo_0_1.mask");
    EXPECT_EQ(world.GetWorldCharacterDirectory(), "worlds/demo/character/");

    // A bare folder path works too: its last part becomes the world name, and the configuration
    // path is built from it.
    WorldInfo folder("worlds/demo");
    EXPECT_EQ(folder.GetWorldName(), "demo");
    EXPECT_EQ(folder.GetWorldConfigFile(), "worlds/demo/demo.worldconfig.txt");
    folder.SetScriptSandBox("box");
    EXPECT_STREQ(folder.GetScriptSandBox(), "box");
    folder.SetScriptSandBox(nullptr);
    EXPECT_EQ(folder.GetScriptSandBox(), nullptr);

    // Names that would pass 259 characters are refused, not cut.
    WorldInfo deep(std::string(250, 'd'));
    // The full path would take 250 + 1 + 7 + 250 + 15 = 523 characters, so the result is an empty
    // string.
    EXPECT_EQ(deep.GetTerrainConfigFile(1, 1), "");
}

TEST(WorldInfo, MaskFilesPairWithTheirConfigurations)
{
    // The ending .config.txt goes as a whole, flat.txt loses only .txt, and a name without an
    // extension gets .mask added. Dots earlier in the path stay.
    const struct
    {
        const char* config;
        const char* mask;
    } cases[] = {
        {"w/config/w_1_2.config.txt", "w/config/w_1_2.mask"},
        {"my.world/config/my.world_0_0.config.txt", "my.world/config/my.world_0_0.mask"},
        {"single/single.config.txt", "single/single.mask"},
        {"_emptyworld/flat.txt", "_emptyworld/flat.mask"},
        {"tile", "tile.mask"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskFileForConfig(c.config), c.mask) << c.config;
    WorldInfo world("my.world/my.world.worldconfig.txt");
    // Both ways to a mask name must agree, or a mask saved under one would not be found under the
    // other.
    EXPECT_EQ(MaskFileForConfig(world.GetTerrainConfigFile(3, 4)), world.GetTerrainMaskFile(3, 4));
}
