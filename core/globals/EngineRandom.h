#pragma once

#include <cstdint>

// The engine's pseudo-random generator: s = s * 214013 + 2531011 (mod 2^32), each draw giving
// (s >> 16) & 0x7fff. The state is per thread and starts at 1; the engine seeds the main
// thread's state at start-up. Particles and the script function VornGlobal.random draw from it.
namespace VornEngine
{
namespace EngineRandom
{

void Seed(uint32_t seed);
// 0 to 32767.
int32_t Next();
// Next() * 3.0518509e-05: 0 <= value < 1.
float Random();
// a + Random() * (b - a).
float RandomFloat(float a, float b);
// a + floor(Next() * (b - a + 1) * 3.0518509e-05), within [a, b].
int32_t RandomInt(int32_t a, int32_t b);

} // namespace EngineRandom
} // namespace VornEngine
