/*
 * Builds an engine model from the bytes of a binary model file in two stages. CheckAnimated first
 * scans the raw records to decide what moves, because the model is constructed from that answer
 * and it selects the static or the animated path. A CReader then fills the model part by part,
 * each step returning false to stop the load. The order matters: global sequences come before
 * tracks, texture flags and submeshes before render passes. ReadFile and Read both end in
 * ReadNamed, which owns the model until it succeeds.
 */
#include "models/binary/BinaryModelReader.h"

#include "core/files/CVornFile.h"
#include "models/binary/BinaryModelLayout.h"
#include "models/binary/BinaryModelTracks.h"
#include "models/binary/ByteSpan.h"
#include "models/vornx/VornXModelCheck.h"
#include "platform/log/OutputLog.h"

#include "models/vornx/EmitterRecords.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
using namespace BinaryModel;

namespace
{

// One load: the file, the model being filled and the first refusal.
class CReader
{
public:
    // The reader keeps a reference to the model and the bare name pointer, so both must outlive
    // it; ReadNamed keeps all three within one call.
    CReader(const CByteSpan& file, CVornXModel& model, const char* name)
        : m_file(file), m_model(model), m_name(name)
    {
    }

    // The records of a (count, offset) pair of the header; false (logged) when they do not
    // lie inside the file.
    bool Array(uint32_t headerOffset, uint32_t recordSize, const char* what, CByteSpan& out)
    {
        // The count is stored first and the offset four bytes later. With a count of 0 the offset
        // is not looked at, so a meaningless offset on an empty array does not refuse the file.
        const uint32_t count = m_file.Get<uint32_t>(headerOffset);
        const uint32_t offset = m_file.Get<uint32_t>(headerOffset + 4);
        if (count == 0)
        {
            out = CByteSpan();
            return true;
        }
        // Refuse logs and returns false, so this one expression both reports the failure and
        // passes it on.
        return m_file.SubArray(offset, count, recordSize, out) || Refuse(what);
    }
    // Every array the header points at lies inside the file, read or not.
    bool HeaderArraysFit()
    {
        // A static model goes through ReadCommon, which never touches bones, lights or emitters;
        // this table still makes a bad array of those refuse the file. Views are not listed
        // because ReadView checks the one it uses.
        static const struct
        {
            uint32_t offset;
            uint32_t size;
            const char* what;
        } arrays[] = {
            {GLOBAL_SEQUENCES, 4, "global sequences"},
            {ANIMATIONS, ANIMATION_SIZE, "animations"},
            {BONES, BONE_SIZE, "bones"},
            {VERTICES, VERTEX_SIZE, "vertices"},
            {COLORS, COLOR_SIZE, "colours"},
            {TEXTURES, TEXTURE_SIZE, "textures"},
            {TRANSPARENCIES, TRACK_SIZE, "transparencies"},
            {TEX_ANIMS, TEX_ANIM_SIZE, "texture animations"},
            {RENDER_FLAGS, RENDER_FLAG_SIZE, "render flags"},
            {TEX_LOOKUP, 2, "texture lookup entries"},
            {TEX_UNIT_LOOKUP, 2, "texture-unit lookup entries"},
            {TRANSPARENCY_LOOKUP, 2, "transparency lookup entries"},
            {TEX_ANIM_LOOKUP, 2, "texture-animation lookup entries"},
            {BOUND_TRIANGLES, 2, "bounding triangles"},
            {BOUND_VERTICES, 12, "bounding vertices"},
            {ATTACHMENTS, ATTACHMENT_SIZE, "attachments"},
            {ATTACH_LOOKUP, 2, "attachment lookup entries"},
            {LIGHTS, LIGHT_SIZE, "lights"},
            {CAMERAS, CAMERA_SIZE, "cameras"},
            {RIBBONS, RIBBON_SIZE, "ribbon emitters"},
            {PARTICLES, PARTICLE_SIZE, "particle emitters"},
        };
        CByteSpan out;
        for (const auto& a : arrays)
            if (!Array(a.offset, a.size, a.what, out))
                return false;
        return true;
    }
    bool Refuse(const char* what)
    {
        OutputLog("error: binary model %s refused: its %s lie outside the file\n", m_name, what);
        return false;
    }

    bool ReadCommon();
    bool ReadAnimated();

private:
    bool ReadVertices();
    bool ReadTextures();
    bool ReadAttachments();
    bool ReadColors();
    bool ReadView();
    bool ReadPasses(const CByteSpan& view);
    bool ReadBones();
    bool ReadTextureAnims();
    bool ReadCamera();
    bool ReadLights();
    bool ReadParticles();
    bool ReadRibbons();

