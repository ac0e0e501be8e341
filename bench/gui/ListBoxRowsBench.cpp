// A frame of a list box of 10,000 rows against one of 11 rows, both showing a page of 10 rows
// and their scroll bar, drawn through the GUI root on the GL backend offscreen. Only the rows in
// view may cost, so the ratio stays near 1. Processor times, so a busy machine does not skew
// the ratio.
#include <benchmark/benchmark.h>

#include "bench/gui/GuiBenchDevice.h"
#include "bench/support/RatioReporter.h"
#include "gui/listbox/GUIListBox.h"

#include <string>

using namespace VornEngine;

namespace
{

struct BenchLists : VornBench::GuiBenchDevice
{
    CGUIListBox* large = nullptr;
    CGUIListBox* small = nullptr;

    CGUIListBox* Make(const char* name, int rows)
    {
        auto* list = new CGUIListBox();
        list->InitObject(name, "_lt", 100, 100, 300, 204);
        list->SetItemHeight(20);
        for (int i = 0; i < rows; ++i)
            list->AddTextItem(("Row " + std::to_string(i)).c_str());
        list->SetSelected(rows / 2);
        CGUIRoot::GetInstance().AdoptControl(list);
        CGUIRoot::GetInstance().AttachGUIElement(nullptr, list);
        return list;
    }
    bool SetUp()
    {
        if (!GuiBenchDevice::SetUp())
            return false;
        large = Make("large", 10000);
        small = Make("small", 11);
        CGUIRoot::GetInstance().Render(0.0f);
        return true;
    }
};

std::unique_ptr<BenchLists> g_lists;

BenchLists& Lists()
{
    if (!g_lists)
    {
        g_lists = std::make_unique<BenchLists>();
        g_lists->SetUp();
    }
    return *g_lists;
}

void DrawOnly(benchmark::State& state, bool large)
{
    BenchLists& lists = Lists();
    if (!lists.device || !lists.large)
    {
        state.SkipWithError("no GL 3.3 device");
        return;
    }
    lists.large->SetVisible(large);
    lists.small->SetVisible(!large);
    lists.device->BeginScene();
    for (auto _ : state)
    {
        CGUIRoot::GetInstance().Render(0.016f);
        lists.Frame();
    }
    lists.device->EndScene();
}

void BM_ListBoxOf10000Rows(benchmark::State& state)
{
    DrawOnly(state, true);
}

void BM_ListBoxOf11Rows(benchmark::State& state)
{
    DrawOnly(state, false);
}

BENCHMARK(BM_ListBoxOf10000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListBoxOf11Rows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("ListBoxOf10000Rows", "ListBoxOf11Rows",
                                       "a 10,000-row list box frame over an 11-row one", 2,
                                       "(aim below 1.2)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_lists)
        g_lists->TearDown();
    g_lists.reset();
    benchmark::Shutdown();
    return 0;
}
