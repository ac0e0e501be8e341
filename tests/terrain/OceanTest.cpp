// The ocean: its transform against a direct sum, the wave spectrum and heights, the staged
// wave update, ripples, the reflection items and the shoreline cache's ageing.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanFFT.h"
#include "terrain/ocean/OceanWaves.h"

using namespace VornEngine;

namespace
{
// Tests the wave calculations from the bottom up on the CPU: the transform first, then the random
// source and the spectrum, then COceanManager, which joins them into vertices and spreads each new
// step over eight FrameMove calls. Fixed seeds make every run repeat exactly. The rest covers the
// manager's state, its ripples, and the shoreline cache, where fields are filled on first use and
// dropped by ageing.
std::vector<OceanComplex> RandomVector(int n, OceanRandom& random)
{
    std::vector<OceanComplex> v(n);
    // Maps 0..32767 onto -1 up to just below 1, so both signs occur in the input.
    for (auto& c : v)
        c = {random.Next() / 16384.0f - 1.0f, random.Next() / 16384.0f - 1.0f};
    return v;
}

// One NaN or infinity in either part fails the whole array.
bool Finite(const std::vector<OceanComplex>& values)
{
    for (const auto& c : values)
        if (!std::isfinite(c.re) || !std::isfinite(c.im))
            return false;
    return true;
}
} // namespace

TEST(OceanFFT, MatchesDirectSumWithPositiveExponent)
{
    OceanRandom random(7);
    for (int n : {2, 4, 8, 64, 256})
    {
        std::vector<OceanComplex> x = RandomVector(n, random);
        // The sum is built in double before Transform runs, since Transform overwrites its input.
        std::vector<std::complex<double>> expected(n);
        for (int k = 0; k < n; ++k)
            for (int m = 0; m < n; ++m)
                expected[k] += std::complex<double>(x[m].re, x[m].im) *
                               std::polar(1.0, 2.0 * M_PI * m * k / n);
        OceanFFT::Transform(x.data(), n);
        for (int k = 0; k < n; ++k)
        {
            // Rounding error grows with the number of terms, so the tolerance does too: 0.0002 for
            // 2 points, 0.0256 for 256.
            EXPECT_NEAR(x[k].re, expected[k].real(), 1e-4 * n) << "n " << n << " k " << k;
            EXPECT_NEAR(x[k].im, expected[k].imag(), 1e-4 * n) << "n " << n << " k " << k;
        }
    }
}

TEST(OceanFFT, SinglePointAndUnitImpulse)
{
    OceanComplex one{3.5f, -2.0f};
    OceanFFT::Transform(&one, 1);
    // One point is its own transform, so it must come back bit for bit.
    EXPECT_EQ(one.re, 3.5f);
    EXPECT_EQ(one.im, -2.0f);

    std::vector<OceanComplex> impulse(64);
    impulse[0] = {1, 0};
    OceanFFT::Transform(impulse.data(), 64);
    for (const auto& c : impulse)
    {
        // An impulse at index 0 gives 1 everywhere, which also shows that the transform does not
        // divide by n.
        EXPECT_FLOAT_EQ(c.re, 1.0f);
        EXPECT_NEAR(c.im, 0.0f, 1e-6);
    }
}

