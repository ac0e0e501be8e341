/*
 * Checks the cameras: the base camera's key bytes, mouse smoothing, drag and frustum, the mini
 * scene camera's orbit limits, and the auto camera's following, wall, ground and free-flight
 * behaviour. Tests feed input by messages or direct calls, advance time in fixed steps and read
 * the state back. GroundScene answers the auto camera's terrain and wall queries from plain fields
 * that a test changes between frames. CAutoCamera also has state shared by its instances, which
 * ResetSharedState puts back so that it does not leak from one test into another.
 */
#include <gtest/gtest.h>

#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/math/MathConstants.h"
#include "scene/camera/AutoCamera.h"
#include "scene/camera/CameraScene.h"
#include "scene/camera/MiniSceneCamera.h"
#include "tests/scene/SceneTestSupport.h"

#include <cmath>

using namespace VornTest;

namespace
{
class CTestCamera : public CFirstPersonCamera
{
};

// A camera scene with a flat ground, one wall distance and a recorded render origin.
struct GroundScene : ICameraScene
{
    Vector3 GetRenderOrigin() const override { return origin; }
    void SetRenderOrigin(const Vector3& o) override
    {
        // Cuts to whole units toward zero, so 5.7 becomes 5 and -5.7 becomes -5. A test that
        // compares the origin exactly needs whole coordinates.
        origin = Vector3(std::trunc(o.x), std::trunc(o.y), std::trunc(o.z));
    }
    bool GetTerrainElevation(float, float, float& h) override
    {
        h = ground;
        return hasGround;
    }
    float PickClosest(const Vector3&, const Vector3& direction, float) override
    {
        // Steep downward rays miss, so the wall distance applies only to rays that run level,
        // upward or slightly down.
        return direction.y < -0.5f ? -1.0f : wall;
    }
    float GetMinPopUpDistance() const override { return 50.0f; }

    Vector3 origin;
    bool hasGround = false;
    float ground = 0;
    float wall = -1;
};

uintptr_t WheelParam(int delta)
{
    // Puts the signed delta in bits 16 to 31: -240 becomes 0xFF10 and then 0xFF100000. Without the
    // step through uint16_t, the sign would fill the higher bits of a 64-bit value.
    return static_cast<uintptr_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16;
}
} // namespace

TEST(BaseCamera, KeyBytesWheelNotchesAndSmoothing)
{
    CTestCamera camera;
    camera.HandleMessages(CBaseCamera::MSG_KEYDOWN, 'W', 0);
    camera.HandleMessages(CBaseCamera::MSG_KEYDOWN, 'W', 0);
    EXPECT_EQ(0x81, camera.GetKeyState(CBaseCamera::KEY_MOVE_FORWARD));
    // Key-up clears just the low bit and leaves 0x80, so code that asks whether a key is held must
    // test the low bit, not the whole byte.
    camera.HandleMessages(CBaseCamera::MSG_KEYUP, 'W', 0);
    EXPECT_EQ(0x80, camera.GetKeyState(CBaseCamera::KEY_MOVE_FORWARD));
    camera.SetMovementDrag(false);
    camera.UpdateVelocity(0.1f);
    EXPECT_EQ(0.0f, camera.GetVelocity().LengthSq()) << "0x80 counts as up";
    EXPECT_EQ(CBaseCamera::KEY_UNKNOWN, camera.MapKey('Z'));

    // Whole notches of 120 are counted and the rest is cut off, so 60 gives 0. The expected values
    // are not running sums: each message stands alone.
    for (auto [delta, notches] : {std::pair{-240, -2}, {60, 0}, {120, 1}})
    {
        camera.HandleMessages(CBaseCamera::MSG_MOUSEWHEEL, WheelParam(delta), 0);
        EXPECT_EQ(notches, camera.GetWheelDelta()) << delta;
    }
    EXPECT_EQ(1, camera.HandleMessages(CBaseCamera::MSG_RBUTTONDOWN, 0, 0));
    EXPECT_EQ(CBaseCamera::BUTTON_RIGHT, camera.GetButtonMask());

    camera.UpdateMouseDelta(10, 0);
    // Each update averages the old smoothed value with the new input: 10 gives 5, and zero input
    // then gives 2.5, 1.25 and 0.625.
    float expected = 5;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(expected, camera.GetSmoothedDeltaX());
        EXPECT_FLOAT_EQ(expected * 0.01f, camera.GetRotVelocityX());
        camera.UpdateMouseDelta(0, 0);
        expected /= 2;
    }
}

