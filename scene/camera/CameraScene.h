#pragma once

#include "platform/math/Vector.h"

namespace VornEngine
{

// What a camera asks of the scene that owns it: the render origin, the ground and the closest
// pick along a ray, and the follow-distance limit. The defaults answer as a scene without
// terrain or physics whose render origin stays at zero.
class ICameraScene
{
public:
    virtual ~ICameraScene() = default;

    virtual Vector3 GetRenderOrigin() const { return Vector3(); }
    virtual void SetRenderOrigin(const Vector3& /*origin*/) {}
    // False where there is no terrain.
    virtual bool GetTerrainElevation(float /*x*/, float /*z*/, float& /*height*/) { return false; }
    // The distance to the closest terrain or physics hit, or -1; maxDistance <= 0 means the
    // scene's default pick distance.
    virtual float PickClosest(const Vector3& /*origin*/, const Vector3& /*direction*/,
                              float /*maxDistance*/)
    {
        return -1.0f;
    }
    // The scene's "MinPopUpDistance".
    virtual float GetMinPopUpDistance() const { return 50.0f; }

    // A scene with nothing in it, for cameras that belong to none.
    static ICameraScene& Empty();
};

} // namespace VornEngine
