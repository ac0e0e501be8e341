/*
 * Checks the math types against values worked out by hand and against each other, such as
 * quaternions against the matrices they stand for. Results go through the tolerance helpers where
 * rounding matters and are compared exactly where the inputs allow it. The cases fix the
 * conventions callers depend on: points are row vectors, so the left matrix of a product acts
 * first, and projected depth runs from 0 to 1. They also pin down degenerate input, such as zero
 * lengths, singular matrices and empty boxes.
 */
#include <gtest/gtest.h>

#include "platform/math/VornMath.h"

using namespace VornEngine;

namespace
{
// Default tolerance for single precision values around 1; tests with larger numbers or longer
// calculations pass a wider one.
constexpr float kEps = 1e-5f;

void ExpectNear(const Vector3& expected, const Vector3& actual, float eps = kEps)
{
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

void ExpectNear(const Matrix4& expected, const Matrix4& actual, float eps = kEps)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected.m[r][c], actual.m[r][c], eps) << "at " << r << "," << c;
}

// Quaternions q and -q are the same rotation.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual)
{
    // A negative dot product means the two lie on opposite hemispheres, so one is negated before
    // the components are compared.
    const float sign = Quaternion::Dot(expected, actual) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(expected.x, sign * actual.x, kEps);
    EXPECT_NEAR(expected.y, sign * actual.y, kEps);
    EXPECT_NEAR(expected.z, sign * actual.z, kEps);
    EXPECT_NEAR(expected.w, sign * actual.w, kEps);
}

// A quarter turn, which maps the axes onto each other and keeps expected values whole.
const float kQuarter = kHalfPi;
} // namespace