TEST(BaseCamera, DragFallsToZeroAndPitchStaysClamped)
{
    CTestCamera camera;
    camera.UpdateKeyState(CBaseCamera::KEY_MOVE_FORWARD, true);
    camera.UpdateVelocity(0.1f);
    EXPECT_FLOAT_EQ(5.0f, camera.GetVelocity().z);
    camera.UpdateKeyState(CBaseCamera::KEY_MOVE_FORWARD, false);
    // After the release the speed falls in a straight line over half a second: 5, then 2.5 after
    // 0.25 s, then about 0. The third step must give exactly 0, with no rounding remainder to make
    // the camera creep.
    camera.UpdateVelocity(0.25f);
    EXPECT_NEAR(2.5f, camera.GetVelocity().z, 1e-5f);
    camera.UpdateVelocity(0.25f);
    EXPECT_NEAR(0.0f, camera.GetVelocity().z, 1e-5f);
    camera.UpdateVelocity(0.25f);
    EXPECT_EQ(0.0f, camera.GetVelocity().z) << "exactly 0 once the drag time is over";

    camera.SetButtonDown(CBaseCamera::BUTTON_LEFT, true);
    for (int i = 0; i < 50; ++i)
    {
        // A huge vertical mouse move in each frame, so the pitch would soon pass a quarter turn
        // without the clamp. The 1e-6 allows for float rounding.
        camera.UpdateMouseDelta(0, 5000);
        camera.FrameMove(0.01f);
        ASSERT_LE(std::fabs(camera.GetPitch()), kPi / 2 + 1e-6f);
    }
}

TEST(BaseCamera, SmoothFramesFieldIgnoresZero)
{
    CTestCamera camera;
    CAttributeClass* c = camera.GetAttributeClass();
    ASSERT_NE(nullptr, c);
    camera.SetSmoothFramesNum(3);
    EXPECT_EQ(3, camera.GetSmoothFramesNum());
    camera.SetSmoothFramesNum(0);
    EXPECT_EQ(3, camera.GetSmoothFramesNum());
    EXPECT_EQ(16, camera.GetAttributeClassID());
}

TEST(BaseCamera, ObjectBehindTheNearPlaneFailsAndMouseRayRunsAlongTheView)
{
    CTestCamera camera;
    const Vector3 eye(0, 0, 0), at(0, 0, 1);
    camera.SetViewParams(&eye, &at);
    EngineGlobals::GetViewMatrixStack()->SetTop(camera.GetViewMatrix());
    EngineGlobals::GetProjectionMatrixStack()->SetTop(camera.GetProjMatrix());
    camera.UpdateFrustum();

    // Wide enough to straddle both side planes, but wholly behind the eye.
    CPlacedObject behind;
    behind.position = Vector3(0, -1, -5);
    behind.SetBoundingBox(40, 2, 2, 0);
    EXPECT_FALSE(camera.GetFrustum().TestObject(&behind));
    CPlacedObject ahead;
    // With its underside at y = -1 and a height of 2, the box is centred on the view axis.
    ahead.position = Vector3(0, -1, 10);
    ahead.SetBoundingBox(2, 2, 2, 0);
    EXPECT_TRUE(camera.GetFrustum().TestObject(&ahead));

    const Vector3 eye2(3, 4, 5), at2(6, 4, 9);
    camera.SetViewParams(&eye2, &at2);
    Vector3 origin, direction;
    // Pixel 320, 240 is the middle of a 640 x 480 screen, so the ray must start at the eye and
    // follow the look direction, here (3, 0, 4) / 5 = (0.6, 0, 0.8).
    camera.GetMouseRay(origin, direction, 320, 240, 640, 480, Matrix4::Identity());
    const Vector3 look = (at2 - eye2).Normalized();
    EXPECT_NEAR(1.0f, Vector3::Dot(direction, look), 1e-5f);
    EXPECT_NEAR(0.0f, (origin - eye2).Length(), 1e-4f);
    EXPECT_NEAR(camera.GetFarPlane() * 0.677f + camera.GetNearPlane(),
                camera.GetLookAheadDistance(), 1e-4f);
}

