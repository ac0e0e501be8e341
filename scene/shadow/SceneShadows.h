#pragma once

// The scene root's shadow map: made on first use once a device exists, sized by the
// shadow-map size setting, fed from the frame's caster and receiver lists, and drawn by
// RenderShadowMap between the terrain update and the sky.

#include "scene/shadow/ShadowMap.h"

#include <memory>

namespace VornEngine
{

class CBaseObject;
class CSceneObject;

class CSceneShadows : public IShadowMapSource
{
public:
    explicit CSceneShadows(CSceneObject& scene) : m_scene(scene) {}
    ~CSceneShadows() override;

    // The map, made (with its device objects) on the first call with a device; null without.
    CShadowMap* GetShadowMap();
    CShadowMap* GetExistingShadowMap() const { return m_map.get(); }
    // Before a map exists only the setting is kept; a live map changes its size.
    void SetSizeSetting(int setting);
    int GetSizeSetting() const { return m_sizeSetting; }
    void RestoreDeviceObjects();
    void InvalidateDeviceObjects();
    // The shadow pass: the casters whose effect has a shadow technique. The number drawn, or
    // -1 when the map did not begin.
    int RenderShadowMap();

    Vector3 GetSunDirection() const override;
    Vector3 GetRenderOrigin() const override;
    float GetCameraNear() const override;
    float GetCameraFar() const override;
    float GetCameraAspect() const override;
    void GetCasterBoxes(std::vector<CShapeAABB>& out) const override;
    void GetReceiverBoxes(std::vector<CShapeAABB>& out) const override;
    int GetTerrainBoxes(std::vector<CShapeAABB>& out, const Matrix4& m,
                        const CShapeFrustum& frustum, int maximum, int stride) const override;
    bool GetTerrainBox(CShapeAABB& out) const override;

private:
    CSceneObject& m_scene;
    std::unique_ptr<CShadowMap> m_map;
    std::vector<CBaseObject*> m_casters;
    int m_sizeSetting = 0;
};

} // namespace VornEngine
