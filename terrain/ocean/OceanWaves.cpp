/*
 * Builds a random wave spectrum once in Init and turns it into heights and slopes for a given
 * time. ComputeSpectrum must run before ComputeSlopes, which reads m_height while it still holds
 * frequencies. WriteVertices expects both grids after their transform to positions.
 */
#include "terrain/ocean/OceanWaves.h"

#include <cmath>

namespace VornEngine
{
namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kGravity = 9.81f;

// A standard normal pair by the polar method.
void Gaussian(OceanRandom& random, float& a, float& b)
{
    float u, v, s;
    do
    {
        u = random.Next() * 2.0f / 32767.0f - 1.0f;
        v = random.Next() * 2.0f / 32767.0f - 1.0f;
        // s = 0 is rejected too, because the logarithm and the division below need a positive s.
        s = u * u + v * v;
    } while (s >= 1.0f || s == 0.0f);
    const float f = std::sqrt(-2.0f * std::log(s) / s);
    a = u * f;
    b = v * f;
}
} // namespace

bool OceanWaves::Init(const OceanWaveParams& params, OceanRandom& random)
{
    const int n = params.gridSize;
    // A power of two shares no bit with its predecessor: 64 & 63 is 0, but 48 & 47 is 32. A
    // rejected size leaves the members unchanged.
    if (n < 2 || (n & (n - 1)) != 0)
        return false;
    m_params = params;
    m_n = n;
    // Wind speed squared over gravity (1 / 9.81): a speed of 10 gives about 10.19.
    m_largest = params.windSpeed * params.windSpeed * 0.101936795f;
    m_smallest = m_largest * params.smallWaveFactor;

    const int half = n / 2;
    // One row and column more than the grid, because ComputeSpectrum also reads H0(-m, -k), and m
    // = -half needs +half.
    m_h0.assign(static_cast<size_t>(n + 1) * (n + 1), OceanComplex{});
    for (int m = -half; m <= half; ++m)
        for (int k = -half; k <= half; ++k)
        {
            float xr, xi;
            Gaussian(random, xr, xi);
            const float amp = std::sqrt(Phillips(kTwoPi * m, kTwoPi * k)) * 0.70710677f;
            m_h0[(m + half) * (n + 1) + (k + half)] = {xr * amp, xi * amp};
        }
    m_omega.assign(static_cast<size_t>(n) * n, 0.0f);
    for (int m = -half; m < half; ++m)
        for (int k = -half; k < half; ++k)
        {
            const float kx = kTwoPi * m, kz = kTwoPi * k;
            // Deep-water dispersion, the root of g times k: for m = 0, k = 1 it gives about 7.85
            // radians per second.
            m_omega[(m + half) * n + (k + half)] =
                std::sqrt(kGravity * std::sqrt(kx * kx + kz * kz));
        }
    m_height.assign(static_cast<size_t>(n) * n, OceanComplex{});
    m_slope.assign(static_cast<size_t>(n) * n, OceanComplex{});
    m_scratch.assign(n, OceanComplex{});
    return true;
}

void OceanWaves::Free()
{
    m_h0 = {};
    m_omega = {};
    m_height = {};
    m_slope = {};
    m_scratch = {};
    m_n = 0;
}

float OceanWaves::Phillips(float kx, float kz) const
{
    const float k2 = kx * kx + kz * kz;
    // At k = 0 the term is 0/0: no wave there.
    if (k2 <= 0.0f)
        return 0.0f;
    const float k = std::sqrt(k2);
    const float kl = k * m_largest;
    const float ks = k * m_smallest;
    const float dir = (kx * m_params.windCos + kz * m_params.windSin) / k;
    // The exponential damps waves much longer than m_largest or shorter than m_smallest; dir is
    // the cosine between wave and wind.
    return m_params.amplitude * std::exp(-1.0f / (kl * kl) - ks * ks) / (k2 * k2) *
           std::pow(dir, m_params.directionExponent);
}

void OceanWaves::ComputeSpectrum(float time)
{
    const int n = m_n, half = n / 2;
    for (int m = -half; m < half; ++m)
        for (int k = -half; k < half; ++k)
        {
            const float w = m_omega[(m + half) * n + (k + half)] * time;
            const float c = std::cos(w), s = std::sin(w);
            const OceanComplex& a = H0(m, k);
            const OceanComplex& b = H0(-m, -k);
            // a e^{iwt} + conj(b) e^{-iwt}
            OceanComplex h;
            h.re = a.re * c - a.im * s + b.re * c - b.im * s;
            h.im = a.re * s + a.im * c - b.re * s - b.im * c;
            // Negative frequencies wrap to the upper half, so k = -1 lands at 7 for n = 8. Adding
            // n first avoids a negative remainder.
            m_height[((k + n) % n) + n * ((m + n) % n)] = h;
        }
}

void OceanWaves::ComputeSlopes()
{
    const int n = m_n, half = n / 2;
    for (int m = -half; m < half; ++m)
        for (int k = -half; k < half; ++k)
        {
            const size_t at = ((k + n) % n) + n * ((m + n) % n);
            const OceanComplex& h = m_height[at];
            const float km = kTwoPi * m, kn = kTwoPi * k;
            // Packs two slopes into one complex grid, i kn h + i (i km h), so a single transform
            // gives one in re and the other in im.
            m_slope[at] = {-(kn * h.im) - km * h.re, kn * h.re - km * h.im};
        }
}

void OceanWaves::WriteVertices(float* out) const
{
    const int n = m_n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            float* v = out + (static_cast<size_t>(i) * n + j) * 3;
            const size_t at = static_cast<size_t>(i) * n + j;
            v[0] = -m_height[at].re;
            v[1] = m_slope[at].re;
            v[2] = m_slope[at].im;
        }
    auto copy = [out, n](int di, int dj, int si, int sj)
    {
        const float* s = out + (static_cast<size_t>(si) * n + sj) * 3;
        float* d = out + (static_cast<size_t>(di) * n + dj) * 3;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    };
    // The corners are made equal first, so the edge copies below agree wherever a row and a column
    // meet.
    copy(0, 0, 0, n - 1);
    copy(n - 1, 0, 0, n - 1);
    copy(n - 1, n - 1, 0, n - 1);
    for (int k = 0; k < n; ++k)
    {
        // Column 0 repeats column n - 1, and row 0 repeats row n - 1, so neighbouring tiles join
        // without a gap.
        copy(k, 0, k, n - 1);
        copy(0, k, n - 1, k);
    }
}

} // namespace VornEngine
