#pragma once

// What the shadow map reads from the scene each pass: the sun, the render origin, the camera
// and the boxes of the frame's casters, receivers and terrain. The scene root answers it.

#include "platform/math/Matrix4.h"
#include "platform/math/ShapeAABB.h"
#include "platform/math/ShapeFrustum.h"

#include <vector>

namespace VornEngine
{

class IShadowMapSource
{
public:
    virtual ~IShadowMapSource() = default;

    // The direction the sunlight travels (from the sun).
    virtual Vector3 GetSunDirection() const = 0;
    virtual Vector3 GetRenderOrigin() const = 0;
    // The camera's near and far planes and aspect ratio.
    virtual float GetCameraNear() const = 0;
    virtual float GetCameraFar() const = 0;
    virtual float GetCameraAspect() const = 0;
    // World-space boxes of the frame's shadow casters and receivers.
    virtual void GetCasterBoxes(std::vector<CShapeAABB>& out) const = 0;
    virtual void GetReceiverBoxes(std::vector<CShapeAABB>& out) const = 0;
    // The terrain's blocks inside the frustum (view space, through m), at most `maximum`;
    // appends to out and returns how many it added.
    virtual int GetTerrainBoxes(std::vector<CShapeAABB>& out, const Matrix4& m,
                                const CShapeFrustum& frustum, int maximum, int stride) const
    {
        (void)out, (void)m, (void)frustum, (void)maximum, (void)stride;
        return 0;
    }
    // The whole terrain's world box; false without terrain.
    virtual bool GetTerrainBox(CShapeAABB& out) const
    {
        (void)out;
        return false;
    }
};

} // namespace VornEngine
