#pragma once

#include "platform/math/ShapeBox.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

struct Matrix4;

// An axis-aligned box as centre and half extents (extents never negative for a valid box).
// Placed in an object's own frame together with the object's world matrix, it is the oriented
// box of picking and shadow fitting.
struct CShapeAABB
{
    Vector3 center;
    Vector3 extents;

    CShapeAABB() = default;
    CShapeAABB(const Vector3& c, const Vector3& e) : center(c), extents(e) {}

    Vector3 GetMin() const { return center - extents; }
    Vector3 GetMax() const { return center + extents; }
    void SetMinMax(const Vector3& minCorner, const Vector3& maxCorner);
    void SetFromBox(const CShapeBox& box) { SetMinMax(box.min, box.max); }
    // Grows the box so that it holds the point.
    void Extend(const Vector3& point);
    // The first point with no extent, then extended by the others.
    void SetFromPoints(const Vector3* points, int count);
    void ExtendByAABBs(const CShapeAABB* boxes, int count);
    void SetFromAABBs(const CShapeAABB* boxes, int count);
    // The largest extent (not their length).
    float GetRadius() const;
    // The box of this box moved by m (rotation and translation; out may be this box).
    void Transform(const Matrix4& m, CShapeAABB& out) const;
    // Face test: where a ray from an origin inside meets the box on its way out; an origin on
    // a face hits at distance 0. The first face in face order that takes the ray wins.
    bool IntersectRay(float& distance, const Vector3& origin, const Vector3& direction) const;
};

} // namespace VornEngine
