/*
 * Passes log text through while folding repeated lines into counted notes. Each write first ends
 * the runs that have gone quiet, then is compared with those still open: a match is counted,
 * anything else is written and may open a run. Time comes from the caller and must not go
 * backwards, since ages are unsigned differences.
 */
#include "platform/log/LogRepeatFolder.h"

#include <string_view>

namespace VornEngine
{

void CLogRepeatFolder::AppendNote(const std::string& text, int count, std::string& out)
{
    std::string_view line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // The note supplies its own line end, so "x\r\n" with a count of 3 becomes "x (repeated 3
    // times)\r\n".
    out.append(line);
    out += " (repeated ";
    out += std::to_string(count);
    out += count == 1 ? " time)\r\n" : " times)\r\n";
}

void CLogRepeatFolder::EndStaleRuns(uint64_t nowMs, std::string& out)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_runs.size(); ++i)
    {
        Run& run = m_runs[i];
        if (nowMs - run.last < kWindowMs)
        {
            // Live runs slide down over ended ones in order: if the second of three ends, the
            // third moves to index 1 and the list shrinks to 2. The test avoids moving a run onto
            // itself.
            if (kept != i)
                m_runs[kept] = std::move(run);
            ++kept;
            continue;
        }
        if (run.folded > 0)
            AppendNote(run.text, run.folded, out);
    }
    m_runs.resize(kept);
}

void CLogRepeatFolder::Filter(const char* text, size_t length, uint64_t nowMs, std::string& out)
{
    const bool atLineStart = m_atLineStart;
    const bool wholeLines =
        atLineStart && length > 0 && length <= kMaxLength && text[length - 1] == '\n';
    if (length > 0)
        m_atLineStart = text[length - 1] == '\n';
    // Notes go between lines, never into one.
    if (atLineStart && !m_runs.empty())
        EndStaleRuns(nowMs, out);
    if (!wholeLines)
    {
        out.append(text, length);
        return;
    }
    const std::string_view line(text, length);
    for (Run& run : m_runs)
    {
        if (run.text != line)
            continue;
        run.last = nowMs;
        ++run.folded;
        if (nowMs - run.reported >= kReportMs)
        {
            AppendNote(run.text, run.folded, out);
            run.folded = 0;
            run.reported = nowMs;
        }
        return;
    }
    out.append(line);
    // With 64 runs open, a new text is still written but not tracked, so its repeats appear in
    // full.
    if (m_runs.size() < kMaxTracked)
        m_runs.push_back(Run{std::string(line), nowMs, nowMs, 0});
}

void CLogRepeatFolder::Flush(std::string& out)
{
    for (const Run& run : m_runs)
        if (run.folded > 0)
            AppendNote(run.text, run.folded, out);
    m_runs.clear();
    m_atLineStart = true;
}

} // namespace VornEngine
