#pragma once

// The particle emitter (504 bytes) and ribbon emitter (220 bytes) records that VornX files and
// binary skeletal model files share. Record is any bounds-checked reader with Get<T>(offset);
// readTrack(track, offset) reads the track header at offset of the record in the file's own
// way. Positions are left in the file's axes.

#include "core/globals/EngineRandom.h"
#include "models/vornx/ModelEmitters.h"
#include "platform/log/OutputLog.h"

#include <cmath>

namespace VornEngine
{

inline Vector4 UnpackEmitterColor(uint32_t argb)
{
    return Vector4(float((argb >> 16) & 0xff) / 255, float((argb >> 8) & 0xff) / 255,
                   float(argb & 0xff) / 255, float(argb >> 24) / 255);
}

template <class Record, class ReadTrack>
bool DecodeParticleRecord(const Record& r, ParticleSystem& system, ReadTrack readTrack)
{
    constexpr uint32_t kNotBillboard = 0x1000;
    constexpr size_t kTrackSize = 28;
    system.billboard = (r.template Get<uint32_t>(4) & kNotBillboard) == 0;
    system.pos = r.template Get<Vector3>(8);
    // Indices outside the bones or textures become none in the model check.
    system.parentBone = int32_t(r.template Get<uint16_t>(20));
    system.texture = int32_t(r.template Get<uint16_t>(22));
    system.blend = r.template Get<uint16_t>(40);
    const uint32_t emitter = r.template Get<uint16_t>(42);
    if (emitter == ParticleSystem::EMITTER_PLANE || emitter == ParticleSystem::EMITTER_SPHERE)
        system.emitterType = int32_t(emitter);
    else
        OutputLog("warning: particle system contains unknown emitter type\r\n");
    system.type = r.template Get<uint16_t>(44);
    system.order = system.type > 0 ? -1 : 0;
    system.InitTiles(r.template Get<uint16_t>(50), r.template Get<uint16_t>(48));
    for (int p = 0; p < ParticleSystem::PARAM_COUNT; ++p)
        if (!readTrack(system.params[p], 52 + p * kTrackSize))
            return false;
    system.mid = r.template Get<float>(332);
    for (int c = 0; c < 3; ++c)
    {
        system.colors[c] = UnpackEmitterColor(r.template Get<uint32_t>(336 + c * 4));
        system.sizes[c] = r.template Get<float>(348 + c * 4);
    }
    system.slowdown = r.template Get<float>(404);
    system.rotation = r.template Get<float>(408);
    system.randomValue = EngineRandom::Random();
    return true;
}

// Everything but the texture index, which the two formats store apart.
template <class Record, class ReadColor, class ReadOpacity, class ReadFloat>
bool DecodeRibbonRecord(const Record& r, RibbonEmitter& ribbon, ReadColor readColor,
                        ReadOpacity readOpacity, ReadFloat readFloat)
{
    ribbon.parentBone = int32_t(r.template Get<uint32_t>(4));
    ribbon.pos = r.template Get<Vector3>(8);
    if (!readColor(ribbon.color, 36) || !readOpacity(ribbon.opacity, 64) ||
        !readFloat(ribbon.above, 92) || !readFloat(ribbon.below, 120))
        return false;
    const float res = r.template Get<float>(148);
    ribbon.numsegs = std::isfinite(res) && std::fabs(res) < 1e9f ? int32_t(res) : 0;
    ribbon.seglen = r.template Get<float>(152);
    ribbon.length = res * ribbon.seglen;
    return true;
}

} // namespace VornEngine
