/*
 * Converts a quaternion to heading, attitude and bank, handling the two poles before the general
 * formulas.
 */
#include "models/bvh/BvhEuler.h"

#include <cmath>

namespace VornEngine
{

EulerAngles QuaternionToEuler(const Quaternion& q)
{
    const float x2 = q.x * q.x, y2 = q.y * q.y, z2 = q.z * q.z, w2 = q.w * q.w;
    // The squared length scales the pole limits, so no normalising is needed: (0, 0, 2, 2) gives u
    // = 8 and s = 4, above 3.992, a pole.
    const float u = x2 + y2 + z2 + w2;
    const float s = q.x * q.y + q.z * q.w;
    EulerAngles e;
    if (s > 0.499f * u)
    {
        e.heading = 2 * std::atan2(q.x, q.w);
        e.attitude = 1.5707964f;
        return e;
    }
    if (s < -0.499f * u)
    {
        e.heading = -2 * std::atan2(q.x, q.w);
        e.attitude = -1.5707964f;
        return e;
    }
    e.heading = std::atan2(2 * q.y * q.w - 2 * q.x * q.z, x2 - y2 - z2 + w2);
    e.attitude = std::asin(2 * s / u);
    e.bank = std::atan2(2 * q.x * q.w - 2 * q.y * q.z, -x2 + y2 - z2 + w2);
    return e;
}

} // namespace VornEngine
