#pragma once

// The shared last step of the objects that draw a static mesh: the world matrix pushed on the
// world stack, the mesh drawn with the current effect or, without one, through the fixed
// function with blending off, depth writes and culling on.

#include "platform/math/Matrix4.h"

namespace VornEngine
{

class IStaticMesh;
struct SceneState;

void DrawStaticMesh(SceneState* state, IStaticMesh* mesh, const Matrix4& world);

// Pre-multiplies a local transform by rotations about X, Y and Z in that order, skipping zero
// angles.
void PreRotate(Matrix4& local, float x, float y, float z);

} // namespace VornEngine