    // Reads one keyframe track whose header starts at byte "at" of the record, while its keys are
    // found through the whole file. Codec names the stored key format, which may differ from T:
    // ShortKeys fills float tracks. The global sequences must already be in the model. Pass
    // convert for values that depend on the axes, and leave it null for colours, opacities and
    // other plain values.
    template <class Codec, class T>
    bool Track(const CByteSpan& record, size_t at, KeyframeTrack<T>& track,
               T (*convert)(const T&) = nullptr)
    {
        return ReadBinaryTrack<Codec>(m_file, record, at, m_model.m_globalSequences, track,
                                      convert) ||
               Refuse("track keys");
    }

    CByteSpan m_file;
    CVornXModel& m_model;
    const char* m_name;
    // One flags word per texture, in texture order. ReadTextures fills it and ReadPasses indexes
    // it by texture number for the wrap bits.
    std::vector<uint32_t> m_textureFlags;
};

// Tables hold 16-bit entries, so index 5 is read at byte 10. An index past the end leaves the
// caller's "missing" value, which lets each caller choose its own default instead of refusing the
// load.
int16_t LookupEntry(const CByteSpan& lookup, uint32_t index, int16_t missing)
{
    int16_t value = missing;
    lookup.Read(uint64_t(index) * 2, value);
    return value;
}

bool CReader::ReadVertices()
{
    CByteSpan records;
    if (!Array(VERTICES, VERTEX_SIZE, "vertices", records))
        return false;
    // The records are copied whole over ModelVertex, so that struct must keep the file's 48-byte
    // layout; a change to its fields or padding breaks this copy.
    const size_t count = records.Size() / VERTEX_SIZE;
    std::vector<ModelVertex> vertices(count);
    if (count)
        std::memcpy(vertices.data(), records.Data(), records.Size());
    Vector3 lo, hi;
    for (size_t i = 0; i < count; ++i)
    {
        ModelVertex& v = vertices[i];
        v.pos = FixCoordSystem(v.pos);
        v.normal = FixCoordSystem(v.normal);
        // The first vertex seeds both corners. Starting from a fixed point instead would stretch
        // the box of a model that lies wholly to one side of it.
        if (i == 0)
            lo = hi = v.pos;
        lo = Vector3(std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y), std::min(lo.z, v.pos.z));
        hi = Vector3(std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y), std::max(hi.z, v.pos.z));
    }
    const float box[2][3] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
    std::memcpy(m_model.m_header.minExtent, box[0], sizeof(box[0]));
    std::memcpy(m_model.m_header.maxExtent, box[1], sizeof(box[1]));
    m_model.InitVertices(count, vertices.data());
    // Half the diagonal of the box, measured after the axis conversion. Corners (-1,-2,-2) and
    // (1,2,2) differ by (2,4,4), whose length is 6, so the radius is 3.
    m_model.m_radius = (hi - lo).Length() / 2;

    CByteSpan bounds;
    if (!Array(BOUND_VERTICES, 12, "bounding vertices", bounds))
        return false;
    // A bounding vertex is three floats, 12 bytes, and goes through the same axis conversion as
    // the drawn vertices so that both share one space.
    for (size_t i = 0; i < bounds.Size() / 12; ++i)
        m_model.m_boundVertices.push_back(FixCoordSystem(bounds.Get<Vector3>(i * 12)));
    if (!Array(BOUND_TRIANGLES, 2, "bounding triangles", bounds))
        return false;
    for (size_t i = 0; i < bounds.Size() / 2; ++i)
        m_model.m_boundTriangles.push_back(bounds.Get<uint16_t>(i * 2));
    return true;
}

bool CReader::ReadTextures()
{
    CByteSpan records;
    if (!Array(TEXTURES, TEXTURE_SIZE, "textures", records))
        return false;
    for (size_t i = 0; i < records.Size() / TEXTURE_SIZE; ++i)
    {
        // A texture record holds its type at byte 0, flags at 4, and the name's length and file
        // offset at 8 and 12.
        const CByteSpan r = records.Record(i, TEXTURE_SIZE);
        const uint32_t type = r.Get<uint32_t>(0);
        const uint32_t length = r.Get<uint32_t>(8);
        std::string name;
        if (!m_file.ReadText(r.Get<uint32_t>(12), length, kMaxNameLength, name))
            return Refuse("texture names");
        // The stored length counts the terminating zero, so 256 bytes still hold a full
        // 255-character name. A longer field draws the warning only if the text really filled the
        // limit.
        if (length > kMaxNameLength + 1 && name.size() == kMaxNameLength)
            OutputLog("warning: binary model %s: texture %u's name cut to %u characters\n", m_name,
                      unsigned(i), unsigned(kMaxNameLength));
        // This must come before the type test: the branch for type 0 leaves the loop body early,
        // and a skipped push would shift the flags of all later textures.
        m_textureFlags.push_back(r.Get<uint32_t>(4));
        // Type 0 textures load from their stored name with its extension adapted. Other types keep
        // the name as it is, or an empty one if it is shorter than two characters, and ask for a
        // replaceable slot.
        if (type == 0)
        {
            m_model.SetTexture(i, CBinaryModelReader::TextureNameFor(name));
            continue;
        }
        m_model.SetTexture(i, name.size() < 2 ? std::string() : name);
        // Both the type and the texture's own index must be below kReplaceableSlots. A texture
        // that fails either test keeps its place in the list, so the numbers used by the passes
        // stay valid.
        if (type < uint32_t(CVornXModel::kReplaceableSlots) &&
            i < size_t(CVornXModel::kReplaceableSlots))
            m_model.SetReplaceableSlot(i, int32_t(type));
        else
            OutputLog("warning: binary model %s: texture %u of replaceable type %u gets no slot\n",
                      m_name, unsigned(i), type);
    }
    return true;
}

