#pragma once

// A light's frustum fitted round a set of boxes: from an eye along a direction (or towards
// the boxes' bounding sphere), the half angles that hold every corner and its depth range.

#include "platform/math/Matrix4.h"
#include "platform/math/ShapeAABB.h"

#include <vector>

namespace VornEngine
{

struct CLightFrustum
{
    Vector3 direction{0, 0, -1};
    Vector3 eye;
    // Vertical and horizontal half angles.
    float ay = 0, ax = 0;
    float nearPlane = 0, farPlane = 0;
    Matrix4 view = Matrix4::Identity();

    // Corners of the boxes through transform, seen from eye along direction.
    void FitAlongDirection(const CShapeAABB* boxes, int count, const Matrix4& transform,
                           const Vector3& eyePosition, const Vector3& lookDirection);
    // As FitAlongDirection, looking at the centre of the corners' bounding sphere; no boxes
    // give zero angles, direction (0, 0, -1) and an identity view.
    void FitToBoxes(const CShapeAABB* boxes, int count, const Matrix4& transform,
                    const Vector3& eyePosition);

private:
    void FitPoints(const std::vector<Vector3>& points, const Vector3& eyePosition,
                   const Vector3& lookDirection);
};

// A light this close to the view axis (|cosine|) takes the orthographic fit.
constexpr float kDegenerateLightCosine = 0.999f;

// The up vector of a light looking along direction: y, or z when direction is nearly along y.
inline Vector3 LightUpFor(const Vector3& direction)
{
    return direction.y > 0.99f || direction.y < -0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
}

// The eight corners of a box: bit 0 takes min x, bit 1 min y, bit 2 min z.
void AppendBoxCorners(const CShapeAABB& box, std::vector<Vector3>& out);

} // namespace VornEngine
