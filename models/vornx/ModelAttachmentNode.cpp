/*
 * Keeps a character as a tree of nodes, where a node holds counted references to a model or mesh
 * and hangs on an attachment point of its parent's model. Animate and Draw run from the parent
 * down, so a child takes its place from a parent model handled before it. Placement goes through
 * the shared world matrix stack, and a method pops whatever it pushed. Models are looked up
 * through their entity on each call, so one that is not valid is passed over. CharModelTree owns
 * the root and swaps the base model under it.
 */
#include "models/vornx/ModelAttachmentNode.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXModel.h"
#include "platform/render/IRenderDevice.h"
#include "scene/SceneState.h"

#include <algorithm>

namespace VornEngine
{
namespace
{
// The replaceable slot an item's skin goes into, on item models and meshes alike.
constexpr int kItemSkinSlot = 2;

// Replaces the counted reference in slot; a null entity just empties it. The new reference is
// taken before the old one is given back, so holding the entity already in the slot cannot drop
// its last reference midway.
template <class Entity> void Hold(Entity*& slot, Entity* entity)
{
    if (entity)
        entity->AddRef();
    if (slot)
        slot->Release();
    slot = entity;
}

// Null for a missing, unloaded or invalid model, so callers need one test only.
CVornXModel* LoadedModel(VornXEntity* entity)
{
    CVornXModel* model = entity ? GetVornXModel(*entity) : nullptr;
    return model && model->IsValid() ? model : nullptr;
}
} // namespace

ModelAttachmentNode::ModelAttachmentNode(ModelAttachmentNode* parent, int32_t attachmentPoint,
                                         int32_t slotKey, float scale)
    : m_parent(parent), m_attachmentPoint(attachmentPoint), m_slotKey(slotKey), m_scale(scale)
{
}

// Children go first, while this node, their parent, still holds its model.
ModelAttachmentNode::~ModelAttachmentNode()
{
    RemoveAllChildren();
    Hold(m_model, static_cast<VornXEntity*>(nullptr));
    Hold(m_mesh, static_cast<MeshEntity*>(nullptr));
    Hold(m_texture, static_cast<TextureEntity*>(nullptr));
}

ModelAttachmentNode* ModelAttachmentNode::AddModelChild(VornXEntity* model, int32_t attachmentPoint,
                                                        int32_t slotKey, float scale)
{
    if (!model || attachmentPoint < 0)
        return nullptr;
    // Nodes live behind unique_ptr, so the returned pointer stays good when the vector grows; it
    // ends when the child is removed.
    m_children.push_back(
        std::make_unique<ModelAttachmentNode>(this, attachmentPoint, slotKey, scale));
    Hold(m_children.back()->m_model, model);
    return m_children.back().get();
}

ModelAttachmentNode* ModelAttachmentNode::AddMeshChild(MeshEntity* mesh, int32_t attachmentPoint,
                                                       int32_t slotKey, float scale)
{
    if (!mesh || attachmentPoint < 0)
        return nullptr;
    m_children.push_back(
        std::make_unique<ModelAttachmentNode>(this, attachmentPoint, slotKey, scale));
    Hold(m_children.back()->m_mesh, mesh);
    return m_children.back().get();
}

void ModelAttachmentNode::RemoveChildrenBySlot(int32_t slotKey)
{
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [slotKey](const std::unique_ptr<ModelAttachmentNode>& child)
                                    { return child->m_slotKey == slotKey; }),
                     m_children.end());
}

void ModelAttachmentNode::RemoveChildrenBySlot(int32_t slotKey, int32_t attachmentPoint)
{
    m_children.erase(
        std::remove_if(
            m_children.begin(), m_children.end(),
            [slotKey, attachmentPoint](const std::unique_ptr<ModelAttachmentNode>& child)
            { return child->m_slotKey == slotKey && child->m_attachmentPoint == attachmentPoint; }),
        m_children.end());
}

void ModelAttachmentNode::RemoveAllChildren()
{
    m_children.clear();
}

void ModelAttachmentNode::SetTexture(TextureEntity* texture)
{
    if (texture)
        Hold(m_texture, texture);
}

void ModelAttachmentNode::SetModel(VornXEntity* model)
{
    Hold(m_model, model);
}

// The caller must pop the world stack exactly when this returns true. A parent that shows a mesh
// has no attachment points to offer, so it gives false as well.
bool ModelAttachmentNode::PushParentAttachment() const
{
    CVornXModel* parentModel = m_parent ? LoadedModel(m_parent->m_model) : nullptr;
    return parentModel && parentModel->SetupAttachmentTransform(m_attachmentPoint);
}

