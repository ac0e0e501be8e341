#pragma once

// Keyframe tracks of binary skeletal model files: a 28-byte header (kind, global sequence,
// then count and offset of the ranges, the times and the keys) inside a record, pointing at
// arrays elsewhere in the file. Kind-2 keys are stored as (value, in, out) triples.

#include "models/binary/ByteSpan.h"
#include "models/vornx/KeyframeTrack.h"

#include <vector>

namespace VornEngine
{

// File axes to the engine's: positions (x, z, -y), scales (x, z, y), rotations (-x, -z, y, w).
inline Vector3 FixCoordSystem(const Vector3& v)
{
    return Vector3(v.x, v.z, -v.y);
}
inline Vector3 FixCoordSystemScale(const Vector3& v)
{
    return Vector3(v.x, v.z, v.y);
}
inline Quaternion FixCoordSystemQuat(const Quaternion& q)
{
    return Quaternion(-q.x, -q.z, q.y, q.w);
}

// Key forms: the stored size of one value and its decoding.
struct Vector3Keys
{
    using Value = Vector3;
    static const size_t kSize = 12;
    static Value Decode(const CByteSpan& s, size_t at) { return s.Get<Vector3>(at); }
    static Value Default() { return Vector3(); }
};
struct FloatKeys
{
    using Value = float;
    static const size_t kSize = 4;
    static Value Decode(const CByteSpan& s, size_t at) { return s.Get<float>(at); }
    static Value Default() { return 0.0f; }
};
struct ShortKeys
{
    using Value = float;
    static const size_t kSize = 2;
    static Value Decode(const CByteSpan& s, size_t at) { return s.Get<int16_t>(at) / 32767.0f; }
    static Value Default() { return 0.0f; }
};
struct QuaternionKeys
{
    using Value = Quaternion;
    static const size_t kSize = 16;
    static Value Decode(const CByteSpan& s, size_t at)
    {
        return Quaternion(s.Get<float>(at), s.Get<float>(at + 4), s.Get<float>(at + 8),
                          s.Get<float>(at + 12));
    }
    static Value Default() { return Quaternion(); }
};

// Reads the track header at offset at of record; false when the header or any of its arrays
// lies outside file (the track is then left partly filled).
template <class Codec>
bool ReadBinaryTrack(const CByteSpan& file, const CByteSpan& record, size_t at,
                     const std::vector<uint32_t>& globalSequences,
                     KeyframeTrack<typename Codec::Value>& track,
                     typename Codec::Value (*convert)(const typename Codec::Value&))
{
    using T = typename Codec::Value;
    CByteSpan header;
    if (!record.Sub(at, 28, header))
        return false;
    track.kind = header.Get<int16_t>(0);
    track.globalSequence = header.Get<int16_t>(2);
    track.used = track.kind != 0 || track.globalSequence != -1;
    track.globalSequences = &globalSequences;
    CByteSpan ranges, times, keys;
    const uint32_t keyCount = header.Get<uint32_t>(20);
    const size_t perKey = track.kind == KEYFRAME_HERMITE ? 3 : 1;
    if (!file.SubArray(header.Get<uint32_t>(8), header.Get<uint32_t>(4), 8, ranges) ||
        !file.SubArray(header.Get<uint32_t>(16), header.Get<uint32_t>(12), 4, times) ||
        !file.SubArray(header.Get<uint32_t>(24), keyCount, Codec::kSize * perKey, keys))
        return false;
    track.ranges.clear();
    for (size_t i = 0; i < ranges.Size() / 8; ++i)
        track.ranges.push_back({ranges.Get<uint32_t>(i * 8), ranges.Get<uint32_t>(i * 8 + 4)});
    if (track.ranges.empty() && track.kind != 0 && track.globalSequence == -1 && keyCount)
        track.ranges.push_back({0, keyCount - 1});
    track.times.clear();
    for (size_t i = 0; i < times.Size() / 4; ++i)
        track.times.push_back(int32_t(times.Get<uint32_t>(i * 4)));
    track.keys.clear();
    track.inTangents.clear();
    track.outTangents.clear();
    for (size_t i = 0; i < keyCount; ++i)
    {
        const size_t base = i * Codec::kSize * perKey;
        track.keys.push_back(Codec::Decode(keys, base));
        if (perKey == 3)
        {
            track.inTangents.push_back(Codec::Decode(keys, base + Codec::kSize));
            track.outTangents.push_back(Codec::Decode(keys, base + 2 * Codec::kSize));
        }
    }
    if (track.keys.empty())
        track.keys.push_back(Codec::Default());
    if (convert)
    {
        for (std::vector<T>* list : {&track.keys, &track.inTangents, &track.outTangents})
            for (T& value : *list)
                value = convert(value);
    }
    return true;
}

} // namespace VornEngine
