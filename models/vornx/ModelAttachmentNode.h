#pragma once

// A character drawn as a tree: the base VornX model at the root and, under it, the models and
// meshes hung on its attachment points. Every node holds one reference to each asset it names.

#include <memory>
#include <vector>

namespace VornEngine
{

class VornXEntity;
class MeshEntity;
class TextureEntity;
class CFrustumCuller;
struct ShadowLightParams;
struct SceneState;

class ModelAttachmentNode
{
public:
    ModelAttachmentNode(ModelAttachmentNode* parent, int32_t attachmentPoint, int32_t slotKey,
                        float scale);
    ~ModelAttachmentNode();
    ModelAttachmentNode(const ModelAttachmentNode&) = delete;
    ModelAttachmentNode& operator=(const ModelAttachmentNode&) = delete;

    // Null for a null asset or a negative attachment point.
    ModelAttachmentNode* AddModelChild(VornXEntity* model, int32_t attachmentPoint, int32_t slotKey,
                                       float scale);
    ModelAttachmentNode* AddMeshChild(MeshEntity* mesh, int32_t attachmentPoint, int32_t slotKey,
                                      float scale);
    void RemoveChildrenBySlot(int32_t slotKey);
    void RemoveChildrenBySlot(int32_t slotKey, int32_t attachmentPoint);
    void RemoveAllChildren();
    // Held for replaceable slot 2 of the node's model or mesh (a mesh gets it back for its
    // own texture after each draw); null is ignored.
    void SetTexture(TextureEntity* texture);
    // The node's model, one reference held (null gives the old one back).
    void SetModel(VornXEntity* model);

    // Pushes the world matrix of this node's attachment point on the parent's model; false
    // when nothing was pushed (no parent, no model or no such point).
    bool PushParentAttachment() const;
    // Children loop their stand animation on the model clock, all in step.
    void Animate(const float* turningAngle, bool isChild);
    void Draw(SceneState* state);
    void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light);

    ModelAttachmentNode* GetParent() const { return m_parent; }
    VornXEntity* GetModel() const { return m_model; }
    MeshEntity* GetMesh() const { return m_mesh; }
    int32_t GetAttachmentPoint() const { return m_attachmentPoint; }
    int32_t GetSlotKey() const { return m_slotKey; }
    float GetScale() const { return m_scale; }
    const std::vector<std::unique_ptr<ModelAttachmentNode>>& GetChildren() const
    {
        return m_children;
    }

private:
    ModelAttachmentNode* m_parent;
    VornXEntity* m_model = nullptr;
    MeshEntity* m_mesh = nullptr;
    TextureEntity* m_texture = nullptr;
    std::vector<std::unique_ptr<ModelAttachmentNode>> m_children;
    int32_t m_attachmentPoint;
    int32_t m_slotKey;
    float m_scale;
};

// The base model and the root node of one character.
class CharModelTree
{
public:
    CharModelTree();
    ~CharModelTree();

    // Drops every attachment and gives the old base model back; false for null.
    bool SetBaseModel(VornXEntity* model);
    VornXEntity* GetBaseModel() const { return m_baseModel; }
    ModelAttachmentNode& GetRoot() { return m_root; }

private:
    VornXEntity* m_baseModel = nullptr;
    ModelAttachmentNode m_root;
};

} // namespace VornEngine
