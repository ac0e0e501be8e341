#pragma once

#include <cstdint>

namespace VornEngine
{

// One node of a tile's block quadtree over its vertex grid. A block of stride s covers
// (s + 1) x (s + 1) vertices from its home vertex (lowest column and row); leaves have
// stride 2. Children of a block with home v and half stride h: v, v + h, v + h (W + 1),
// v + h W.
struct TerrainBlock
{
    enum Flags : uint8_t
    {
        kHole = 1,
        kDrawn = 2,
        kRefined = 4,
    };

    // The first of the four children, which lie side by side in the tile's block pool;
    // null for leaves.
    TerrainBlock* children = nullptr;
    int32_t home = 0;
    float minElevation = 0;
    float maxElevation = 0;
    int32_t stripIndex = -1;
    int16_t stride = 0;
    uint8_t flags = 0;

    bool IsLeaf() const { return children == nullptr; }
    TerrainBlock* Child(int k) const { return children != nullptr ? children + k : nullptr; }
};

} // namespace VornEngine
