/*
 * Checks the shape, frustum, culler and geometry helper math against values that can be worked out
 * by hand. Bounds come first, then rays against boxes and planes, then the frustum, whose tests
 * use the view-projection matrix built by the helper below. The random test instead maps
 * clip-space points back through the inverse matrix, so it knows which points lie inside without
 * asking the code under test. Comparisons are exact where the inputs give exact floats and use a
 * tolerance where rotations, inverses or trigonometry bring in rounding.
 */
#include <gtest/gtest.h>

#include "platform/math/FrustumCuller.h"
#include "platform/math/VornMath.h"

#include <random>

using namespace VornEngine;

namespace
{
// A camera at the origin looking along +z: near 1, far 100, 90 degrees.
Matrix4 ViewProjection()
{
    const Matrix4 view = Matrix4::LookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // Vectors are rows, so the view matrix stands on the left and is applied first. With 90
    // degrees and aspect 1, the half width at depth z is z itself: 1 at the near plane, 50 at z =
    // 50, 100 at the far plane.
    return view * Matrix4::PerspectiveFovLH(kHalfPi, 1.0f, 1.0f, 100.0f);
}
} // namespace

TEST(ShapeAABB, BuildsFromCornersPointsAndBoxes)
{
    CShapeAABB box;
    // The centre is the midpoint and the extents are half sizes: x runs from -1 to 3, so centre 1
    // and extent 2.
    box.SetMinMax({-1, 0, 2}, {3, 4, 6});
    EXPECT_EQ(Vector3(1, 2, 4), box.center);
    EXPECT_EQ(Vector3(2, 2, 2), box.extents);

    // No single point holds the whole minimum or maximum, so each axis has to be tracked on its
    // own.
    const Vector3 points[3] = {{0, 0, 0}, {2, -2, 1}, {-1, 4, 0}};
    box.SetFromPoints(points, 3);
    EXPECT_EQ(Vector3(-1, -2, 0), box.GetMin());
    EXPECT_EQ(Vector3(2, 4, 1), box.GetMax());

    // The second box spans x 4 to 6 and y -2 to 2. The union therefore takes its low x from the
    // first box and its high x and both y bounds from the second.
    const CShapeAABB parts[2] = {CShapeAABB({0, 0, 0}, {1, 1, 1}),
                                 CShapeAABB({5, 0, 0}, {1, 2, 1})};
    box.SetFromAABBs(parts, 2);
    EXPECT_EQ(Vector3(-1, -2, -1), box.GetMin());
    EXPECT_EQ(Vector3(6, 2, 1), box.GetMax());

    // The radius expected here is the largest extent, 5, not the half diagonal, which would be
    // about 5.48.
    EXPECT_FLOAT_EQ(5.0f, CShapeAABB({0, 0, 0}, {1, 5, 2}).GetRadius());
}

TEST(ShapeAABB, TransformKeepsTheRotatedBoxInside)
{
    CShapeAABB box({1, 0, 0}, {2, 1, 1});
    const Matrix4 m = Matrix4::RotationY(kHalfPi) * Matrix4::Translation(0, 5, 0);
    // The box is both source and destination, so the result must not be written before the input
    // has been used. The turn takes +x to -z: centre (1, 0, 0) becomes (0, 0, -1) and is then
    // raised by 5, while the x and z extents trade places.
    box.Transform(m, box);
    EXPECT_NEAR(0, box.center.x, 1e-5f);
    EXPECT_NEAR(5, box.center.y, 1e-5f);
    EXPECT_NEAR(-1, box.center.z, 1e-5f);
    EXPECT_NEAR(1, box.extents.x, 1e-5f);
    EXPECT_NEAR(1, box.extents.y, 1e-5f);
    EXPECT_NEAR(2, box.extents.z, 1e-5f);
}

TEST(ShapeAABB, IntersectRayFindsTheExitFace)
{
    const CShapeAABB box({0, 0, 0}, {1, 3, 1});
    // Starts at a value no hit here returns, so the check below shows that the call wrote the
    // distance.
    float distance = -1;
    EXPECT_TRUE(box.IntersectRay(distance, {0, 0, 0}, {0, 1, 0}));
    EXPECT_FLOAT_EQ(3.0f, distance);
    // An origin on a face hits at once.
    EXPECT_TRUE(box.IntersectRay(distance, {-1, 0, 0}, {0, 1, 0}));
    EXPECT_FLOAT_EQ(0.0f, distance);
    // Outside, pointing away: no face takes it.
    EXPECT_FALSE(box.IntersectRay(distance, {0, 10, 0}, {0, 1, 0}));
}

