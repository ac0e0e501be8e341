// Tile configuration files, saving, masks and the tile's attribute fields.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/attributes/AttributeClass.h"
#include "core/globals/EngineGlobals.h"
#include "terrain/TerrainSettings.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/world/WorldInfo.h"
#include "tests/support/TestPaths.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;
using VornTest::ReadFile;
using VornTest::WriteFile;

namespace
{
// Builds the body of a raw height map in memory: n * n floats of one value with no header, 4 bytes
// each, so RawOf(33, 1.0f) gives 4356 bytes.
std::string RawOf(int n, float value)
{
    std::vector<float> v(static_cast<size_t>(n) * n, value);
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 4);
}

// Searches the whole log, whenever a line was written, so the checks pass a file path, which ties
// the match to one file.
bool Logged(const std::string& text)
{
    return ReadFile("log.txt").find(text) != std::string::npos;
}
} // namespace

TEST(TileFiles, DefaultsLimitsAndRefusedValues)
{
    TerrainTest::CopySamples();
    WriteFile("t/flat.raw", RawOf(33, 1.0f));
    // Size is left out, so GetSize below shows the default; the threshold of 80 lies above the
    // limit and reads back as 50.
    WriteFile("t/a.config.txt", "Heightmapfile = t/flat.raw\nDetailThreshold = 80\n"
                                "NumOfDetailTextures = 0\n");
    WriteFile("t/a.mask", "garbage that must never be read");
    CTerrain tile;
    ASSERT_TRUE(tile.LoadFromConfigFile("t/a.config.txt"));
    EXPECT_FLOAT_EQ(tile.GetSize(), 533.3333f);
    EXPECT_EQ(tile.GetDetailThreshold(), 50.0f);
    EXPECT_FALSE(tile.IsModified());
    EXPECT_FALSE(Logged("t/a.mask"));

    CTerrain single;
    ASSERT_TRUE(single.LoadFromConfigFile("single/single.config.txt"));
    EXPECT_FLOAT_EQ(single.GetSize(), 256.0f);
    // The expected height is 2.5 + 10 + 1 = 13.5. The unequal factors show up swapped axes, which
    // would give 5 + 5 + 1 = 11.
    EXPECT_FLOAT_EQ(single.GetElevation(10, 20), 0.25f * 10 + 0.5f * 20 + 1);
    EXPECT_EQ(single.GetCellCount(), 64);

    // A refused configuration has three effects together: the load returns false, the tile stays
    // empty instead of half filled, and the log names the file.
    for (const char* bad :
         {"bad/size_nan.config.txt", "bad/hole_outside.config.txt", "bad/blocksize.config.txt"})
    {
        CTerrain refused;
        EXPECT_FALSE(refused.LoadFromConfigFile(bad)) << bad;
        EXPECT_TRUE(refused.IsEmpty()) << bad;
        EXPECT_TRUE(Logged(bad)) << bad;
    }
    // A file that does not exist also fails the load, and since the tile then holds nothing,
    // saving it returns false.
    CTerrain missing;
    EXPECT_FALSE(missing.LoadFromConfigFile("nothing.config.txt"));
    EXPECT_FALSE(missing.SaveToFile(nullptr)) << "nothing to save";
}

