// Height fields, the brushes and the elevation reader.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/image/Image.h"
#include "terrain/heightfield/TerrainElevationReader.h"
#include "terrain/heightfield/TerrainFilters.h"
#include "tests/support/TestPaths.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;

namespace
{
// Rejects NaN and both infinities; a field without heights counts as finite.
bool AllFinite(const HeightField& f)
{
    for (float h : f.GetHeights())
        if (!std::isfinite(h))
            return false;
    return true;
}

// Writes a PNG of one grey value. The assertion inside ends only this helper, so a failed encoding
// leaves no file and the caller carries on.
void WriteGreyPng(const std::string& name, uint32_t width, uint32_t height, uint8_t value)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, width, height, 1, 1);
    auto& bytes = image.Level(0, 0);
    // Four bytes to a pixel: the three colours take the value and alpha stays opaque.
    for (size_t p = 0; p < bytes.size(); p += 4)
        bytes[p] = bytes[p + 1] = bytes[p + 2] = value, bytes[p + 3] = 255;
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeImage(image, ImageFileType::Png, file));
    VornTest::WriteFile(name, std::string(file.begin(), file.end()));
}
} // namespace

TEST(HeightField, NormaliseAndDenormaliseAFlatField)
{
    HeightField f;
    EXPECT_FALSE(f.Create(0, 1, 1));
    ASSERT_TRUE(f.Create(5, 2.0f, 1.0f));
    // A flat field has range 0, where scaling by the range would divide zero by zero. The heights
    // become 0 instead, and the lowest height is remembered, so denormalising brings back 2.
    f.Normalise();
    EXPECT_EQ(f.GetRange(), 0.0f);
    for (float h : f.GetHeights())
        EXPECT_EQ(h, 0.0f);
    f.Denormalise();
    for (float h : f.GetHeights())
        EXPECT_EQ(h, 2.0f);
    // With heights from 2 to 6 the range is 4, and the raised vertex becomes (6 - 2) / 4 = 1.
    f.Set(1, 2, 6.0f);
    f.Normalise();
    EXPECT_FLOAT_EQ(f.GetRange(), 4.0f);
    EXPECT_FLOAT_EQ(f.Get(1, 2), 1.0f);
}

TEST(TerrainFilters, NeighboursBorderAndMerge)
{
    TerrainFilters filters;
    HeightField& f = filters.GetHeightField();
    ASSERT_TRUE(f.Create(5, 0.0f, 1.0f));
    // Each vertex gets its own value, column plus ten times row, so a wrong neighbour would change
    // the sums.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            f.Set(c, r, float(c + 10 * r));
    // A corner has three neighbours within distance 1: 1, 10 and 11. The sum is 22, and dividing
    // by 3 shows that the vertex itself is not counted.
    EXPECT_FLOAT_EQ(filters.AverageNeighbours(0, 0, 1), (1 + 10 + 11) / 3.0f);
    EXPECT_FLOAT_EQ(filters.SumNeighbours(0, 0, 1), 22.0f);
    // -1 is the answer for a vertex outside the field and, in the next line, for a distance of 0.
    EXPECT_EQ(filters.SumNeighbours(-1, 0, 1), -1.0f);
    EXPECT_EQ(filters.AverageNeighbours(1, 1, 0), -1.0f);

    f.Create(5, 8.0f, 1.0f);
    // The edge takes the border height 0 and the change fades over 2 vertices: 0 at the edge, 4
    // one step in, 8 at the middle.
    filters.SmoothBorder(0.0f, 2);
    EXPECT_EQ(f.Get(0, 2), 0.0f);
    EXPECT_EQ(f.Get(2, 0), 0.0f);
    EXPECT_EQ(f.Get(1, 2), 4.0f);
    EXPECT_EQ(f.Get(2, 2), 8.0f);

    HeightField a, b;
    a.Create(5, 3.0f, 1.0f);
    b.Create(3, 1.0f, 1.0f);
    // One result per operation number for heights 3 and 1 with both weights 1: operation 0 matches
    // 3 + 1, operation 1 matches 3 - 1, and the last two match the smaller and the larger height.
    // The numbers are part of the interface, so their order matters.
    const float expected[6] = {4.0f, 2.0f, 8.0f, 2.0f, 1.0f, 3.0f};
    for (int operation = 0; operation < 6; ++operation)
    {
        // The fill of -7 marks vertices the merge did not write. The 3 x 3 source covers only the
        // middle of the field, so the corner keeps it.
        f.Create(5, -7.0f, 1.0f);
        filters.MergeHeightField(a, b, 1.0f, 1.0f, operation);
        EXPECT_FLOAT_EQ(f.Get(2, 2), expected[operation]) << operation;
        EXPECT_EQ(f.Get(0, 0), -7.0f) << "outside the smaller source";
    }
}