bool CReader::ReadAttachments()
{
    CByteSpan records;
    if (!Array(ATTACHMENTS, ATTACHMENT_SIZE, "attachments", records))
        return false;
    for (size_t i = 0; i < records.Size() / ATTACHMENT_SIZE; ++i)
    {
        const CByteSpan r = records.Record(i, ATTACHMENT_SIZE);
        ModelAttachment attachment;
        attachment.id = int32_t(r.Get<uint32_t>(0));
        attachment.bone = int32_t(r.Get<uint32_t>(4));
        attachment.pos = FixCoordSystem(r.Get<Vector3>(8));
        m_model.m_attachments.push_back(attachment);
    }
    CByteSpan lookup;
    if (!Array(ATTACH_LOOKUP, 2, "attachment lookup entries", lookup))
        return false;
    size_t count = lookup.Size() / 2;
    // The lookup is cut rather than refused, which keeps the copy below within kAttachmentIds
    // entries. A shorter table leaves the remaining entries as the model's construction set them.
    if (count > size_t(CVornXModel::kAttachmentIds))
    {
        OutputLog("warning: binary model %s: %u attachment lookup entries cut to %d\n", m_name,
                  unsigned(count), CVornXModel::kAttachmentIds);
        count = CVornXModel::kAttachmentIds;
    }
    for (size_t i = 0; i < count; ++i)
        m_model.m_attLookup[i] = lookup.Get<int16_t>(i * 2);
    return true;
}

bool CReader::ReadColors()
{
    CByteSpan records;
    if (!Array(COLORS, COLOR_SIZE, "colours", records))
        return false;
    // A colour record is two 28-byte tracks side by side, colour at 0 and opacity at 28. Neither
    // depends on the axes, so no conversion is passed.
    m_model.m_colors.resize(records.Size() / COLOR_SIZE);
    for (size_t i = 0; i < m_model.m_colors.size(); ++i)
    {
        const CByteSpan r = records.Record(i, COLOR_SIZE);
        if (!Track<Vector3Keys>(r, 0, m_model.m_colors[i].color) ||
            !Track<ShortKeys>(r, 28, m_model.m_colors[i].opacity))
            return false;
    }
    if (!Array(TRANSPARENCIES, TRACK_SIZE, "transparencies", records))
        return false;
    m_model.m_transparency.resize(records.Size() / TRACK_SIZE);
    for (size_t i = 0; i < m_model.m_transparency.size(); ++i)
        if (!Track<ShortKeys>(records.Record(i, TRACK_SIZE), 0, m_model.m_transparency[i]))
            return false;
    return true;
}

