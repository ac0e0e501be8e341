#pragma once

// Builds VornX models in code, for tests and for the fixture generator: bones, tracks,
// animations, textures, geometry and emitters go straight into a CVornXModel, and Build runs
// the readers' model check.

#include "models/vornx/VornXModel.h"

#include <memory>
#include <string>
#include <vector>

namespace VornFixtures
{

using namespace VornEngine;

// One key range per animation of the model: the keys whose times lie inside its span.
std::vector<KeyRange> AnimationRanges(const CVornXModel& model, const std::vector<int32_t>& times);

template <class T>
void SetKeys(KeyframeTrack<T>& track, int32_t kind, const std::vector<int32_t>& times,
             const std::vector<T>& keys, const std::vector<KeyRange>& ranges,
             int32_t globalSequence = kTrackFollowsAnimation)
{
    track.used = 1;
    track.kind = kind;
    track.globalSequence = globalSequence;
    track.times = times;
    track.keys = keys;
    track.ranges = ranges;
    if (kind == KEYFRAME_HERMITE)
    {
        track.inTangents.assign(keys.size(), T());
        track.outTangents.assign(keys.size(), T());
    }
}

// A track with one key that every animation reads.
template <class T> void SetConstant(KeyframeTrack<T>& track, const T& value)
{
    SetKeys(track, KEYFRAME_LINEAR, {0}, {value}, {});
}

class VornXModelBuilder
{
public:
    // animationBitwise: bit 0 skinned, 1 texture animations, 2 bones, 3 other animated parts.
    explicit VornXModelBuilder(uint32_t animationBitwise);

    VornXModelBuilder& Extent(const Vector3& minimum, const Vector3& maximum);
    int32_t AddBone(int32_t parent, const Vector3& pivot);
    int32_t AddAnimation(uint32_t id, uint32_t start, uint32_t end, float moveSpeed = 0,
                         uint32_t loopType = 0);
    // slot >= 0 makes the texture replaceable through that slot; an empty name leaves it to
    // be filled at run time.
    int32_t AddTexture(const std::string& name, int32_t slot = -1);
    void AddAttachment(int32_t id, int32_t bone, const Vector3& pos);
    // Appends the vertices and indices (indices relative to the first new vertex) as a geoset
    // drawn by one render pass with this texture; returns the geoset's index.
    int32_t AddGeoset(uint16_t id, const std::vector<ModelVertex>& vertices,
                      const std::vector<uint16_t>& indices, int32_t texture, int16_t blendmode = 0);
    // A quad of two triangles around centre, facing +x, skinned to one bone.
    static std::vector<ModelVertex> Quad(const Vector3& centre, float size, uint8_t bone);

    CVornXModel& Model() { return *m_model; }
    ModelBone& Bone(int32_t index) { return m_model->m_bones[index]; }
    ParticleSystem& AddParticleSystem();
    RibbonEmitter& AddRibbon();

    // Runs the model check and hands the model over.
    std::unique_ptr<CVornXModel> Build();

private:
    std::unique_ptr<CVornXModel> m_model;
};

} // namespace VornFixtures
