/*
 * Steps a separate generator state for each thread; the float and integer draws each scale one
 * Next call, so the same seed and order of calls repeat the same values.
 */
#include "core/globals/EngineRandom.h"

#include <cmath>

namespace VornEngine
{
namespace EngineRandom
{
namespace
{
const float kScale = 3.0518509e-05f;

uint32_t& State()
{
    thread_local uint32_t state = 1;
    return state;
}
} // namespace

void Seed(uint32_t seed)
{
    State() = seed;
}

int32_t Next()
{
    uint32_t& s = State();
    // Unsigned wraparound supplies the modulus. From state 1 this gives 2745024, and the draw is
    // 41.
    s = s * 214013u + 2531011u;
    return static_cast<int32_t>((s >> 16) & 0x7fff);
}

float Random()
{
    return static_cast<float>(Next()) * kScale;
}

float RandomFloat(float a, float b)
{
    return a + Random() * (b - a);
}

int32_t RandomInt(int32_t a, int32_t b)
{
    float span = static_cast<float>(Next()) * static_cast<float>(b - a + 1) * kScale;
    return a + static_cast<int32_t>(std::floor(span));
}

} // namespace EngineRandom
} // namespace VornEngine
