/*
 * Turns an elevation file into a square, row by row grid of floats, either from raw floats or from
 * the brightness of an image. ReadElevationFile opens the file and passes its bytes to
 * ReadElevationData, which picks the decoder by the file name. These readers log a failure and
 * return false, while LoadTileElevation turns it into a TerrainException for code that builds a
 * tile.
 */
#include "terrain/heightfield/TerrainElevationReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/files/CVornFile.h"
#include "platform/image/Image.h"
#include "platform/log/OutputLog.h"
#include "terrain/TerrainException.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{
namespace TerrainElevationReader
{
namespace
{
// The match is case-sensitive, so a name ending in .RAW is decoded as an image. The length test
// comes first because the subtraction would wrap around for shorter names.
bool EndsWithRaw(const std::string& file)
{
    return file.size() >= 4 && file.compare(file.size() - 4, 4, ".raw") == 0;
}

bool ReadRaw(const std::string& file, const char* bytes, size_t size, std::vector<float>& grid,
             int& n)
{
    const size_t count = size / 4;
    // The root is cut to a whole number and squared again to prove that the count is a perfect
    // square: 66564 bytes are 16641 floats, which is 129 x 129. An empty file gives side 0 and is
    // refused.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(count)));
    if (size % 4 != 0 || side < 1 || side > kMaxGridSize ||
        static_cast<size_t>(side) * side != count)
    {
        OutputLog("error: elevation file %s is not 4 n^2 bytes with n <= %d\n", file.c_str(),
                  kMaxGridSize);
        return false;
    }
    grid.resize(count);
    // Copies the bytes as floats in the machine's own byte order, without needing the source
    // buffer to be aligned.
    std::memcpy(grid.data(), bytes, count * 4);
    // One NaN or infinity would spread through later height arithmetic, so it rejects the whole
    // file.
    for (float h : grid)
    {
        if (!std::isfinite(h))
        {
            OutputLog("error: elevation file %s holds a value that is not finite\n", file.c_str());
            grid.clear();
            return false;
        }
    }
    n = side;
    return true;
}

bool ReadImage(const std::string& file, const char* bytes, size_t size, bool swap,
               std::vector<float>& grid, int& n)
{
    Image image;
    std::string error;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(bytes), size, image, &error) ||
        image.format != PixelFormat::A8R8G8B8)
    {
        OutputLog("error: elevation image %s cannot be decoded\n", file.c_str());
        return false;
    }
    if (image.width != image.height || image.width > static_cast<uint32_t>(kMaxGridSize))
    {
        OutputLog("error: elevation image %s must be square with at most %d pixels a side\n",
                  file.c_str(), kMaxGridSize);
        return false;
    }
    const int side = static_cast<int>(image.width);
    const std::vector<uint8_t>& pixels = image.Level(0, 0);
    grid.resize(static_cast<size_t>(side) * side);
    for (int r = 0; r < side; ++r)
    {
        // With swap, rows are stored in reverse: in an image of 4 rows, row 0 goes to 3 and row 1
        // to 2. Raw files are never reversed.
        const int target = swap ? side - 1 - r : r;
        for (int c = 0; c < side; ++c)
        {
            const uint8_t* p = &pixels[(static_cast<size_t>(r) * side + c) * 4];
            // The mean of the three colour bytes, moved to -0.5..0.5: black gives -0.5, white 0.5,
            // and bytes 51, 102, 153 give -0.1. The fourth byte, alpha, is ignored.
            grid[static_cast<size_t>(target) * side + c] =
                (p[2] / 255.0f + p[1] / 255.0f + p[0] / 255.0f) / 3.0f - 0.5f;
        }
    }
    n = side;
    return true;
}
} // namespace

bool ReadElevationFile(const std::string& file, bool swap, std::vector<float>& grid, int& n)
{
    grid.clear();
    n = 0;
    if (file.empty() || file.size() > 259)
    {
        OutputLog("error: elevation file name \"%.300s\" is empty or too long\n", file.c_str());
        return false;
    }
    CVornFile in;
    if (!in.OpenFile(file.c_str()))
    {
        OutputLog("error: elevation file %s not found\n", file.c_str());
        return false;
    }
    // The buffer belongs to the open file object, so decoding has to finish before that object
    // goes out of scope.
    return ReadElevationData(file, in.getBuffer(), in.getSize(), swap, grid, n);
}

bool ReadElevationData(const std::string& file, const char* bytes, size_t size, bool swap,
                       std::vector<float>& grid, int& n)
{
    // Cleared here too because this function can be called directly with bytes already in memory;
    // a failure then never leaves an old size in n.
    grid.clear();
    n = 0;
    if (EndsWithRaw(file))
        return ReadRaw(file, bytes, size, grid, n);
    return ReadImage(file, bytes, size, swap, grid, n);
}

void LoadTileElevation(CTerrain& tile, const std::string& file, float size, float elevScale,
                       bool swap)
{
    std::vector<float> grid;
    int n = 0;
    if (!ReadElevationFile(file, swap, grid, n))
        throw TerrainException("cannot read the elevation file " + file);
    // The grid is handed over unscaled, with elevScale passed beside it for the tile to deal with.
    tile.SetElevationData(grid.data(), n, n, size, elevScale);
}

} // namespace TerrainElevationReader
} // namespace VornEngine
