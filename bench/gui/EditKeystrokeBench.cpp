// One keystroke into a 4,000-character line (the character inserted, the line measured
// again, the caret placed by its position and hit-tested back) against measuring the same
// line once; the ratio of the two times is printed at the end.
#include "bench/support/RatioReporter.h"
#include "core/assets/WorldAssetManager.h"
#include "gui/edit/UniLine.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace VornEngine;

namespace
{

std::u16string MakeLine()
{
    std::u16string text;
    const std::u16string words[] = {u"edit ", u"box ", u"\u4F60\u597D ", u"caret ", u"42 "};
    for (size_t i = 0; text.size() < 4000; ++i)
        text += words[i % 5];
    text.resize(4000);
    return text;
}

struct Fixture
{
    WorldAssetManager assets;
    FontEntity* font = nullptr;
    UniLine line;
    Fixture()
    {
        font = assets.LoadGUIFont("bench", "DejaVu Sans", 16, false);
        line.SetFont(font);
        line.SetText(MakeLine().c_str());
        line.Analyse();
    }
    ~Fixture() { font->Release(); }
};

void BM_Keystroke(benchmark::State& state)
{
    Fixture f;
    bool insert = true;
    for (auto _ : state)
    {
        if (insert)
            f.line.InsertChar(2000, u'k');
        else
            f.line.RemoveChar(2000);
        insert = !insert;
        int x = 0, index = 0;
        bool trailing = false;
        f.line.CPtoX(2001, false, x);
        f.line.XtoCP(x, index, trailing);
        benchmark::DoNotOptimize(index);
    }
}

void BM_MeasureOnce(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        f.line.MarkChanged();
        f.line.Analyse();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Keystroke);
BENCHMARK(BM_MeasureOnce);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_Keystroke", "BM_MeasureOnce", "keystroke", 3,
                                       "the time of measuring the line once", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
