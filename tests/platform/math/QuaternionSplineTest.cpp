/*
 * Checks quaternion interpolation and the Hermite curve against values from closed formulas. Slerp
 * is compared with the sine and cosine of the half angle, and squad is tested at its ends and with
 * four equal keys. SquadSetup has to run before Squad, since it fills the three control values
 * that Squad takes after the first key.
 */
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VornEngine;

namespace
{

// Compares the components with their signs, so q and -q count as different here; a caller that
// accepts either must fix the sign first.
void ExpectQuaternion(const Quaternion& q, float x, float y, float z, float w)
{
    EXPECT_NEAR(q.x, x, 1e-5f);
    EXPECT_NEAR(q.y, y, 1e-5f);
    EXPECT_NEAR(q.z, z, 1e-5f);
    EXPECT_NEAR(q.w, w, 1e-5f);
}

} // namespace

TEST(QuaternionSplineTest, SlerpAgainstValuesByHand)
{
    const Quaternion a = Quaternion::Identity();
    const Quaternion b(0, 0, std::sin(0.5f), std::cos(0.5f)); // one radian about z
    // Halfway: half a radian; a quarter: a quarter radian.
    const Quaternion half = Quaternion::Slerp(a, b, 0.5f);
    // A quaternion holds half its angle, so a rotation of 0.5 radian shows up as sin and cos of
    // 0.25.
    ExpectQuaternion(half, 0, 0, std::sin(0.25f), std::cos(0.25f));
    ExpectQuaternion(Quaternion::Slerp(a, b, 0.25f), 0, 0, std::sin(0.125f), std::cos(0.125f));
    ExpectQuaternion(Quaternion::Slerp(a, b, 0), 0, 0, 0, 1);
    ExpectQuaternion(Quaternion::Slerp(a, b, 1), b.x, b.y, b.z, b.w);
    // The shorter arc: -b is the same rotation as b.
    ExpectQuaternion(Quaternion::Slerp(a, -b, 0.5f), 0, 0, std::sin(0.25f), std::cos(0.25f));
}

TEST(QuaternionSplineTest, SquadOfEqualKeysAndItsEnds)
{
    const Quaternion q = Quaternion::Normalize(Quaternion(0.2f, -0.4f, 0.1f, 0.9f));
    Quaternion a, b, c;
    // With four equal keys the curve must stand still for any parameter.
    Quaternion::SquadSetup(q, q, q, q, a, b, c);
    for (float f : {0.0f, 0.3f, 0.5f, 1.0f})
    {
        const Quaternion s = Quaternion::Squad(q, a, b, c, f);
        ExpectQuaternion(s, q.x, q.y, q.z, q.w);
    }
    // The axes differ from key to key, so the ends are tested on a curve that does not stay on one
    // circle.
    const Quaternion p0 = Quaternion::RotationAxis({0, 1, 0}, 0.1f);
    const Quaternion p1 = Quaternion::RotationAxis({0, 1, 0}, 0.6f);
    const Quaternion p2 = Quaternion::RotationAxis({1, 1, 0}, 1.2f);
    const Quaternion p3 = Quaternion::RotationAxis({1, 0, 0}, 1.5f);
    Quaternion::SquadSetup(p0, p1, p2, p3, a, b, c);
    const Quaternion start = Quaternion::Squad(p1, a, b, c, 0);
    const Quaternion end = Quaternion::Squad(p1, a, b, c, 1);
    ExpectQuaternion(start, p1.x, p1.y, p1.z, p1.w);
    // The end may come out as -p2, which is the same rotation, so it is brought to p2's hemisphere
    // first.
    const float sign = Quaternion::Dot(end, p2) < 0 ? -1.0f : 1.0f;
    ExpectQuaternion(end * sign, p2.x, p2.y, p2.z, p2.w);
}

TEST(QuaternionSplineTest, HermiteEnds)
{
    const Vector3 p1(1, 2, 3), t1(5, 0, 0), p2(-1, 0, 4), t2(0, 5, 0);
    const Vector3 start = Vector3::Hermite(p1, t1, p2, t2, 0);
    const Vector3 end = Vector3::Hermite(p1, t1, p2, t2, 1);
    EXPECT_FLOAT_EQ(start.x, 1);
    EXPECT_FLOAT_EQ(start.z, 3);
    EXPECT_FLOAT_EQ(end.x, -1);
    EXPECT_FLOAT_EQ(end.z, 4);
    // Halfway: (p1 + p2) / 2 + (t1 - t2) / 8.
    const Vector3 mid = Vector3::Hermite(p1, t1, p2, t2, 0.5f);
    // x is (1 - 1) / 2 + (5 - 0) / 8 = 0.625, and y is (2 + 0) / 2 + (0 - 5) / 8 = 0.375.
    EXPECT_FLOAT_EQ(mid.x, 0 + 5.0f / 8);
    EXPECT_FLOAT_EQ(mid.y, 1 - 5.0f / 8);
}