bool CReader::ReadView()
{
    // A file without views is accepted and gives a model with no indices, submeshes or passes.
    if (m_file.Get<uint32_t>(VIEWS) == 0)
        return true;
    // One record is requested whatever the count says, so the first view supplies the geometry and
    // further views are not read.
    CByteSpan view;
    if (!m_file.SubArray(m_file.Get<uint32_t>(VIEWS + 4), 1, VIEW_SIZE, view))
        return Refuse("view");
    CByteSpan vertexList, triangles;
    if (!m_file.SubArray(view.Get<uint32_t>(4), view.Get<uint32_t>(0), 2, vertexList) ||
        !m_file.SubArray(view.Get<uint32_t>(12), view.Get<uint32_t>(8), 2, triangles))
        return Refuse("view lists");
    // Triangles reach vertices in two steps: a triangle entry picks a place in the view's vertex
    // list, and that place holds the real vertex number. With a list of 10, 11, 15, entry 2
    // becomes 15. Resolving this here gives the model a single index list into its vertices.
    std::vector<uint16_t> indices(triangles.Size() / 2);
    for (size_t i = 0; i < indices.size(); ++i)
    {
        const uint16_t entry = triangles.Get<uint16_t>(i * 2);
        // An entry past the end of the vertex list has no vertex to stand for, so the whole load
        // is refused rather than drawing a wrong triangle.
        if (!vertexList.Read(uint64_t(entry) * 2, indices[i]))
            return Refuse("triangle list entries");
    }
    m_model.InitIndices(indices.size(), indices.data());

    CByteSpan geosets;
    if (!m_file.SubArray(view.Get<uint32_t>(28), view.Get<uint32_t>(24), GEOSET_SIZE, geosets))
        return Refuse("submeshes");
    // Submesh records are copied byte for byte, so ModelGeoset must stay 32 bytes in the file's
    // field order.
    m_model.m_geosets.resize(geosets.Size() / GEOSET_SIZE);
    if (!m_model.m_geosets.empty())
        std::memcpy(m_model.m_geosets.data(), geosets.Data(), geosets.Size());
    // Visibility runs parallel to m_geosets, one flag per submesh, and starts with everything
    // shown.
    m_model.m_showGeosets.assign(m_model.m_geosets.size(), true);
    return ReadPasses(view);
}

// Makes one render pass per texture unit by joining the unit's submesh, render flags and lookup
// entries. It relies on m_geosets from ReadView and m_textureFlags from ReadTextures, and follows
// the unit's indices through the header's lookup tables.
bool CReader::ReadPasses(const CByteSpan& view)
{
    CByteSpan units, renderFlags, texLookup, unitLookup, transLookup, animLookup;
    if (!m_file.SubArray(view.Get<uint32_t>(36), view.Get<uint32_t>(32), TEX_UNIT_SIZE, units))
        return Refuse("texture units");
    if (!Array(RENDER_FLAGS, RENDER_FLAG_SIZE, "render flags", renderFlags) ||
        !Array(TEX_LOOKUP, 2, "texture lookup entries", texLookup) ||
        !Array(TEX_UNIT_LOOKUP, 2, "texture-unit lookup entries", unitLookup) ||
        !Array(TRANSPARENCY_LOOKUP, 2, "transparency lookup entries", transLookup) ||
        !Array(TEX_ANIM_LOOKUP, 2, "texture-animation lookup entries", animLookup))
        return false;
    const bool texAnims = (m_model.m_animFlags & CVornXModel::ANIM_TEXTURES) != 0;
    for (size_t i = 0; i < units.Size() / TEX_UNIT_SIZE; ++i)
    {
        const CByteSpan u = units.Record(i, TEX_UNIT_SIZE);
        const uint16_t geoset = u.Get<uint16_t>(4);
        CByteSpan rf = renderFlags.Record(u.Get<uint16_t>(10), RENDER_FLAG_SIZE);
        // A unit without a submesh or render flags cannot be drawn, so it is dropped with a
        // warning and the load goes on. Passes can therefore be fewer than texture units, and a
        // pass index is not a unit index.
        if (geoset >= m_model.m_geosets.size() || rf.Empty())
        {
            OutputLog("warning: binary model %s: texture unit %u names no submesh or render "
                      "flags (dropped)\n",
                      m_name, unsigned(i));
            continue;
        }
        const ModelGeoset& g = m_model.m_geosets[geoset];
        const uint16_t rfFlags = rf.Get<uint16_t>(0);
        const uint16_t blend = rf.Get<uint16_t>(2);
        ModelRenderPass pass;
        pass.indexStart = g.istart;
        pass.indexCount = g.icount;
        pass.vertexStart = g.vstart;
        // The sum is formed in 32 bits and capped because vertexEnd has 16. A start of 65000 with
        // 1000 vertices gives 65535; without the cap it would wrap to 464, below the start.
        pass.vertexEnd = uint16_t(std::min<uint32_t>(uint32_t(g.vstart) + g.vcount, 0xFFFF));
        uint16_t texture = 0;
        // The unit names a place in the texture lookup, not a texture. When that place is outside
        // the table the pass gets -1, and the wrap test below skips it.
        pass.tex = texLookup.Read(uint64_t(u.Get<uint16_t>(16)) * 2, texture) ? texture : -1;
        pass.p = g.v.x;
        pass.color = u.Get<int16_t>(8);
        pass.opacity = LookupEntry(transLookup, u.Get<uint16_t>(20), -1);
        pass.blendmode = int16_t(blend);
        pass.order = u.Get<uint16_t>(2);
        pass.geoset = geoset;
        uint32_t bits = 0;
        // An entry of -1 marks environment mapping. The default is 0 here, unlike the other
        // lookups, so that a missing entry does not turn the effect on.
        if (LookupEntry(unitLookup, u.Get<uint16_t>(12), 0) == -1)
            bits |= RENDERPASS_ENVMAP;
        // The state bits come from the blend mode and the render flags together. Blend 0 with
        // flags 0 gives culling alone; blend 2 with flags 0x1 gives TRANS, UNLIT and NOZWRITE.
        // Blend 1 sets TRANS but still writes depth unless flag 0x10 is set.
        if (!(rfFlags & 0x4) && blend == 0)
            bits |= RENDERPASS_CULL;
        if (blend != 0)
            bits |= RENDERPASS_TRANS;
        if (rfFlags & 0x3)
            bits |= RENDERPASS_UNLIT;
        if (blend > 1 || (rfFlags & 0x10))
            bits |= RENDERPASS_NOZWRITE;
        // The lookup can name a texture that the file does not have, so the index is checked
        // before it is used on the flags.
        if (pass.tex >= 0 && size_t(pass.tex) < m_textureFlags.size())
        {
            const uint32_t wrap = m_textureFlags[pass.tex];
            if (wrap & 0x1)
                bits |= RENDERPASS_SWRAP;
            if (wrap & 0x2)
                bits |= RENDERPASS_TWRAP;
        }
        pass.renderstateBitWise = bits;
        // Without ANIM_TEXTURES the texture animations are never loaded, so an index would point
        // into an empty list; -1 means none. Bit 0x10 of the unit's flags also switches the
        // animation off for this pass.
        pass.texanim = (!texAnims || (u.Get<uint16_t>(0) & 0x10))
                           ? int16_t(-1)
                           : LookupEntry(animLookup, u.Get<uint16_t>(22), -1);
        m_model.m_passes.push_back(pass);
    }
    return true;
}