TEST(ShapeBoxTest, EmptyBoxIsInvalidUntilExtended)
{
    CShapeBox box;
    box.SetEmpty();
    EXPECT_FALSE(box.IsValid());
    // The first point must replace both corners of the empty box. The result has zero size and
    // still counts as valid.
    box.ExtendByPoint({1, 2, 3});
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box.min, box.max);
    EXPECT_EQ(Vector3(1, 2, 3), box.min);
}

TEST(ShapeRay, SlabTestAgainstABox)
{
    const CShapeBox box({-1, -1, -1}, {1, 1, 1});
    struct Case
    {
        Vector3 origin, direction;
        bool hit;
        // Compared only for hits; the zeros in the missing cases are fillers.
        float distance;
    };
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4},   // straight in
        {{-5, 2, 0}, {1, 0, 0}, false, 0},  // passes above
        {{3, 0, 0}, {0, 1, 0}, false, 0},   // parallel to x, outside it
        {{0, 0, 0}, {1, 0, 0}, true, -1},   // from inside: where it entered
        {{-5, 0, 0}, {-1, 0, 0}, false, 0}, // pointing away
    };
    for (const Case& c : cases)
    {
        Vector3 point;
        float distance = 0;
        EXPECT_EQ(c.hit, CShapeRay(c.origin, c.direction).IntersectBox(box, &point, distance))
            << c.origin.x << "," << c.origin.y;
        if (c.hit)
        {
            EXPECT_FLOAT_EQ(c.distance, distance);
            // The point must agree with the distance even when that is negative: from inside, 0 +
            // 1 * -1 gives x = -1.
            EXPECT_EQ(c.origin + c.direction * c.distance, point);
        }
    }
}

TEST(ShapeRay, OrientedBoxHitsInTheBoxFrame)
{
    const CShapeAABB box({0, 0, 0}, {1, 1, 4});
    // Turned a quarter about Y and moved to x = 10, the long side lies along x.
    const Matrix4 world = Matrix4::RotationY(kHalfPi) * Matrix4::Translation(10, 0, 0);
    const CShapeRay ray({0, 0, 0}, {1, 0, 0});
    // The box covers x from 10 - 4 = 6 to 14 once placed, so a unit ray from the origin meets it
    // at 6. Were the turn ignored, the near face would be at 9.
    const CShapeRay::Hit hit = ray.IntersectAABB(box, &world);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(6.0f, hit.distance, 1e-4f);
    EXPECT_FALSE(CShapeRay({0, 3, 0}, {1, 0, 0}).IntersectAABB(box, &world).hit);
    // Strictly inside: distance 0.
    const CShapeRay::Hit inside = CShapeRay({10, 0, 0}, {0, 0, 1}).IntersectAABB(box, &world);
    EXPECT_TRUE(inside.hit);
    // This differs from IntersectBox, which gives the negative entry distance for an origin
    // inside.
    EXPECT_EQ(0.0f, inside.distance);
    // Without a matrix the box stands at the origin.
    EXPECT_FLOAT_EQ(4.0f, CShapeRay({0, 0, -8}, {0, 0, 1}).IntersectAABB(box).distance);
}

TEST(ShapeRay, PlaneResults)
{
    const Plane ground(0, 1, 0, 0);
    Vector3 point;
    float distance = 0;
    // The distance counts in lengths of the direction, which is not normalised: 4 + 2 * -2 = 0
    // gives 2, although the plane is 4 units away.
    EXPECT_EQ(CShapeRay::PLANE_HIT,
              CShapeRay({0, 4, 0}, {0, -2, 0}).IntersectPlane(ground, point, &distance));
    EXPECT_FLOAT_EQ(2.0f, distance);
    EXPECT_EQ(CShapeRay::PLANE_PARALLEL,
              CShapeRay({0, 4, 0}, {1, 0, 0}).IntersectPlane(ground, point, nullptr));
    EXPECT_EQ(CShapeRay::PLANE_FACES_AWAY,
              CShapeRay({0, 4, 0}, {0, 1, 0}).IntersectPlane(ground, point, nullptr));
    // This ray runs against the normal, as a hit would, but starts below the plane. The crossing
    // lies at -4, behind the origin.
    EXPECT_EQ(CShapeRay::PLANE_BEHIND,
              CShapeRay({0, -4, 0}, {0, -1, 0}).IntersectPlane(ground, point, nullptr));
}

