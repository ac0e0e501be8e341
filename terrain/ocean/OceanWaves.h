#pragma once

// The ocean's spectral wave simulation: the initial spectrum from the Phillips spectrum, the
// height and slope spectra at the wave time, their transforms and the animation vertices
// (height, slope x, slope z) of one N x N patch.

#include <cstdint>
#include <vector>

#include "terrain/ocean/OceanFFT.h"

namespace VornEngine
{

struct OceanWaveParams
{
    int gridSize = 64;
    float windCos = 1.0f, windSin = 0.0f;
    float windSpeed = 32.0f;
    float amplitude = 0.6f;
    float directionExponent = 4.0f;
    float smallWaveFactor = 0.00005f;
};

class OceanWaves
{
public:
    // Draws the initial spectrum and the angular frequencies; false for a grid size that is
    // not a power of two of at least 2.
    bool Init(const OceanWaveParams& params, OceanRandom& random);
    void Free();
    bool IsReady() const { return !m_h0.empty(); }
    int GetSize() const { return m_n; }

    // The Phillips spectrum at wave vector (kx, kz); 0 at k = 0.
    float Phillips(float kx, float kz) const;

    // The wave-step stages, in order.
    void ComputeSpectrum(float time);
    void ComputeSlopes();
    void TransformHeightColumns()
    {
        OceanFFT::TransformColumns(m_height.data(), m_n, m_scratch.data());
    }
    void TransformHeightRows() { OceanFFT::TransformRows(m_height.data(), m_n); }
    void TransformSlopeColumns()
    {
        OceanFFT::TransformColumns(m_slope.data(), m_n, m_scratch.data());
    }
    void TransformSlopeRows() { OceanFFT::TransformRows(m_slope.data(), m_n); }
    // N x N vertices of three floats (-Re H, Re S, Im S), the patch made seamless.
    void WriteVertices(float* out) const;

    const std::vector<OceanComplex>& GetInitialSpectrum() const { return m_h0; }
    const std::vector<OceanComplex>& GetHeights() const { return m_height; }
    const std::vector<OceanComplex>& GetSlopes() const { return m_slope; }
    std::vector<OceanComplex>& GetHeights() { return m_height; }
    std::vector<OceanComplex>& GetSlopes() { return m_slope; }
    const std::vector<float>& GetOmega() const { return m_omega; }

private:
    const OceanComplex& H0(int m, int n) const
    {
        return m_h0[(m + m_n / 2) * (m_n + 1) + (n + m_n / 2)];
    }

    OceanWaveParams m_params;
    int m_n = 0;
    float m_largest = 0, m_smallest = 0;
    std::vector<OceanComplex> m_h0;     // (N + 1) x (N + 1), m and n in -N/2..N/2
    std::vector<float> m_omega;         // N x N, m and n in -N/2..N/2 - 1
    std::vector<OceanComplex> m_height; // N x N
    std::vector<OceanComplex> m_slope;  // N x N
    std::vector<OceanComplex> m_scratch;
};

} // namespace VornEngine