void ModelAttachmentNode::Animate(const float* turningAngle, bool isChild)
{
    if (CVornXModel* model = LoadedModel(m_model))
    {
        if (isChild && model->IsAnimated())
        {
            // Frame inside animation ID 0, looped on the model clock. With a range of 1000 to 3000
            // and a clock of 4500, the span is 2000 and the frame 1000 + 500 = 1500. An empty or
            // reversed range stays at its start, which also avoids a modulo by zero.
            const int32_t index = model->GetAnimIndexByID(0);
            int32_t frame = 0;
            if (index >= 0)
            {
                const ModelAnimation& stand = model->m_anims[size_t(index)];
                const uint32_t span = stand.timeEnd - stand.timeStart;
                const uint32_t clock = uint32_t(EngineGlobals::GetModelClock());
                frame =
                    int32_t(stand.timeStart + (stand.timeEnd > stand.timeStart ? clock % span : 0));
            }
            model->SetAnimationState(index, frame);
            // Without animation ID 0 there is no frame to show, so the rest pose stands in.
            if (index < 0)
                model->SetRestPose();
        }
        model->Animate(turningAngle);
    }
    for (auto& child : m_children)
        child->Animate(turningAngle, true);
}

void ModelAttachmentNode::Draw(SceneState* state)
{
    // A node with neither asset ends the walk here: its children are not drawn either.
    if (!m_model && !m_mesh)
        return;
    const bool pushed = PushParentAttachment();
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    // The scale is multiplied on the left, so it acts in the node's own space and leaves the
    // attachment position where it is. When nothing was pushed above, the node is drawn at the
    // matrix already on top.
    stack->Push(Matrix4::Scaling(m_scale, m_scale, m_scale) * stack->Top());
    if (CVornXModel* model = LoadedModel(m_model))
    {
        if (m_texture)
            model->m_replaceTextures[kItemSkinSlot] = m_texture;
        model->Draw(state);
    }
    IStaticMesh* mesh = m_mesh ? m_mesh->GetMesh() : nullptr;
    if (mesh && m_mesh->IsValid())
    {
        // The node's texture fills the mesh's replaceable slot 2 for this draw only: the mesh
        // is shared, so its own texture goes back afterwards.
        TextureEntity* own = m_texture ? mesh->GetReplaceableTexture(kItemSkinSlot) : nullptr;
        // This extra reference keeps the mesh's own texture alive while the node's texture takes
        // its slot.
        if (own)
            own->AddRef();
        const bool replaced = m_texture && mesh->SetReplaceableTexture(kItemSkinSlot, m_texture);
        EffectLibrary* library = EngineGlobals::GetEffectManager();
        CEffectFile* effect = library ? library->GetCurrentEffectFile() : nullptr;
        if (effect)
            mesh->DrawWithEffect(effect, true, true);
        else if (IRenderDevice* device =
                     state && state->device ? state->device : EngineGlobals::GetRenderDevice())
        {
            // Without an effect the world matrix has to be handed to the device here.
            device->SetTransform(TransformKind::World,
                                 RenderMatrix::FromFloats(stack->Top().Data()));
            mesh->Draw(device, true, true);
        }
        if (replaced)
            mesh->SetReplaceableTexture(kItemSkinSlot, own);
        if (own)
            own->Release();
    }
    // Children are drawn before the pops, while this node's matrix is still on top for those whose
    // attachment point cannot be set up.
    for (auto& child : m_children)
        child->Draw(state);
    stack->Pop();
    if (pushed)
        stack->Pop();
}

// Covers this node's model alone, with the same matrix steps as Draw; meshes and children are not
// visited.
void ModelAttachmentNode::BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light)
{
    CVornXModel* model = LoadedModel(m_model);
    if (!model)
        return;
    const bool pushed = PushParentAttachment();
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    stack->Push(Matrix4::Scaling(m_scale, m_scale, m_scale) * stack->Top());
    model->BuildShadowVolume(volume, light, stack->Top());
    stack->Pop();
    if (pushed)
        stack->Pop();
}

CharModelTree::CharModelTree() : m_root(nullptr, 0, -1, 1.0f) {}

// Gives back the tree's own reference; the root's separate one goes when m_root is destroyed after
// this body.
CharModelTree::~CharModelTree()
{
    m_root.RemoveAllChildren();
    if (m_baseModel)
        m_baseModel->Release();
}

bool CharModelTree::SetBaseModel(VornXEntity* model)
{
    if (!model)
        return false;
    // Attachments were placed on the old model's points, so they go before the swap.
    m_root.RemoveAllChildren();
    model->AddRef();
    if (m_baseModel)
        m_baseModel->Release();
    m_baseModel = model;
    m_root.SetModel(model);
    return true;
}

} // namespace VornEngine