TEST(ShapeSphereAndPlane, FromPoints)
{
    const Vector3 two[2] = {{0, 0, 0}, {2, 0, 0}};
    CShapeSphere sphere;
    sphere.SetFromPoints(2, two);
    EXPECT_FLOAT_EQ(1.0f, sphere.radius);
    EXPECT_EQ(Vector3(1, 0, 0), sphere.center);

    CShapePlane plane;
    // The order of the points sets the side the normal faces: the edges (0, 0, 5) and (5, 0, 0)
    // have the cross product (0, 25, 0), hence +y. With b = 1, a point at y = 2 needs d = -2.
    plane.SetFromPoints({0, 2, 0}, {0, 2, 5}, {5, 2, 0});
    EXPECT_NEAR(1.0f, plane.b, 1e-6f);
    EXPECT_NEAR(-2.0f, plane.d, 1e-6f);
}

TEST(ShapeFrustumTest, CornersPlanesAndBoxes)
{
    const CShapeFrustum frustum(ViewProjection());
    // Corner 0 is on the near plane at the low x side and corner 7 is on the far plane. The far
    // corner gets a looser tolerance because its coordinates are a hundred times larger.
    EXPECT_NEAR(1.0f, frustum.corners[0].z, 1e-4f);
    EXPECT_NEAR(100.0f, frustum.corners[7].z, 1e-2f);
    EXPECT_NEAR(-1.0f, frustum.corners[0].x, 1e-4f);
    // Inward normals: the near plane faces +z, the far plane -z.
    EXPECT_GT(frustum.planes[CShapeFrustum::PLANE_NEAR].c, 0.99f);
    EXPECT_LT(frustum.planes[CShapeFrustum::PLANE_FAR].c, -0.99f);
    // Bit 4 of the flags marks a normal with a negative z component, so it is set for the far
    // plane and clear for the near one.
    EXPECT_EQ(4, frustum.signFlags[CShapeFrustum::PLANE_FAR] & 4);
    EXPECT_EQ(0, frustum.signFlags[CShapeFrustum::PLANE_NEAR] & 4);

    struct Case
    {
        CShapeAABB box;
        int expected;
    };
    // The box at z = 1 spans 0.5 to 1.5 and so straddles the near plane. At z = 50 the half width
    // is 50, which leaves the box at x = 79 to 81 fully outside.
    const Case cases[] = {
        {CShapeAABB({0, 0, 1}, {0.5f, 0.5f, 0.5f}), CShapeFrustum::BOX_INTERSECTS}, // near plane
        {CShapeAABB({0, 0, -5}, {1, 1, 1}), CShapeFrustum::BOX_OUTSIDE},            // behind
        {CShapeAABB({0, 0, 50}, {1, 1, 1}), CShapeFrustum::BOX_INSIDE},
        {CShapeAABB({0, 0, 100}, {1, 1, 1}), CShapeFrustum::BOX_INTERSECTS}, // far plane
        {CShapeAABB({80, 0, 50}, {1, 1, 1}), CShapeFrustum::BOX_OUTSIDE},    // off to the right
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, frustum.TestBox(c.box)) << c.box.center.x << "," << c.box.center.z;

    // The centre is in front of the near plane, but the sphere reaches z = 1.5, so touching the
    // volume is enough. The next one ends at z = -4.
    EXPECT_TRUE(frustum.TestSphere(CShapeSphere({0, 0, 0.5f}, 1.0f)));
    EXPECT_FALSE(frustum.TestSphere(CShapeSphere({0, 0, -5}, 1.0f)));
}

TEST(ShapeFrustumTest, SweptSphereMeetsTheVolumeAlongItsPath)
{
    // The direction is a heading, not a segment: the unit vector in the first case would not close
    // the gap of 10 from the sphere's centre to the camera, yet the sphere must be reported as
    // meeting the volume.
    const CShapeFrustum frustum(ViewProjection());
    // Behind the camera, moving forward: it enters.
    EXPECT_TRUE(frustum.TestSweptSphere(CShapeSphere({0, 0, -10}, 1), {0, 0, 1}));
    // Behind, moving further back: never.
    EXPECT_FALSE(frustum.TestSweptSphere(CShapeSphere({0, 0, -10}, 1), {0, 0, -1}));
    // Far off to the side moving sideways away.
    EXPECT_FALSE(frustum.TestSweptSphere(CShapeSphere({500, 0, 50}, 1), {1, 0, 0}));
}