bool CReader::ReadCommon()
{
    // The chain stops at the first failure. ReadTextures has to run before ReadView, which builds
    // the passes and needs the texture flags.
    return ReadVertices() && ReadTextures() && ReadAttachments() && ReadColors() && ReadView();
}

bool CReader::ReadBones()
{
    CByteSpan records;
    if (!Array(BONES, BONE_SIZE, "bones", records))
        return false;
    m_model.m_bones.resize(records.Size() / BONE_SIZE);
    for (size_t i = 0; i < m_model.m_bones.size(); ++i)
    {
        const CByteSpan r = records.Record(i, BONE_SIZE);
        ModelBone& bone = m_model.m_bones[i];
        // The parent is read as a signed value, so a negative number stays negative instead of
        // becoming a large index.
        bone.parent = r.Get<int16_t>(8);
        bone.pivot = FixCoordSystem(r.Get<Vector3>(96));
        bone.flags = (r.Get<uint32_t>(4) & kBoneBillboard) ? ModelBone::FLAG_BILLBOARD : 0;
        // The three tracks start 28 bytes apart and are followed by the pivot at 96. Each needs
        // its own conversion: a translation, a rotation and a scale change differently when the
        // axes change, so the functions are not interchangeable.
        if (!Track<Vector3Keys>(r, 12, bone.translation, FixCoordSystem) ||
            !Track<QuaternionKeys>(r, 40, bone.rotation, FixCoordSystemQuat) ||
            !Track<Vector3Keys>(r, 68, bone.scale, FixCoordSystemScale))
            return false;
        // Runs once all three tracks are complete, since it works on the bone as a whole.
        bone.OptimizeTracks();
    }
    return true;
}

bool CReader::ReadTextureAnims()
{
    CByteSpan records;
    if (!Array(TEX_ANIMS, TEX_ANIM_SIZE, "texture animations", records))
        return false;
    m_model.m_texAnims.resize(records.Size() / TEX_ANIM_SIZE);
    for (size_t i = 0; i < m_model.m_texAnims.size(); ++i)
    {
        const CByteSpan r = records.Record(i, TEX_ANIM_SIZE);
        ModelTextureAnim& anim = m_model.m_texAnims[i];
        // Rotation is stored here as three-component keys, unlike the quaternions of bones.
        // Texture coordinates have no model axes, so the values stay as stored.
        if (!Track<Vector3Keys>(r, 0, anim.trans) || !Track<Vector3Keys>(r, 28, anim.rot) ||
            !Track<Vector3Keys>(r, 56, anim.scale))
            return false;
    }
    return true;
}

