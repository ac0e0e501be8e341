// Collision, ray and bounding-vertex tests of the base object's shape.
#include "scene/objects/BaseObject.h"

#include <cmath>

namespace VornEngine
{

namespace
{
constexpr float kTiny = 0.00001f;

// v as a row vector times the rotation about Y by angle.
Vector3 RotateY(const Vector3& v, float angle)
{
    // With the angle negated this undoes the turn, so the tests below use -m_facing to bring a
    // point into the object's own axes and +m_facing to bring it back. A quarter turn takes (1, 0,
    // 0) to (0, 0, -1).
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}
} // namespace

// The sphere comes first, and method 0 then narrows a hit by the object's turned rectangle.
// Methods other than 0 and 1 stop at the sphere.
bool CBaseObject::TestCollisionSphere(const Vector3& point, float radius, int method)
{
    const Vector3 c = GetObjectPosition();
    const float reach = radius + m_radius;
    if (method == 1)
    {
        const float dx = point.x - c.x, dz = point.z - c.z;
        return dx * dx + dz * dz <= reach * reach;
    }
    // The position lies at the foot of the object, so the sphere's centre is raised by half the
    // height.
    const Vector3 center(c.x, c.y + GetHeight() * 0.5f, c.z);
    const bool inSphere = (point - center).LengthSq() <= reach * reach;
    if (method != 0 || !inSphere)
        return inSphere;
    switch (m_shape)
    {
    case SHAPE_SQUARE:
    case SHAPE_SPHERE:
        return true;
    case SHAPE_RECT:
    case SHAPE_BOX:
    {
        // Height takes no part from here on; only the sphere above limits y. With a width of 4 and
        // a radius of 1, local x may reach 3 either way.
        const Vector3 local = RotateY(point - center, -m_facing);
        const float margin = radius != 0 ? radius : 0.0f;
        return std::fabs(local.x) <= m_width * 0.5f + margin &&
               std::fabs(local.z) <= m_depth * 0.5f + margin;
    }
    default:
        return false;
    }
}

bool CBaseObject::TestCollisionObject(CBaseObject* other)
{
    if (!other)
        return false;
    // The other object counts as a sphere of its physics radius at its position, whatever its
    // shape, so swapping the two objects can change the answer.
    return TestCollisionSphere(other->GetObjectPosition(), other->GetPhysicsRadius(), 0);
}

bool CBaseObject::TestCollisionRay(const Ray& ray, float& distance)
{
    const Vector3 c = GetObjectPosition();
    const Vector3 center(c.x, c.y + m_radius, c.z);
    const Vector3 dir = ray.direction.Normalized();
    const Vector3 o = ray.origin - center;
    const float b = 2 * Vector3::Dot(dir, o);
    // The unit direction makes the quadratic's leading factor 1, and q is its discriminant:
    // negative on a miss, zero when the line grazes the sphere. Starting 10 from the centre of a
    // sphere of radius 2 and heading at it, b is -20 and q is 16, the crossings lie at 8 and 12,
    // and distance becomes 8. On a miss distance keeps its old value.
    const float q = b * b - 4 * (o.LengthSq() - m_radius * m_radius);
    if (q < 0)
        return false;
    const float root = std::sqrt(q);
    const float t1 = std::fabs((-b - root) * 0.5f);
    const float t2 = std::fabs((root - b) * 0.5f);
    distance = std::fmin(t1, t2);
    return true;
}

float CBaseObject::TestShapeCollision(Vector3& point, float radius, bool push)
{
    const Vector3 position = GetObjectPosition();
    Vector3 d = point - position;
    if (m_shape == SHAPE_RECT || m_shape == SHAPE_BOX)
    {
        // In the object's own axes the faces lie at plus and minus hx and hz. The y offset is
        // carried through unchanged and takes no part in the depth.
        d = RotateY(d, -m_facing);
        float hx = m_width * 0.5f, hz = m_depth * 0.5f;
        if (radius != 0)
        {
            hx += radius;
            hz += radius;
        }
        const float xLow = hx - d.x, xHigh = hx + d.x;
        const float zLow = hz - d.z, zHigh = hz + d.z;
        const float depthX = std::fmin(xLow, xHigh), depthZ = std::fmin(zLow, zHigh);
        // The nearest of the four faces gives the depth, negative once the point is past one of
        // them. With hx 2, hz 3 and a local point at x 1.5, z 0, the depths are 0.5 and 3, so a
        // push sets x to 2 and the result is still 0.5, the depth before the push.
        const float result = std::fmin(depthX, depthZ);
        if (push && result > 0)
        {
            if (depthX < depthZ)
                d.x = xLow <= xHigh ? hx : -hx;
            else
                d.z = zLow <= zHigh ? hz : -hz;
            point = position + RotateY(d, m_facing);
        }
        return result;
    }
    const float d2 = d.LengthSq();
    // Round shapes measure from the position itself and ignore push. For a tiny offset the squared
    // length, itself almost zero, stands in for the root.
    const float length = d2 <= kTiny ? d2 : std::sqrt(d2);
    return radius + m_radius - length;
}

float CBaseObject::TestShapeCollisionObject(CBaseObject* other)
{
    if (!other)
        return 0;
    // This is a copy and push is off, so neither object moves.
    Vector3 p = other->GetObjectPosition();
    return TestShapeCollision(p, other->GetPhysicsRadius(), false);
}

void CBaseObject::GetOBB(CShapeOBB& out)
{
    GetObjectCenter(out.center);
    out.extents = Vector3(m_width * 0.5f, m_height * 0.5f, m_depth * 0.5f);
    const float c = std::cos(m_facing), s = std::sin(m_facing);
    out.rotation.MakeZero();
    // The rows are the object's axes in world space, the same turn that RotateY applies.
    out.rotation.m[0][0] = c;
    out.rotation.m[0][2] = -s;
    out.rotation.m[1][1] = 1;
    out.rotation.m[2][0] = s;
    out.rotation.m[2][2] = c;
}

void CBaseObject::GetAABB(CShapeAABB& out)
{
    GetObjectCenter(out.center);
    out.extents = Vector3(m_width * 0.5f, m_height * 0.5f, m_depth * 0.5f);
}

void CBaseObject::GetVerticesWithOrigin(const Vector3& origin, Vector3* out, int* count)
{
    const float r = m_radius;
    // A zero radius yields a single point whatever the sizes are. Otherwise the count is 4 or 8,
    // so out needs room for eight.
    if (r == 0)
    {
        out[0] = origin;
        *count = 1;
        return;
    }
    float hx = r, hz = r, top = 0;
    bool rotated = false;
    switch (m_shape)
    {
    case SHAPE_SQUARE:
        break;
    case SHAPE_SPHERE:
        top = 2 * r;
        break;
    case SHAPE_RECT:
        hx = m_width * 0.5f;
        hz = m_depth * 0.5f;
        rotated = m_facing != 0;
        break;
    case SHAPE_BOX:
    default:
        hx = m_width * 0.5f;
        hz = m_depth * 0.5f;
        top = m_height;
        rotated = m_facing != 0;
        break;
    }
    // The corners run round the edge, and the top level repeats them in the same order, so vertex
    // i + 4 stands above vertex i. The line indices of the bounding-shape drawing depend on this.
    const float corners[4][2] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
    const bool hasTop = m_shape == SHAPE_SPHERE || m_shape == SHAPE_BOX ||
                        (m_shape != SHAPE_SQUARE && m_shape != SHAPE_RECT);
    int n = 0;
    for (int level = 0; level < (hasTop ? 2 : 1); ++level)
        for (const auto& corner : corners)
        {
            Vector3 offset(corner[0], level == 0 ? 0.0f : top, corner[1]);
            if (rotated)
                offset = RotateY(offset, m_facing);
            out[n++] = origin + offset;
        }
    *count = n;
}

} // namespace VornEngine
