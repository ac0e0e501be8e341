#pragma once

// The reflection pass's view, projection, clip plane and clear colour.

#include <cstdint>

#include "core/render/PlanarMirror.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

namespace OceanReflection
{
// The widened field of view, the view mirrored at the water level and planes carried
// through transforms.
using PlanarMirror::FieldOfView;
using PlanarMirror::MirroredView;
using PlanarMirror::TransformPlane;
// The kept side of the water in world space, render-origin height originY: above water
// (0, 1, 0, 0.2 - (level - oy)), under water (0, -1, 0, (level - oy) + 0.1).
void WorldClipPlane(bool underWater, float level, float originY, float out[4]);
// The clear colour: each channel clamped and rounded to a byte, alpha 0.
ColorARGB ClearColor(const LinearColor& color);
} // namespace OceanReflection

} // namespace VornEngine
