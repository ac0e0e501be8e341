/*
 * Repairs a freshly filled model so that later code can index its vectors without testing again.
 * CheckModel runs over bones, render passes and the remaining parts, then writes the object
 * counts. Damage is handled by the smallest change that restores the rules: bad references become
 * -1, short tracks are padded, key ranges are cut, and a pass is dropped only when its geometry
 * cannot be read. Most repairs write a warning to the log, but padding a track is silent. The
 * tracks, particle systems and ribbons also receive their pointers back into the model here.
 */
#include "models/vornx/VornXModelCheck.h"

#include "models/vornx/VornXModel.h"
#include "platform/log/OutputLog.h"

#include <algorithm>

namespace VornEngine
{
namespace
{

// Leaves a track with at least one key, one time per key, tangents for each key when it is
// Hermite, and ranges that lie inside the keys.
template <class T> void CheckTrack(KeyframeTrack<T>& track, const std::vector<uint32_t>& sequences)
{
    // The track keeps the address of the model's own vector, so it depends on the model staying
    // where it is; the model cannot be copied.
    track.globalSequences = &sequences;
    // One default key means evaluation has a key to read, and it keeps n - 1 below from wrapping.
    if (track.keys.empty())
        track.keys.push_back(T());
    const size_t n = track.keys.size();
    // Missing times repeat the last one, and surplus times are removed. Times 0 and 100 with four
    // keys become 0, 100, 100, 100.
    track.times.resize(n, track.times.empty() ? 0 : track.times.back());
    if (track.kind == KEYFRAME_HERMITE)
    {
        track.inTangents.resize(n, T());
        track.outTangents.resize(n, T());
    }
    bool cut = false;
    for (KeyRange& range : track.ranges)
    {
        // last is cut before first is compared with it, so one pass repairs both. With 5 keys, the
        // range 7 to 9 first becomes 7 to 4 and then 4 to 4.
        if (range.last >= n)
        {
            range.last = uint32_t(n - 1);
            cut = true;
        }
        if (range.first > range.last)
        {
            range.first = range.last;
            cut = true;
        }
    }
    // One warning covers the whole track, however many ranges were cut.
    if (cut)
        OutputLog("warning: VornX track range outside its %u keys: cut to them\n", unsigned(n));
}

// A negative index means no entry and passes unchanged. One at or past size is logged and becomes
// -1, so with 4 entries index 3 stays and index 4 is reset. The result tells whether the index was
// left alone; the callers here need only the repair.
template <class Index> bool FixIndex(Index& index, size_t size, const char* what, size_t owner)
{
    if (index < 0 || size_t(index) < size)
        return true;
    OutputLog("warning: VornX %s %u names %d outside its %u entries\n", what, unsigned(owner),
              int(index), unsigned(size));
    index = -1;
    return false;
}

// Makes every chain of parents end at a root, so that a walk up the bones terminates, and then
// checks the bones' tracks.
void CheckBones(CVornXModel& model)
{
    std::vector<ModelBone>& bones = model.m_bones;
    for (size_t i = 0; i < bones.size(); ++i)
    {
        // This loop must finish before the walks below, which use parent as an index into state
        // and bones.
        if (bones[i].parent >= 0 && size_t(bones[i].parent) >= bones.size())
        {
            OutputLog("warning: VornX bone %u has parent %d outside the bones\n", unsigned(i),
                      bones[i].parent);
            bones[i].parent = -1;
        }
    }
    // 0 not seen, 1 on the current walk, 2 known to reach a root.
    std::vector<uint8_t> state(bones.size(), 0);
    std::vector<size_t> walk;
    for (size_t i = 0; i < bones.size(); ++i)
    {
        walk.clear();
        size_t bone = i;
        // A walk stops at a root, at a bone already known to reach one, or at a cut. As finished
        // bones are never walked again, the total work grows linearly with the number of bones.
        while (state[bone] == 0)
        {
            state[bone] = 1;
            walk.push_back(bone);
            int32_t parent = bones[bone].parent;
            if (parent < 0)
                break;
            // Meeting a bone of the current walk means a loop. With parents 0 to 1, 1 to 2 and 2
            // to 0, the walk from bone 0 reaches bone 2, finds bone 0 marked 1 and makes bone 2
            // the root. A bone that is its own parent is cut the same way.
            if (state[parent] == 1)
            {
                OutputLog("warning: VornX bone %u closes a parent cycle\n", unsigned(bone));
                bones[bone].parent = -1;
                break;
            }
            bone = size_t(parent);
        }
        // After the cut or the normal end, everything on this walk reaches a root.
        for (size_t done : walk)
            state[done] = 2;
    }
    for (ModelBone& bone : bones)
    {
        CheckTrack(bone.translation, model.m_globalSequences);
        CheckTrack(bone.rotation, model.m_globalSequences);
        CheckTrack(bone.scale, model.m_globalSequences);
    }
}

// Keeps the passes whose indices and vertices all exist, and puts them in drawing order. Positions
// in m_passes from before this call no longer hold.
void CheckPasses(CVornXModel& model)
{
    std::vector<ModelRenderPass> kept;
    kept.reserve(model.m_passes.size());
    for (size_t i = 0; i < model.m_passes.size(); ++i)
    {
        ModelRenderPass pass = model.m_passes[i];
        // The range is tested before the loop reads through it. With 90 indices, a pass starting
        // at 60 with a count of 36 would end at 96 and is dropped.
        bool inside = size_t(pass.indexStart) + pass.indexCount <= model.m_indices.size();
        for (size_t k = 0; inside && k < pass.indexCount; ++k)
            inside = model.m_indices[pass.indexStart + k] < model.m_vertices.size();
        if (!inside)
        {
            OutputLog("warning: VornX render pass %u leaves the indices or vertices: dropped\n",
                      unsigned(i));
            continue;
        }
        // A pass with a bad reference is kept and merely loses that texture, colour, opacity,
        // animation or geoset. The warnings give the pass's position before dropping and sorting.
        FixIndex(pass.tex, model.m_textures.size(), "render pass texture of pass", i);
        FixIndex(pass.color, model.m_colors.size(), "render pass colour of pass", i);
        FixIndex(pass.opacity, model.m_transparency.size(), "render pass opacity of pass", i);
        FixIndex(pass.texanim, model.m_texAnims.size(), "render pass texture animation of pass", i);
        FixIndex(pass.geoset, model.m_geosets.size(), "render pass geoset of pass", i);
        kept.push_back(pass);
    }
    // Drawn in order, then blend mode, then p; a stable sort keeps round trips identical.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const ModelRenderPass& a, const ModelRenderPass& b)
                     {
                         if (a.order != b.order)
                             return a.order < b.order;
                         if (a.blendmode != b.blendmode)
                             return a.blendmode < b.blendmode;
                         return a.p < b.p;
                     });
    model.m_passes.swap(kept);
}

void CheckRest(CVornXModel& model)
{
    const std::vector<uint32_t>& sequences = model.m_globalSequences;
    // The lookup has a fixed length, so all of its entries are tested, including those still at -1
    // from the constructor.
    for (int32_t i = 0; i < CVornXModel::kAttachmentIds; ++i)
        FixIndex(model.m_attLookup[i], model.m_attachments.size(), "attachment lookup", i);
    for (size_t i = 0; i < model.m_lights.size(); ++i)
    {
        ModelLight& light = model.m_lights[i];
        FixIndex(light.bone, model.m_bones.size(), "light bone of light", i);
        CheckTrack(light.ambColor, sequences);
        CheckTrack(light.ambIntensity, sequences);
        CheckTrack(light.diffColor, sequences);
        CheckTrack(light.diffIntensity, sequences);
    }
    for (ModelColor& color : model.m_colors)
    {
        CheckTrack(color.color, sequences);
        CheckTrack(color.opacity, sequences);
    }
    for (KeyframeTrack<float>& track : model.m_transparency)
        CheckTrack(track, sequences);
    for (ModelTextureAnim& texAnim : model.m_texAnims)
    {
        CheckTrack(texAnim.trans, sequences);
        CheckTrack(texAnim.rot, sequences);
        CheckTrack(texAnim.scale, sequences);
    }
    // The camera's tracks are repaired even when m_hasCamera is false.
    CheckTrack(model.m_camera.tPos, sequences);
    CheckTrack(model.m_camera.tTarget, sequences);
    CheckTrack(model.m_camera.rot, sequences);
    for (size_t i = 0; i < model.m_particleSystems.size(); ++i)
    {
        // The emitter pointers are dereferenced without a test, so a reader must not leave null
        // entries in either emitter vector.
        ParticleSystem& system = *model.m_particleSystems[i];
        system.model = &model;
        FixIndex(system.parentBone, model.m_bones.size(), "particle system bone of system", i);
        FixIndex(system.texture, model.m_textures.size(), "particle system texture of system", i);
        for (KeyframeTrack<float>& track : system.params)
            CheckTrack(track, sequences);
    }
    for (size_t i = 0; i < model.m_ribbons.size(); ++i)
    {
        RibbonEmitter& ribbon = *model.m_ribbons[i];
        ribbon.model = &model;
        FixIndex(ribbon.parentBone, model.m_bones.size(), "ribbon bone of ribbon", i);
        FixIndex(ribbon.texture, model.m_textures.size(), "ribbon texture of ribbon", i);
        CheckTrack(ribbon.color, sequences);
        CheckTrack(ribbon.opacity, sequences);
        CheckTrack(ribbon.above, sequences);
        CheckTrack(ribbon.below, sequences);
    }

    size_t missing = 0;
    // Vertices are only counted here, not changed, because GetBoneMatrix answers an index outside
    // the bones with the identity.
    if (model.m_animFlags & CVornXModel::ANIM_SKINNED)
    {
        for (const ModelVertex& vertex : model.m_vertices)
        {
            for (int k = 0; k < 4; ++k)
            {
                // A slot with weight 0 has no influence, so its bone number may be anything. The
                // break counts a vertex once even if several of its slots are bad.
                if (vertex.weights[k] != 0 && vertex.bones[k] >= model.m_bones.size())
                {
                    ++missing;
                    break;
                }
            }
        }
    }
    if (missing)
        OutputLog("warning: VornX model has %u vertices naming missing bones (drawn unmoved)\n",
                  unsigned(missing));
}

// Takes the counts from the vectors themselves, replacing whatever the Init and Set methods or a
// reader stored earlier.
void SetCounts(CVornXModel& model)
{
    VornXObjectCounts& c = model.m_counts;
    c.nGlobalSequences = uint32_t(model.m_globalSequences.size());
    c.nAnimations = uint32_t(model.m_anims.size());
    c.nBones = uint32_t(model.m_bones.size());
    c.nVertices = uint32_t(model.m_vertices.size());
    c.nColors = uint32_t(model.m_colors.size());
    c.nTextures = uint32_t(model.m_textures.size());
    c.nTransparency = uint32_t(model.m_transparency.size());
    c.nTexAnims = uint32_t(model.m_texAnims.size());
    c.nAttachments = uint32_t(model.m_attachments.size());
    c.nLights = uint32_t(model.m_lights.size());
    c.nCameras = model.m_hasCamera ? 1 : 0;
    c.nRibbonEmitters = uint32_t(model.m_ribbons.size());
    c.nParticleEmitters = uint32_t(model.m_particleSystems.size());
    c.nIndices = uint32_t(model.m_indices.size());
    // Flags that already exist keep their values; geosets without one start out shown.
    model.m_showGeosets.resize(model.m_geosets.size(), true);
}

} // namespace

// No step changes the number of bones, textures or colours, so an index accepted by one step stays
// valid after the others. Code that changes those vectors afterwards has to run this again.
void CheckModel(CVornXModel& model)
{
    CheckBones(model);
    CheckPasses(model);
    CheckRest(model);
    SetCounts(model);
}

} // namespace VornEngine
