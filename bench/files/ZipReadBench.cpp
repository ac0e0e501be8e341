// Reads every entry of a 50 MB zip of many files through CVornFile, against Info-ZIP's
// "unzip -p" of the same archive to /dev/null. The archive is made at run time in the
// working folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/CZipArchive.h"
#include "platform/log/OutputLog.h"

namespace
{
// Makes a zip archive if none is there, times reading all its entries through the engine and
// through an unzip process, and prints the quotient. The benchmarks leave their times in two
// globals, overwritten on each iteration, so main compares the last ones. Wall-clock time is taken
// by hand, as the work of a child process does not show in the CPU time the benchmark library
// measures for this process.
const char* const kZip = "bench_files_50mb.zip";

// An archive that already opens is kept as it is, so an edit to the script takes effect only once
// the old file is deleted. The script spells out the archive name itself and has to change
// together with kZip.
bool MakeArchive()
{
    std::FILE* check = std::fopen(kZip, "rb");
    if (check != nullptr)
    {
        std::fclose(check);
        return true;
    }
    // 1600 files of 40 KB: half text that deflates well, half random bytes; stored and
    // deflated entries mixed, about 50 MB in all.
    const char* script =
        "import zipfile, random\n"
        "r = random.Random(7)\n"
        "words = [bytes(r.choice(b'abcdefghij') for _ in range(r.randint(2, 9)))"
        " for _ in range(500)]\n"
        "with zipfile.ZipFile('bench_files_50mb.zip', 'w') as z:\n"
        "    for i in range(1600):\n"
        "        text = b' '.join(r.choice(words) for _ in range(4000))[:20000]\n"
        "        data = text + r.randbytes(20000)\n"
        "        how = zipfile.ZIP_STORED if i % 5 == 0 else zipfile.ZIP_DEFLATED\n"
        "        z.writestr('Data/Folder%02d/File%04d.bin' % (i % 40, i), data,"
        " compress_type=how)\n";
    std::FILE* py = std::fopen("bench_make_zip.py", "wb");
    if (py == nullptr)
        return false;
    std::fputs(script, py);
    std::fclose(py);
    return std::system("/usr/bin/python3 bench_make_zip.py") == 0;
}

// Gives the names in index order, or an empty list if the archive does not open.
std::vector<std::string> EntryNames()
{
    VornEngine::CZipArchive zip;
    std::vector<std::string> names;
    if (zip.Open(kZip, 0))
        for (int i = 0; i < zip.GetEntryCount(); ++i)
            names.push_back(zip.GetEntryName(i));
    return names;
}

double g_engineSeconds = 0;
double g_unzipSeconds = 0;

void BM_EngineReadsEveryEntry(benchmark::State& state)
{
    // Opening the archive and listing its names come before the loop, so neither is timed. The
    // unzip command, by contrast, pays for process start and for opening the archive in every
    // iteration.
    VornEngine::CFileManager::GetInstance()->OpenArchive(kZip);
    const std::vector<std::string> names = EntryNames();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : names)
        {
            VornEngine::CVornFile file(name.c_str());
            // Adds up over all iterations, because SetBytesProcessed takes the total and not the
            // size of one pass.
            bytes += file.getSize();
            benchmark::DoNotOptimize(file.getBuffer());
        }
        g_engineSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    VornEngine::CFileManager::GetInstance()->CloseArchive(kZip);
}

void BM_UnzipPipesEveryEntry(benchmark::State& state)
{
    const std::string command = std::string("unzip -p ") + kZip + " > /dev/null";
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("unzip failed");
        g_unzipSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

BENCHMARK(BM_EngineReadsEveryEntry)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnzipPipesEveryEntry)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    VornEngine::SetLogFileName("bench_files_log.txt");
    if (!MakeArchive())
    {
        std::fprintf(stderr, "cannot make %s\n", kZip);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This stays 0 when the unzip benchmark did not run, for instance when --benchmark_filter
    // leaves it out, and the check then avoids dividing by zero.
    if (g_unzipSeconds > 0)
        std::printf("zip read ratio (engine / unzip -p, last iteration): %.3f\n",
                    g_engineSeconds / g_unzipSeconds);
    return 0;
}
