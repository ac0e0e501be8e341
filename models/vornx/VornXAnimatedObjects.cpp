// Bones, texture animations, colours, transparencies, the camera, lights and emitters of a
// VornX file.
#include "models/vornx/EmitterRecords.h"
#include "models/vornx/VornXObjectCodec.h"
#include "models/vornx/VornXRecordBytes.h"
#include "models/vornx/VornXTrackCodec.h"
#include "platform/log/OutputLog.h"

#include <cmath>

namespace VornEngine
{
namespace VornXCodec
{
namespace
{

// Converts the animated parts of a VornX model to and from counted arrays of fixed-size records.
// The readers decode into a local container through ReadRecords and move it into the model after
// the last record has succeeded, so a failed read leaves the model's earlier data in place. The
// writers return false and leave out alone when the model has nothing to store, and otherwise fill
// records through WriteRecords. Keyframe tracks sit inside the records as blocks 28 bytes apart;
// ReadTrack resolves them with object.file and WriteTrack with raw. A reader and its writer share
// one set of offsets, which must change together.
const size_t kBoneSize = 108;
// Three track blocks back to back, at 0, 28 and 56, so 3 * 28 = 84.
const size_t kTexAnimSize = 84;
const size_t kColorSize = 56;
const size_t kTransparencySize = 28;
// The last track block starts at 96 and fills the record: 96 + 28 = 124.
const size_t kCameraSize = 124;
// The last track block used here ends at 100 + 28 = 128, but the stride has to be the full 212 or
// the second light would be read from the wrong place.
const size_t kLightSize = 212;
const size_t kParticleSize = 504;
const size_t kRibbonSize = 220;
// The sense is inverted: the bit is set when a system is not a billboard, so a billboard system
// writes 0.
const uint32_t kParticleNotBillboard = 0x1000;
// The bit as the file stores it. ReadBones and WriteBones translate it to and from
// ModelBone::FLAG_BILLBOARD, so the in-memory flag can have another value.
const uint32_t kBoneFileBillboard = 0x8;

// Decodes count records of one size with decode(record, index); nothing reaches the model
// unless every record decodes.
template <class Decode> bool ReadRecords(const ObjectData& object, size_t recordSize, Decode decode)
{
    uint32_t count = 0;
    const uint8_t* records = nullptr;
    // The loop below has no bounds check of its own; it relies on this call to accept only a count
    // whose records fit in object.size.
    if (!ReadCountedRecords(object.data, object.size, recordSize, count, records))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        // The index is widened before the multiplication so that the offset is computed as size_t.
        // With 108-byte records, index 2 starts at byte 216. The count goes along so that a
        // decoder can reserve room.
        if (!decode(records + size_t(i) * recordSize, i, count))
            return false;
    }
    // An accepted count of 0 also ends here without a decode call, so the list readers then
    // replace the model's list with an empty one.
    return true;
}

// Calls encode(record, i) in index order, so the position in the model's list is the position in
// the file and indices into the list stay valid. out is assigned once, after the last record.
template <class Encode>
void WriteRecords(size_t count, size_t recordSize, Bytes& out, Encode encode)
{
    CountedRecordsOut records{uint32_t(count)};
    for (size_t i = 0; i < count; ++i)
    {
        // A new record for each index keeps bytes of one element from carrying over into the next
        // when encode leaves some of them unset.
        RecordOut record(recordSize);
        encode(record, i);
        records.Append(record);
    }
    out = records.Bytes();
}

Vector3 GetVector(const RecordIn& record, size_t offset)
{
    return record.Get<Vector3>(offset);
}

// Packs w, x, y, z from the highest byte to the lowest. For example (1, 0.5, 0, 1) gives
// 0xFFFF8000.
uint32_t PackColor(const Vector4& c)
{
    auto channel = [](float v) -> uint32_t
    {
        // The limits come before the conversion because a negative or too large float has no
        // defined result as uint32_t.
        if (v >= 1)
            return 255;
        if (v <= 0)
            return 0;
        // The conversion cuts off the fraction, so adding 0.5 rounds to the nearest step: 0.5 *
        // 255 = 127.5 becomes 128, not 127.
        return uint32_t(v * 255 + 0.5f);
    };
    return channel(c.w) << 24 | channel(c.x) << 16 | channel(c.y) << 8 | channel(c.z);
}

} // namespace

// Bones

bool ReadBones(CVornXModel& model, const ObjectData& object)
{
    std::vector<ModelBone> bones;
    bool ok = ReadRecords(object, kBoneSize,
                          [&](const uint8_t* data, uint32_t, uint32_t count)
                          {
                              // Runs for each record, but after the first one the capacity is
                              // already there and the call does nothing.
                              bones.reserve(count);
                              RecordIn r(data);
                              ModelBone bone;
                              // Only the billboard bit is taken over from the file's flags.
                              // FLAG_PIVOT is not read but worked out by OptimizeTracks.
                              bone.flags = (r.Get<uint32_t>(4) & kBoneFileBillboard)
                                               ? ModelBone::FLAG_BILLBOARD
                                               : 0;
                              // Read as signed so that -1 stays negative; the bone evaluation
                              // takes a negative parent as the top of a chain.
                              bone.parent = r.GetSignedWord(8);
                              bone.pivot = GetVector(r, 96);
                              // One track that fails to read rejects the whole bone list, since
                              // dropping a single bone would shift the indices that parents,
                              // lights and attachments use.
                              if (!ReadTrack(bone.translation, r.At(12), object.file) ||
                                  !ReadTrack(bone.rotation, r.At(40), object.file) ||
                                  !ReadTrack(bone.scale, r.At(68), object.file))
                                  return false;
                              // Has to follow the pivot and the tracks, because it derives the
                              // pivot flag and switches off tracks from their values.
                              bone.OptimizeTracks();
                              bones.push_back(std::move(bone));
                              return true;
                          });
    if (ok)
        model.m_bones = std::move(bones);
    return ok;
}

bool WriteBones(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    // Both conditions count: a model without ANIM_BONES writes no bones even when its list is
    // filled.
    if (!(model.m_animFlags & CVornXModel::ANIM_BONES) || model.m_bones.empty())
        return false;
    WriteRecords(model.m_bones.size(), kBoneSize, out,
                 [&](RecordOut& r, size_t i)
                 {
                     const ModelBone& bone = model.m_bones[i];
                     // FLAG_PIVOT is left out of the file, as reading works it out again from the
                     // pivot at offset 96.
                     r.Put<uint32_t>(
                         4, (bone.flags & ModelBone::FLAG_BILLBOARD) ? kBoneFileBillboard : 0);
                     r.Put<int16_t>(8, int16_t(bone.parent));
                     WriteTrack(r.At(12), bone.translation, raw);
                     WriteTrack(r.At(40), bone.rotation, raw);
                     WriteTrack(r.At(68), bone.scale, raw);
                     r.Put(96, bone.pivot);
                 });
    return true;
}

// Texture animations

bool ReadTexAnims(CVornXModel& model, const ObjectData& object)
{
    std::vector<ModelTextureAnim> anims;
    bool ok = ReadRecords(object, kTexAnimSize,
                          [&](const uint8_t* data, uint32_t, uint32_t)
                          {
                              ModelTextureAnim anim;
                              // The record has no header fields, so the first track starts at the
                              // record's own address.
                              if (!ReadTrack(anim.trans, data, object.file) ||
                                  !ReadTrack(anim.rot, data + 28, object.file) ||
                                  !ReadTrack(anim.scale, data + 56, object.file))
                                  return false;
                              anims.push_back(std::move(anim));
                              return true;
                          });
    if (ok)
        model.m_texAnims = std::move(anims);
    return ok;
}

bool WriteTexAnims(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    // Follows the same flag as Animate, which evaluates texture animations only under
    // ANIM_TEXTURES.
    if (!(model.m_animFlags & CVornXModel::ANIM_TEXTURES) || model.m_texAnims.empty())
        return false;
    WriteRecords(model.m_texAnims.size(), kTexAnimSize, out,
                 [&](RecordOut& r, size_t i)
                 {
                     const ModelTextureAnim& anim = model.m_texAnims[i];
                     WriteTrack(r.At(0), anim.trans, raw);
                     WriteTrack(r.At(28), anim.rot, raw);
                     WriteTrack(r.At(56), anim.scale, raw);
                 });
    return true;
}

// Colours and transparencies

bool ReadColors(CVornXModel& model, const ObjectData& object)
{
    std::vector<ModelColor> colors;
    bool ok = ReadRecords(object, kColorSize,
                          [&](const uint8_t* data, uint32_t, uint32_t)
                          {
                              ModelColor color;
                              // Colour and opacity are separate tracks, so each can have its own
                              // keys; the opacity block follows the 28 bytes of the colour block.
                              if (!ReadTrack(color.color, data, object.file) ||
                                  !ReadTrack(color.opacity, data + 28, object.file))
                                  return false;
                              colors.push_back(std::move(color));
                              return true;
                          });
    if (ok)
        model.m_colors = std::move(colors);
    return ok;
}

bool WriteColors(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    // No animation flag is asked here, unlike for bones and texture animations; the list alone
    // decides.
    if (model.m_colors.empty())
        return false;
    WriteRecords(model.m_colors.size(), kColorSize, out,
                 [&](RecordOut& r, size_t i)
                 {
                     WriteTrack(r.At(0), model.m_colors[i].color, raw);
                     WriteTrack(r.At(28), model.m_colors[i].opacity, raw);
                 });
    return true;
}

bool ReadTransparency(CVornXModel& model, const ObjectData& object)
{
    std::vector<KeyframeTrack<float>> tracks;
    bool ok = ReadRecords(object, kTransparencySize,
                          [&](const uint8_t* data, uint32_t, uint32_t)
                          {
                              // The record is nothing but one track block, so the model keeps bare
                              // tracks without a type around them.
                              KeyframeTrack<float> track;
                              if (!ReadTrack(track, data, object.file))
                                  return false;
                              tracks.push_back(std::move(track));
                              return true;
                          });
    if (ok)
        model.m_transparency = std::move(tracks);
    return ok;
}

bool WriteTransparency(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (model.m_transparency.empty())
        return false;
    WriteRecords(model.m_transparency.size(), kTransparencySize, out,
                 [&](RecordOut& r, size_t i)
                 { WriteTrack(r.At(0), model.m_transparency[i], raw); });
    return true;
}

// The camera: only the first record is kept.

bool ReadCameras(CVornXModel& model, const ObjectData& object)
{
    ModelCamera camera;
    bool found = false;
    bool ok = ReadRecords(object, kCameraSize,
                          [&](const uint8_t* data, uint32_t i, uint32_t)
                          {
                              // Later cameras are skipped but reported as decoded, so a bad track
                              // in the second record cannot fail the read.
                              if (i > 0)
                                  return true;
                              RecordIn r(data);
                              camera.fov = r.Get<float>(4);
                              // The far plane comes before the near plane in the record.
                              camera.farclip = r.Get<float>(8);
                              camera.nearclip = r.Get<float>(12);
                              camera.pos = GetVector(r, 44);
                              camera.target = GetVector(r, 84);
                              camera.valid = 1;
                              // Set before the tracks are read, which does no harm: the camera
                              // reaches the model only if ok is true as well.
                              found = true;
                              return ReadTrack(camera.tPos, r.At(16), object.file) &&
                                     ReadTrack(camera.tTarget, r.At(56), object.file) &&
                                     ReadTrack(camera.rot, r.At(96), object.file);
                          });
    // With zero records ok is true but found is false, and the model keeps the camera state it
    // had, where the list readers would store an empty list.
    if (ok && found)
    {
        model.m_camera = std::move(camera);
        model.m_hasCamera = true;
    }
    return ok;
}

bool WriteCameras(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (!model.m_hasCamera)
        return false;
    const ModelCamera& camera = model.m_camera;
    // Exactly one record is written, matching the single camera the model keeps.
    WriteRecords(1, kCameraSize, out,
                 [&](RecordOut& r, size_t)
                 {
                     r.Put(4, camera.fov);
                     r.Put(8, camera.farclip);
                     r.Put(12, camera.nearclip);
                     WriteTrack(r.At(16), camera.tPos, raw);
                     r.Put(44, camera.pos);
                     WriteTrack(r.At(56), camera.tTarget, raw);
                     r.Put(84, camera.target);
                     WriteTrack(r.At(96), camera.rot, raw);
                 });
    return true;
}

// Lights

bool ReadLights(CVornXModel& model, const ObjectData& object)
{
    std::vector<ModelLight> lights;
    bool ok = ReadRecords(object, kLightSize,
                          [&](const uint8_t* data, uint32_t, uint32_t)
                          {
                              RecordIn r(data);
                              ModelLight light;
                              light.type = r.Get<uint16_t>(0);
                              // Signed, so that -1 can stand for no bone; Animate skips such a
                              // light.
                              light.bone = r.GetSignedWord(2);
                              light.pos = GetVector(r, 4);
                              // Animate moves tpos only for lights with a valid bone. The others
                              // keep this starting value, which puts them at their rest position.
                              light.tpos = light.pos;
                              if (!ReadTrack(light.ambColor, r.At(16), object.file) ||
                                  !ReadTrack(light.ambIntensity, r.At(44), object.file) ||
                                  !ReadTrack(light.diffColor, r.At(72), object.file) ||
                                  !ReadTrack(light.diffIntensity, r.At(100), object.file))
                                  return false;
                              lights.push_back(std::move(light));
                              return true;
                          });
    if (ok)
        model.m_lights = std::move(lights);
    return ok;
}

bool WriteLights(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (model.m_lights.empty())
        return false;
    WriteRecords(model.m_lights.size(), kLightSize, out,
                 [&](RecordOut& r, size_t i)
                 {
                     const ModelLight& light = model.m_lights[i];
                     r.Put<uint16_t>(0, uint16_t(light.type));
                     r.Put<int16_t>(2, int16_t(light.bone));
                     // Stores pos, the input of the evaluation, and not tpos, which Animate
                     // overwrites with the posed position.
                     r.Put(4, light.pos);
                     WriteTrack(r.At(16), light.ambColor, raw);
                     WriteTrack(r.At(44), light.ambIntensity, raw);
                     WriteTrack(r.At(72), light.diffColor, raw);
                     WriteTrack(r.At(100), light.diffIntensity, raw);
                 });
    return true;
}

// Particle emitters

bool ReadParticleEmitters(CVornXModel& model, const ObjectData& object)
{
    // Held by pointer, so an emitter keeps its address when the vector grows or is moved into the
    // model.
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    bool ok = ReadRecords(
        object, kParticleSize,
        [&](const uint8_t* data, uint32_t, uint32_t)
        {
            RecordIn r(data);
            auto system = std::make_unique<ParticleSystem>();
            // Keeps the address of the model and not a copy, so the model must outlive the
            // emitter. Animate sets it again on each run.
            system->model = &model;
            // The record decoder picks the offset of each track and the callback adds the record
            // and the file, so the decoder needs no knowledge of where key data lies.
            if (!DecodeParticleRecord(r, *system,
                                      [&](KeyframeTrack<float>& track, size_t at)
                                      { return ReadTrack(track, r.At(at), object.file); }))
                return false;
            systems.push_back(std::move(system));
            return true;
        });
    if (ok)
        model.m_particleSystems = std::move(systems);
    return ok;
}

bool WriteParticleEmitters(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (model.m_particleSystems.empty())
        return false;
    WriteRecords(model.m_particleSystems.size(), kParticleSize, out,
                 [&](RecordOut& r, size_t i)
                 {
                     const ParticleSystem& system = *model.m_particleSystems[i];
                     r.Put<uint32_t>(4, system.billboard ? 0 : kParticleNotBillboard);
                     r.Put(8, system.pos);
                     // Bone and texture are unsigned 16-bit fields, so a negative index is written
                     // as 0; a plain cast would turn -1 into 65535.
                     r.Put<uint16_t>(20, uint16_t(system.parentBone >= 0 ? system.parentBone : 0));
                     r.Put<uint16_t>(22, uint16_t(system.texture >= 0 ? system.texture : 0));
                     r.Put<uint16_t>(40, uint16_t(system.blend));
                     r.Put<uint16_t>(42, uint16_t(system.emitterType));
                     r.Put<uint16_t>(44, uint16_t(system.type));
                     r.Put<uint16_t>(48, uint16_t(system.cols));
                     r.Put<uint16_t>(50, uint16_t(system.rows));
                     // The parameter blocks run from 52 and must end by 332, where mid starts:
                     // (332 - 52) / 28 leaves room for 10 of them.
                     for (int p = 0; p < ParticleSystem::PARAM_COUNT; ++p)
                         WriteTrack(r.At(52 + p * kAnimationBlockSize), system.params[p], raw);
                     r.Put(332, system.mid);
                     // Colours and sizes form two separate arrays: colours at 336, 340 and 344,
                     // sizes at 348, 352 and 356.
                     for (int c = 0; c < 3; ++c)
                     {
                         // Each channel is reduced to 8 bits, so a colour is not kept exactly: 0.5
                         // is stored as 128, which is about 0.502 of 255.
                         r.Put<uint32_t>(336 + c * 4, PackColor(system.colors[c]));
                         r.Put(348 + c * 4, system.sizes[c]);
                     }
                     r.Put(404, system.slowdown);
                     r.Put(408, system.rotation);
                 });
    return true;
}

// Ribbon emitters

bool ReadRibbonEmitters(CVornXModel& model, const ObjectData& object)
{
    std::vector<std::unique_ptr<RibbonEmitter>> ribbons;
    bool ok = ReadRecords(object, kRibbonSize,
                          [&](const uint8_t* data, uint32_t, uint32_t)
                          {
                              RecordIn r(data);
                              auto ribbon = std::make_unique<RibbonEmitter>();
                              ribbon->model = &model;
                              ribbon->texture = int32_t(r.Get<uint32_t>(24));
                              // The auto parameter lets this one lambda read tracks of different
                              // key types, so it can serve as all three callbacks.
                              auto read = [&](auto& track, size_t at)
                              { return ReadTrack(track, r.At(at), object.file); };
                              if (!DecodeRibbonRecord(r, *ribbon, read, read, read))
                                  return false;
                              ribbons.push_back(std::move(ribbon));
                              return true;
                          });
    if (ok)
        model.m_ribbons = std::move(ribbons);
    return ok;
}

bool WriteRibbonEmitters(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (model.m_ribbons.empty())
        return false;
    WriteRecords(model.m_ribbons.size(), kRibbonSize, out,
                 [&](RecordOut& r, size_t i)
                 {
                     const RibbonEmitter& ribbon = *model.m_ribbons[i];
                     // Bone and texture are 32-bit fields here, not 16-bit ones as in a particle
                     // record; negative indices again become 0.
                     r.Put<uint32_t>(4, uint32_t(ribbon.parentBone >= 0 ? ribbon.parentBone : 0));
                     r.Put(8, ribbon.pos);
                     r.Put<uint32_t>(24, uint32_t(ribbon.texture >= 0 ? ribbon.texture : 0));
                     // The four track blocks follow each other from 36 and end at 120 + 28 = 148,
                     // where the segment count starts.
                     WriteTrack(r.At(36), ribbon.color, raw);
                     WriteTrack(r.At(64), ribbon.opacity, raw);
                     WriteTrack(r.At(92), ribbon.above, raw);
                     WriteTrack(r.At(120), ribbon.below, raw);
                     // The file holds the segment count as a float, so 10 segments are written as
                     // 10.0; putting the integer itself would store other bits.
                     r.Put(148, float(ribbon.numsegs));
                     r.Put(152, ribbon.seglen);
                 });
    return true;
}

} // namespace VornXCodec
} // namespace VornEngine
