// Exporting the humanoid's animations as BVH files, against a plain loop that writes the same
// text: the hierarchy copied, the same motion numbers formatted with "%f " into the same files.

#include "bench/support/RatioReporter.h"
#include "core/files/CVornFile.h"
#include "models/bvh/BvhExporter.h"
#include "tools/modelgen/VornXFixtures.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace VornEngine;

namespace
{

// Measures writing motion files through the exporter against formatting the same numbers by hand.
// Exported() runs the exporter, reads these files back and splits them into header and numbers,
// once per process; the plain loop then writes that data under the same names. Both benchmarks
// call it before their loop, so the one-time work is not timed. The names must match what the
// exporter writes.
const char* const kFiles[] = {"bench_bvh(0).bvh", "bench_bvh(4, 1.500000).bvh",
                              "bench_bvh(17, 0.000000, nonloop).bvh", "bench_bvh(69).bvh"};

// One file taken apart: text that is copied as it stands, and numbers that the plain loop formats
// again.
struct ExportedFile
{
    std::string name;
    std::string header; // everything before the motion lines
    std::vector<std::vector<float>> lines;
};

std::unique_ptr<CVornXModel>& Model()
{
    // Built on the first call and kept, so each export works on the same model.
    static std::unique_ptr<CVornXModel> model = VornFixtures::MakeHumanoid();
    return model;
}

void Export()
{
    BvhExporter exporter;
    exporter.Init(Model().get());
    exporter.ExportBVH("bench_bvh.bvh", "");
}

// The files as the exporter wrote them, split into the header text and the motion numbers.
const std::vector<ExportedFile>& Exported()
{
    static const std::vector<ExportedFile> files = []
    {
        Export(); // writes the marker file
        Export();
        std::vector<ExportedFile> out;
        for (const char* name : kFiles)
        {
            CVornFile file;
            // Without the files there is nothing to compare, so the program stops here.
            if (!file.OpenFile(name, true))
                std::abort();
            const std::string text(file.getBuffer(), file.getSize());
            // Finds the end of the "Frame Time: " line and steps past its newline, so the header
            // keeps that line and the rest is motion. Were the label missing, npos + 1 would wrap
            // to 0 and the whole text would count as motion.
            const size_t motion = text.find('\n', text.find("Frame Time: ")) + 1;
            ExportedFile exported{name, text.substr(0, motion), {}};
            std::istringstream lines(text.substr(motion));
            // Splitting at the newline leaves the carriage return on each line; reading floats
            // skips it as white space.
            for (std::string line; std::getline(lines, line);)
            {
                std::istringstream values(line);
                exported.lines.emplace_back();
                for (float v; values >> v;)
                    exported.lines.back().push_back(v);
            }
            out.push_back(std::move(exported));
        }
        return out;
    }();
    return files;
}

void BM_ExportHumanoid(benchmark::State& state)
{
    // Makes sure the first export, which writes the marker file, is over before timing starts.
    Exported();
    for (auto _ : state)
        Export();
}

void BM_PlainFormattingLoop(benchmark::State& state)
{
    const std::vector<ExportedFile>& files = Exported();
    // The longest float in this format takes a sign, 39 digits, a point, 6 decimals and the space,
    // 48 characters, so 64 is enough and snprintf's result is the true length.
    char number[64];
    for (auto _ : state)
    {
        for (const ExportedFile& f : files)
        {
            // Starts from a copy of the header, so the cost of moving that text is counted here
            // too.
            std::string text = f.header;
            for (const std::vector<float>& line : f.lines)
            {
                for (float v : line)
                    text.append(number, size_t(std::snprintf(number, sizeof(number), "%f ", v)));
                text += "\r\n";
            }
            // Binary mode keeps the line ends exactly as they were put together.
            std::FILE* out = std::fopen(f.name.c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }
}

BENCHMARK(BM_ExportHumanoid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFormattingLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_ExportHumanoid", "BM_PlainFormattingLoop",
                                       "BVH export against plain formatting", 2, "(aim below 1.5)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
