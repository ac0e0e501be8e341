#pragma once

// The ocean's complex numbers and its one-dimensional transform.

#include <cstdint>

namespace VornEngine
{

// Two float32, real first (the layout the wave buffers keep).
struct OceanComplex
{
    float re = 0;
    float im = 0;
};

namespace OceanFFT
{
// In place over n points (n a power of two): x[k] = sum X[m] e^{+2 pi i m k / n}, unscaled.
void Transform(OceanComplex* x, int n);
// Transforms every column (stride n), then every row, of an n x n row-major grid through one
// scratch column.
void TransformColumns(OceanComplex* grid, int n, OceanComplex* scratch);
void TransformRows(OceanComplex* grid, int n);
} // namespace OceanFFT

// The wave spectrum's random source: 15-bit values (0..32767) from a linear congruential
// generator, so that the spectrum's u = rand * 2 / 32767 - 1 spans -1..1.
class OceanRandom
{
public:
    explicit OceanRandom(uint32_t seed = 1) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    uint32_t m_state;
};

} // namespace VornEngine
