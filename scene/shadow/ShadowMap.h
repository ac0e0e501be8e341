#pragma once

// The sun's shadow map: a square render target drawn once per frame from the light, with the
// texture matrix that takes render space to its texels. Hardware mode (the device takes D24S8
// depth textures) compares depth in the sampler; otherwise the casters write their depth into
// an R32F target, or packed into an A8R8G8B8 one when R32F is refused too.

#include "core/attributes/ResultCodes.h"
#include "core/effects/EffectTargets.h"
#include "platform/render/IRenderDevice.h"
#include "scene/shadow/ShadowMapSource.h"

#include <vector>

namespace VornEngine
{

class CEffectFile;
class EffectLibrary;

class CShadowMap : public IEffectShadowMap
{
public:
    enum ProjectionMode
    {
        PROJECTION_PERSPECTIVE = 0,
        PROJECTION_LIGHT_SPACE = 1,
        PROJECTION_TRAPEZOIDAL = 2,
        PROJECTION_ORTHOGRAPHIC = 3,
    };

    // sizeSetting <= 0 gives 1024 x 1024, above 0 gives 1536 x 1536.
    CShadowMap(IShadowMapSource* source, int sizeSetting);
    ~CShadowMap() override;

    HRESULT CheckDepthFormat(PixelFormat format, ResourceKind kind, uint32_t usage) const;
    HRESULT InitDeviceObjects();
    HRESULT InvalidateDeviceObjects();
    // Bracket the caster pass. A failing begin leaves stacks, viewport and targets as before.
    HRESULT BeginShadowMap();
    HRESULT EndShadowMap();
    // Binds the blurred map, the depth texture (hardware mode) or the map to the stage and sets
    // "shadowmapsize". The depth texture is read with filtered depth comparison, the others
    // texel by texel; outside the map everything is lit.
    void SetShadowTexture(CEffectFile& effect, int stage, bool blurred) override;

    // Changes the size by the setting; with device objects alive they are made again.
    void SetSizeSetting(int sizeSetting);
    static int SizeForSetting(int sizeSetting) { return sizeSetting > 0 ? 1536 : 1024; }

    bool UsesHardwareShadows() const override { return m_hardware; }
    IRenderBaseTexture* GetShadowTexture() override;
    Matrix4 GetTextureMatrix() const override { return m_textureMatrix; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsBlurForTerrain() const override { return m_blurForTerrain; }
    void SetBlurForTerrain(bool blur) { m_blurForTerrain = blur; }
    void SetKeepColorWrites(bool keep) { m_keepColorWrites = keep; }
    int GetProjectionMode() const { return m_projectionMode; }
    void SetProjectionMode(int mode) { m_projectionMode = mode; }
    void SetFitToReceivers(bool fit) { m_fitToReceivers = fit; }
    void SetSlideBack(bool slide) { m_slideBack = slide; }
    // The effect library the pass switches (the engine's when none is set).
    void SetEffectLibrary(EffectLibrary* library) { m_effects = library; }

    IRenderTexture* GetMapTexture() const { return m_mapTexture.Get(); }
    IRenderTexture* GetDepthTexture() const { return m_depthTexture.Get(); }
    IRenderTexture* GetBlurTexture() const { return m_blurTextureB.Get(); }
    IRenderSurface* GetDepthSurface() const { return m_depthSurface.Get(); }
    const Matrix4& GetLightViewProjection() const { return m_lightViewProjection; }
    const std::vector<CShapeAABB>& GetCasterBoxes() const { return m_casterBoxes; }
    const std::vector<CShapeAABB>& GetReceiverBoxes() const { return m_receiverBoxes; }
    float GetViewLightCosine() const { return m_viewLightCosine; }
    float GetOptimalNear() const { return m_optimalNear; }
    // The projection the last pass used after the degenerate-light rule (3 for an eye along
    // the light in modes 1 and 2).
    int GetUsedProjectionMode() const { return m_usedMode; }

    // Takes the light direction and the tops of the world, view and projection stacks.
    void TakeFrame();
    // Light-space matrices of the projection modes (view space to the map's clip space), from
    // what TakeFrame took.
    bool PrepareBoxes();
    bool BuildLightSpacePerspective(Matrix4& out);
    bool BuildOrthographic(Matrix4& out);
    bool BuildPerspective(Matrix4& out);
    bool BuildTrapezoidal(Matrix4& out);

    // The texture matrix of a light view-projection for a map of the size.
    static Matrix4 TextureMatrixFor(const Matrix4& lightViewProjection, int width, int height);

private:
    HRESULT CreateHardwareTargets(IRenderDevice* device);
    HRESULT CreateDepthTargets(IRenderDevice* device);
    void AppendReceiverFit(Matrix4& P);
    void DrawBlur();
    EffectLibrary* Effects() const;

    IShadowMapSource* m_source;
    EffectLibrary* m_effects = nullptr;
    IRenderSurface* m_savedTarget = nullptr;
    RefPtr<IRenderSurface> m_savedDepth;
    RenderViewport m_savedViewport;
    RefPtr<IRenderSurface> m_mapSurface;
    RefPtr<IRenderSurface> m_blurSurfaceA;
    RefPtr<IRenderSurface> m_blurSurfaceB;
    RefPtr<IRenderSurface> m_depthSurface;
    RefPtr<IRenderTexture> m_mapTexture;
    RefPtr<IRenderTexture> m_blurTextureA;
    RefPtr<IRenderTexture> m_blurTextureB;
    RefPtr<IRenderTexture> m_depthTexture;
    int m_width;
    int m_height;
    Vector3 m_lightDirection{0, 1, 0};
    std::vector<CShapeAABB> m_casterBoxes;
    std::vector<CShapeAABB> m_receiverBoxes;
    // Corner buffers of the fits: kept between passes, they only grow.
    std::vector<Vector3> m_points;
    std::vector<Vector3> m_fitPoints;
    Matrix4 m_lightViewProjection = Matrix4::Identity();
    bool m_hardware = false;
    bool m_blurForTerrain = true;
    int m_projectionMode = PROJECTION_LIGHT_SPACE;
    int m_usedMode = PROJECTION_LIGHT_SPACE;
    bool m_fitToReceivers = true;
    bool m_slideBack = true;
    bool m_keepColorWrites = false;
    bool m_lightBehind = false;
    float m_cameraAspect = 1;
    float m_receiverNear = 0;
    float m_receiverFar = 0;
    float m_lightNear = 0;
    float m_lightFar = 0;
    float m_slideBackDistance = 0;
    float m_optimalNear = 0;
    float m_viewLightCosine = 0;
    float m_slopeScaleDepthBias = 1.0f;
    int m_depthBiasUnits = 4;
    float m_minFarRatio = 1.5f;
    float m_nearScale = 1.0f;
    float m_focusFraction = 0.52f;
    Matrix4 m_world = Matrix4::Identity();
    Matrix4 m_view = Matrix4::Identity();
    Matrix4 m_projection = Matrix4::Identity();
    Matrix4 m_textureMatrix = Matrix4::Identity();
};

} // namespace VornEngine
