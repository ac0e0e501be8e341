#pragma once

#include "platform/log/OutputLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace VornBench
{

// The console report plus one closing line: the real time (or, with cpuTime, the processor
// time, steadier on a busy machine) of one benchmark over another's, as
// "<label>: <ratio> x <tail>".
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    CRatioReporter(std::string numerator, std::string denominator, std::string label, int precision,
                   std::string tail, bool cpuTime = false)
        : m_numeratorName(std::move(numerator)), m_denominatorName(std::move(denominator)),
          m_label(std::move(label)), m_tail(std::move(tail)), m_precision(precision),
          m_cpuTime(cpuTime)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
        {
            const double time = m_cpuTime ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            if (r.benchmark_name().find(m_numeratorName) != std::string::npos)
                m_numerator = time;
            if (r.benchmark_name().find(m_denominatorName) != std::string::npos)
                m_denominator = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_numerator > 0 && m_denominator > 0)
            std::printf("%s: %.*f x %s\n", m_label.c_str(), m_precision,
                        m_numerator / m_denominator, m_tail.c_str());
    }

private:
    std::string m_numeratorName, m_denominatorName, m_label, m_tail;
    int m_precision;
    bool m_cpuTime;
    double m_numerator = 0, m_denominator = 0;
};

// The main of a ratio benchmark: the engine's log goes to logFile, the registered benchmarks
// run with the reporter, which closes with its ratio line.
inline int RunRatioBenchmarks(int argc, char** argv, const char* logFile, CRatioReporter& reporter)
{
    VornEngine::SetLogFileName(logFile);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace VornBench
