#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/geometry/SilhouetteEdgeSet.h"

using namespace VornEngine;

TEST(SilhouetteEdgeSet, SharedEdgesCancel)
{
    // Two triangles of a quad share the edge 1-2 (in opposite directions): only the outline
    // of four edges is left, each with its indices as inserted.
    CSilhouetteEdgeSet set;
    int count = 0;
    const uint16_t triangles[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (const auto& t : triangles)
        for (int e = 0; e < 3; ++e)
            AddSilhouetteEdge(set, count, t[e], t[(e + 1) % 3]);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(set.Size(), 4u);
    EXPECT_FALSE(set.Contains(1, 2));
    std::set<std::pair<int, int>> edges;
    set.ForEach([&](const SilhouetteEdge& e) { edges.insert({e.a, e.b}); });
    EXPECT_EQ(edges, (std::set<std::pair<int, int>>{{0, 1}, {2, 0}, {1, 3}, {3, 2}}));

    AddSilhouetteEdge(set, count, 65535, 65535);
    EXPECT_TRUE(set.Contains(65535, 65535));
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
}

// Random toggles against a reference set, enough to grow the table and to exercise removal
// from the middle of probe runs.
TEST(SilhouetteEdgeSet, MatchesAReferenceUnderRandomToggles)
{
    CSilhouetteEdgeSet set(4);
    std::set<std::pair<int, int>> reference;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> index(0, 200);
    int count = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const uint16_t a = static_cast<uint16_t>(index(random));
        const uint16_t b = static_cast<uint16_t>(index(random));
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        AddSilhouetteEdge(set, count, a, b);
        if (!reference.erase(key))
            reference.insert(key);
        ASSERT_EQ(static_cast<size_t>(count), reference.size());
    }
    std::set<std::pair<int, int>> walked;
    set.ForEach(
        [&](const SilhouetteEdge& e) {
            walked.insert({std::min(e.a, e.b), std::max(e.a, e.b)});
        });
    EXPECT_EQ(walked, reference);
    for (const auto& [a, b] : reference)
        EXPECT_TRUE(set.Contains(static_cast<uint16_t>(b), static_cast<uint16_t>(a)));
}