TEST(OceanFFT, ColumnsThenRowsIsTheTwoDimensionalTransform)
{
    // A single frequency (row 3, column 5) becomes e^{2 pi i (3 r + 5 c) / 8} at (r, c).
    const int n = 8;
    // The grid is stored row by row. A column is not contiguous, so its transform gets a scratch
    // line of n values; rows are transformed in place.
    std::vector<OceanComplex> grid(n * n), scratch(n);
    grid[3 * n + 5] = {1, 0};
    OceanFFT::TransformColumns(grid.data(), n, scratch.data());
    OceanFFT::TransformRows(grid.data(), n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
        {
            const double a = 2.0 * M_PI * (3 * r + 5 * c) / n;
            EXPECT_NEAR(grid[r * n + c].re, std::cos(a), 1e-5);
            EXPECT_NEAR(grid[r * n + c].im, std::sin(a), 1e-5);
        }
}

TEST(OceanRandom, FifteenBitValues)
{
    OceanRandom random(12345);
    // Start at the opposite ends, so the first value drawn replaces both.
    int low = 32767, high = 0;
    for (int i = 0; i < 100000; ++i)
    {
        const int v = random.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // With 100000 draws over 32768 values each one comes up about three times, so both ends of the
    // range should be nearly reached.
    EXPECT_LT(low, 10);
    EXPECT_GT(high, 32757);
}

TEST(OceanWaves, PhillipsIsZeroAtTheOriginAndFollowsTheWind)
{
    OceanWaves waves;
    OceanRandom random(1);
    ASSERT_TRUE(waves.Init(OceanWaveParams{}, random));
    // The Phillips formula divides by a power of the wave number, so zero needs its own answer to
    // avoid a division by zero.
    EXPECT_EQ(waves.Phillips(0, 0), 0.0f);
    const float k = 6.2831855f;
    EXPECT_GT(waves.Phillips(k, 0), 0.0f);
    // Across the wind (angle 0) the direction term is 0.
    EXPECT_NEAR(waves.Phillips(0, k), 0.0f, 1e-12);
    // The wave (k, k) is shorter and also 45 degrees off the wind, and both lower its share.
    EXPECT_GT(waves.Phillips(k, 0), waves.Phillips(k, k));

    OceanWaves bad;
    OceanWaveParams odd;
    // 48 is not a power of two; Init refuses it and the object stays not ready.
    odd.gridSize = 48;
    EXPECT_FALSE(bad.Init(odd, random));
    EXPECT_FALSE(bad.IsReady());
}

TEST(OceanManager, InitOceanGivesFiniteRealHeights)
{
    COceanManager ocean;
    EXPECT_FALSE(ocean.IsInitialised());
    EXPECT_FALSE(ocean.GetWaves().IsReady());
    ocean.InitOcean(2024);
    ASSERT_TRUE(ocean.IsInitialised());
    const OceanWaves& waves = ocean.GetWaves();
    // One more than the 64 grid points each way.
    EXPECT_EQ(waves.GetInitialSpectrum().size(), 65u * 65u);
    EXPECT_TRUE(Finite(waves.GetInitialSpectrum()));
    EXPECT_TRUE(Finite(waves.GetHeights()));
    EXPECT_TRUE(Finite(waves.GetSlopes()));
    for (float v : ocean.GetLastVertices())
        ASSERT_TRUE(std::isfinite(v));

    // A Hermitian spectrum transforms to real heights and to slopes packed as x + i z.
    float maxRe = 0, maxIm = 0;
    for (const auto& h : waves.GetHeights())
    {
        maxRe = std::max(maxRe, std::fabs(h.re));
        maxIm = std::max(maxIm, std::fabs(h.im));
    }
    EXPECT_GT(maxRe, 0.0f);
    // What is left in the imaginary part is rounding, so it is measured against the largest height
    // and not against a fixed bound.
    EXPECT_LT(maxIm, 0.01f * maxRe);
    EXPECT_FLOAT_EQ(ocean.GetWaveTime(), 24.24f);
    EXPECT_EQ(ocean.GetWaveStage(), 0);

    COceanManager same;
    same.InitOcean(2024);
    // The same seed gives the same patch exactly, so no random state is shared between the two
    // managers.
    EXPECT_EQ(same.GetLastVertices(), ocean.GetLastVertices());
}

TEST(OceanManager, EightFramesMakeOneWaveStep)
{
    COceanManager ocean;
    ocean.SetDrawOcean(true);
    ocean.FrameMove(0.1f);
    EXPECT_EQ(ocean.GetClock(), 0.0f) << "nothing runs before InitOcean";
    ocean.InitOcean(5);
    // A copy, because the manager's own array is overwritten at stage 6.
    const std::vector<float> before = ocean.GetLastVertices();
    for (int stage = 0; stage < 7; ++stage)
    {
        ocean.FrameMove(0.01f);
        EXPECT_EQ(ocean.GetWaveStage(), stage + 1);
        EXPECT_FLOAT_EQ(ocean.GetStageBlend(), (stage + 1) * 0.125f);
        // The drawn buffer stays the same through the whole round and changes only when the stage
        // wraps to 0.
        EXPECT_EQ(ocean.GetCurrentAnimationBuffer(), 0);
    }
    EXPECT_NE(ocean.GetLastVertices(), before) << "stage 6 wrote the new step";
    ocean.FrameMove(0.01f);
    EXPECT_EQ(ocean.GetWaveStage(), 0);
    EXPECT_EQ(ocean.GetStageBlend(), 0.0f);
    EXPECT_EQ(ocean.GetCurrentAnimationBuffer(), 1);
    // One full round adds 0.033 to the starting 24.24, whatever the frame times were; here they
    // sum to 0.08.
    EXPECT_NEAR(ocean.GetWaveTime(), 24.273f, 1e-4);

    // Technique 0 stops the waves; the clock still runs and wraps below 100.
    ocean.SetRenderTechnique(0);
    // 50 frames of 7.5 s make 375 s, enough to pass 100 three times.
    for (int i = 0; i < 50; ++i)
    {
        ocean.FrameMove(7.5f);
        ASSERT_EQ(ocean.GetWaveStage(), 0);
        ASSERT_GE(ocean.GetClock(), 0.0f);
        ASSERT_LE(ocean.GetClock(), 100.0f);
    }
    // Not drawn: nothing moves.
    ocean.SetRenderTechnique(3);
    ocean.SetDrawOcean(false);
    // Taken after drawing is switched off, so the next check isolates the effect of FrameMove.
    const float clock = ocean.GetClock();
    ocean.FrameMove(1.0f);
    EXPECT_EQ(ocean.GetClock(), clock);
    EXPECT_EQ(ocean.GetWaveStage(), 0);
}

TEST(OceanManager, WrittenPatchIsSeamless)
{
    COceanManager ocean;
    ocean.InitOcean(99);
    const std::vector<float>& v = ocean.GetLastVertices();
    const int n = ocean.GetWaves().GetSize();
    ASSERT_EQ(v.size(), static_cast<size_t>(n * n * 3));
    // Row i, column j, component c, with three floats to a vertex.
    auto at = [&](int i, int j, int c) { return v[(i * n + j) * 3 + c]; };
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c)
        {
            // The match is exact, not approximate: neighbouring tiles repeat this patch, and any
            // difference at the edge would show as a crack.
            EXPECT_EQ(at(0, k, c), at(n - 1, k, c)) << "row, k " << k;
            EXPECT_EQ(at(k, 0, c), at(k, n - 1, c)) << "column, k " << k;
        }
    // Inside the patch the vertex is (-Re H, Re S, Im S).
    const auto& h = ocean.GetWaves().GetHeights();
    const auto& s = ocean.GetWaves().GetSlopes();
    // Taken away from the border, where the values are made to match the opposite edge.
    EXPECT_EQ(at(5, 7, 0), -h[5 * n + 7].re);
    EXPECT_EQ(at(5, 7, 1), s[5 * n + 7].re);
    EXPECT_EQ(at(5, 7, 2), s[5 * n + 7].im);
}

TEST(OceanManager, WaterCallsAndAttributes)
{
    COceanManager ocean;
    EXPECT_FALSE(ocean.IsDrawOcean());
    EXPECT_FALSE(ocean.IsPointUnderWater(Vector3(0, -100, 0))) << "not drawn";
    ocean.SetGlobalWater(true, 2.5f);
    EXPECT_TRUE(ocean.IsDrawOcean());
    EXPECT_EQ(ocean.GetWaterLevel(), 2.5f);
    // A point exactly at the water level counts as under water; 0.0001 higher does not.
    EXPECT_TRUE(ocean.IsPointUnderWater(Vector3(9, 2.5f, 9)));
    EXPECT_FALSE(ocean.IsPointUnderWater(Vector3(9, 2.5001f, 9)));

    ocean.SetOceanColor(Vector3(0.1f, 0.2f, 0.3f));
    // The colour is given as three components, so alpha is filled in as 1.
    EXPECT_EQ(ocean.GetOceanColor().a, 1.0f);
    ocean.SetWindDirection(2.0f);
    EXPECT_NEAR(ocean.GetWindDirection(), 2.0f, 1e-6);
    EXPECT_EQ(ocean.GetAttributeClassID(), 15);
    EXPECT_STREQ(ocean.GetAttributeClassName(), "COceanManager");
}

TEST(OceanManager, Ripples)
{
    COceanManager ocean;
    ocean.SetGlobalWater(true, 0);
    for (int i = 0; i < 11; ++i)
        ocean.AddRipple(Vector3(static_cast<float>(i), 0, 0));
    // Ten is the limit, and the oldest ripple sits at the front and goes first.
    ASSERT_EQ(ocean.GetRipples().size(), 10u);
    EXPECT_EQ(ocean.GetRipples().front().position.x, 1.0f) << "the eleventh dropped the first";
    // At the starting radius of 0.1, 1 - (0.1 / 1.5)^2 = 0.9956, times 255 is 253.9, rounded to
    // 254.
    EXPECT_EQ(ocean.GetRipples().front().GetAlphaByte(), 254);
    ocean.SetGlobalWater(false, 0);
    EXPECT_TRUE(ocean.GetRipples().empty());

    // A default ripple lives (1.5 - 0.1) / 1.0 = 1.4 s of frame time.
    ocean.AddRipple(Vector3());
    // 13 steps bring the radius to 0.1 + 1.3 = 1.4, just short of the end.
    for (int i = 0; i < 13; ++i)
        ocean.UpdateRipples(0.1f);
    ASSERT_EQ(ocean.GetRipples().size(), 1u);
    EXPECT_EQ(ocean.GetRipples().front().GetAlphaByte(), 33); // 1 - (1.4 / 1.5)^2
    // Slightly more than 0.1, so the radius passes 1.5 despite the rounding gathered in the
    // earlier steps.
    ocean.UpdateRipples(0.1001f);
    EXPECT_TRUE(ocean.GetRipples().empty());

    ocean.SetDrawOcean(true);
    ocean.AddRipple(Vector3());
    ocean.SetDrawOcean(false);
    // Switching the drawing off clears the ripples, just as turning off the global water does.
    EXPECT_TRUE(ocean.GetRipples().empty());
}

TEST(OceanManager, ReflectionItemsIgnoreOtherIndices)
{
    COceanManager ocean;
    auto items = [&]
    {
        std::vector<bool> all;
        // Covers the valid items 0 to 6 and two indices beyond each end, so a write outside the
        // range would show up wherever it landed.
        for (int i = -2; i < 9; ++i)
            all.push_back(ocean.GetReflectionItem(i));
        return all;
    };
    const std::vector<bool> defaults = items();
    EXPECT_TRUE(ocean.GetReflectionItem(0));
    for (int i = 1; i < 7; ++i)
        EXPECT_FALSE(ocean.GetReflectionItem(i));
    ocean.SetReflectionItem(7, true);
    ocean.SetReflectionItem(-1, true);
    EXPECT_EQ(items(), defaults);
    ocean.SetReflectionItem(1, true);
    EXPECT_TRUE(ocean.GetReflectionItem(1));
}

TEST(OceanShoreline, AgeingEvictsOneUnusedEntryPerCall)
{
    OceanShorelineCache cache;
    int fills = 0;
    // Counts its calls and leaves a recognisable height, which tells a cached field from a fresh
    // one.
    auto fill = [&](int32_t, HeightField& field)
    {
        ++fills;
        field.Set(0, 0, 4.0f);
    };
    // Keys 100 to 136 are 37 entries, one more than the limit of 36 used below.
    for (int32_t key = 100; key < 137; ++key)
        ASSERT_NE(cache.Get(key, 8, fill), nullptr);
    EXPECT_EQ(fills, 37);
    EXPECT_EQ(cache.Get(100, 8, fill)->Get(0, 0), 4.0f);
    EXPECT_EQ(fills, 37) << "a cached key is not filled again";

    EXPECT_FALSE(cache.Age(36));
    // Each call over the limit halves the usage of an entry that nobody asked for; the third such
    // call removes one entry instead.
    EXPECT_EQ(cache.GetEntries().at(100).usage, 0x40000000u);
    EXPECT_FALSE(cache.Age(36));
    EXPECT_EQ(cache.GetEntries().at(100).usage, 0x20000000u);
    EXPECT_TRUE(cache.Age(36));
    EXPECT_EQ(cache.GetCount(), 36u);
    EXPECT_EQ(cache.GetEntries().count(100), 0u) << "the smallest key went";
    EXPECT_FALSE(cache.Age(36)) << "at the limit nothing ages";

    // Below the limit of 0 every entry goes, one per call once it aged twice.
    OceanShorelineCache small;
    // A null fill function is accepted and the entry is still made.
    small.Get(1, 2, nullptr);
    small.Get(2, 2, nullptr);
    for (int i = 0; i < 40; ++i)
        small.Age(0);
    EXPECT_EQ(small.GetCount(), 0u);
}

TEST(OceanManager, ShorelineFieldsComeFromTheTerrainAndReset)
{
    COceanManager ocean;
    HeightField* field = ocean.GetTerrainHeightField(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetSize(), 64);
    // The same pointer again: the second request is answered from the cache.
    EXPECT_EQ(ocean.GetTerrainHeightField(0), field);
    ocean.ResetTerrainTiles();
    EXPECT_EQ(ocean.GetShorelineCache().GetCount(), 0u);
}
