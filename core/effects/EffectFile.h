#pragma once

// One effect (asset type 10): the container of its file built into device programs, its valid
// techniques sorted by category, the parameters the engine feeds found by semantic and name,
// typed setters, the begin/pass/end calls and the appliers of camera, sun, fog, material and
// local lights. Every setter does nothing when the effect or the parameter is absent.

#include "core/assets/AssetEntity.h"
#include "platform/math/Matrix4.h"
#include "platform/render/IRenderDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class EffectLibrary;
class TextureEntity;
struct EffectSource;

class CEffectFile : public AssetEntity
{
public:
    enum Category
    {
        CATEGORY_PLAIN = 0,
        CATEGORY_GEN_SHADOW_MAP = 1,
        CATEGORY_CHARACTER = 2,
        CATEGORY_DETAIL_CHARACTER = 3,
        CATEGORY_VEGETATION = 4,
    };

    // The named parameter slots, in table order.
    enum NamedSlot
    {
        k_curnumbones,
        k_materialambient,
        k_materialdiffuse,
        k_materialemissive,
        k_materialspecular,
        k_materialpower,
        k_reflectfactor,
        k_layersnum,
        k_locallightnum,
        k_LightPositions,
        k_LightColors,
        k_LightParams,
        k_patchCorners,
        k_posScaleOffset,
        k_uvScaleOffset,
        k_flareColor,
        k_sunvector,
        k_suncolor,
        k_FresnelR0,
        k_ambientlight,
        k_AtmosphericLightingParams,
        k_worldcamerapos,
        k_viewdistances,
        k_worldviewvector,
        k_sunlight_inscatter,
        k_sunlight_extinction,
        k_sunlightenable,
        k_shadowmapsize,
        k_fogenable,
        k_fogparameters,
        k_fogColor,
        k_worldpos,
        k_ConstVector0,
        k_ConstVector1,
        k_ConstVector2,
        k_ConstVector3,
        k_alphatesting,
        k_alphablending,
        NAMED_SLOT_COUNT
    };

    enum MatrixSlot
    {
        k_world,
        k_worldinverse,
        k_worldview,
        k_worldviewprojection,
        k_worldmatrixarray,
        k_view,
        k_projection,
        k_viewprojection,
        k_texworldviewproj,
        k_skyboxmatrix,
        MATRIX_SLOT_COUNT
    };

    static constexpr int kBooleanSlots = 17;
    static constexpr int kTextureSlots = 16;
    static constexpr int kMaxLocalLights = 4;
    // Boolean slots with a fixed meaning.
    static constexpr int kBoolReflection = 5, kBoolEnvironment = 6, kBoolShadowReceiver = 8,
                         kBoolHardwareShadow = 9;

    struct TechniqueDesc
    {
        std::string name;
        int passes = 0;
        int annotations = 0;
        int category = 0;
    };

    explicit CEffectFile(const AssetKey& key);
    ~CEffectFile() override;
    AssetType GetType() const override { return AssetType::Effect; }
    // Loads: reads the container, builds every pass on the device, keeps the techniques whose
    // passes all link and finds the parameters. Valid only with a plain (category 0) technique.
    RenderResult InitDeviceObjects() override;
    RenderResult RestoreDeviceObjects() override;
    RenderResult InvalidateDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

    void SetFileName(const std::string& fileName) { m_fileName = fileName; }
    const std::string& GetFileName() const { return m_fileName; }
    // The effect manager that holds it (null for the second effect store).
    void SetLibrary(EffectLibrary* library) { m_library = library; }
    // True once loaded with a valid technique.
    bool HasEffect() const { return !m_techniques.empty(); }

    // Techniques.
    bool SetTechniqueByIndex(int index);
    bool SelectTechniqueByCategory(int category);
    TechniqueDesc GetCurrentTechniqueDesc() const;
    int GetNumPasses() const;
    int GetCurrentTechniqueIndex() const { return m_current; }
    int GetTechniqueCount() const { return static_cast<int>(m_techniques.size()); }

    // Drawing. A pass's states apply at BeginPass and are put back at EndPass.
    bool Begin(bool applyCameraAndScene = true, uint32_t flags = 0, bool force = false);
    bool BeginPass(int pass, bool force = false);
    // Values reach the program at once and the GPU at the next draw; nothing to flush.
    void CommitChanges() {}
    void EndPass(bool force = false);
    void End(bool force = false);
    void SetSharedMode(bool shared) { m_sharedMode = shared; }
    bool IsSharedMode() const { return m_sharedMode; }
    bool IsBegun() const { return m_begun; }

    // Parameters.
    void SetParameter(int namedSlot, const void* data, uint32_t bytes);
    void SetMatrixParameter(int matrixSlot, const Matrix4& value);
    void SetBoolean(int slot, bool value);
    void SetTexture(int stage, TextureEntity* texture);
    void SetD3DTexture(int stage, IRenderBaseTexture* texture);
    void EnableSunLight(bool enable);
    void EnableAlphaBlending(bool enable);
    void EnableAlphaTesting(bool enable);
    void SetShadowMapSize(int size);
    void SetFog(bool enable, const Vector4& parameters, const Vector4& colour);
    void ApplyMaterial(const MaterialDesc& material, bool useSceneAmbient);
    void SetLocalLights(const LightDesc* lights, int count);
    void EnableShadowmap(int method);
    void EnableReflectionMapping(bool enable);
    void EnableEnvironmentMapping(bool enable);
    void SetReflectFactor(float factor);
    void ApplyCameraMatrices();
    void ApplySceneParameters();
    // A parameter by its name, for effects fed by name ("mViewProj", "lhtDir").
    void SetMatrixByName(const char* name, const RenderMatrix& value);
    void SetVectorByName(const char* name, const float value[4]);

    // Whether the table found a slot (for callers and tests).
    bool HasNamedParameter(int slot) const;
    bool HasMatrixParameter(int slot) const;
    bool HasBooleanParameter(int slot) const;
    bool HasTextureParameter(int stage) const;
    bool HasTextureMatrixParameter(int slot) const;
    // The category of a technique name.
    static int CategoryOfName(const std::string& name);

private:
    struct Impl;
    void Release_();
    void SetValues(int parameter, const float* values, uint32_t count);
    void SetInts(int parameter, const int32_t* values, uint32_t count);
    void SetByName(const char* name, const float* values, uint32_t count);
    void SetNamedScalar(int namedSlot, float value);

    std::string m_fileName;
    EffectLibrary* m_library = nullptr;
    std::unique_ptr<Impl> m_impl;
    std::vector<TechniqueDesc> m_techniques;
    int m_current = 0;
    bool m_begun = false;
    bool m_sharedMode = false;
};

} // namespace VornEngine
