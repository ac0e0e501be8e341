/*
 * Measures named sections and keeps running statistics for each in one map shared by the whole
 * process. A begin finds or creates the item and stamps its start; an end passes the elapsed ticks
 * to Finish, which updates the statistics and may keep the sample. Times stay in counter ticks and
 * are divided by the frequency only when read as seconds or written to the report. There is no
 * locking.
 */
#include "core/profiler/Profiler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"

namespace VornEngine
{
namespace
{
int64_t SteadyTicks()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct ProfilerState
{
    // Map nodes don't move when others are inserted, so item pointers handed out stay valid until
    // the map is cleared. The transparent comparison finds a string_view without building a
    // string.
    std::map<std::string, ProfilerItem, std::less<>> items;
    ProfilerCounter counter = &SteadyTicks;
    int64_t frequency = 1000000000;
};

ProfilerState& State()
{
    // Allocated once and not destroyed, so sections can still end and the report can still be
    // written while static objects are being destroyed.
    static ProfilerState* state = new ProfilerState;
    return *state;
}

ProfilerItem* Find(std::string_view name)
{
    auto& items = State().items;
    auto it = items.find(name);
    return it == items.end() ? nullptr : &it->second;
}

ProfilerItem& FindOrCreate(std::string_view name)
{
    auto& items = State().items;
    auto it = items.find(name);
    if (it == items.end())
    {
        it = items.emplace(std::string(name), ProfilerItem()).first;
        it->second.name = it->first;
    }
    return it->second;
}

// Updates the statistics without needing the earlier samples. With durations 100 and then 200, the
// average goes from 100 to (1 * 100 + 200) / 2 = 150 and the deviation from 0 to (1 * 0 + 50) / 2
// = 25. The division is in whole ticks, and the deviation is measured from the average just
// updated. beginCount must be at least 1.
void Finish(ProfilerItem& item, int64_t end)
{
    item.current.end = end;
    item.running = false;
    const int64_t d = end - item.current.start;
    const int64_t n = item.beginCount;
    if (d < item.minimum)
        item.minimum = d;
    if (d > item.maximum)
        item.maximum = d;
    item.average = ((n - 1) * item.average + d) / n;
    item.deviation = ((n - 1) * item.deviation + std::llabs(d - item.average)) / n;
    // With firstKeptFrame 5 and keepCount 2, the pairs begun fifth and sixth are kept, and later
    // ones only count in the statistics.
    if (item.keepCount > 0 && static_cast<int>(item.kept.size()) < item.keepCount &&
        item.firstKeptFrame >= 0 && n >= item.firstKeptFrame)
        item.kept.push_back(item.current);
}
} // namespace

ProfilerItem* BeginProfileItem(const char* name)
{
    if (name == nullptr)
        return nullptr;
    ProfilerItem& item = FindOrCreate(name);
    if (item.running)
        OutputLog("error: unpaired profiler%s\n", name);
    item.running = true;
    ++item.beginCount;
    // The counter is read last, so the lookup and a first-time insertion are not part of the
    // measured time.
    item.current.start = State().counter();
    return &item;
}

void EndProfileItem(ProfilerItem* item)
{
    const int64_t end = State().counter();
    if (item != nullptr && item->running)
        Finish(*item, end);
}

void BeginProfile(const char* name)
{
    BeginProfileItem(name);
}

void EndProfile(const char* name)
{
    // Read before the lookup, for the same reason as the start is read after it.
    const int64_t end = State().counter();
    if (name == nullptr)
        return;
    ProfilerItem* item = Find(name);
    if (item == nullptr || !item->running)
        return;
    Finish(*item, end);
}

double GetProfileSeconds(const char* name)
{
    const ProfilerItem* item = name != nullptr ? Find(name) : nullptr;
    if (item == nullptr)
        return 0;
    // beginCount already includes a section still open, but the average doesn't. With 3 begins,
    // the last one running, and an average of 150 ticks, the total is 2 * 150 = 300 ticks.
    const int finished = item->running ? item->beginCount - 1 : item->beginCount;
    return static_cast<double>(item->average) * finished / static_cast<double>(State().frequency);
}

void WriteProfileReport(const char* fileName)
{
    std::FILE* file = std::fopen(fileName != nullptr ? fileName : "perf.txt", "w+");
    if (file == nullptr)
        return;
    ProfilerState& s = State();
    const double frequency = static_cast<double>(s.frequency);
    auto seconds = [frequency](int64_t ticks) { return static_cast<double>(ticks) / frequency; };
    for (auto& entry : s.items)
    {
        ProfilerItem& item = entry.second;
        if (item.beginCount == 0)
            continue; // sampling set up, never begun
        // Closing the section here clears its running flag, so a later end of the same section
        // does nothing.
        if (item.running)
            Finish(item, s.counter());
        std::string text = "\n<" + item.name + ">";
        text +=
            FormatText("\nAvg: %.6f    Dev: %.6f    Max: %.6f    Min: %.6f    Total Frames: %d\n",
                       seconds(item.average), seconds(item.deviation), seconds(item.maximum),
                       seconds(item.minimum), item.beginCount);
        if (!item.kept.empty())
        {
            text += FormatText("\nFrame data at [%d, %d]\n", item.firstKeptFrame,
                               item.firstKeptFrame + item.keepCount);
            for (size_t i = 0; i < item.kept.size(); ++i)
                text += FormatText("%d %f\n", static_cast<int>(i + 1),
                                   seconds(item.kept[i].end - item.kept[i].start));
        }
        std::fwrite(text.data(), 1, text.size(), file);
    }
    std::fclose(file);
}

void SetProfileSampling(const char* name, int firstFrame, int count)
{
    if (name == nullptr)
        return;
    ProfilerItem& item = FindOrCreate(name);
    item.firstKeptFrame = firstFrame;
    item.keepCount = count;
    item.kept.clear();
}

const ProfilerItem* GetProfileItem(const char* name)
{
    return name != nullptr ? Find(name) : nullptr;
}

void ResetProfiler()
{
    State().items.clear();
}

void SetProfilerCounter(ProfilerCounter counter, int64_t frequency)
{
    ProfilerState& s = State();
    // A null counter restores the steady clock together with its nanosecond frequency. Ticks
    // already recorded are not converted, so they would be read at the new frequency.
    s.counter = counter != nullptr ? counter : &SteadyTicks;
    s.frequency = counter != nullptr && frequency > 0 ? frequency : 1000000000;
}

} // namespace VornEngine
