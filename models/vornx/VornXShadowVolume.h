#pragma once

// The light a VornX model casts its stencil shadow volume from.

#include "platform/math/Vector.h"

namespace VornEngine
{

struct ShadowLightParams
{
    Vector3 direction{0, -1, 0}; // the direction the light shines along
    float extrusion = 100;       // the distance of the far point
    bool extrude = true;         // build the side faces
};

} // namespace VornEngine