bool CReader::ReadCamera()
{
    CByteSpan records;
    if (!Array(CAMERAS, CAMERA_SIZE, "cameras", records))
        return false;
    // Cameras are optional. When there are several, the first one is used.
    if (records.Empty())
        return true;
    const CByteSpan r = records.Record(0, CAMERA_SIZE);
    ModelCamera& camera = m_model.m_camera;
    // The fixed values sit between the tracks: position track 16, position 44, target track 56,
    // target 84, roll track 96. The last track ends at 124, the record size.
    camera.fov = r.Get<float>(4);
    camera.farclip = r.Get<float>(8);
    camera.nearclip = r.Get<float>(12);
    camera.pos = FixCoordSystem(r.Get<Vector3>(44));
    camera.target = FixCoordSystem(r.Get<Vector3>(84));
    if (!Track<Vector3Keys>(r, 16, camera.tPos, FixCoordSystem) ||
        !Track<Vector3Keys>(r, 56, camera.tTarget, FixCoordSystem) ||
        !Track<FloatKeys>(r, 96, camera.rot))
        return false;
    // The camera is marked usable after its tracks have been read, so a failed read never leaves
    // it flagged as valid.
    camera.valid = 1;
    m_model.m_hasCamera = true;
    return true;
}

bool CReader::ReadLights()
{
    CByteSpan records;
    if (!Array(LIGHTS, LIGHT_SIZE, "lights", records))
        return false;
    m_model.m_lights.resize(records.Size() / LIGHT_SIZE);
    for (size_t i = 0; i < m_model.m_lights.size(); ++i)
    {
        const CByteSpan r = records.Record(i, LIGHT_SIZE);
        ModelLight& light = m_model.m_lights[i];
        light.type = r.Get<int16_t>(0);
        light.bone = r.Get<int16_t>(2);
        // The file's position fills both pos and tpos, so the two agree until something moves the
        // light.
        light.pos = light.tpos = FixCoordSystem(r.Get<Vector3>(4));
        if (!Track<Vector3Keys>(r, 16, light.ambColor) ||
            !Track<FloatKeys>(r, 44, light.ambIntensity) ||
            !Track<Vector3Keys>(r, 72, light.diffColor) ||
            !Track<FloatKeys>(r, 100, light.diffIntensity))
            return false;
    }
    return true;
}

bool CReader::ReadParticles()
{
    CByteSpan records;
    if (!Array(PARTICLES, PARTICLE_SIZE, "particle emitters", records))
        return false;
    for (size_t i = 0; i < records.Size() / PARTICLE_SIZE; ++i)
    {
        const CByteSpan r = records.Record(i, PARTICLE_SIZE);
        auto system = std::make_unique<ParticleSystem>();
        system->model = &m_model;
        // The decoder lays out the record and calls back for each animated field with its byte
        // offset. Track supplies the file, the global sequences and the error log, so a bad key
        // array stops the decoding and the load.
        if (!DecodeParticleRecord(r, *system,
                                  [&](KeyframeTrack<float>& track, size_t at)
                                  { return Track<FloatKeys>(r, at, track); }))
            return false;
        // The position is converted after decoding, when the record's value is in place. The
        // system holds a pointer to the model, which must therefore stay at the same address while
        // its emitters live.
        system->pos = FixCoordSystem(system->pos);
        m_model.m_particleSystems.push_back(std::move(system));
    }
    return true;
}

bool CReader::ReadRibbons()
{
    CByteSpan records;
    if (!Array(RIBBONS, RIBBON_SIZE, "ribbon emitters", records))
        return false;
    for (size_t i = 0; i < records.Size() / RIBBON_SIZE; ++i)
    {
        const CByteSpan r = records.Record(i, RIBBON_SIZE);
        auto ribbon = std::make_unique<RibbonEmitter>();
        ribbon->model = &m_model;
        // The first of the record's texture indices, elsewhere in the file.
        uint32_t texture = 0;
        // The texture index lies outside the record, behind a count at 20 and an offset at 24. A
        // count of 0 leaves texture 0, while an offset outside the file refuses the load.
        if (r.Get<uint32_t>(20) != 0 && !m_file.Read(r.Get<uint32_t>(24), texture))
            return Refuse("ribbon textures");
        ribbon->texture = int32_t(texture);
        // Three readers are passed because ribbon tracks come in three stored formats: vectors,
        // shorts and floats. The shorts end up in float tracks like the floats do.
        if (!DecodeRibbonRecord(
                r, *ribbon,
                [&](KeyframeTrack<Vector3>& t, size_t at) { return Track<Vector3Keys>(r, at, t); },
                [&](KeyframeTrack<float>& t, size_t at) { return Track<ShortKeys>(r, at, t); },
                [&](KeyframeTrack<float>& t, size_t at) { return Track<FloatKeys>(r, at, t); }))
            return false;
        ribbon->pos = ribbon->lastPos = FixCoordSystem(ribbon->pos);
        m_model.m_ribbons.push_back(std::move(ribbon));
    }
    return true;
}

