#pragma once

#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/ShapeAABB.h"
#include "platform/math/ShapeBox.h"

namespace VornEngine
{

struct Matrix4;

struct CShapeSphere
{
    Vector3 center;
    float radius = 0;

    CShapeSphere() = default;
    CShapeSphere(const Vector3& c, float r) : center(c), radius(r) {}

    // An incremental bound of the points: each point outside grows the sphere towards it.
    CShapeSphere& SetFromPoints(int count, const Vector3* points);
};

struct CShapePlane : Plane
{
    using Plane::Plane;
    CShapePlane() = default;
    CShapePlane(const Plane& p) : Plane(p) {}

    // Normal of the normalised edges p1->p2 and p1->p3, through p1.
    void SetFromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3);
    float Distance(const Vector3& p) const { return Plane::DotCoord(*this, p); }
};

struct CShapeRay : Ray
{
    using Ray::Ray;
    CShapeRay() = default;
    CShapeRay(const Ray& r) : Ray(r) {}

    enum PlaneResult
    {
        PLANE_HIT = 1,
        PLANE_PARALLEL = -1,
        PLANE_FACES_AWAY = -2,
        PLANE_BEHIND = -3
    };
    // Only planes that face the ray count; distance may be null.
    int IntersectPlane(const Plane& plane, Vector3& point, float* distance) const;
    // Slab test. On a hit, distance is where the ray enters (negative from inside); point may
    // be null.
    bool IntersectBox(const CShapeBox& box, Vector3* point, float& distance) const;

    struct Hit
    {
        bool hit = false;
        float distance = 0;
    };
    // The oriented box: the AABB in the frame of world (rotation and translation), or in world
    // space without one. An origin strictly inside hits at 0.
    Hit IntersectAABB(const CShapeAABB& box, const Matrix4* world = nullptr) const;
};

} // namespace VornEngine