TEST(TileFiles, SavedConfigurationKeepsScaledElevationsAndHoles)
{
    // Each height equals its column, 0 to 32, and the rows are alike, so a flip of the rows on
    // load or save cannot change the expected values.
    std::vector<float> ramp(33 * 33);
    for (size_t k = 0; k < ramp.size(); ++k)
        ramp[k] = float(k % 33);
    WriteFile("w/ramp.raw",
              std::string(reinterpret_cast<const char*>(ramp.data()), ramp.size() * 4));
    WriteFile("w/tile.config.txt", "Heightmapfile = w/ramp.raw\nSize = 64\nElevScale = 2.0\n"
                                   "hole\n(10.000000, 10.000000)\nNumOfDetailTextures = 0\n");
    CTerrain tile;
    ASSERT_TRUE(tile.LoadFromConfigFile("w/tile.config.txt"));
    // Vertex 3 is column 3 of the first row: the raw sample 3.0 times ElevScale 2.0 gives 6.0.
    EXPECT_FLOAT_EQ(tile.GetVertexElevation(3), 6.0f);
    EXPECT_TRUE(tile.IsHole(10, 10));
    EXPECT_FALSE(tile.SaveToFile(nullptr)) << "unmodified";

    // The same save call returned false just before; one modified bit is enough to make it write.
    tile.SetContentModified(true, CTerrain::kModifiedConfig);
    ASSERT_TRUE(tile.SaveToFile(nullptr));
    const std::string text = ReadFile("w/tile.config.txt");
    // The heights in memory are already multiplied, so the saved file carries ElevScale 1.0 and
    // points to a raw file named after the configuration. Values the source left out, such as
    // HighResRadius, are written too.
    for (const char* line : {"ElevScale = 1.0\n", "Swapvertical = 1\n", "HighResRadius = 30\n",
                             "Size = 64.000000\n", "hole\n(10.000000, 10.000000)\n",
                             "Heightmapfile = w/tile.raw\n", "NumOfDetailTextures = 1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(ReadFile("w/ramp.raw").size(), 33u * 33 * 4) << "the source height map stays";

    // A second tile sees only what is on disk: 6.0 times the saved scale of 1.0 stays 6.0, while a
    // scale left at 2.0 would give 12.0.
    CTerrain reloaded;
    ASSERT_TRUE(reloaded.LoadFromConfigFile("w/tile.config.txt"));
    EXPECT_FLOAT_EQ(reloaded.GetVertexElevation(3), 6.0f) << "not scaled twice";
    EXPECT_TRUE(reloaded.IsHole(10, 10));
    EXPECT_FALSE(std::filesystem::exists("w/tile.config.txt.tmp"));
}

TEST(TileFiles, FieldsAndModifiedBits)
{
    WriteFile("t/flat.raw", RawOf(33, 0.0f));
    WriteFile("t/b.config.txt", "Heightmapfile = t/flat.raw\nMainTextureFile = m.png\n");
    CTerrain tile;
    ASSERT_TRUE(tile.LoadFromConfigFile("t/b.config.txt"));
    CAttributeClass* c = tile.GetAttributeClass();
    ASSERT_NE(c, nullptr);
    const char* names[] = {"ClassID",      "ClassName",    "IsModified", "IsEmpty",
                           "Size",         "OnloadScript", "height map", "ConfigFile",
                           "Base Texture", "CommonTexture"};
    for (const char* name : names)
        EXPECT_GE(c->GetFieldIndex(name), 0) << name;
    // The configuration already set m.png, so this call must leave the bits at 0; otherwise an
    // unchanged tile would count as modified.
    tile.SetMainTextureFile("m.png");
    EXPECT_EQ(tile.GetModifiedBits(), 0u) << "the same name changes nothing";
    tile.SetMainTextureFile("other.png");
    EXPECT_EQ(tile.GetModifiedBits(), uint32_t(CTerrain::kModifiedElevationPath));
    tile.SetModified(true);
    EXPECT_EQ(tile.GetModifiedBits(), 0xffffu);
    // Only the bits in the mask are cleared: 0xffff without 0xfff0 leaves 0xf.
    tile.SetContentModified(false, 0xfff0);
    EXPECT_EQ(tile.GetModifiedBits(), 0xfu);
}

TEST(TileFiles, MaskIsSavedWhereTheLoaderLooks)
{
    TerrainTest::CopySamples();
    // A single tile with a name outside the world layout, and a world name holding '.'.
    for (const std::string config :
         {"single/single.config.txt", "my.world/config/my.world_0_0.config.txt"})
    {
        if (config.find("my.world") != std::string::npos)
        {
            // The world info is global and outlives this tile, so it is set back to "empty" after
            // the loop.
            EngineGlobals::GetWorldInfo()->SetWorldConfigFile("my.world/my.world.worldconfig.txt");
            std::filesystem::create_directories("my.world/config");
            std::filesystem::copy_file("single/single.config.txt", config,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        CTerrain tile;
        ASSERT_TRUE(tile.LoadFromConfigFile(config));
        tile.SetContentModified(true, CTerrain::kModifiedMask);
        // The paint and the lookup after the reload use the same spot, (40, 40). The second tile
        // starts empty, so its mask can only come from the saved file.
        tile.Paint(nullptr, 4.0f, 1.0f, 0.5f, true, 40, 40);
        ASSERT_TRUE(tile.SaveToFile(nullptr));
        CTerrain reloaded;
        ASSERT_TRUE(reloaded.LoadFromConfigFile(config));
        const TextureCell* cell = reloaded.GetCell(reloaded.GetCellIndex(40, 40));
        ASSERT_NE(cell, nullptr) << config;
        ASSERT_NE(cell->baseLayer, nullptr) << config;
        EXPECT_NE(cell->baseLayer->mask, nullptr) << config;
    }
    EngineGlobals::GetWorldInfo()->SetWorldConfigFile("empty");
}