bool CReader::ReadAnimated()
{
    if (!ReadCommon())
        return false;
    // Bones and texture animations are read only if their flag is set, whereas emitters, camera
    // and lights are always tried and simply come out empty when the header counts are 0.
    if ((m_model.m_animFlags & CVornXModel::ANIM_BONES) && !ReadBones())
        return false;
    if ((m_model.m_animFlags & CVornXModel::ANIM_TEXTURES) && !ReadTextureAnims())
        return false;
    if (!ReadParticles() || !ReadRibbons() || !ReadCamera() || !ReadLights())
        return false;
    CByteSpan records;
    if (!Array(ANIMATIONS, ANIMATION_SIZE, "animations", records))
        return false;
    // The animation records are copied whole, so the element type of m_anims must match the
    // 68-byte file record.
    m_model.m_anims.resize(records.Size() / ANIMATION_SIZE);
    if (!m_model.m_anims.empty())
        std::memcpy(m_model.m_anims.data(), records.Data(), records.Size());
    return true;
}

// Kind of the track header at offset of a record; 0 when it does not fit.
int16_t TrackKind(const CByteSpan& record, size_t offset)
{
    return record.Get<int16_t>(offset);
}

// Tests the translation, rotation and scale tracks at the offsets ReadBones uses; the two places
// must change together.
bool AnyTrackAnimated(const CByteSpan& bone)
{
    return TrackKind(bone, 12) != 0 || TrackKind(bone, 40) != 0 || TrackKind(bone, 68) != 0;
}

// The quiet counterpart of CReader::Array, for CheckAnimated, which runs before any reader exists
// to log a refusal. Arrays that do not fit are reported later by HeaderArraysFit.
CByteSpan HeaderArray(const CByteSpan& file, uint32_t headerOffset, uint32_t recordSize)
{
    CByteSpan out;
    file.SubArray(file.Get<uint32_t>(headerOffset + 4), file.Get<uint32_t>(headerOffset),
                  recordSize, out);
    return out;
}

} // namespace

std::string CBinaryModelReader::FileNameFor(const std::string& name)
{
    // The name is cut first, so its ending is judged, and replaced, on the shortened text.
    std::string out = name.substr(0, kMaxNameLength);
    if (out.size() > 1 && out.back() != '2')
        out.replace(out.size() - 2, 2, "2");
    return out;
}

std::string CBinaryModelReader::TextureNameFor(const std::string& stored)
{
    std::string out = stored;
    const size_t length = out.size() + 1; // with the terminating zero
    if (length >= 5)
    {
        // Since length counts the zero, length - 4 is the third character from the end. For
        // "a.blp" length is 6 and the three characters from index 2 are "blp", giving "a.dds".
        // Mixed case such as "Blp" is left alone.
        const std::string ext = out.substr(length - 4, 3);
        if (ext == "BLP" || ext == "blp")
            out.replace(length - 4, 3, "dds");
    }
    return out;
}

uint32_t CBinaryModelReader::CheckAnimated(const CByteSpan& file)
{
    const CByteSpan bones = HeaderArray(file, BONES, BONE_SIZE);
    const CByteSpan vertices = HeaderArray(file, VERTICES, VERTEX_SIZE);
    const size_t boneCount = bones.Size() / BONE_SIZE;
    // A vertex has four weights from byte 12 and four bone numbers from byte 16. It counts as
    // skinned if a bone with a nonzero weight has an animated track or faces the camera. Being
    // weighted to still bones is not enough, and the search ends at the first match.
    bool skinned = false;
    for (size_t v = 0; v < vertices.Size() / VERTEX_SIZE && !skinned; ++v)
    {
        const CByteSpan vertex = vertices.Record(v, VERTEX_SIZE);
        for (int slot = 0; slot < 4 && !skinned; ++slot)
        {
            const uint8_t bone = vertex.Get<uint8_t>(16 + slot);
            if (vertex.Get<uint8_t>(12 + slot) == 0 || bone >= boneCount)
                continue;
            const CByteSpan record = bones.Record(bone, BONE_SIZE);
            skinned = AnyTrackAnimated(record) || (record.Get<uint32_t>(4) & kBoneBillboard);
        }
    }
    // Skinned vertices need bones. Otherwise a bone with an animated track still counts even
    // though no vertex follows it.
    bool animBones = skinned;
    for (size_t b = 0; b < boneCount && !animBones; ++b)
        animBones = AnyTrackAnimated(bones.Record(b, BONE_SIZE));
    const bool textures = file.Get<uint32_t>(TEX_ANIMS) != 0;
    bool other = file.Get<uint32_t>(CAMERAS) || file.Get<uint32_t>(LIGHTS) ||
                 file.Get<uint32_t>(PARTICLES) || file.Get<uint32_t>(RIBBONS);
    // Cameras, lights and emitters count as animated parts and also bring the bones in. Animated
    // colours or transparencies, searched only when none of those exist, set the last bit without
    // asking for bones.
    if (other)
        animBones = true;
    else
    {
        const CByteSpan colors = HeaderArray(file, COLORS, COLOR_SIZE);
        for (size_t c = 0; c < colors.Size() / COLOR_SIZE && !other; ++c)
            other = TrackKind(colors.Record(c, COLOR_SIZE), 0) != 0 ||
                    TrackKind(colors.Record(c, COLOR_SIZE), 28) != 0;
        const CByteSpan transparencies = HeaderArray(file, TRANSPARENCIES, TRACK_SIZE);
        for (size_t t = 0; t < transparencies.Size() / TRACK_SIZE && !other; ++t)
            other = TrackKind(transparencies.Record(t, TRACK_SIZE), 0) != 0;
    }
    // A skinned model with particles and no texture animation gives 1 + 4 + 8 = 13; one whose sole
    // movement is a transparency track gives 8.
    return (skinned ? 1u : 0u) | (textures ? 2u : 0u) | (animBones ? 4u : 0u) | (other ? 8u : 0u);
}