TEST(Vector, ProductsAndNormalising)
{
    // 1 * 4 + 2 * -5 + 3 * 6 = 12.
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Cross({1, 0, 0}, {0, 1, 0}), Vector3(0, 0, 1));
    // Swapping the operands flips the sign.
    EXPECT_EQ(Vector3::Cross({0, 1, 0}, {1, 0, 0}), Vector3(0, 0, -1));
    ExpectNear({0.6f, 0, 0.8f}, Vector3(3, 0, 4).Normalized());
    // Zero vectors must come back as zero and not as NaN from a division by zero length.
    EXPECT_EQ(Vector3().Normalized(), Vector3());
    EXPECT_EQ(Vector2().Normalized(), Vector2());
    EXPECT_EQ(Vector4().Normalized(), Vector4());
    // The z part of the 2D cross product: 1 * 1 - 0 * 0 = 1, positive when the second vector is
    // counter-clockwise of the first.
    EXPECT_FLOAT_EQ(Vector2::CCW({1, 0}, {0, 1}), 1.0f);
    EXPECT_EQ(Vector3::Minimize({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Maximize({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    // Splines pass through their end points with the given tangents.
    const Vector3 p1(0, 0, 0), p2(1, 2, 3), t(5, 5, 5);
    ExpectNear(p1, Vector3::Hermite(p1, t, p2, t, 0.0f));
    ExpectNear(p2, Vector3::Hermite(p1, t, p2, t, 1.0f));
    // With both tangents equal to p2 - p1 the curve is a straight line, so its middle is the
    // midpoint.
    ExpectNear({0.5f, 1, 1.5f}, Vector3::Hermite(p1, p2 - p1, p2, p2 - p1, 0.5f));
    ExpectNear(p2, Vector3::CatmullRom({-1, -2, -3}, p1, p2, {2, 4, 6}, 1.0f));
    // The weights apply to the second and third corner: 0.5 along x and 0.25 along y.
    ExpectNear({0.5f, 0.25f, 0},
               Vector3::BaryCentric({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.5f, 0.25f));
}

// Points through the builders, against values worked out by hand.
TEST(Matrix4, BuildersMovePointsAsExpected)
{
    struct Case
    {
        const char* name;
        Matrix4 matrix;
        Vector3 in, out;
    };
    // In "translate then rotate" the origin moves to (1, 0, 0) first and then turns to (0, 1, 0);
    // the other order would leave it at (1, 0, 0). Roll likewise comes before yaw. The fov cases
    // use 90 degrees, so at depth 100 the half height is 100, and aspect 2 makes the half width
    // 200. The point shadow follows the line from (0, 4) through (1, 2) down to x = 2. The axis of
    // length 2 and the plane (0, 2, 0, -2) show that these inputs need not be normalised.
    const Case cases[] = {
        {"rotate x", Matrix4::RotationX(kQuarter), {0, 1, 0}, {0, 0, 1}},
        {"rotate y", Matrix4::RotationY(kQuarter), {1, 0, 0}, {0, 0, -1}},
        {"rotate z", Matrix4::RotationZ(kQuarter), {1, 0, 0}, {0, 1, 0}},
        {"axis y", Matrix4::RotationAxis({0, 2, 0}, kQuarter), {1, 0, 0}, {0, 0, -1}},
        {"yaw pitch roll",
         Matrix4::RotationYawPitchRoll(kQuarter, 0, kQuarter),
         {1, 0, 0},
         {0, 1, 0}},
        {"translate", Matrix4::Translation(1, 2, 3), {1, 1, 1}, {2, 3, 4}},
        {"scale", Matrix4::Scaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
        {"translate then rotate",
         Matrix4::Translation(1, 0, 0) * Matrix4::RotationZ(kQuarter),
         {0, 0, 0},
         {0, 1, 0}},
        {"look at from -z",
         Matrix4::LookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0}),
         {1, 0, 0},
         {1, 0, 5}},
        {"look at from +x",
         Matrix4::LookAtLH({5, 0, 0}, {0, 0, 0}, {0, 1, 0}),
         {0, 0, 1},
         {1, 0, 5}},
        {"look at rh", Matrix4::LookAtRH({0, 0, 5}, {0, 0, 0}, {0, 1, 0}), {1, 0, 0}, {1, 0, -5}},
        {"fov near", Matrix4::PerspectiveFovLH(kQuarter, 1, 1, 100), {1, 1, 1}, {1, 1, 0}},
        {"fov far", Matrix4::PerspectiveFovLH(kQuarter, 2, 1, 100), {200, 100, 100}, {1, 1, 1}},
        {"fov rh far", Matrix4::PerspectiveFovRH(kQuarter, 1, 1, 100), {0, 0, -100}, {0, 0, 1}},
        {"perspective", Matrix4::PerspectiveLH(4, 2, 2, 10), {2, 1, 2}, {1, 1, 0}},
        {"off centre", Matrix4::PerspectiveOffCenterLH(0, 2, 0, 2, 1, 10), {2, 0, 1}, {1, -1, 0}},
        {"ortho", Matrix4::OrthoLH(2, 4, 0, 10), {1, 2, 10}, {1, 1, 1}},
        {"ortho rh", Matrix4::OrthoRH(2, 4, 0, 10), {1, 2, -10}, {1, 1, 1}},
        {"ortho off centre",
         Matrix4::OrthoOffCenterLH(0, 100, 0, 50, 0, 1),
         {100, 50, 0},
         {1, 1, 0}},
        {"reflect y=1", Matrix4::Reflect({0, 2, 0, -2}), {1, 3, 3}, {1, -1, 3}},
        {"shadow from above", Matrix4::Shadow({0, 1, 0, 0}, {0, 1, 0, 0}), {1, 2, 3}, {1, 0, 3}},
        {"shadow from a point", Matrix4::Shadow({0, 4, 0, 1}, {0, 1, 0, 0}), {1, 2, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // TransformCoord divides by w, which the perspective and point shadow cases depend on.
        ExpectNear(c.out, Vector3::TransformCoord(c.in, c.matrix), 1e-4f);
    }
}

TEST(Matrix4, InverseTransposeAndDeterminant)
{
    const Matrix4 m = Matrix4::Scaling(2, 3, 4) * Matrix4::RotationYawPitchRoll(0.3f, 0.5f, 0.7f) *
                      Matrix4::Translation(5, -6, 7);
    Matrix4 inverse;
    float det = 0;
    ASSERT_TRUE(Matrix4::Inverse(m, inverse, &det));
    // Only the scaling changes volume: 2 * 3 * 4 = 24. Rotation and translation contribute a
    // factor of 1.
    EXPECT_NEAR(det, 24.0f, 1e-4f);
    // Multiplying on both sides shows a true inverse and not one that only works from the right.
    ExpectNear(Matrix4::Identity(), m * inverse);
    ExpectNear(Matrix4::Identity(), inverse * m);

    Matrix4 untouched = Matrix4::Translation(1, 1, 1);
    // A zero scale has no inverse. The call must report that and leave the output as it was, so
    // callers can keep their old value.
    EXPECT_FALSE(Matrix4::Inverse(Matrix4::Scaling(1, 0, 1), untouched));
    EXPECT_EQ(untouched, Matrix4::Translation(1, 1, 1));

    const Matrix4 t = Matrix4::Transpose(Matrix4::Translation(1, 2, 3));
    // Translation sits in the last row, m[3][0] to m[3][2], and so moves to the last column when
    // transposed.
    EXPECT_EQ(t.m[0][3], 1.0f);
    EXPECT_EQ(t.m[2][3], 3.0f);
    EXPECT_TRUE(Matrix4::Identity().IsIdentity());
    EXPECT_FALSE(t.IsIdentity());
}

TEST(Matrix4, DecomposeRebuildsTheMatrix)
{
    const Quaternion rotation = Quaternion::RotationYawPitchRoll(0.4f, -0.2f, 1.1f);
    const Vector3 translation(3, 4, 5);
    // Scale, rotate, translate is the order that Decompose takes apart. The scale is uniform so
    // that AffineTransformation, which takes a single factor, can rebuild the matrix below.
    const Matrix4 m = Matrix4::Scaling(2, 2, 2) * Matrix4::RotationQuaternion(rotation) *
                      Matrix4::Translation(translation);
    Vector3 s, t;
    Quaternion q;
    ASSERT_TRUE(m.Decompose(s, q, t));
    ExpectNear({2, 2, 2}, s);
    ExpectNear(translation, t);
    ExpectSameRotation(rotation, q);
    // The null pointer stands for no rotation centre.
    ExpectNear(m, Matrix4::AffineTransformation(2, nullptr, &q, &t), 1e-4f);
    // A zero scale flattens an axis, so no rotation can be recovered from it.
    EXPECT_FALSE(Matrix4::Scaling(0, 1, 1).Decompose(s, q, t));
}

TEST(Quaternion, AgreesWithMatrices)
{
    ExpectNear(Matrix4::RotationY(kQuarter),
               Matrix4::RotationQuaternion(Quaternion::RotationAxis({0, 1, 0}, kQuarter)));
    // The axes are not of unit length, so RotationAxis has to normalise them for the matrix
    // comparisons to hold.
    const Quaternion a = Quaternion::RotationAxis({1, 2, 3}, 0.8f);
    const Quaternion b = Quaternion::RotationAxis({-2, 1, 0.5f}, 2.1f);
    // Multiply(a, b) rotates by a first, as the matrix product does.
    ExpectNear(Matrix4::RotationQuaternion(a) * Matrix4::RotationQuaternion(b),
               Matrix4::RotationQuaternion(Quaternion::Multiply(a, b)));
    // Both types must apply yaw, pitch and roll in the same order, or the same angles would give
    // different rotations.
    ExpectNear(Matrix4::RotationYawPitchRoll(0.3f, 0.5f, 0.7f),
               Matrix4::RotationQuaternion(Quaternion::RotationYawPitchRoll(0.3f, 0.5f, 0.7f)));
    // Matrix to quaternion on every branch (w, x, y and z largest).
    for (const Quaternion& q :
         {a, b, Quaternion::RotationAxis({1, 0, 0}, 3.0f),
          Quaternion::RotationAxis({0, 1, 0}, 3.0f), Quaternion::RotationAxis({0, 0, 1}, 3.0f)})
        ExpectSameRotation(Quaternion::Normalize(q),
                           Quaternion::RotationMatrix(Matrix4::RotationQuaternion(q)));
    ExpectSameRotation(Quaternion::Identity(), Quaternion::Multiply(a, Quaternion::Inverse(a)));
    // Zero length must give zero back rather than NaN.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion(0, 0, 0, 0));
    Vector3 axis;
    float angle = 0;
    Quaternion::ToAxisAngle(Quaternion::RotationAxis({0, 0, 1}, 1.5f), axis, angle);
    EXPECT_NEAR(angle, 1.5f, kEps);
}

TEST(Quaternion, SlerpAndSquad)
{
    const Quaternion identity = Quaternion::Identity();
    const Quaternion quarter = Quaternion::RotationAxis({0, 0, 1}, kQuarter);
    ExpectSameRotation(Quaternion::RotationAxis({0, 0, 1}, kQuarter / 2),
                       Quaternion::Slerp(identity, quarter, 0.5f));
    // The shorter arc is taken when the second key sits on the other hemisphere.
    ExpectSameRotation(Quaternion::RotationAxis({0, 0, 1}, kQuarter / 2),
                       Quaternion::Slerp(identity, -quarter, 0.5f));
    ExpectSameRotation(quarter, Quaternion::Slerp(identity, quarter, 1.0f));
    // Nearly equal keys fall back to linear weights.
    const Quaternion close = Quaternion::RotationAxis({0, 0, 1}, 0.001f);
    // Keys 0.001 radian apart have a dot product so close to 1 that dividing by the sine of the
    // angle would lose precision. Halfway must still be 0.0005.
    ExpectSameRotation(Quaternion::Slerp(identity, close, 0.5f),
                       Quaternion::RotationAxis({0, 0, 1}, 0.0005f));

    // Keys at 0, 0.5, 1 and 1.5 radians; squad runs between the middle two.
    const Quaternion q0 = Quaternion::RotationAxis({0, 1, 0}, 0.0f);
    const Quaternion q1 = Quaternion::RotationAxis({0, 1, 0}, 0.5f);
    const Quaternion q2 = Quaternion::RotationAxis({0, 1, 0}, 1.0f);
    const Quaternion q3 = Quaternion::RotationAxis({0, 1, 0}, 1.5f);
    Quaternion a, b, c;
    // The last key is negated on purpose. It is the same rotation, and the setup must not let its
    // sign bend the curve.
    Quaternion::SquadSetup(q0, q1, q2, -q3, a, b, c);
    // Parameter 0 gives the first key and 1 the next; c takes the place of q2, and a and b are the
    // inner control points.
    ExpectSameRotation(q1, Quaternion::Squad(q1, a, b, c, 0.0f));
    ExpectSameRotation(q2, Quaternion::Squad(q1, a, b, c, 1.0f));
    // Evenly spaced keys about one axis: squad is the uniform rotation.
    ExpectSameRotation(Quaternion::RotationAxis({0, 1, 0}, 0.75f),
                       Quaternion::Squad(q1, a, b, c, 0.5f));
}

TEST(Plane, FromPointsTransformAndIntersect)
{
    // The normal is the cross product of the two edges from the first point, z cross x = +y, so
    // the order of the points decides which side is the front.
    const Plane ground = Plane::FromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(ground, Plane(0, 1, 0, 0));
    EXPECT_FLOAT_EQ(Plane::DotCoord(ground, {5, 2, 1}), 2.0f);
    EXPECT_FLOAT_EQ(Plane::DotNormal(ground, {5, 2, 1}), 2.0f);
    EXPECT_FLOAT_EQ(Plane::Dot(ground, {5, 2, 1, 0}), 2.0f);

    // The plane y = 3 is written y - 3 = 0, hence d = -3.
    const Plane raised = ground.TransformedBy(Matrix4::Translation(0, 3, 0));
    EXPECT_NEAR(raised.b, 1.0f, kEps);
    EXPECT_NEAR(raised.d, -3.0f, kEps);
    // The quarter turn about z carries the normal from +y to -x.
    const Plane tilted = ground.TransformedBy(Matrix4::RotationZ(kQuarter));
    EXPECT_NEAR(tilted.a, -1.0f, kEps);
    EXPECT_NEAR(tilted.b, 0.0f, kEps);

    // The whole plane, d included, is divided by the normal's length of 2; scaling only the normal
    // would move the plane.
    const Plane n = Plane::Normalize({0, 0, 2, 4});
    EXPECT_EQ(n, Plane(0, 0, 1, 2));
    EXPECT_EQ(Plane::Normalize(Plane()), Plane());

    Vector3 hit;
    // The hit at y = 3 lies beyond the second point, so the line is taken as endless and not as a
    // segment.
    ASSERT_TRUE(Plane::IntersectLine(raised, {1, 0, 1}, {1, 1, 1}, hit));
    ExpectNear({1, 3, 1}, hit);
    // This line runs parallel to the plane and never meets it.
    EXPECT_FALSE(Plane::IntersectLine(raised, {0, 0, 0}, {1, 0, 0}, hit));
}

TEST(Ray, TriangleBoxAndSphere)
{
    const Ray down({0.25f, 5, 0.25f}, {0, -1, 0});
    float distance = 0, u = 0, v = 0;
    ASSERT_TRUE(down.IntersectTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, distance, &u, &v));
    // The ray starts 5 above the triangle with a unit direction, so the distance is 5. u weighs
    // the second corner and v the third.
    EXPECT_NEAR(distance, 5.0f, kEps);
    EXPECT_NEAR(u, 0.25f, kEps);
    EXPECT_NEAR(v, 0.25f, kEps);
    // Both faces count; a triangle behind the origin does not.
    EXPECT_TRUE(down.IntersectTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, distance));
    EXPECT_FALSE(Ray({0.25f, -1, 0.25f}, {0, -1, 0})
                     .IntersectTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, distance));
    EXPECT_FALSE(
        Ray({2, 5, 2}, {0, -1, 0}).IntersectTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, distance));

    const Vector3 lo(-1, -1, -1), hi(1, 1, 1);
    EXPECT_TRUE(Ray({-5, 0, 0}, {1, 0, 0}).HitsBox(lo, hi));
    EXPECT_FALSE(Ray({-5, 2, 0}, {1, 0, 0}).HitsBox(lo, hi));
    // The box lies behind the origin, so it does not count although the line would cross it.
    EXPECT_FALSE(Ray({-5, 0, 0}, {-1, 0, 0}).HitsBox(lo, hi));
    // A ray that starts inside the box counts as a hit.
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 1, 0}).HitsBox(lo, hi));
    EXPECT_FALSE(Ray({3, 0, 0}, {0, 1, 0}).HitsBox(lo, hi));

    // The direction has length 2, so the sphere test has to work with directions that are not
    // normalised. The ray passes 0.5 from the centre of a sphere of radius 1.
    EXPECT_TRUE(Ray({-5, 0.5f, 0}, {2, 0, 0}).HitsSphere({0, 0, 0}, 1));
    EXPECT_FALSE(Ray({-5, 1.5f, 0}, {2, 0, 0}).HitsSphere({0, 0, 0}, 1));
    EXPECT_FALSE(Ray({5, 0, 0}, {1, 0, 0}).HitsSphere({0, 0, 0}, 1));
    // The origin is inside the sphere, so it counts even though the ray heads outwards.
    EXPECT_TRUE(Ray({0.5f, 0, 0}, {1, 0, 0}).HitsSphere({0, 0, 0}, 1));

    // Translation moves the origin but must leave the direction alone.
    const Ray moved = down.Transformed(Matrix4::Translation(1, 0, 0));
    ExpectNear({1.25f, 5, 0.25f}, moved.origin);
    ExpectNear({0, -1, 0}, moved.direction);
}