TEST(MiniSceneCamera, OrbitValuesAndTheirLimits)
{
    CMiniSceneCamera camera;
    EXPECT_NEAR(4.6955f, camera.GetDistance(), 1e-3f);
    EXPECT_FLOAT_EQ(kPi / 4, camera.GetLiftUpAngle());
    // A step of zero time is enough to place the eye from the orbit values.
    camera.FrameMove(0);
    EXPECT_LT(camera.GetEyePt().x, 0.0f) << "the eye lies on the -x side";
    EXPECT_NEAR(0.0f, camera.GetEyePt().z, 1e-5f);

    for (int i = 0; i < 20; ++i)
        camera.Zoom(0.01f);
    EXPECT_FLOAT_EQ(0.3f, camera.GetDistance());

    // Rotate stops the lift at about 1.2566, whereas SetEyePosition takes its lift as given, even
    // the 2 below, which lies beyond that limit.
    camera.Rotate(2, 0, 0);
    EXPECT_FLOAT_EQ(1.2566371f, camera.GetLiftUpAngle());
    camera.SetEyePosition(0, 2, 5);
    EXPECT_FLOAT_EQ(2.0f, camera.GetLiftUpAngle());

    camera.SetEyePosition(3.0f, 0.5f, 5);
    // A full turn on top of 3 makes about 9.28, which must wrap back to 3 to stay between -pi and
    // pi.
    camera.Rotate(0, 2 * kPi, 0);
    EXPECT_GT(camera.GetRotation(), -kPi);
    EXPECT_LE(camera.GetRotation(), kPi);
    EXPECT_NEAR(3.0f, camera.GetRotation(), 1e-4f);
}

TEST(AutoCamera, NoTargetChangesNothingButTheViewFlag)
{
    CAutoCamera::ResetSharedState();
    GroundScene scene;
    CAutoCamera camera;
    camera.SetScene(&scene);
    const Vector3 eye(5, 6, 7), at(5, 6, 8);
    camera.SetViewParams(&eye, &at);
    const Matrix4 view = camera.GetViewMatrix();
    camera.FrameMove(0.1f);
    EXPECT_EQ(eye, camera.GetEyePt());
    EXPECT_EQ(view, camera.GetViewMatrix());
    EXPECT_FALSE(camera.IsViewChanged());
    // The render origin holds the eye's position even without a target; the coordinates are whole,
    // so the truncation in GroundScene does not show.
    EXPECT_EQ(Vector3(5, 6, 7), scene.origin);
}

TEST(AutoCamera, ZoomStaysInsideItsBoundsAndTheWheelAddsTenPercent)
{
    CAutoCamera::ResetSharedState();
    GroundScene scene;
    CAutoCamera camera;
    camera.SetScene(&scene);
    // A character of radius 0.5: the minimum distance makes room for it.
    CPlacedObject target;
    target.position = Vector3(100, 0, 100);
    target.SetMyType(CBaseObject::CATEGORY_FIRST_CHARACTER);
    target.SetRadius(0.5f);
    camera.SetFollowMode(&target, false, CAutoCamera::MODE_FIRST_PERSON, 0, 0, 0);

    // One notch back scales the desired distance by 1.1, from 3 to 3.3, and the result is read
    // after the next FrameMove.
    camera.OnWheel(-1);
    camera.FrameMove(0.01f);
    EXPECT_NEAR(3.3f, camera.GetDesiredDistance(), 1e-4f);

    camera.UpdateKeyState(CBaseCamera::KEY_ZOOM_OUT, true);
    // Ten seconds in all, long enough to run into the upper bound of 15; the loop below does the
    // same for the lower one.
    for (int i = 0; i < 100; ++i)
        camera.FrameMove(0.1f);
    EXPECT_FLOAT_EQ(15.0f, camera.GetDesiredDistance());
    camera.UpdateKeyState(CBaseCamera::KEY_ZOOM_OUT, false);

    camera.UpdateKeyState(CBaseCamera::KEY_ZOOM_IN, true);
    for (int i = 0; i < 100; ++i)
        camera.FrameMove(0.1f);
    // The room for the radius grows with the lift angle: level, it is the near plane plus 0.5, and
    // at 60 degrees, where the cosine is 0.5, the near plane plus 1.
    const float minimum = camera.GetNearPlane() + 0.5f / std::cos(camera.GetLiftUpAngle());
    EXPECT_FLOAT_EQ(minimum, camera.GetDesiredDistance());
    EXPECT_TRUE(CAutoCamera::IsAtMinimumDistance());
    // The head view: the eye at the look-at point's height, looking one unit ahead.
    EXPECT_NEAR(1.0f, (camera.GetLookAtPt() - camera.GetEyePt()).Length(), 1e-4f);
    camera.UpdateKeyState(CBaseCamera::KEY_ZOOM_IN, false);
    camera.UpdateKeyState(CBaseCamera::KEY_ZOOM_OUT, true);
    camera.FrameMove(0.1f);
    EXPECT_FALSE(CAutoCamera::IsAtMinimumDistance());
    CAutoCamera::ResetSharedState();
}