std::unique_ptr<CVornXModel> CBinaryModelReader::Read(const void* data, size_t size, bool force)
{
    return ReadNamed(data, size, force, "in memory");
}

std::unique_ptr<CVornXModel> CBinaryModelReader::ReadNamed(const void* data, size_t size,
                                                           bool force, const char* name)
{
    const CByteSpan file(data, size);
    if (file.Empty())
        return nullptr;
    // One test for the whole 0x144-byte header covers all the count and offset reads that follow.
    if (!file.Has(0, HEADER_SIZE))
    {
        OutputLog("error: binary model %s refused: the file is shorter than its header\n", name);
        return nullptr;
    }
    VornXHeader header;
    header.AnimationBitwise = CheckAnimated(file);
    auto model = std::make_unique<CVornXModel>(header);
    // The two arrays run in parallel: counts[i] receives the number stored at offsets[i]. An entry
    // added to one needs its partner at the same position in the other.
    uint32_t* counts[] = {&model->m_counts.nViews,         &model->m_counts.nReplaceableTextures,
                          &model->m_counts.nRenderFlags,   &model->m_counts.nTexLookup,
                          &model->m_counts.nTexUnitLookup, &model->m_counts.nTransparencyLookup,
                          &model->m_counts.nTexAnimLookup};
    const uint32_t offsets[] = {VIEWS,           REPLACEABLE_TEXTURES, RENDER_FLAGS,   TEX_LOOKUP,
                                TEX_UNIT_LOOKUP, TRANSPARENCY_LOOKUP,  TEX_ANIM_LOOKUP};
    for (size_t i = 0; i < sizeof(offsets) / sizeof(offsets[0]); ++i)
        *counts[i] = file.Get<uint32_t>(offsets[i]);
    // The flags are forced before the next lines read them, because they choose both the draw mode
    // and which read path runs.
    if (force)
        model->m_animFlags |= CVornXModel::ANIM_ANIMATED | CVornXModel::ANIM_BONES;
    const bool animated = (model->m_animFlags & CVornXModel::ANIM_ANIMATED) != 0;
    model->m_drawMode = animated ? CVornXModel::DRAW_SKINNED : CVornXModel::DRAW_STATIC;

    CReader reader(file, *model, name);
    if (!reader.HeaderArraysFit())
        return nullptr;
    CByteSpan sequences;
    if (!reader.Array(GLOBAL_SEQUENCES, 4, "global sequences", sequences))
        return nullptr;
    // Filled before the main read, since even the static path reads colour tracks that are given
    // these sequences.
    for (size_t i = 0; i < sequences.Size() / 4; ++i)
        model->m_globalSequences.push_back(sequences.Get<uint32_t>(i * 4));
    // On failure the partly filled model is destroyed with its unique_ptr, so a caller never
    // receives half a model.
    if (!(animated ? reader.ReadAnimated() : reader.ReadCommon()))
        return nullptr;
    // Runs last so that it sees the finished model, with its passes, bones and emitters in place.
    CheckModel(*model);
    return model;
}

std::unique_ptr<CVornXModel> CBinaryModelReader::ReadFile(const std::string& name, bool force)
{
    const std::string fileName = FileNameFor(name);
    CVornFile file(fileName.c_str());
    if (file.isEof() || !file.getBuffer())
        return nullptr;
    // The buffer belongs to the local file object, which stays alive until the reading is done.
    // Log lines show the converted file name, not the name asked for.
    return ReadNamed(file.getBuffer(), file.getSize(), force, fileName.c_str());
}

} // namespace VornEngine
