#pragma once

#include <cstdint>

namespace VornEngine
{

// One positive integer per lattice position (i, j), used as the key of the tile cache and of
// the world configuration's tile table.
int32_t EncodeTileKey(int32_t i, int32_t j);
// False for a negative key.
bool DecodeTileKey(int32_t key, int32_t& i, int32_t& j);

// The largest |i| + |j| a lattice position may have: its key stays far inside 32 bits.
constexpr int32_t kMaxTileIndexSum = 23000;

} // namespace VornEngine
