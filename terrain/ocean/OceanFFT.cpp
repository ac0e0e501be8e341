/*
 * Runs a radix-2 transform in place on one line of points and extends it to a square grid by
 * treating columns and rows separately. A full two-dimensional transform needs both
 * TransformColumns and TransformRows.
 */
#include "terrain/ocean/OceanFFT.h"

#include <cmath>
#include <utility>

namespace VornEngine
{
namespace OceanFFT
{

void Transform(OceanComplex* x, int n)
{
    if (n < 2)
        return;
    // Bit-reversal permutation with a reversed counter.
    int j = 0;
    // Stops before n - 1: that index is its own reversal, and the carry loop below would bring k
    // to 0 and never end.
    for (int i = 0; i < n - 1; ++i)
    {
        if (i < j)
            std::swap(x[i], x[j]);
        // Adds one from the top bit downwards: for n = 8, j runs 0, 4, 2, 6, 1, 5, 3, 7.
        int k = n >> 1;
        while (k <= j)
        {
            j -= k;
            k >>= 1;
        }
        j += k;
    }
    // Butterflies: w = e^{+i pi / b} from the half-angle recurrence.
    float c = -1.0f, s = 0.0f;
    for (int b = 1; b < n; b <<= 1)
    {
        float ur = 1.0f, ui = 0.0f;
        for (int m = 0; m < b; ++m)
        {
            for (int i = m; i < n; i += 2 * b)
            {
                OceanComplex& lo = x[i];
                OceanComplex& hi = x[i + b];
                const float tr = ur * hi.re - ui * hi.im;
                const float ti = ur * hi.im + ui * hi.re;
                hi.re = lo.re - tr;
                hi.im = lo.im - ti;
                lo.re += tr;
                lo.im += ti;
            }
            const float nr = ur * c - ui * s;
            ui = ur * s + ui * c;
            ur = nr;
        }
        // s comes first because both roots need the old c: from c = -1 the next stage gets s = 1,
        // c = 0.
        s = std::sqrt((1.0f - c) * 0.5f);
        c = std::sqrt((1.0f + c) * 0.5f);
    }
}

void TransformColumns(OceanComplex* grid, int n, OceanComplex* scratch)
{
    for (int col = 0; col < n; ++col)
    {
        for (int row = 0; row < n; ++row)
            scratch[row] = grid[row * n + col];
        Transform(scratch, n);
        for (int row = 0; row < n; ++row)
            grid[row * n + col] = scratch[row];
    }
}

void TransformRows(OceanComplex* grid, int n)
{
    for (int row = 0; row < n; ++row)
        Transform(grid + row * n, n);
}

} // namespace OceanFFT
} // namespace VornEngine
