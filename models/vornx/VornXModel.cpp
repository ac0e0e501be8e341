/*
 * Sets up a model's state from its header, takes in vertices, indices and textures from a reader,
 * and answers lookups of animations and bone matrices. The constructor fixes the draw mode and
 * flags; the Init and Set methods then fill the vectors and keep m_counts in step. Texture
 * references taken in SetTexture are given back there or in the destructor. Lookups accept an
 * index outside their vector and answer with a neutral value.
 */
#include "models/vornx/VornXModel.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"

#include <cmath>
#include <cstring>

namespace VornEngine
{

CVornXModel::CVornXModel(const VornXHeader& header) : m_header(header)
{
    const uint32_t bits = header.AnimationBitwise;
    // Any set bit selects skinned drawing, even without bit 0. The flags for bits 0 to 2 sit one
    // place higher, after ANIM_ANIMATED: bits 0x5 become 0x1 | 0x2 | 0x8 = 0xB.
    m_drawMode = bits == 0 ? DRAW_STATIC : DRAW_SKINNED;
    m_animFlags = 0;
    if (bits != 0)
        m_animFlags |= ANIM_ANIMATED;
    if (bits & 0x1)
        m_animFlags |= ANIM_SKINNED;
    if (bits & 0x2)
        m_animFlags |= ANIM_TEXTURES;
    if (bits & 0x4)
        m_animFlags |= ANIM_BONES;
    // These arrays have no initializers of their own, so every entry must be set here before
    // anything reads them.
    for (int i = 0; i < kReplaceableSlots; ++i)
    {
        m_texReplace[i] = -1;
        m_replaceTextures[i] = nullptr;
        m_useReplaceTextures[i] = false;
    }
    for (int i = 0; i < kAttachmentIds; ++i)
        m_attLookup[i] = -1;
}

CVornXModel::~CVornXModel()
{
    for (ModelTexture& texture : m_textures)
    {
        if (texture.entity)
            texture.entity->Release();
    }
}

int32_t CVornXModel::GetAnimIndexByID(uint32_t id) const
{
    for (size_t i = 0; i < m_anims.size(); ++i)
    {
        if (m_anims[i].animID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

uint32_t CVornXModel::GetAnimIDByIndex(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_anims.size())
        return 0;
    return m_anims[index].animID;
}

void CVornXModel::InitVertices(size_t count, const ModelVertex* vertices)
{
    if (count == 0 || !vertices)
        return;
    m_counts.nVertices = static_cast<uint32_t>(count);
    m_vertices.assign(vertices, vertices + count);
    // The radius comes from the header's box, not from the vertices. A box from (-1, -2, -2) to
    // (1, 2, 2) has the diagonal (2, 4, 4) of length 6, so the radius is 3.
    Vector3 diagonal(m_header.maxExtent[0] - m_header.minExtent[0],
                     m_header.maxExtent[1] - m_header.minExtent[1],
                     m_header.maxExtent[2] - m_header.minExtent[2]);
    m_radius = diagonal.Length() / 2;
}

void CVornXModel::InitIndices(size_t count, const uint16_t* indices)
{
    if (count == 0 || !indices)
        return;
    m_counts.nIndices = static_cast<uint32_t>(count);
    m_indices.assign(indices, indices + count);
}

void CVornXModel::SetTexture(size_t index, const std::string& name)
{
    // Setting an index past the end also creates the entries before it, with empty names and null
    // entities. The reference below is taken only after this, since resize may move the elements.
    if (index >= m_textures.size())
        m_textures.resize(index + 1);
    ModelTexture& texture = m_textures[index];
    if (texture.entity)
        texture.entity->Release();
    texture.entity = nullptr;
    texture.name = name;
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!name.empty() && assets)
        texture.entity = assets->LoadTexture(name, name, TextureEntity::KIND_FILE);
    m_counts.nTextures = static_cast<uint32_t>(m_textures.size());
}

void CVornXModel::SetReplaceableSlot(size_t index, int32_t slot)
{
    if (index >= size_t(kReplaceableSlots) || slot < 0 || slot >= kReplaceableSlots)
        return;
    // The first array is indexed by texture, the second by slot: texture 3 with slot 11 sets
    // m_texReplace[3] = 11 and m_useReplaceTextures[11] = true.
    m_texReplace[index] = slot;
    m_useReplaceTextures[slot] = true;
}

// The result refers into m_bones, so it must not be held across a change of that vector's size.
const Matrix4& CVornXModel::GetBoneMatrix(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_bones.size())
        return EngineGlobals::GetIdentityMatrix();
    return m_bones[index].matrix;
}

const Matrix4& CVornXModel::GetBoneRotationMatrix(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_bones.size())
        return EngineGlobals::GetIdentityMatrix();
    return m_bones[index].rotationMatrix;
}

} // namespace VornEngine
