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

} // namespace VornEngine
