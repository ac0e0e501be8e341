#pragma once

#include <cstdint>

namespace VornEngine
{

// A block drawn as one triangle strip: 4 vertices (the block's corners) or 6 (one row of a
// leaf at full detail).
struct BlockStrip
{
    int32_t vertices[6] = {};
    uint8_t count = 0;
    float cellColumn = 0, cellRow = 0;
    int32_t cell = -1;
    uint8_t enabled = 0;
};

// A fan round a block's centre that replaces its strip where a finer neighbour put vertices
// on its edges: the centre first, then up to eight border vertices.
struct BlockFan
{
    int32_t vertices[10] = {};
    uint8_t count = 0;
    float cellColumn = 0, cellRow = 0;
    int32_t cell = -1;
};

// The strip's triangles in list order: 0 1 2, 2 1 3, 2 3 4, 4 3 5.
template <class F> void ForEachTriangle(const BlockStrip& strip, F&& f)
{
    for (int k = 0; k + 2 < strip.count; ++k)
    {
        const int a = (k & 1) ? k + 1 : k, b = (k & 1) ? k : k + 1;
        f(strip.vertices[a], strip.vertices[b], strip.vertices[k + 2]);
    }
}

// The fan's triangles: centre 1 2, centre 2 3, ...
template <class F> void ForEachTriangle(const BlockFan& fan, F&& f)
{
    for (int k = 1; k + 1 < fan.count; ++k)
        f(fan.vertices[0], fan.vertices[k], fan.vertices[k + 1]);
}

} // namespace VornEngine
