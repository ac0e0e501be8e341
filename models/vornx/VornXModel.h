#pragma once

// The in-memory form of one VornX model, shared by every character that shows it. Readers
// fill it and then run CheckModel (VornXModelCheck.h), so evaluation and drawing can trust
// every index. The animation state fields are written by the instance right before it asks
// the model to animate or draw.

#include "core/assets/AssetLoaders.h"
#include "models/vornx/ModelEmitters.h"
#include "models/vornx/ModelParts.h"
#include "models/vornx/VornXHeader.h"
#include "models/vornx/VornXRecords.h"
#include "platform/render/RenderResources.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class TextureEntity;
class IRenderDevice;
class CFrustumCuller;
struct ShadowLightParams;

// A model texture: the file it names (empty for a slot replaced at run time) and the
// texture asset that holds one reference for the model.
struct ModelTexture
{
    std::string name;
    TextureEntity* entity = nullptr;
};

// The scene's Animate hook, kept on a base of its own so that the model's Animate (with its
// turning angle) is the one its callers see.
class CVornXSceneModel : public IVornXModel
{
public:
    void Animate(SceneState* state) final { AnimateInScene(state); }

protected:
    virtual void AnimateInScene(SceneState* state) = 0;
};

class CVornXModel : public CVornXSceneModel
{
public:
    enum DrawMode : int32_t
    {
        DRAW_SKINNED = 0, // skinned in software every frame
        DRAW_FULL_BUFFER = 1,
        DRAW_STATIC = 2,
    };
    enum AnimationFlags : uint8_t
    {
        ANIM_ANIMATED = 0x1,
        ANIM_SKINNED = 0x2,
        ANIM_TEXTURES = 0x4,
        ANIM_BONES = 0x8,
    };
    static const int kReplaceableSlots = 32;
    static const int kAttachmentIds = 40;
    // The attachment whose chain of ancestors takes the turning angle.
    static const int kTurningAttachment = 11;

    // Copies the header and derives the draw mode and animation flags from its
    // AnimationBitwise (static when 0, else skinned).
    explicit CVornXModel(const VornXHeader& header);
    ~CVornXModel() override;
    CVornXModel(const CVornXModel&) = delete;
    CVornXModel& operator=(const CVornXModel&) = delete;

    bool IsValid() const override { return m_valid; }
    int GetAnimationCount() const override { return static_cast<int>(m_anims.size()); }
    bool GetAnimationRange(int index, int& startMs, int& endMs) const override;
    // Plays the animation at a time of the track timeline, without blending.
    void SetAnimationState(int animation, int timeMs) override;
    // Every bone at the identity: the rest pose of a model shown without an animation.
    void SetRestPose();
    // The animation state as written, without a turning angle.
    void AnimateInScene(SceneState* state) override;
    void SetValid(bool valid) { m_valid = valid; }
    bool IsAnimated() const { return (m_animFlags & ANIM_ANIMATED) != 0; }

    // Index of the first animation with this id; -1 if none.
    int32_t GetAnimIndexByID(uint32_t id) const;
    // 0 for an index outside the animations.
    uint32_t GetAnimIDByIndex(int32_t index) const;
    float GetBoundingRadius() const { return m_radius; }

    // Keep copies of the vertices and indices (every draw mode keeps them; device buffers
    // are made from them when first drawn). Nothing happens for no data.
    void InitVertices(size_t count, const ModelVertex* vertices);
    void InitIndices(size_t count, const uint16_t* indices);

    // Loads a texture for index i through the asset manager (kind 1) when a name is given;
    // without an asset manager only the name is kept.
    void SetTexture(size_t index, const std::string& name);
    // Marks texture i as replaceable through slot (indices and slots from 32 get none).
    void SetReplaceableSlot(size_t index, int32_t slot);
    int32_t GetReplaceableSlot(size_t index) const
    {
        return index < kReplaceableSlots ? m_texReplace[index] : -1;
    }

    // Evaluation (VornXEvaluation.cpp).
    // Evaluates bones (blended), lights, emitters and texture animations for the current
    // animation state; turningAngle may be null.
    void Animate(const float* turningAngle);
    // The turning angle of a model that does not turn.
    static constexpr const float* kNoTurningAngle = nullptr;
    void CalcBones(const float* turningAngle, int32_t a, int32_t t, int32_t b, int32_t tb, float f);
    // The attachment's matrix in model space, in the device's row-vector form; false when the
    // id or its bone is absent.
    bool GetAttachmentMatrix(Matrix4& out, int32_t id, int32_t a, int32_t t, int32_t b, int32_t tb,
                             float f);
    // Pushes the attachment's world matrix (from the bones as last computed, times the top of
    // the world matrix stack); false when the id is absent.
    bool SetupAttachmentTransform(int32_t id);
    // The matrix of bone i in column-vector form; the identity for an index outside the
    // bones (a vertex that names a missing bone).
    const Matrix4& GetBoneMatrix(int32_t index) const;
    const Matrix4& GetBoneRotationMatrix(int32_t index) const;
    // The attachment of an id (0 to 39), or null.
    const ModelAttachment* FindAttachment(int32_t id) const;

