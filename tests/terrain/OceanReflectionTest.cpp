// The reflection pass's view, projection, clip plane and clear colour.
#include <gtest/gtest.h>

#include <cmath>

#include "terrain/ocean/OceanReflection.h"

using namespace VornEngine;

namespace
{
Vector3 Apply(const Matrix4& m, const Vector3& p)
{
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}
} // namespace

TEST(OceanReflection, WidenedFieldOfView)
{
    EXPECT_NEAR(OceanReflection::FieldOfView(1.0f, 1.25f), 2 * std::atan(std::tan(0.5) * 1.25),
                1e-6);
    EXPECT_NEAR(OceanReflection::FieldOfView(0.8f, 1.0f), 0.8f, 1e-6);
}

TEST(OceanReflection, MirroredViewSeesTheWorldFromBelowTheWater)
{
    const float level = 2;
    const Matrix4 view =
        OceanReflection::MirroredView(Vector3(0, 12, 0), Vector3(0, 12, 10), level);
    const Vector3 eye = Apply(view, Vector3(0, -8, 0));
    EXPECT_NEAR(eye.x, 0, 1e-5);
    EXPECT_NEAR(eye.y, 0, 1e-5);
    EXPECT_NEAR(eye.z, 0, 1e-5);
    const Vector3 ahead = Apply(view, Vector3(0, -8, 10));
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // Up is down: a point above the mirrored eye is below the view's centre, and the roll
    // swaps left and right.
    EXPECT_LT(Apply(view, Vector3(0, -7, 10)).y, 0.0f);
    EXPECT_LT(Apply(view, Vector3(1, -8, 10)).x, 0.0f);
}

TEST(OceanReflection, ClipPlanes)
{
    struct Case
    {
        bool under;
        float level, originY;
        float expected[4];
    };
    const Case cases[] = {
        {false, 0, 0, {0, 1, 0, 0.2f}},
        {false, 5, 1, {0, 1, 0, -3.8f}},
        {true, 0, 0, {0, -1, 0, 0.1f}},
        {true, 5, 1, {0, -1, 0, 4.1f}},
    };
    for (const Case& c : cases)
    {
        float plane[4];
        OceanReflection::WorldClipPlane(c.under, c.level, c.originY, plane);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(plane[i], c.expected[i]) << c.under << " " << c.level << " " << i;
    }
}

TEST(OceanReflection, PlanesFollowTheTransform)
{
    // y >= 2 moved up by 5 is y >= 7.
    const float plane[4] = {0, 1, 0, -2};
    float out[4];
    OceanReflection::TransformPlane(plane, Matrix4::Translation(0, 5, 0), out);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[1], 1);
    EXPECT_FLOAT_EQ(out[3], -7);
    // A singular matrix leaves the plane as it is.
    OceanReflection::TransformPlane(plane, Matrix4(), out);
    EXPECT_EQ(out[3], -2);
}

TEST(OceanReflection, ClearColourHasNoAlpha)
{
    EXPECT_EQ(OceanReflection::ClearColor(LinearColor(1, 0.5f, -1, 1)),
              MakeColorARGB(0, 255, 128, 0));
}
