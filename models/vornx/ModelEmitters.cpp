/*
 * Cuts a particle texture into a grid of tiles and notes the animation state that emission later
 * reads.
 */
#include "models/vornx/ModelEmitters.h"

#include "platform/log/OutputLog.h"

namespace VornEngine
{

void ParticleSystem::InitTiles(int32_t rowCount, int32_t columnCount)
{
    rows = rowCount;
    cols = columnCount;
    tiles.clear();
    if (rows <= 0 || cols <= 0)
        return;
    // Multiplied in 64 bits, since 65535 x 65535 overflows an int32_t.
    if (int64_t(rows) * cols > kMaxTiles)
    {
        OutputLog("warning: particle system of %d x %d tiles: one tile kept\n", rows, cols);
        rows = cols = 1;
    }
    tiles.resize(size_t(rows) * size_t(cols));
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const float x = float(i % size_t(cols));
        const float y = float(i / size_t(cols));
        const Vector2 a(x / float(cols), y / float(rows));
        const Vector2 b((x + 1) / float(cols), (y + 1) / float(rows));
        const Vector2 corners[4] = {a, Vector2(b.x, a.y), b, Vector2(a.x, b.y)};
        // order must be set before this runs. With order -1, corner 0 goes to place 1 and corner 3
        // wraps to place 0.
        for (int j = 0; j < 4; ++j)
            tiles[i].tc[((j - order) % 4 + 4) % 4] = corners[j];
    }
}

void ParticleSystem::SetAnimState(int32_t animIndex, int32_t animFrame)
{
    anim = animIndex;
    frame = animFrame;
}

} // namespace VornEngine