TEST(ProjectAndUnproject, ScreenPixelsAndBack)
{
    const Viewport viewport{0, 0, 800, 600, 0, 1};
    const Matrix4 id = Matrix4::Identity();
    // x is (0 + 1) / 2 * 800 = 400 and y is (1 - 0) / 2 * 600 = 300.
    ExpectNear({400, 300, 0.5f}, Vector3::Project({0, 0, 0.5f}, viewport, id, id, id));
    // Screen y grows downwards, so the upper right corner of the clip space lands at (800, 0).
    ExpectNear({800, 0, 0}, Vector3::Project({1, 1, 0}, viewport, id, id, id));

    const Matrix4 proj = Matrix4::PerspectiveFovLH(0.8f, 4.0f / 3.0f, 1, 100);
    const Matrix4 view = Matrix4::LookAtLH({3, 4, -10}, {0, 0, 0}, {0, 1, 0});
    const Matrix4 world = Matrix4::Translation(1, 0, 0);
    const Vector3 p(0.5f, 1, 2);
    const Vector3 screen = Vector3::Project(p, viewport, proj, view, world);
    // The round trip passes through an inverse and two divisions by w, hence the wider tolerance.
    ExpectNear(p, Vector3::Unproject(screen, viewport, proj, view, world), 1e-3f);
}

