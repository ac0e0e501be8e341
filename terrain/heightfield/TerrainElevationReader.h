#pragma once

#include <string>
#include <vector>

namespace VornEngine
{

class CTerrain;

// Reads elevation files: ".raw" is a headerless n x n array of little-endian float32 heights
// (exactly 4 n^2 bytes, every value finite); any other name is an image whose pixels give
// (r + g + b) / 3 / 255 - 0.5. Both must be square.
namespace TerrainElevationReader
{

// The largest grid side an elevation file may have.
constexpr int kMaxGridSize = 4097;

// False (with an error naming the file) when the file is missing, damaged or refused.
// With swap set, image rows are stored bottom first.
bool ReadElevationFile(const std::string& file, bool swap, std::vector<float>& grid, int& n);
// The same from the file's bytes; the name chooses the format and names the file in messages.
bool ReadElevationData(const std::string& file, const char* bytes, size_t size, bool swap,
                       std::vector<float>& grid, int& n);

// Reads the file and hands the grid to the tile (CTerrain::SetElevationData); throws
// TerrainException when the file cannot be read or the tile refuses the grid.
void LoadTileElevation(CTerrain& tile, const std::string& file, float size, float elevScale,
                       bool swap);

} // namespace TerrainElevationReader
} // namespace VornEngine
