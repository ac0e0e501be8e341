// Image decoding and compression: what loading a texture file costs.
#include "platform/image/DdsFile.h"
#include "platform/image/ImageOps.h"

#include <benchmark/benchmark.h>

using namespace VornEngine;

namespace
{
// Times the steps between a texture file and its pixels: reading DDS, compressing to and expanding
// from DXT, rounding sizes and a PNG round trip. Most inputs come from one computed pattern, so
// runs are repeatable and need no files on disk. Each benchmark prepares its input before the
// loop, and only the work inside the loop is timed.
Image Gradient(uint32_t size)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, size, size, 1, 1);
    std::vector<uint8_t>& bytes = image.Level(0, 0);
    // Byte 600 becomes 4200 ^ 1 = 4201, cut to its low 8 bits, 105. The shifted term changes every
    // 512 bytes, which keeps the pattern from simply repeating every 256.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t((i * 7) ^ (i >> 9));
    return image;
}

void BM_ReadDdsDxt5(benchmark::State& state)
{
    Image argb = Gradient(uint32_t(state.range(0)));
    // Built before compressing, so the file carries the smaller levels too.
    BuildMipChain(argb);
    Image dxt;
    CompressToDxt(argb, PixelFormat::DXT5, dxt);
    std::vector<uint8_t> file;
    WriteDds(dxt, file);
    for (auto _ : state)
    {
        Image image;
        benchmark::DoNotOptimize(ReadDds(file.data(), file.size(), image, nullptr));
    }
    // Counts bytes of the compressed file, not of the decoded pixels.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_ReadDdsDxt5)->Arg(256)->Arg(1024);

void BM_CompressDxt1(benchmark::State& state)
{
    Image argb = Gradient(uint32_t(state.range(0)));
    for (auto _ : state)
    {
        Image dxt;
        benchmark::DoNotOptimize(CompressToDxt(argb, PixelFormat::DXT1, dxt));
    }
    // Items are pixels: 256 x 256 = 65536 per iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * state.range(0));
}
BENCHMARK(BM_CompressDxt1)->Arg(256);

void BM_DecompressDxt5(benchmark::State& state)
{
    Image dxt;
    CompressToDxt(Gradient(uint32_t(state.range(0))), PixelFormat::DXT5, dxt);
    // Lives outside the loop so that its storage can be reused between iterations.
    std::vector<uint8_t> argb;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompressDxt(PixelFormat::DXT5, dxt.Level(0, 0).data(),
                                               dxt.Level(0, 0).size(), dxt.width, dxt.height,
                                               argb));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * state.range(0));
}
BENCHMARK(BM_DecompressDxt5)->Arg(1024);

void BM_RoundToPowerOfTwo(benchmark::State& state)
{
    Image odd;
    // Neither side is a power of two, so both have to change.
    odd.Allocate(PixelFormat::A8R8G8B8, 300, 200, 1, 1);
    for (auto _ : state)
    {
        Image rounded;
        benchmark::DoNotOptimize(RoundToPowerOfTwo(odd, rounded));
    }
}
BENCHMARK(BM_RoundToPowerOfTwo);

void BM_EncodeDecodePng(benchmark::State& state)
{
    Image argb = Gradient(256);
    for (auto _ : state)
    {
        std::vector<uint8_t> png;
        // Encoding is inside the loop, so the time covers both directions.
        EncodeImage(argb, ImageFileType::Png, png);
        Image back;
        benchmark::DoNotOptimize(DecodeImage(png.data(), png.size(), back, nullptr));
    }
}
BENCHMARK(BM_EncodeDecodePng);
} // namespace

BENCHMARK_MAIN();
