#pragma once

// One animated value of a VornX model: keys at integer millisecond times, grouped in one key
// range per animation, or bound to a global sequence that loops on the model clock.

#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXMath.h"

#include <cstdint>
#include <vector>

namespace VornEngine
{

struct KeyRange
{
    uint32_t first = 0;
    uint32_t last = 0;
    bool operator==(const KeyRange& o) const { return first == o.first && last == o.last; }
};

enum KeyframeKind : int32_t
{
    KEYFRAME_NONE = 0,
    KEYFRAME_LINEAR = 1,
    KEYFRAME_HERMITE = 2,
    KEYFRAME_LINEAR_STEPS = 3, // linear, but a step where keys lie at most 34 ms apart
};

// Global-sequence values besides an index into the model's table.
const int32_t kTrackFollowsAnimation = -1;
const int32_t kTrackLoopsFirstRange = -2;

template <class T> struct KeyframeTrack
{
    int32_t used = 0; // 0: the track is ignored and the value's default applies
    int32_t kind = KEYFRAME_NONE;
    int32_t globalSequence = kTrackFollowsAnimation;
    const std::vector<uint32_t>* globalSequences = nullptr; // the model's lengths in ms
    std::vector<KeyRange> ranges;                           // one per animation
    std::vector<int32_t> times;                             // ascending, one per key
    std::vector<T> keys;
    std::vector<T> inTangents; // Hermite only, one per key
    std::vector<T> outTangents;

    bool IsUsed() const { return used != 0; }

    // The value for animation index a at time t (ms). A track with no range for the
    // animation, or a global sequence past the model's table, gives its first key or its
    // value at time 0; a time outside the range extrapolates from the first or last segment.
    T GetValue(int32_t a, int32_t t) const
    {
        const size_t n = keys.size();
        if (n == 0)
            return T();
        if (n == 1 || times.size() < n)
            return keys[0];
        size_t lo = 0, hi = n - 1;
        int64_t time = 0;
        const uint32_t clock = static_cast<uint32_t>(EngineGlobals::GetModelClock());
        if (globalSequence >= 0)
        {
            if (globalSequences && size_t(globalSequence) < globalSequences->size())
            {
                uint32_t length = (*globalSequences)[globalSequence];
                time = length ? clock % length : 0;
            }
        }
        else if (globalSequence == kTrackLoopsFirstRange ||
                 globalSequence == kTrackFollowsAnimation)
        {
            size_t index = globalSequence == kTrackLoopsFirstRange ? 0 : size_t(a);
            if (a < 0 && globalSequence == kTrackFollowsAnimation)
                return keys[0];
            if (index >= ranges.size() || ranges[index].last >= n ||
                ranges[index].first > ranges[index].last)
                return keys[0];
            lo = ranges[index].first;
            hi = ranges[index].last;
            if (globalSequence == kTrackFollowsAnimation)
                time = t;
            else if (lo < hi && times[hi] > times[lo])
                time = times[lo] + clock % uint32_t(times[hi] - times[lo]);
        }
        else
        {
            return keys[0];
        }
        if (lo == hi)
            return keys[lo];

        size_t seg = lo;
        size_t h = hi - 1;
        while (lo < h)
        {
            size_t mid = (lo + h) / 2;
            if (times[mid] > time)
                h = mid;
            else if (time < times[mid + 1])
            {
                lo = mid;
                break;
            }
            else
                lo = mid + 1;
        }
        seg = lo;
        const int64_t t1 = times[seg];
        const int64_t t2 = times[seg + 1];
        const float r = t2 != t1 ? float(time - t1) / float(t2 - t1) : 0.0f;
        switch (kind)
        {
        case KEYFRAME_LINEAR:
            return InterpolateValue(keys[seg], keys[seg + 1], r);
        case KEYFRAME_LINEAR_STEPS:
            return t2 - t1 > 34 ? InterpolateValue(keys[seg], keys[seg + 1], r) : keys[seg];
        case KEYFRAME_HERMITE:
            if (inTangents.size() >= n && outTangents.size() >= n)
                return HermiteValue(keys[seg], keys[seg + 1], inTangents[seg], outTangents[seg], r);
            return keys[seg];
        default:
            return keys[seg]; // a kind-0 track of several keys steps
        }
    }

    // The value mixed with weight f on animation b at time tb: f 0 gives animation a alone,
    // f 1 animation b alone.
    T GetBlendedValue(int32_t a, int32_t t, int32_t b, int32_t tb, float f) const
    {
        if (f == 0.0f)
            return GetValue(a, t);
        if (f == 1.0f)
            return GetValue(b, tb);
        return InterpolateValue(GetValue(a, t), GetValue(b, tb), f);
    }
};

} // namespace VornEngine
