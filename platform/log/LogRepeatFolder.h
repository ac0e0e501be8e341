#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

// Folds a log flood: a whole-line write identical to one written less than a second before
// is counted instead of written. When its run ends (a second without it, or the log closes),
// the text is written once more with " (repeated N times)"; a run that never ends gets that
// line every minute. Writes that are not whole lines pass unchanged.
class CLogRepeatFolder
{
public:
    static constexpr uint64_t kWindowMs = 1000;
    static constexpr uint64_t kReportMs = 60000;
    static constexpr size_t kMaxLength = 1024;
    static constexpr size_t kMaxTracked = 64;

    // Appends to `out` what the log gets for this write at `nowMs`: the notes of runs that
    // ended, then the text unless it is folded.
    void Filter(const char* text, size_t length, uint64_t nowMs, std::string& out);
    // Appends the notes of every open run and forgets them (the file closes).
    void Flush(std::string& out);

private:
    struct Run
    {
        std::string text;
        uint64_t last = 0;     // the last time the text came
        uint64_t reported = 0; // when it was last written (or noted)
        int folded = 0;
    };
    static void AppendNote(const std::string& text, int count, std::string& out);
    void EndStaleRuns(uint64_t nowMs, std::string& out);

    std::vector<Run> m_runs; // in the order they began, so notes keep the log's order
    bool m_atLineStart = true;
};

} // namespace VornEngine