// Properties over random frusta and shapes: a box holding a point inside the frustum is never
// outside, and a sphere that starts inside meets the frustum whatever way it moves.
TEST(ShapeFrustumTest, PropertiesHoldForRandomCases)
{
    // A fixed seed repeats the same cases from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int f = 0; f < 20; ++f)
    {
        const Vector3 eye(unit(rng) * 50, unit(rng) * 50, unit(rng) * 50);
        // The z part of the offset lies between 1.5 and 3.5 and y within 1, so the view direction
        // is never zero or parallel to the up vector, either of which would leave LookAtLH without
        // a basis.
        const Vector3 at = eye + Vector3(unit(rng), unit(rng), unit(rng) + 2.5f);
        // Gives 0.4 to 2.0 radians, well short of pi, where the projection breaks down.
        const float fov = 0.4f + (unit(rng) + 1) * 0.8f;
        const Matrix4 vp = Matrix4::LookAtLH(eye, at, {0, 1, 0}) *
                           Matrix4::PerspectiveFovLH(fov, 1.0f + unit(rng) * 0.5f, 0.5f, 200.0f);
        const CShapeFrustum frustum(vp);
        Matrix4 inverse;
        ASSERT_TRUE(Matrix4::Inverse(vp, inverse));
        for (int i = 0; i < 200; ++i)
        {
            // A point strictly inside: a clip-space point mapped back.
            const Vector3 clip(unit(rng) * 0.98f, unit(rng) * 0.98f,
                               0.01f + (unit(rng) + 1) * 0.49f);
            // Depth was drawn from 0.01 to 0.99 and x and y from within 0.98, so rounding in this
            // mapping should not push the point across a plane.
            const Vector3 p = Vector3::TransformCoord(clip, inverse);
            const Vector3 extents(std::fabs(unit(rng)) * 20, std::fabs(unit(rng)) * 20,
                                  std::fabs(unit(rng)) * 20);
            // The shift never exceeds the extents, so the box centred at p + offset still holds p.
            const Vector3 offset(unit(rng) * extents.x, unit(rng) * extents.y,
                                 unit(rng) * extents.z);
            EXPECT_NE(CShapeFrustum::BOX_OUTSIDE, frustum.TestBox(CShapeAABB(p + offset, extents)));

            Vector3 direction(unit(rng), unit(rng), unit(rng));
            if (direction.LengthSq() < 1e-6f)
                direction = Vector3(1, 0, 0);
            // Lengths from 1 to about 101 check that the answer does not hang on a normalised
            // direction.
            direction *= 1 + std::fabs(unit(rng)) * 100;
            EXPECT_TRUE(
                frustum.TestSweptSphere(CShapeSphere(p, std::fabs(unit(rng)) * 5), direction));
        }
    }
}

TEST(FrustumCullerTest, GrowsItsStoreAndTestsPoints)
{
    CFrustumCuller empty;
    // A culler built without a capacity hands out no storage, so callers have to check for null.
    EXPECT_EQ(nullptr, empty.AllocVertices(10));

    CFrustumCuller culler(100);
    Vector3* first = culler.AllocVertices(50);
    ASSERT_NE(nullptr, first);
    first[0] = Vector3(7, 8, 9);
    // Allocating only hands out room; the commit is what makes the next allocation start after
    // these 50 vertices.
    culler.CommitVertices(50);
    // 50 used plus 60 wanted exceeds 100, so the store grows by one whole step, not just to 110.
    // Committed vertices must survive this. The checks below read through GetVertices rather than
    // the earlier pointer, since a grown store can sit elsewhere.
    Vector3* more = culler.AllocVertices(60);
    ASSERT_NE(nullptr, more);
    EXPECT_EQ(100 + CFrustumCuller::kGrowStep, culler.GetCapacity());
    EXPECT_EQ(Vector3(7, 8, 9), culler.GetVertices()[0]);
    EXPECT_EQ(culler.GetVertices() + 50, more);

    // The unit cube: outward normals, inside at negative distances.
    culler.planes[0] = CShapePlane(1, 0, 0, -1);
    culler.planes[1] = CShapePlane(-1, 0, 0, -1);
    culler.planes[2] = CShapePlane(0, 1, 0, -1);
    culler.planes[3] = CShapePlane(0, -1, 0, -1);
    culler.planes[4] = CShapePlane(0, 0, 1, -1);
    // The point at the centre has distance -1 to each plane set above, and that is enough for true
    // although the other point is outside. Both points of the second pair are in front of the x =
    // 1 plane, by 4 and by 2.
    const Vector3 inside[2] = {{5, 5, 5}, {0, 0, 0}};
    const Vector3 outside[2] = {{5, 0, 0}, {3, 0, 0}};
    EXPECT_TRUE(culler.TestPoints(inside, 2));
    EXPECT_FALSE(culler.TestPoints(outside, 2));
}