TEST(AutoCamera, AWallPullsTheEyeInAndTheDistanceGrowsBack)
{
    CAutoCamera::ResetSharedState();
    GroundScene scene;
    CAutoCamera camera;
    camera.SetScene(&scene);
    // The distance grows back only behind a character.
    CPlacedObject target;
    target.position = Vector3(100, 0, 100);
    target.SetMyType(CBaseObject::CATEGORY_FIRST_CHARACTER);
    camera.SetFollowMode(&target, false, CAutoCamera::MODE_THIRD_PERSON, 6, 0.3, 0);
    camera.FrameMove(0.1f);
    EXPECT_NEAR(6.0f, (camera.GetEyePt() - camera.GetLookAtPt()).Length(), 1e-3f);

    scene.wall = 2.0f;
    camera.FrameMove(0.1f);
    // The eye stops one near plane short of the wall, within a single frame.
    EXPECT_NEAR(2.0f - camera.GetNearPlane(), (camera.GetEyePt() - camera.GetLookAtPt()).Length(),
                1e-3f);

    scene.wall = -1;
    camera.FrameMove(0.5f);
    // The first 1.5 is the pulled-in distance, 2 less a near plane of 0.5, and the second is half
    // a second at 3 units. The eye jumps in but eases out, and is still short of the wanted 6.
    EXPECT_NEAR(1.5f + 1.5f, camera.GetCurrentDistance(), 1e-3f) << "3 units a second";
}

TEST(AutoCamera, GroundLiftIsCappedAndFreeFlightWheelSpeedsUp)
{
    GroundScene scene;
    CAutoCamera camera;
    camera.SetScene(&scene);
    camera.FreeCameraMode();
    EXPECT_EQ(CAutoCamera::MODE_FREE, camera.GetCameraMode());
    const Vector3 eye(10, 1, 10), at(10, 1, 11);
    camera.SetViewParams(&eye, &at);

    scene.hasGround = true;
    scene.ground = 1.5f;
    camera.FrameMove(0.01f);
    const float lifted = camera.GetEyePt().y - 1.0f;
    // The ground is 0.5 above the eye, so a lift of more than 0.5 leaves the eye over it, not just
    // level with it.
    EXPECT_GT(lifted, 0.5f);
    EXPECT_LE(lifted, 2.0f);

    // Clearing this ground would take a lift of more than 5. Such a lift is dropped entirely, not
    // cut to 2, so the eye stays where it was.
    scene.ground = camera.GetEyePt().y + 5;
    const float before = camera.GetEyePt().y;
    camera.FrameMove(0.01f);
    EXPECT_FLOAT_EQ(before, camera.GetEyePt().y) << "a lift above 2 is ignored";

    camera.OnWheel(2);
    camera.FrameMove(0.01f);
    // In free flight the wheel changes the keyboard speed, where with a target it scales the
    // distance.
    EXPECT_FLOAT_EQ(6.0f, camera.GetKeyboardMovVelocity());
}