TEST(CShapeBox, EmptyBoxAndExtending)
{
    CShapeBox box;
    // An empty box is inverted, with min at +1e33 and max at -1e33, so the first point added
    // replaces both without a special case.
    EXPECT_FALSE(box.IsValid());
    EXPECT_EQ(box.max, Vector3(-1e33f, -1e33f, -1e33f));
    EXPECT_EQ(box.min, Vector3(1e33f, 1e33f, 1e33f));
    box.ExtendByPoint({1, 2, 3});
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box.min, Vector3(1, 2, 3));
    EXPECT_EQ(box.max, Vector3(1, 2, 3));

    const CShapeBox others[] = {CShapeBox({-1, 0, 0}, {0, 5, 0}), CShapeBox({0, 0, 9}, {0, 0, 10})};
    box.Extend(others, 2);
    EXPECT_EQ(box.min, Vector3(-1, 0, 0));
    EXPECT_EQ(box.max, Vector3(1, 5, 10));
    box.Extend(CShapeBox()); // an empty child leaves the bounds as they are
    EXPECT_EQ(box.min, Vector3(-1, 0, 0));
    EXPECT_EQ(box.max, Vector3(1, 5, 10));
    box.Translate({1, 1, 1});
    // After the move the box runs from (0, 1, 1) to (2, 6, 11), with the middle at (1, 3.5, 6).
    EXPECT_EQ(box.GetCenter(), Vector3(1, 3.5f, 6));
    // This is exactly the min corner, so the bounds are inclusive.
    EXPECT_TRUE(box.Contains({0, 1, 1}));
    EXPECT_FALSE(box.Contains({0, 0, 0}));
    box.SetEmpty();
    EXPECT_FALSE(box.IsValid());

    // Positions inside interleaved vertices.
    const float vertices[] = {1, 2, 3, 99, -1, 5, 0, 99};
    // The stride is in bytes: 16 steps over the fourth float. If a 99 got into the bounds, the
    // checks below would fail.
    const CShapeBox bounds = CShapeBox::FromPoints(vertices, 2, 4 * sizeof(float));
    EXPECT_EQ(bounds.min, Vector3(-1, 2, 0));
    EXPECT_EQ(bounds.max, Vector3(1, 5, 3));
    EXPECT_FALSE(CShapeBox::FromPoints(vertices, 0, 16).IsValid());
}