TEST(GeometryHelpers, Angles)
{
    struct Case
    {
        float in, out;
    };
    // Values beyond pi either way are moved by one full turn, as in 7 - 2 pi = 0.7168; 3 is below
    // pi and stays.
    const Case cases[] = {{7, 0.7168147f}, {-4, 2.2831853f}, {3, 3}, {-3.5f, 2.7831853f}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.out, NormalizeAngle(c.in), 1e-5f) << c.in;

    float angle = 0;
    EXPECT_FALSE(SmoothMoveAngle(angle, 3, 0.5f));
    EXPECT_FLOAT_EQ(0.5f, angle);
    angle = 2.8f;
    // Only 0.2 is left, less than the step of 0.5, so the angle lands on the target instead of
    // passing it, and the result becomes true.
    EXPECT_TRUE(SmoothMoveAngle(angle, 3, 0.5f));
    EXPECT_FLOAT_EQ(3.0f, angle);

    float facing = 1.25f;
    // The points differ only in height, so there is no horizontal direction. The call returns
    // false and must leave the old facing alone.
    EXPECT_FALSE(ComputeFacingTarget({1, 0, 2}, {1, 5, 2}, facing));
    EXPECT_FLOAT_EQ(1.25f, facing);
    struct FacingCase
    {
        Vector3 q;
        float facing;
    };
    // p at the origin; facings lie in [0, 2 pi).
    const FacingCase facings[] = {
        {{-1, 0, 0}, 0}, {{1, 0, 0}, kPi}, {{0, 0, 1}, kHalfPi}, {{0, 0, -1}, 3 * kHalfPi}};
    for (const FacingCase& c : facings)
    {
        ASSERT_TRUE(ComputeFacingTarget({0, 0, 0}, c.q, facing));
        EXPECT_NEAR(c.facing, facing, 1e-5f);
    }
}

TEST(GeometryHelpers, StepsAndMatrices)
{
    Vector3 out;
    EXPECT_FALSE(StepTowardTarget(out, {10, 0, 0}, {0, 0, 0}, 2, 1));
    EXPECT_EQ(Vector3(2, 0, 0), out);
    // The gap is 1 and the result is the target itself, not a point part of the way there.
    EXPECT_TRUE(StepTowardTarget(out, {10, 0, 0}, {9, 0, 0}, 0.5f, 1));
    EXPECT_EQ(Vector3(10, 0, 0), out);

    const Matrix4 m = Matrix4::Scaling(2, 3, 4) * Matrix4::RotationY(0.7f);
    float sx = 0, sz = 0;
    // Rotation keeps the length of each row, so the scales can still be read after it. A null
    // pointer skips an axis.
    ComputeMatrixScaling(m, &sx, nullptr, &sz);
    EXPECT_NEAR(2, sx, 1e-5f);
    EXPECT_NEAR(4, sz, 1e-5f);

    const Matrix4 rigid =
        Matrix4::RotationYawPitchRoll(0.3f, 0.2f, 0.1f) * Matrix4::Translation(4, -2, 7);
    Matrix4 inverse;
    InvertRigidMatrix(inverse, rigid);
    // A rigid matrix times its inverse has to give the identity, translation row included.
    const Matrix4 product = rigid * inverse;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(r == c ? 1.0f : 0.0f, product.m[r][c], 1e-5f);

    const Matrix3x3 block = Matrix3x3::FromMatrix4(rigid);
    const Vector3 v(1, 2, 3);
    const Vector3 there = Vector3::TransformNormal(v, rigid);
    // The block undoes the rotation instead of repeating it: TransformVector multiplies the
    // opposite way round from TransformNormal, which for a pure rotation gives the inverse.
    const Vector3 back = block.TransformVector(there);
    EXPECT_NEAR(v.x, back.x, 1e-5f);
    EXPECT_NEAR(v.z, back.z, 1e-5f);
    EXPECT_EQ(1.0f, block.ToMatrix4().m[3][3]);
    // The translation of 4 along x is not carried through the 3x3 block.
    EXPECT_EQ(0.0f, block.ToMatrix4().m[3][0]);

    // The comparison is signed; by magnitude the smallest would be 1.
    EXPECT_EQ(-2.0f, MinComponent({3, -2, 1}));
    EXPECT_EQ(3.0f, MaxComponent({3, -2, 1}));
}