TEST(TerrainFilters, BrushesChangeInsideAndNeverWriteNonFiniteHeights)
{
    TerrainFilters filters;
    HeightField& f = filters.GetHeightField();
    f.Create(33, 0.0f, 1.0f);
    // Positions and radii are fractions of the field's width: 0.5 of 32 steps is vertex 16. The
    // corner lies outside the radius and must stay at 0.
    filters.GaussianHill(0.5f, 0.5f, 0.5f, 1.0f, 0.1f, 0.5f);
    EXPECT_GT(f.Get(16, 16), 0.9f);
    EXPECT_EQ(f.Get(0, 0), 0.0f);
    f.Create(33, 0.0f, 1.0f);
    filters.RadialScale(0.5f, 0.5f, 1.0f, 0.0f, 0.5f, 0.2f, 1);
    // 8 steps of 32 are 0.25, halfway between the two radii of 0 and 0.5.
    EXPECT_GT(f.Get(16 + 8, 16), 0.5f);
    EXPECT_EQ(f.Get(0, 0), 0.0f);
    f.Create(33, 1.0f, 1.0f);
    filters.Flatten(2, 0.0f, 1.0f, 0.5f, 0.5f, 0.25f);
    EXPECT_EQ(f.Get(16, 16), 0.0f);

    // Arguments out of range leave the field as it was.
    const struct
    {
        const char* what;
        std::function<void()> run;
    } refused[] = {
        {"sharpness 0", [&] { filters.GaussianHill(0.5f, 0.5f, 0.5f, 1, 0, 0.5f); }},
        {"sharpness < 0", [&] { filters.GaussianHill(0.5f, 0.5f, 0.5f, 1, -1, 0.5f); }},
        {"height nan", [&] { filters.GaussianHill(0.5f, 0.5f, 0.5f, NAN, 0.1f, 0.5f); }},
        {"repeats 0", [&] { filters.RadialScale(0.5f, 0.5f, 1, 0, 0.5f, 0.2f, 0); }},
        {"repeats < 0", [&] { filters.RadialScale(0.5f, 0.5f, 1, 0, 0.5f, 0.2f, -3); }},
        {"equal radii", [&] { filters.RadialScale(0.5f, 0.5f, 1, 0.3f, 0.3f, 0.2f, 1); }},
        {"centre outside", [&] { filters.Flatten(2, 0, 1, 1.5f, 0.5f, 0.2f); }},
        {"factor > 1", [&] { filters.Roughen_Smooth(true, true, 2.0f); }},
    };
    for (const auto& r : refused)
    {
        // A fresh field for every case, so a change made by one cannot hide in the next. The
        // height of 0.5 makes both a reset to 0 and a stray NaN visible.
        f.Create(17, 0.5f, 1.0f);
        r.run();
        EXPECT_TRUE(AllFinite(f)) << r.what;
        for (float h : f.GetHeights())
            ASSERT_EQ(h, 0.5f) << r.what;
    }
}

TEST(ElevationReader, RawAndImageFilesAreCheckedBeforeUse)
{
    TerrainTest::CopySamples();
    std::vector<float> grid;
    int n = 0;
    EXPECT_TRUE(TerrainElevationReader::ReadElevationFile("single/plane.raw", false, grid, n));
    EXPECT_EQ(n, 129);
    // Index 2 * 129 + 4 is row 2, column 4. With vertices 2 apart that is the point (8, 4), so the
    // plane gives 2 + 2 + 1 = 5.
    EXPECT_FLOAT_EQ(grid[2 * 129 + 4], 0.25f * 8 + 0.5f * 4 + 1);
    for (const char* bad :
         {"bad/odd.raw", "bad/nan.raw", "bad/toolarge.raw", "bad/wide.png", "missing.raw"})
    {
        // The grid still holds the last good read on the first pass, so finding it empty shows
        // that a failed read clears it.
        EXPECT_FALSE(TerrainElevationReader::ReadElevationFile(bad, false, grid, n)) << bad;
        EXPECT_TRUE(grid.empty()) << bad;
    }
    EXPECT_NE(VornTest::ReadFile("log.txt").find("bad/nan.raw"), std::string::npos);

    WriteGreyPng("white.png", 1, 1, 255);
    WriteGreyPng("black.png", 1, 1, 0);
    ASSERT_TRUE(TerrainElevationReader::ReadElevationFile("white.png", true, grid, n));
    // With the flag set, white and black map to 0.5 and -0.5, so mid grey lies near zero.
    EXPECT_FLOAT_EQ(grid[0], 0.5f);
    ASSERT_TRUE(TerrainElevationReader::ReadElevationFile("black.png", true, grid, n));
    EXPECT_FLOAT_EQ(grid[0], -0.5f);

    // The PNG height map: bottom row first with the swap flag.
    std::vector<float> swapped;
    ASSERT_TRUE(TerrainElevationReader::ReadElevationFile("heightmaps/hill.png", false, grid, n));
    ASSERT_TRUE(TerrainElevationReader::ReadElevationFile("heightmaps/hill.png", true, swapped, n));
    EXPECT_EQ(n, 65);
    // Row 0 without the flag equals row 64, the last of 65, with it; the column stays the same.
    EXPECT_EQ(grid[3], swapped[64 * 65 + 3]);
    HeightField field;
    EXPECT_TRUE(field.Load("heightmaps/hill.png", 2.0f));
    EXPECT_EQ(field.GetSize(), 65);
    // A failed load also drops the heights loaded just before.
    EXPECT_FALSE(field.Load("bad/odd.raw", 2.0f));
    EXPECT_TRUE(field.IsEmpty());
}
