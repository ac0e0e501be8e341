// Terrain files from outside (masks, elevation files, tile and world configurations): every
// reader must refuse damage without reading out of bounds or asking for unbounded memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/Image.h"
#include "terrain/heightfield/TerrainElevationReader.h"
#include "terrain/lattice/TerrainLatticeLoader.h"
#include "terrain/tile/CTerrain.h"

using namespace VornEngine;

// One macro set at build time picks the reader that a build exercises, so only one of the branches
// below is compiled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
#if defined(VORN_FUZZ_TERRAIN_mask)
    // Built on the first input and kept for the later ones, so a mask is loaded over whatever
    // earlier masks left in the tile.
    static CTerrain* tile = []
    {
        auto* t = new CTerrain();
        std::vector<float> flat(33 * 33, 0.0f);
        t->SetElevationData(flat.data(), 33, 33, 64, 1);
        t->CreateTextureCells(8, 8);
        return t;
    }();
    tile->LoadMaskData("fuzz.mask", data, size);
#elif defined(VORN_FUZZ_TERRAIN_elevation)
    std::vector<float> grid;
    int n = 0;
    TerrainElevationReader::ReadElevationData("fuzz.raw", text, size, false, grid, n);
    ImageInfo info;
    // Only an image whose stated size is at most 1 << 20 pixels, such as 1024 x 1024, goes on to
    // the reader. The cast keeps the product in 64 bits, so huge sides cannot wrap to a small
    // number.
    if (GetImageInfo(data, size, info, nullptr) && uint64_t(info.width) * info.height <= 1 << 20)
        TerrainElevationReader::ReadElevationData("fuzz.png", text, size, true, grid, n);
#elif defined(VORN_FUZZ_TERRAIN_tile)
    CTerrain tile;
    // Throwing a std::exception is an accepted way to refuse a text; anything else thrown still
    // ends the run.
    try
    {
        tile.LoadFromConfigText("fuzz.config.txt", text, size);
    }
    catch (const std::exception&)
    {
    }
#elif defined(VORN_FUZZ_TERRAIN_world)
    TerrainLatticeLoader loader;
    loader.ParseConfigText("fuzz.worldconfig.txt", text, size);
#endif
    return 0;
}
