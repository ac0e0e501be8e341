#pragma once

// A model in the MDX format (binary, magic "MDLX", or filled from a skinned .X file): one
// object serves every instance that shows it, each instance writing its animation state into
// the model before every use.

#include "core/assets/AssetLoaders.h"
#include "models/mdx/MDXRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CFrustumCuller;
class IRenderBaseTexture;
struct SceneState;
struct ShadowLightParams;

class CMDXModel : public IMdxModel
{
public:
    static constexpr double kBlendTime = 0.25;         // seconds
    static constexpr float kVisibleThreshold = 0.001f; // layers and groups below are skipped
    static constexpr uint32_t kAlphaReference = 190;

    CMDXModel() = default;
    ~CMDXModel() override;
    CMDXModel(const CMDXModel&) = delete;
    CMDXModel& operator=(const CMDXModel&) = delete;

    // IMdxModel
    void SetLoadOption(int32_t option) override { m_shadowCaps = option; }
    bool Load(const std::string& file) override;
    void ReleaseDeviceObjects() override {}

    // Reads an "MDLX" file's bytes; false (one logged line where the bytes are damaged) when
    // they give no model. name is for the log only.
    bool LoadFromMemory(const void* data, size_t size, const char* name);
    // Fills the model from a skinned .X file; throws nothing (failures are false, logged).
    bool LoadFromX(const std::string& file);
    bool LoadFromXMemory(const void* data, size_t size);
    void Cleanup();

    int32_t FindSequence(const std::string& name) const;
    // Radius and extents of sequence 0; 0 and the outputs untouched without sequences.
    float GetBoundingBox(Vector3& minimum, Vector3& maximum) const;
    const MDXSequence* GetSequence(int32_t index) const;
    int32_t GetSequenceCount() const { return int32_t(m_sequences.size()); }
    IRenderBaseTexture* GetTexture(uint32_t textureId) const;

    // Animation (the state is the instance's, written before each call).
    void SetSequence(int32_t index);
    void AdvanceTime(double seconds);
    void Animate();
    void Draw(SceneState* state);
    void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                           const Matrix4& world);
    void SetColor(float red, float green, float blue, float alpha);
    float GetGeosetAnimAlpha(int32_t index, const MDXAnimState& state) const;
    // Group matrices and visibilities of a geoset from the nodes' skin matrices.
    void ComputeGroupMatrices(MDXGeoset& geoset) const;
    // The packed vertex colour of an untextured layer (alpha, red, green, blue from the top).
    uint32_t PackedColor() const;
    // The rotation billboarded nodes undo (the inverse view rotation); identity by default.
    void SetBillboardRotation(const Matrix4& rotation) { m_billboardRotation = rotation; }

    MDXAnimState m_state;
    std::vector<MDXGeosetAnim> m_geosetAnims;
    std::vector<MDXNode> m_nodes;
    int32_t m_firstNode = -1;
    std::vector<MDXParticleEmitter2> m_emitters;
    std::vector<MDXGeoset> m_geosets;
    std::vector<MDXMaterial> m_materials;
    std::vector<MDXTexture> m_textures;
    std::vector<MDXSequence> m_sequences;
    std::vector<MDXCamera> m_cameras;
    bool m_hasCameras = false;
    int32_t m_shadowCaps = 0;
    int32_t m_standSequence = 0;
    int32_t m_walkSequence = 0;
    size_t m_fileSize = 0;
    float m_color[4] = {1, 0, 0, 1};

private:
    friend class CMDXReader;
    friend class CMDXFromX;

    void DrawGeoset(SceneState* state, MDXGeoset& geoset);
    void BuildGeosetShadow(CFrustumCuller& volume, const ShadowLightParams& light,
                           const Matrix4& world, MDXGeoset& geoset, int mode);
    void ComputeNode(MDXNode& node, const Matrix4& parent);
    // Puts the nodes in evaluation order and renumbers ids to list positions.
    void OrderNodes();
    void AddTexture(uint32_t replaceableId, const std::string& fileName, int32_t kind);

    Matrix4 m_billboardRotation = Matrix4::Identity();
};

// The replaceable-texture table: the path an id maps to; false when the id keeps the record's
// file name.
bool MDXReplaceableTexture(uint32_t id, std::string& path);

} // namespace VornEngine
