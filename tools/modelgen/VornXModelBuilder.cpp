/*
 * Assembles a model piece by piece inside one owned CVornXModel. Each Add call appends to the
 * model's own lists and most return the new index, which later calls take as parent, bone or
 * texture, so the things referred to are added first. AddGeoset also appends the render pass that
 * draws the new geometry. AnimationRanges reads the finished animation list, so it is called after
 * the last AddAnimation. Build checks the model and gives it away, which ends the builder's use.
 */
#include "tools/modelgen/VornXModelBuilder.h"

#include "models/vornx/VornXModelCheck.h"

namespace VornFixtures
{

// Times must ascend for first and last to bound one run of keys. With keys at 0, 1000 and 2000 and
// spans 0 to 1000 and 1000 to 2000, the ranges are 0 to 1 and 1 to 2: both ends of a span are
// inclusive, so the key at 1000 serves both.
std::vector<KeyRange> AnimationRanges(const CVornXModel& model, const std::vector<int32_t>& times)
{
    std::vector<KeyRange> ranges;
    for (const ModelAnimation& anim : model.m_anims)
    {
        KeyRange range;
        bool found = false;
        for (size_t i = 0; i < times.size(); ++i)
        {
            if (times[i] < int32_t(anim.timeStart) || times[i] > int32_t(anim.timeEnd))
                continue;
            if (!found)
                range.first = uint32_t(i);
            range.last = uint32_t(i);
            found = true;
        }
        // Pushed even when no key matched, so that ranges stay parallel to m_anims; such an entry
        // keeps KeyRange's defaults.
        ranges.push_back(range);
    }
    return ranges;
}

VornXModelBuilder::VornXModelBuilder(uint32_t animationBitwise)
{
    VornXHeader header;
    header.AnimationBitwise = animationBitwise;
    m_model = std::make_unique<CVornXModel>(header);
}

VornXModelBuilder& VornXModelBuilder::Extent(const Vector3& minimum, const Vector3& maximum)
{
    VornXHeader& header = m_model->m_header;
    header.minExtent[0] = minimum.x;
    header.minExtent[1] = minimum.y;
    header.minExtent[2] = minimum.z;
    header.maxExtent[0] = maximum.x;
    header.maxExtent[1] = maximum.y;
    header.maxExtent[2] = maximum.z;
    return *this;
}

int32_t VornXModelBuilder::AddBone(int32_t parent, const Vector3& pivot)
{
    ModelBone bone;
    bone.parent = parent;
    bone.pivot = pivot;
    // A pivot at the origin leaves the flag clear.
    bone.flags = (pivot.x != 0 || pivot.y != 0 || pivot.z != 0) ? ModelBone::FLAG_PIVOT : 0;
    m_model->m_bones.push_back(bone);
    return int32_t(m_model->m_bones.size() - 1);
}

int32_t VornXModelBuilder::AddAnimation(uint32_t id, uint32_t start, uint32_t end, float moveSpeed,
                                        uint32_t loopType)
{
    ModelAnimation anim;
    anim.animID = id;
    anim.timeStart = start;
    anim.timeEnd = end;
    anim.moveSpeed = moveSpeed;
    anim.loopType = loopType;
    anim.playSpeed = 150;
    m_model->m_anims.push_back(anim);
    return int32_t(m_model->m_anims.size() - 1);
}

int32_t VornXModelBuilder::AddTexture(const std::string& name, int32_t slot)
{
    size_t index = m_model->m_textures.size();
    m_model->SetTexture(index, name);
    if (slot >= 0)
        m_model->SetReplaceableSlot(index, slot);
    return int32_t(index);
}

void VornXModelBuilder::AddAttachment(int32_t id, int32_t bone, const Vector3& pos)
{
    ModelAttachment attachment;
    attachment.id = id;
    attachment.bone = bone;
    attachment.pos = pos;
    m_model->m_attachments.push_back(attachment);
    // An id outside the table is still stored as an attachment but gets no lookup entry. Adding an
    // id twice points the lookup at the later one.
    if (id >= 0 && id < CVornXModel::kAttachmentIds)
        m_model->m_attLookup[id] = int32_t(m_model->m_attachments.size() - 1);
    // Kept at the highest id plus one, whatever the order: from 0, ids 5, 11 and 2 give 6, 12 and
    // 12.
    uint32_t& lookups = m_model->m_counts.nAttachLookup;
    if (id >= 0 && id < CVornXModel::kAttachmentIds && uint32_t(id) >= lookups)
        lookups = uint32_t(id + 1);
}

int32_t VornXModelBuilder::AddGeoset(uint16_t id, const std::vector<ModelVertex>& vertices,
                                     const std::vector<uint16_t>& indices, int32_t texture,
                                     int16_t blendmode)
{
    CVornXModel& model = *m_model;
    ModelGeoset geoset;
    geoset.id = id;
    // Starts are taken before anything is appended. They are held in 16 bits, so the model's
    // vertex and index totals must fit there.
    geoset.vstart = uint16_t(model.m_vertices.size());
    geoset.vcount = uint16_t(vertices.size());
    geoset.istart = uint16_t(model.m_indices.size());
    geoset.icount = uint16_t(indices.size());
    // Rebases onto the model's shared vertex list: with 4 vertices already present, index 2
    // becomes 6.
    for (uint16_t index : indices)
        model.m_indices.push_back(uint16_t(index + geoset.vstart));
    model.m_vertices.insert(model.m_vertices.end(), vertices.begin(), vertices.end());
    model.m_geosets.push_back(geoset);

    ModelRenderPass pass;
    pass.indexStart = geoset.istart;
    pass.indexCount = geoset.icount;
    pass.vertexStart = geoset.vstart;
    // One past the last vertex: start 4 with 4 vertices gives 8.
    pass.vertexEnd = uint16_t(geoset.vstart + geoset.vcount);
    pass.tex = texture;
    pass.blendmode = blendmode;
    pass.geoset = int32_t(model.m_geosets.size() - 1);
    pass.p = float(model.m_passes.size());
    pass.renderstateBitWise = RENDERPASS_CULL;
    model.m_passes.push_back(pass);
    return pass.geoset;
}

// Returns vertices only; the caller supplies the six indices. For size 2 around the origin, corner
// 2 lies at (0, 1, 1) with texcoords (1, 0): the first grows towards +z, the second towards -y.
std::vector<ModelVertex> VornXModelBuilder::Quad(const Vector3& centre, float size, uint8_t bone)
{
    std::vector<ModelVertex> quad(4);
    const float h = size / 2;
    const Vector3 corners[4] = {{0, -h, -h}, {0, -h, h}, {0, h, h}, {0, h, -h}};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].pos = centre + corners[i];
        quad[i].normal = Vector3(1, 0, 0);
        quad[i].weights[0] = 255;
        quad[i].bones[0] = bone;
        quad[i].texcoords[0] = (i == 1 || i == 2) ? 1.0f : 0.0f;
        quad[i].texcoords[1] = (i >= 2) ? 0.0f : 1.0f;
    }
    return quad;
}

ParticleSystem& VornXModelBuilder::AddParticleSystem()
{
    // The model owns the emitter through a pointer, so the returned reference stays valid as more
    // are added.
    m_model->m_particleSystems.push_back(std::make_unique<ParticleSystem>());
    return *m_model->m_particleSystems.back();
}

RibbonEmitter& VornXModelBuilder::AddRibbon()
{
    m_model->m_ribbons.push_back(std::make_unique<RibbonEmitter>());
    return *m_model->m_ribbons.back();
}

std::unique_ptr<CVornXModel> VornXModelBuilder::Build()
{
    CheckModel(*m_model);
    // Leaves m_model null, so no other member may be called on the builder afterwards.
    return std::move(m_model);
}

} // namespace VornFixtures
