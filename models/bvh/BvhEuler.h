#pragma once

#include "platform/math/Quaternion.h"

namespace VornEngine
{

// Rotation angles in radians: heading about y, attitude about z, bank about x.
struct EulerAngles
{
    float heading = 0;
    float attitude = 0;
    float bank = 0;
};

// The angles of a quaternion, not necessarily of unit length; near the poles (xy + zw beyond
// 0.499 of the squared length) the bank is 0 and the heading takes the whole turn.
EulerAngles QuaternionToEuler(const Quaternion& q);

} // namespace VornEngine
