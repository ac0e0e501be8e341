// Cloning a control's event state, which shares the binding through its holder, against a
// deep copy of the binding itself, the work copy-on-write saves; the ratio of the two times
// per clone is printed at the end.
#include "gui/events/GUIEvent.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace VornEngine;

namespace
{
// The event state of a default control: it shares the default binding.
struct Prototype
{
    CGUIEvent event;
    Prototype()
    {
        CEventBindingRef binding(*CEventBinding::GetDefault());
        event.GetBindingRef().Assign(binding);
    }
};

void BM_SharedEventStateClone(benchmark::State& state)
{
    Prototype prototype;
    for (auto _ : state)
    {
        CTypedObject* clone = prototype.event.Clone();
        benchmark::DoNotOptimize(clone);
        clone->Release();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DeepBindingCopy(benchmark::State& state)
{
    const CEventBinding* binding = CEventBinding::GetDefault();
    for (auto _ : state)
    {
        CTypedObject* copy = binding->Clone();
        benchmark::DoNotOptimize(copy);
        copy->Release();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SharedEventStateClone);
BENCHMARK(BM_DeepBindingCopy);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
        {
            if (r.benchmark_name().find("BM_SharedEventStateClone") != std::string::npos)
                m_shared = r.GetAdjustedCPUTime();
            if (r.benchmark_name().find("BM_DeepBindingCopy") != std::string::npos)
                m_deep = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_shared > 0 && m_deep > 0)
            std::printf("shared clone: %.4f x the time of a deep binding copy\n",
                        m_shared / m_deep);
    }

private:
    double m_shared = 0, m_deep = 0;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
