/*
 * Packs a tile's signed coordinates into one integer and unpacks them again, using the even square
 * (2n)² below the key, where n = |i| + |j| + 1.
 */
#include "terrain/world/TileKey.h"

#include <cmath>
#include <cstdlib>

namespace VornEngine
{

// Tile (2, -1) has n = 4 and key 4 * 17 - 1 = 67.
int32_t EncodeTileKey(int32_t i, int32_t j)
{
    const int64_t aj = std::llabs(j);
    if (i >= 0)
    {
        const int64_t n = i + aj + 1;
        return static_cast<int32_t>(n * (4 * n + 1) + j);
    }
    const int64_t n = -static_cast<int64_t>(i) + aj + 1;
    return static_cast<int32_t>(n * (4 * n + 3) + j);
}

bool DecodeTileKey(int32_t key, int32_t& i, int32_t& j)
{
    if (key < 0)
        return false;
    int64_t a = static_cast<int64_t>(std::sqrt(static_cast<double>(key)));
    // Corrects a root that floating point rounded up or down.
    while (a * a > key)
        --a;
    while ((a + 1) * (a + 1) <= key)
        ++a;
    const int64_t r = key - a * a;
    const int64_t b = a / 2;
    // Key 67 leaves r = 3 below a = 8, so i is not negative: j = 3 - 4 = -1, i = 4 - 1 - 1 = 2.
    if (r < a)
    {
        j = static_cast<int32_t>(r - b);
        i = static_cast<int32_t>(b - std::llabs(j) - 1);
    }
    else
    {
        j = static_cast<int32_t>(r - 3 * b);
        i = static_cast<int32_t>(std::llabs(j) + 1 - b);
    }
    return true;
}

} // namespace VornEngine
