// The transforms of one ocean wave step (columns then rows of the 64 x 64 height and slope
// spectra) against kissfft's own two-dimensional inverse transform of the same data, in the
// same run.
#include <benchmark/benchmark.h>

#include <kiss_fftnd.h>

#include <cstring>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "terrain/ocean/OceanWaves.h"

using namespace VornEngine;

namespace
{
constexpr int kN = 64;

// Both benchmarks copy their input from this one object, so they transform identical numbers. The
// members are filled before any transform has run, so they still hold spectra and not wave
// heights.
struct Spectra
{
    std::vector<OceanComplex> height, slope;
    Spectra()
    {
        // The fixed seed 77 and the fixed time 24.273 keep the input from changing between runs.
        OceanWaves waves;
        OceanRandom random(77);
        waves.Init(OceanWaveParams{}, random);
        waves.ComputeSpectrum(24.273f);
        waves.ComputeSlopes();
        height = waves.GetHeights();
        slope = waves.GetSlopes();
    }
};

const Spectra& Input()
{
    // Built on the first call; later calls return the same object, and callers must copy it, not
    // change it.
    static Spectra spectra;
    return spectra;
}

void BM_OceanWaveTransforms(benchmark::State& state)
{
    std::vector<OceanComplex> h, s, scratch(kN);
    for (auto _ : state)
    {
        // The transforms overwrite their buffers, so each iteration starts from a fresh copy. Once
        // the vectors have their size, the assignment reuses their storage.
        h = Input().height;
        s = Input().slope;
        OceanFFT::TransformColumns(h.data(), kN, scratch.data());
        OceanFFT::TransformRows(h.data(), kN);
        OceanFFT::TransformColumns(s.data(), kN, scratch.data());
        OceanFFT::TransformRows(s.data(), kN);
        benchmark::DoNotOptimize(h.data());
        benchmark::DoNotOptimize(s.data());
    }
}

void BM_KissFFT2D(benchmark::State& state)
{
    const int dims[2] = {kN, kN};
    // The 1 asks for the inverse transform. With both last arguments null, kissfft allocates the
    // plan itself, which is why it is freed after the loop.
    kiss_fftnd_cfg cfg = kiss_fftnd_alloc(dims, 2, 1, nullptr, nullptr);
    std::vector<kiss_fft_cpx> h(kN * kN), s(kN * kN), out(kN * kN);
    // The memcpy calls below copy raw bytes between the two complex types, so their sizes must
    // agree.
    static_assert(sizeof(kiss_fft_cpx) == sizeof(OceanComplex));
    for (auto _ : state)
    {
        // The same copies in as the wave step's buffers take.
        std::memcpy(h.data(), Input().height.data(), h.size() * sizeof(kiss_fft_cpx));
        std::memcpy(s.data(), Input().slope.data(), s.size() * sizeof(kiss_fft_cpx));
        kiss_fftnd(cfg, h.data(), out.data());
        // Heights and slopes share one output buffer; marking it used after each transform keeps
        // the first result from being dropped as overwritten.
        benchmark::DoNotOptimize(out.data());
        kiss_fftnd(cfg, s.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    kiss_fft_free(cfg);
}
} // namespace

BENCHMARK(BM_OceanWaveTransforms)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_KissFFT2D)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The reporter finds its two results by these names, so they must follow the functions' names.
    // With 30 us against 20 us it prints 1.50.
    VornBench::CRatioReporter reporter("BM_OceanWaveTransforms", "BM_KissFFT2D", "ocean wave step",
                                       2, "kissfft's 2-D transform of the same spectra", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
