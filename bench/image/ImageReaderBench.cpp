// Decoding sets of PNG and JPEG textures through the engine's readers (libpng, libjpeg-turbo)
// against stb_image on the same bytes. The textures are made at run time at three sizes, with
// and without alpha. PNG comes in
// two sets: saved through zlib's deflate (as paint programs and converters save) and saved by
// the engine's own writer.
#include "bench/image/StbReference.h"
#include "platform/image/Image.h"
#include "platform/log/OutputLog.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <ctime>

using namespace VornEngine;

namespace
{
// Lattice noise smoothed between points `scale` pixels apart, in -1..1.
double ValueNoise(uint32_t x, uint32_t y, uint32_t scale, uint32_t seed)
{
    // Gives the lattice point (i, j) a fixed pseudo-random value, so neighbouring cells agree on
    // the corners they share and the noise has no seams.
    auto at = [seed](uint32_t i, uint32_t j)
    {
        // Unsigned products wrap modulo 2^32, which is well defined, so the same pixels come out
        // on every run.
        uint32_t h = i * 73856093u ^ j * 19349663u ^ seed * 83492791u;
        h = (h ^ (h >> 13)) * 1274126177u;
        // The shift leaves 24 bits, 0 to 16777215; dividing by 2^23 and taking away 1 maps them to
        // -1 up to just below 1.
        return double(h >> 8) / double(1 << 23) - 1.0;
    };
    // With x = 70 and scale 32, i is 2 and fx is 6 / 32 = 0.1875, so the value lies a little way
    // from point 2 towards point 3. The scale must not be zero.
    const uint32_t i = x / scale, j = y / scale;
    const double fx = double(x % scale) / scale, fy = double(y % scale) / scale;
    const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
    const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
    return top + (bottom - top) * fy;
}

uint8_t Clamp(double v)
{
    // Limits come before the narrowing, because a rounded 300 would otherwise wrap to 44. In range
    // it rounds to nearest: 254.6 gives 255.
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
}

// Broad colour, then grain at three scales, as painted and scanned textures have.
Image Painted(uint32_t size, bool alpha)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, size, size, 1, 1);
    // Walks the pixels in memory order, four bytes a step, so rows must follow each other without
    // padding.
    uint8_t* p = image.Level(0, 0).data();
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x, p += 4)
        {
            const double u = double(x) / size, v = double(y) / size;
            // The three weights add up to 50, so grain stays within -50..50. Each layer has its
            // own seed so that their patterns do not line up.
            const double grain = 30 * ValueNoise(x, y, 32, 1) + 14 * ValueNoise(x, y, 8, 2) +
                                 6 * ValueNoise(x, y, 2, 3);
            // The first byte is blue, as ZlibPng's BGR formats expect. 120 with swings of 60 and
            // 50 stays within 10..230, so no flat clipped areas appear.
            p[0] = Clamp(120 + 60 * std::sin(7 * u + 3 * v) + grain);
            p[1] = Clamp(110 + 50 * std::sin(5 * v - 2 * u) + grain * 0.8);
            p[2] = Clamp(130 + 70 * std::cos(4 * u * v + u) + grain * 0.6);
            p[3] = alpha ? Clamp(128 + 100 * ValueNoise(x, y, 64, 4)) : 0xFF;
        }
    return image;
}

std::vector<uint8_t> ZlibPng(const Image& argb, bool alpha)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = argb.width;
    png.height = argb.height;
    png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<uint8_t> pixels;
    const uint8_t* in = argb.Level(0, 0).data();
    // Without alpha the fourth byte of each pixel is dropped, to match the three-channel format
    // chosen above.
    for (size_t i = 0; i < size_t(argb.width) * argb.height; ++i)
        pixels.insert(pixels.end(), in + i * 4, in + i * 4 + (alpha ? 4 : 3));
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes the file. A
    // row stride of 0 means tightly packed rows.
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> file(size);
    png_image_write_to_memory(&png, file.data(), &size, 0, pixels.data(), 0, nullptr);
    // The second call sets size to the bytes really written, so any spare tail is cut off.
    file.resize(size);
    return file;
}

// The values index kSetNames, g_seconds and the name table in main, so all of them must keep this
// order. SET_COUNT stays last because it sizes those arrays.
enum Set
{
    ZLIB_PNG,
    ENGINE_PNG,
    JPEG,
    SET_COUNT
};
const char* const kSetNames[SET_COUNT] = {"PNG saved through zlib", "PNG saved by the engine",
                                          "JPEG"};

std::vector<std::vector<uint8_t>> Files(Set set)
{
    std::vector<std::vector<uint8_t>> files;
    // Three sizes, with and without alpha, give six files for a PNG set and three for JPEG, which
    // has no alpha channel.
    for (uint32_t size : {256u, 512u, 1024u})
        for (bool alpha : {false, true})
        {
            if (alpha && set == JPEG)
                continue;
            const Image image = Painted(size, alpha);
            files.emplace_back();
            if (set == ZLIB_PNG)
                files.back() = ZlibPng(image, alpha);
            else
                EncodeImage(image, set == JPEG ? ImageFileType::Jpeg : ImageFileType::Png,
                            files.back(), 90);
        }
    return files;
}

// Also the second index of g_seconds and the index into main's reader names.
enum Reader
{
    ENGINE,
    STB
};
// Processor time of this thread, so that other work on a shared machine does not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Processor seconds per pass over a set, by set and reader.
double g_seconds[SET_COUNT][2];

void DecodeSet(benchmark::State& state, Set set, Reader reader)
{
    // Painting and encoding finish before the clock is read, so only decoding is measured.
    const std::vector<std::vector<uint8_t>> files = Files(set);
    const double start = ThreadSeconds();
    for (auto _ : state)
        for (const std::vector<uint8_t>& file : files)
        {
            bool ok = false;
            if (reader == ENGINE)
            {
                // A new Image for every file, so the engine pays for its pixel memory each time,
                // as stb_image does.
                Image image;
                ok = DecodeImage(file.data(), file.size(), image, nullptr);
            }
            else
                ok = StbReferenceDecode(file.data(), file.size());
            if (!ok)
                state.SkipWithError("decoding failed");
            benchmark::ClobberMemory();
        }
    // The library may call this function several times while it settles the iteration count; each
    // call overwrites the entry, so the last one counts.
    g_seconds[set][reader] = (ThreadSeconds() - start) / double(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    SetLogFileName("bench_image_readers_log.txt");
    const char* const readers[] = {"Engine", "Stb"};
    const char* const sets[SET_COUNT] = {"ZlibPng", "EnginePng", "Jpeg"};
    // Registers one benchmark per set and reader, such as BM_ZlibPngStb. The lambda captures both
    // loop variables by value, since it runs after the loops have ended.
    for (int set = 0; set < SET_COUNT; ++set)
        for (int reader : {ENGINE, STB})
            benchmark::RegisterBenchmark((std::string("BM_") + sets[set] + readers[reader]).c_str(),
                                         [set, reader](benchmark::State& state)
                                         { DecodeSet(state, Set(set), Reader(reader)); })
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Entries start at zero and stay so when a filter skips a benchmark; the test then leaves out
    // the ratio and avoids dividing by zero.
    for (int set = 0; set < SET_COUNT; ++set)
        if (g_seconds[set][ENGINE] > 0 && g_seconds[set][STB] > 0)
            std::printf("%s: decode ratio (engine / stb_image, same files): %.3f\n", kSetNames[set],
                        g_seconds[set][ENGINE] / g_seconds[set][STB]);
    return 0;
}
