#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Named timing sections. Each name keeps running statistics of its begin/end pairs; the
// report "perf.txt" lists them in name order at exit. Main thread only.
namespace VornEngine
{

struct ProfilerSample
{
    int64_t start = 0;
    int64_t end = 0;
};

struct ProfilerItem
{
    std::string name;
    bool running = false;
    int beginCount = 0;
    // Samples are kept from this begin count on (-1: never), up to keepCount of them.
    int firstKeptFrame = -1;
    int keepCount = 0;
    // In counter ticks.
    int64_t minimum = 1000000000000LL;
    int64_t maximum = -1000000000000LL;
    int64_t average = 0;
    int64_t deviation = 0;
    ProfilerSample current;
    std::vector<ProfilerSample> kept;
};

void BeginProfile(const char* name);
void EndProfile(const char* name);
// Writes "perf.txt" (ending running sections first); nothing when it cannot be created.
void WriteProfileReport(const char* fileName = "perf.txt");

// Keeps the samples of one section from its firstFrame-th begin on, count of them.
void SetProfileSampling(const char* name, int firstFrame, int count);
// The item of a name, or null.
const ProfilerItem* GetProfileItem(const char* name);
// The time spent in a section so far, in seconds (0 for a name never begun).
double GetProfileSeconds(const char* name);
// Forgets every section (no section may be running in a ScopedProfile).
void ResetProfiler();

// The counter behind the sections: ticks and ticks per second. Tests step their own.
using ProfilerCounter = int64_t (*)();
void SetProfilerCounter(ProfilerCounter counter, int64_t frequency);

// BeginProfile and EndProfile for callers that keep the item (it lives until ResetProfiler).
ProfilerItem* BeginProfileItem(const char* name);
void EndProfileItem(ProfilerItem* item);

// A section open for the lifetime of the object.
class ScopedProfile
{
public:
    explicit ScopedProfile(const char* name) : m_item(BeginProfileItem(name)) {}
    ~ScopedProfile() { EndProfileItem(m_item); }
    ScopedProfile(const ScopedProfile&) = delete;
    ScopedProfile& operator=(const ScopedProfile&) = delete;

private:
    ProfilerItem* m_item;
};

} // namespace VornEngine