    // Drawing (VornXModelDraw.cpp), with the node's world matrix on top of the world stack.
    // The whole model for the animation state written into it.
    void Draw(SceneState* state) override;
    // The mesh only: material or world transform, then by draw mode.
    void DrawModel(SceneState* state);
    void DrawStatic(SceneState* state, CEffectFile* effect);
    void DrawSkinned(SceneState* state, CEffectFile* effect);
    // Skins one pass into the shared dynamic buffer and draws it in runs.
    void DrawPassSkinned(IRenderDevice* device, const ModelRenderPass& pass);
    // The skinned position of one vertex from the bones as last computed.
    Vector3 GetSkinnedVertexPosition(size_t index) const;
    // The texture a pass draws with: its replaceable slot's texture, else its own; null for
    // none.
    TextureEntity* GetPassTexture(const ModelRenderPass& pass) const;
    // The model's opacity times the pass's transparency; colourOpacity gets the colour's
    // opacity product (1 without a colour).
    float GetPassOpacity(const ModelRenderPass& pass, float& colourOpacity) const;
    // The texture animation's translation of a pass; false when it has none.
    bool GetPassTextureShift(const ModelRenderPass& pass, float& x, float& y) const;
    // Fills the shadow volume for the light and the world matrix of the draw, from the bones
    // as last computed (VornXShadowVolume.cpp): nothing for a static model, mode 0 for one
    // too small on screen.
    void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                           const Matrix4& world) const;
    // The bone matrix skinning uses: the identity for a model without bones.
    const Matrix4& GetSkinningMatrix(int32_t bone) const;
    const Matrix4& GetSkinningRotation(int32_t bone) const;

    // Data, in the order the model keeps it.
    int32_t m_drawMode = DRAW_STATIC;
    std::vector<ModelAnimation> m_anims;
    uint8_t m_animFlags = 0;
    std::vector<ModelTextureAnim> m_texAnims;
    std::vector<uint32_t> m_globalSequences;
    std::vector<ModelColor> m_colors;
    std::vector<KeyframeTrack<float>> m_transparency;
    std::vector<ModelLight> m_lights;
    std::vector<std::unique_ptr<ParticleSystem>> m_particleSystems;
    std::vector<std::unique_ptr<RibbonEmitter>> m_ribbons;
    std::vector<ModelVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<Vector3> m_boundVertices;   // binary models only
    std::vector<uint16_t> m_boundTriangles; // binary models only
    ModelCamera m_camera;
    std::vector<ModelBone> m_bones;
    std::vector<ModelTexture> m_textures;
    std::vector<ModelRenderPass> m_passes;
    std::vector<ModelGeoset> m_geosets;
    std::vector<bool> m_showGeosets;
    int32_t m_texReplace[kReplaceableSlots];             // texture index -> slot, -1 none
    TextureEntity* m_replaceTextures[kReplaceableSlots]; // set by the character code
    bool m_useReplaceTextures[kReplaceableSlots];
    int32_t m_currentAnim = 0;
    int32_t m_currentFrame = 1;
    int32_t m_nextAnim = -1;
    int32_t m_blendingAnim = 0;
    int32_t m_blendingFrame = 1;
    float m_blendingFactor = 0;
    float m_blendTime = 0.25f;
    bool m_hasCamera = false;
    float m_opacity = 1.0f;
    std::vector<ModelAttachment> m_attachments;
    int32_t m_attLookup[kAttachmentIds]; // attachment id -> index into attachments, -1 none
    VornXHeader m_header;
    VornXObjectCounts m_counts;
    float m_radius = 1.0f;

private:
    // Every pass through its Begin and End, or through the effect's pass 0.
    template <class DrawPass>
    void DrawPasses(SceneState* state, CEffectFile* effect, const DrawPass& drawPass);
    // The device buffers of the static draw, made from the kept vertices at first draw.
    bool MakeStaticBuffers(IRenderDevice* device);

    bool m_valid = true;
    IRenderDevice* m_bufferDevice = nullptr;
    RefPtr<IRenderVertexBuffer> m_staticVertices;
    RefPtr<IRenderIndexBuffer> m_staticIndices;
};

} // namespace VornEngine
