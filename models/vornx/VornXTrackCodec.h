#pragma once

// The AnimationBlock encoding of a keyframe track: a 28-byte block (WORD type, WORD seq,
// nRanges, ofsRanges, nTimes, ofsTimes, nKeys, ofsKeys) whose arrays live in the raw data.

#include "models/vornx/KeyframeTrack.h"
#include "models/vornx/VornXFileReader.h"
#include "models/vornx/VornXRawData.h"
#include "models/vornx/VornXRecordBytes.h"

namespace VornEngine
{

const size_t kAnimationBlockSize = 28;

// Decodes the block at data. The track is in use when type != 0 or seq != -1; a track of a
// non-zero type on no global sequence with no ranges gets the one range (0, nKeys - 1); keys
// are read for types 0 to 3 (with tangents for type 2); a track left without keys gets one
// default key. False when an array lies outside the raw data.
template <class T>
bool ReadTrack(KeyframeTrack<T>& track, const uint8_t* data, const CVornXFileReader& file)
{
    RecordIn block(data);
    const uint32_t type = block.Get<uint16_t>(0);
    const int32_t seq = block.GetSignedWord(2);
    const uint32_t nRanges = block.Get<uint32_t>(4);
    const uint32_t nTimes = block.Get<uint32_t>(12);
    const uint32_t nKeys = block.Get<uint32_t>(20);
    track = KeyframeTrack<T>();
    track.kind = int32_t(type);
    track.globalSequence = seq;
    track.used = type != 0 || seq != kTrackFollowsAnimation;
    if (nRanges > 0)
    {
        const uint8_t* ranges = file.GetRaw(block.Get<uint32_t>(8), nRanges, 8);
        if (!ranges)
            return false;
        track.ranges.resize(nRanges);
        std::memcpy(track.ranges.data(), ranges, size_t(nRanges) * 8);
    }
    else if (type != 0 && seq == kTrackFollowsAnimation && nKeys > 0)
    {
        track.ranges.push_back({0, nKeys - 1});
    }
    if (type <= KEYFRAME_LINEAR_STEPS)
    {
        if (nTimes > 0)
        {
            const uint8_t* times = file.GetRaw(block.Get<uint32_t>(16), nTimes, 4);
            if (!times)
                return false;
            track.times.resize(nTimes);
            std::memcpy(track.times.data(), times, size_t(nTimes) * 4);
        }
        const uint64_t values = uint64_t(nKeys) * (type == KEYFRAME_HERMITE ? 3 : 1);
        if (nKeys > 0)
        {
            const uint8_t* keys = file.GetRaw(block.Get<uint32_t>(24), values, sizeof(T));
            if (!keys)
                return false;
            track.keys.resize(nKeys);
            std::memcpy(track.keys.data(), keys, size_t(nKeys) * sizeof(T));
            if (type == KEYFRAME_HERMITE)
            {
                track.inTangents.resize(nKeys);
                track.outTangents.resize(nKeys);
                std::memcpy(track.inTangents.data(), keys + size_t(nKeys) * sizeof(T),
                            size_t(nKeys) * sizeof(T));
                std::memcpy(track.outTangents.data(), keys + size_t(nKeys) * 2 * sizeof(T),
                            size_t(nKeys) * sizeof(T));
            }
        }
    }
    if (track.keys.empty())
        track.keys.push_back(T());
    return true;
}

// Encodes the track into the block at data, appending its ranges, times and keys to the raw
// data. A lone range over all keys on no global sequence is written as nRanges 0 (it reads
// back the same); any other range is written as it is.
template <class T> void WriteTrack(uint8_t* data, const KeyframeTrack<T>& track, CVornXRawData& raw)
{
    const uint32_t nKeys = uint32_t(track.keys.size());
    const bool lone = track.ranges.size() == 1 && track.globalSequence == kTrackFollowsAnimation &&
                      track.kind != KEYFRAME_NONE && nKeys > 0 &&
                      track.ranges[0] == KeyRange{0, nKeys - 1};
    const bool ranged = !lone && !track.ranges.empty();
    // A track written without ranges reads back with none or with the lone range, so both
    // leave ofsRanges 0.
    const uint32_t ofsRanges =
        ranged ? raw.AppendPairs(track.ranges.data(), track.ranges.size()) : 0;
    const uint32_t ofsTimes =
        raw.AppendDwords(reinterpret_cast<const uint32_t*>(track.times.data()), track.times.size());
    const uint32_t ofsKeys = raw.Append(track.keys.data(), nKeys, sizeof(T));
    if (track.kind == KEYFRAME_HERMITE)
    {
        std::vector<T> in = track.inTangents, out = track.outTangents;
        in.resize(nKeys);
        out.resize(nKeys);
        raw.Append(in.data(), nKeys, sizeof(T));
        raw.Append(out.data(), nKeys, sizeof(T));
    }
    RecordOut block(kAnimationBlockSize);
    block.Put<uint16_t>(0, uint16_t(track.kind));
    block.Put<uint16_t>(2, uint16_t(track.globalSequence));
    block.Put<uint32_t>(4, ranged ? uint32_t(track.ranges.size()) : 0);
    block.Put<uint32_t>(8, ofsRanges);
    block.Put<uint32_t>(12, uint32_t(track.times.size()));
    block.Put<uint32_t>(16, ofsTimes);
    block.Put<uint32_t>(20, nKeys);
    block.Put<uint32_t>(24, ofsKeys);
    std::memcpy(data, block.Bytes().data(), kAnimationBlockSize);
}

} // namespace VornEngine