TEST(Color, PackingFloatsAndText)
{
    const ColorARGB c = MakeColorARGB(0x80, 255, 16, 1);
    EXPECT_EQ(c, 0x80ff1001u);
    EXPECT_EQ(MakeColorXRGB(1, 2, 3), 0xff010203u);
    // Alpha is the last argument but still goes into the top byte.
    EXPECT_EQ(MakeColorRGBA(1, 2, 3, 4), 0x04010203u);
    EXPECT_EQ(ColorAlpha(c), 0x80);
    EXPECT_EQ(ColorRed(c), 255);
    EXPECT_EQ(LinearColor(c).ToARGB(), c);
    // Values are clamped to 0..1 before packing, and 0.5 * 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(LinearColor(2.0f, -1.0f, 0.5f, 1.0f).ToARGB(), 0xffff0080u);
    EXPECT_EQ(LinearColor::Modulate({1, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}),
              LinearColor(0.5f, 0.25f, 0, 1));

    EXPECT_EQ(ColorToRGBText(c), "255 16 1");
    EXPECT_EQ(ColorToRGBAText(c), "255 16 1 128");

    struct Case
    {
        const char* text;
        int count;
        int first;
    };
    // Parsing stops at the first text that is no number, so "12 x 3" yields one value. It also
    // stops at the limit: the second row holds five numbers and gives four.
    const Case cases[] = {{"255 128 0", 3, 255}, {"  -4\t5 6 7 8", 4, -4},
                          {"12 x 3", 1, 12},     {"", 0, 0},
                          {"abc", 0, 0},         {"+7", 1, 7}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.text);
        // Zeroed so that rows without a number can expect 0 in the first slot.
        int values[4] = {};
        EXPECT_EQ(ParseColorInts(k.text, values, 4), k.count);
        EXPECT_EQ(values[0], k.first);
    }
    // Null text counts as no numbers, and the null output is then not written.
    EXPECT_EQ(ParseColorInts(nullptr, nullptr, 4), 0);
}
