// The scene's auto camera following a real biped on flat ground with real Bullet walls, fed by
// a hand-filled list of the frame's GUI input events and a fake mouse device: the follow
// goal, walls and distance recovery, zoom bounds and the head view, the binding's keys, the
// orders to the character, cursor locking, aligning behind and the stop order to a previous
// target.
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "characters/physics/PhysicsWorld.h"
#include "gui/controls/GUIContext.h"
#include "gui/events/EventIds.h"
#include "gui/input/AutoCameraInput.h"
#include "gui/input/GUIMouse.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"
#include "scene/root/SceneWorld.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/gui/FakeInputDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace VornEngine;
using VornTest::MeshFiles;

// Length of each frame in seconds; the rates below are checked as rate times this, such as 3 units
// a second giving 0.3 a frame.
constexpr float kDt = 0.1f;

// The plane y = 0.
struct FlatGround : ISceneTerrain
{
    bool IsLoaded() const override { return true; }
    // Returns how many multiples of direction lead to the plane, or -1 for a ray that does not
    // descend or starts on or below it. From height 2 with direction.y = -0.5 the result is 4; it
    // is a distance only if direction has unit length.
    float IntersectRay(const Vector3& origin, const Vector3& direction, Vector3* point) override
    {
        if (direction.y >= 0 || origin.y <= 0)
            return -1;
        const float d = -origin.y / direction.y;
        if (point)
            *point = origin + direction * d;
        return d;
    }
    bool GetElevation(float, float, float& height) override
    {
        height = 0;
        return true;
    }
};

// A biped that keeps the orders it receives, then obeys them.
struct RecordingBiped : CBipedObject
{
    // The order is noted before the base class acts on it, and the biped's states really change,
    // so tests can check both the list and the state manager.
    void AddStateAction(int action) override
    {
        actions.push_back(action);
        CBipedObject::AddStateAction(action);
    }
    void SetStateTargetFacing(float facing) override
    {
        facings.push_back(facing);
        CBipedObject::SetStateTargetFacing(facing);
    }
    bool Received(int action) const
    {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    }
    std::vector<int> actions;
    std::vector<float> facings;
};

// Wires a scene, its camera, a physics world and a fake mouse together. Each Frame() plays one
// turn of the loop, and the tests read the results from the camera, the mouse and the biped's
// recorded orders.
struct CameraSteering : ::testing::Test
{
    CameraSteering()
    {
        // The camera keeps static state, such as the last drag button, that outlives a fixture; it
        // is reset here and in the destructor so that no test sees another's.
        CAutoCamera::ResetSharedState();
        physics.InitPhysics();
        CPhysicsWorld::SetInstance(&physics);
        scene.SetPhysics(&physics);
        scene.SetTerrain(&ground);
        guiMouse.CreateDevice(&mouse);
        // The context holds a plain pointer to a member of this fixture, which is why the
        // destructor sets it back to null.
        CGUIContext::Get().SetMouse(&guiMouse);
        camera = scene.GetCamera();
        camera->SetInput(std::make_unique<CAutoCameraInput>());
        camera->SetFollowMode(&biped, false, CAutoCamera::MODE_FIRST_PERSON, 0, 0, 0);
    }
    // Runs before any member is destroyed, so the global context, the physics instance and the
    // scene let go of the mouse, terrain and physics while these still exist.
    ~CameraSteering() override
    {
        CGUIContext::Get().GetUnhandledInput().clear();
        CGUIContext::Get().SetMouse(nullptr);
        scene.SetTerrain(nullptr);
        scene.SetPhysics(nullptr);
        CPhysicsWorld::SetInstance(nullptr);
        CAutoCamera::ResetSharedState();
    }

    // One frame: the mouse moved (dx, dy) with the buttons held, these events were left over
    // by the GUI, then the camera's input step and its frame move.
    void Frame(std::vector<GUIMsg> events = {}, int dx = 0, int dy = 0)
    {
        // Movement is set anew on each call, so a plain Frame() means a mouse at rest, while the
        // buttons keep their state until a test changes them.
        mouse.state.x = dx;
        mouse.state.y = dy;
        // The device is read before the camera's input step, so that the step sees this frame's
        // movement and buttons.
        guiMouse.Update();
        // Replaces the list, so events left from the previous frame are not handled twice.
        CGUIContext::Get().GetUnhandledInput() = std::move(events);
        camera->HandleUserInput();
        camera->FrameMove(kDt);
    }
    static GUIMsg Event(int id, intptr_t data = 0)
    {
        GUIMsg m;
        m.message = id;
        m.lParam = data;
        return m;
    }
    // Key events carry the state in lParam: 0x80 for down, 0 for up. A key counts as held until
    // its release comes, so it need not be pressed again in each frame.
    static GUIMsg Press(int key) { return Event(key, 0x80); }
    static GUIMsg Release(int key) { return Event(key, 0); }
    void HoldRight(bool held) { mouse.state.buttons[1] = held ? 0x80 : 0; }
    // The face at x looks towards the character at the origin and the box reaches one unit further
    // back. The caller may release the returned actor to open the view again.
    PhysicsActor* Wall(float x)
    {
        return physics.CreateStaticMesh(
            files.Box("wall.x", Vector3(x - 1, -1, -5), Vector3(x, 5, 5)), Matrix4::Identity());
    }
    float Distance() const { return (camera->GetEyePt() - camera->GetLookAtPt()).Length(); }

    MeshFiles files;
    CPhysicsWorld physics;
    FlatGround ground;
    CSceneObject scene;
    VornTest::FakeMouse mouse;
    CGUIMouse guiMouse;
    // Borrowed from the scene and not deleted here.
    CAutoCamera* camera = nullptr;
    RecordingBiped biped;
};

} // namespace

TEST_F(CameraSteering, FollowGoalAWallAndTheDistanceGrowingBack)
{
    Frame();
    const Vector3 eye = camera->GetEyePt(), at = camera->GetLookAtPt();
    // The offset from the look-at point is (-2.703, 1.302, 0), whose length is 3, the starting
    // distance.
    EXPECT_NEAR(-2.703f, eye.x, 1e-3f);
    EXPECT_NEAR(2.702f, eye.y, 1e-3f);
    EXPECT_NEAR(0.0f, eye.z, 1e-3f);
    EXPECT_NEAR(0.0f, at.x, 1e-4f);
    EXPECT_NEAR(1.4f, at.y, 1e-4f);
    EXPECT_NEAR(0.0f, at.z, 1e-4f);
    EXPECT_TRUE(biped.actions.empty()) << "a standing character gets no orders";

    // The box fills x from -2.5 to -1.5 and cuts the line from the look-at point to the eye.
    PhysicsActor* wall = Wall(-1.5f);
    ASSERT_NE(nullptr, wall);
    Frame();
    // The eye moves in along the same line: 1.050 / 2.703 = 0.388 of the way, so its height is 1.4
    // + 0.388 * 1.302 = 1.905. It stops 0.45 short of the wall's face.
    EXPECT_NEAR(-1.050f, camera->GetEyePt().x, 2e-3f);
    EXPECT_NEAR(1.905f, camera->GetEyePt().y, 2e-3f);
    EXPECT_NEAR(0.0f, camera->GetEyePt().z, 1e-3f);
    const float pulled = Distance();

    physics.ReleaseActor(wall);
    Frame();
    // Pulling in took a single frame, but growing back is gradual: from about 1.17 to 1.47 here.
    EXPECT_NEAR(pulled + 3 * kDt, Distance(), 1e-3f) << "3 units a second";
    // The missing 1.53 units take six frames at 0.3 each; the rest show that the distance stops at
    // 3.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_NEAR(3.0f, Distance(), 1e-3f);
}

TEST_F(CameraSteering, WheelAndZoomKeysStayInsideTheBoundsAndTheHeadView)
{
    // One wheel notch is 120; a negative value zooms out.
    Frame({Event(EM_MOUSE_WHEEL, -120)});
    EXPECT_NEAR(3.3f, camera->GetDesiredDistance(), 1e-4f);

    // The upper bound is the smaller of 15 and the scene's limit: 10 applies here, and with 50
    // below it is 15. Thirty double notches are more than enough to reach either.
    scene.SetMinPopUpDistance(10);
    for (int i = 0; i < 30; ++i)
        Frame({Event(EM_MOUSE_WHEEL, -240)});
    EXPECT_FLOAT_EQ(10.0f, camera->GetDesiredDistance()) << "the scene's limit is below 15";
    scene.SetMinPopUpDistance(50);
    for (int i = 0; i < 30; ++i)
        Frame({Event(EM_MOUSE_WHEEL, -240)});
    EXPECT_FLOAT_EQ(15.0f, camera->GetDesiredDistance());

    // Insert held zooms in to the minimum: the eye goes to the head, looking one unit ahead.
    Frame({Press(EM_KEY_INSERT)});
    // No further events are needed, because Insert stays held until its release below.
    for (int i = 0; i < 40; ++i)
        Frame();
    // The minimum depends on the pitch: at 60 degrees the second term would be 0.4 / 0.5 = 0.8.
    const float minimum = camera->GetNearPlane() + 0.4f / std::cos(camera->GetLiftUpAngle());
    EXPECT_FLOAT_EQ(minimum, camera->GetDesiredDistance());
    EXPECT_TRUE(CAutoCamera::IsAtMinimumDistance());
    EXPECT_NEAR(1.4f, camera->GetEyePt().y, 1e-4f);
    EXPECT_NEAR(0.0f, camera->GetEyePt().x, 1e-4f);
    // In the head view the eye and look-at point are one unit apart, whatever the desired distance
    // is.
    EXPECT_NEAR(1.0f, Distance(), 1e-4f);
    EXPECT_GT(camera->GetLookAtPt().x, 0.5f) << "looking ahead of the character";

    // Insert must be released as Delete goes down, or both zoom keys would be held at once. One
    // frame of zooming out is enough to leave the head view.
    Frame({Release(EM_KEY_INSERT), Press(EM_KEY_DELETE)});
    Frame({Release(EM_KEY_DELETE)});
    EXPECT_FALSE(CAutoCamera::IsAtMinimumDistance());
    EXPECT_GT(Distance(), minimum);
    EXPECT_LT(camera->GetEyePt().x, -0.5f) << "behind the character again";
}

TEST_F(CameraSteering, KeysOrderTheCharacter)
{
    Frame({Press(EM_KEY_W)});
    // The whole list is compared, so one extra order would fail the test; it is cleared after each
    // step to hold only the next frame's orders.
    EXPECT_EQ(std::vector<int>{CBipedStateManager::ACTION_FORWARD}, biped.actions);
    EXPECT_GE(biped.GetBipedStateManager()->FindState(CBipedStateManager::STATE_FORWARD), 0);
    biped.actions.clear();
    // Release and press share a frame, so the character changes direction without a stop order in
    // between.
    Frame({Release(EM_KEY_W), Press(EM_KEY_S)});
    EXPECT_EQ(std::vector<int>{CBipedStateManager::ACTION_BACKWARD}, biped.actions);
    biped.actions.clear();

    // Without the right button, D turns the character by 2.7 rad/s.
    Frame({Release(EM_KEY_S), Press(EM_KEY_D)});
    EXPECT_EQ(std::vector<int>{CBipedStateManager::ACTION_TURN}, biped.actions);
    ASSERT_EQ(1u, biped.facings.size());
    // 2.7 rad/s over 0.1 s gives 0.27 rad.
    EXPECT_FLOAT_EQ(2.7f * kDt, biped.facings[0]);
    biped.actions.clear();

    // The up and down keys (E, Q) side-step it right and left.
    Frame({Release(EM_KEY_D), Press(EM_KEY_E)});
    EXPECT_EQ(std::vector<int>{CBipedStateManager::ACTION_RIGHT}, biped.actions);
    biped.actions.clear();
    Frame({Release(EM_KEY_E), Press(EM_KEY_Q)});
    EXPECT_EQ(std::vector<int>{CBipedStateManager::ACTION_LEFT}, biped.actions);
    biped.actions.clear();

    // A moving character is told to stop when no key moves it.
    biped.SetWalkSpeed(2);
    // The stop order depends on the character moving, so the speed is checked before the key is
    // released.
    ASSERT_NE(0.0f, biped.GetSpeed());
    Frame({Release(EM_KEY_Q)});
    EXPECT_EQ((std::vector<int>{CBipedStateManager::ACTION_STOP, CBipedStateManager::ACTION_STOP}),
              biped.actions);
}

TEST_F(CameraSteering, RightDragTurnsTheCharacterAndSideKeysStrafe)
{
    // The device state has to agree with the event: a button that the device reports as up is
    // treated as released.
    HoldRight(true);
    Frame({Event(EM_MOUSE_RIGHTDOWN)}, 20, 0);
    EXPECT_TRUE(biped.Received(CBipedStateManager::ACTION_TURN));
    ASSERT_FALSE(biped.facings.empty());
    EXPECT_FLOAT_EQ(camera->GetRotVelocityX(), biped.facings.back()) << "the mouse's turn";
    EXPECT_GT(biped.facings.back(), 0.0f);
    EXPECT_TRUE(mouse.locked);
    EXPECT_FALSE(mouse.shown);
    EXPECT_EQ(CBaseCamera::BUTTON_RIGHT, CAutoCamera::GetLastDragButton());

    // The same A and D keys that turn the character without the right button side-step it while
    // the button is held.
    const struct
    {
        int key, action;
    } sides[] = {{EM_KEY_A, CBipedStateManager::ACTION_LEFT},
                 {EM_KEY_D, CBipedStateManager::ACTION_RIGHT}};
    for (const auto& side : sides)
    {
        biped.actions.clear();
        Frame({Press(side.key)});
        // Only the presence of the order is checked, since turn orders may come in the same frame
        // while the button is held.
        EXPECT_TRUE(biped.Received(side.action)) << side.key;
        Frame({Release(side.key)});
    }

    // The character turned while the camera was held; released, it swings back behind it
    // at 5 rad/s.
    biped.SetFacing(2.0f);
    HoldRight(false);
    Frame({Event(EM_MOUSE_RIGHTUP)});
    EXPECT_FALSE(mouse.locked);
    EXPECT_TRUE(mouse.shown);
    const float first = camera->GetRotation();
    Frame();
    // The swing is 0.5 rad a frame and ends exactly at the facing: from 1.0 it goes to 1.5, from
    // 1.8 only to 2.0.
    EXPECT_NEAR(std::min(first + 5 * kDt, 2.0f), camera->GetRotation(), 1e-4f);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NEAR(2.0f, camera->GetRotation(), 1e-3f);
}

TEST_F(CameraSteering, ALeftDragOrbitsAndAMissedReleaseIsMadeUp)
{
    mouse.state.buttons[0] = 0x80;
    Frame({Event(EM_MOUSE_LEFTDOWN)}, 40, 0);
    // The drag goes on without a new event, since the button is still down.
    Frame({}, 40, 0);
    const float orbit = camera->GetRotation();
    EXPECT_GT(orbit, 0.2f);
    EXPECT_TRUE(biped.actions.empty()) << "the left button turns only the camera";
    // The button came up outside the window: no event, the device says up.
    mouse.state.buttons[0] = 0;
    Frame();
    // The camera compares its own button mask with the device, so the drag ends and the cursor is
    // freed without the release event.
    EXPECT_EQ(0, camera->GetButtonMask());
    EXPECT_FALSE(mouse.locked);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_NEAR(orbit, camera->GetRotation(), 1e-2f)
        << "after a left drag the camera stays while the character stands";
}

TEST_F(CameraSteering, ANewTargetStopsTheOldOne)
{
    RecordingBiped other;
    other.SetPosition(Vector3(5, 0, 5));
    camera->SetFollowTarget(&other, 2, 0);
    EXPECT_EQ(std::vector<int>{CBipedStateManager::ACTION_STOP}, biped.actions);
    EXPECT_TRUE(other.actions.empty());
    EXPECT_EQ(&other, camera->GetFollowTarget());
    // The camera must let go of the local biped before it goes out of scope, because the fixture
    // and its camera live longer.
    camera->SetFollowTarget(&biped, 2, 0);
}

TEST_F(CameraSteering, TheBindingMapsEveryKeyOfTheTable)
{
    const struct
    {
        int event, cameraKey;
    } keys[] = {
        {EM_KEY_W, CBaseCamera::KEY_MOVE_FORWARD},
        {EM_KEY_UP, CBaseCamera::KEY_MOVE_FORWARD},
        {EM_KEY_NUMPAD8, CBaseCamera::KEY_MOVE_FORWARD},
        {EM_KEY_S, CBaseCamera::KEY_MOVE_BACKWARD},
        {EM_KEY_DOWN, CBaseCamera::KEY_MOVE_BACKWARD},
        {EM_KEY_NUMPAD2, CBaseCamera::KEY_MOVE_BACKWARD},
        {EM_KEY_A, CBaseCamera::KEY_STRAFE_LEFT},
        {EM_KEY_LEFT, CBaseCamera::KEY_STRAFE_LEFT},
        {EM_KEY_NUMPAD4, CBaseCamera::KEY_STRAFE_LEFT},
        {EM_KEY_D, CBaseCamera::KEY_STRAFE_RIGHT},
        {EM_KEY_RIGHT, CBaseCamera::KEY_STRAFE_RIGHT},
        {EM_KEY_NUMPAD6, CBaseCamera::KEY_STRAFE_RIGHT},
        {EM_KEY_Q, CBaseCamera::KEY_MOVE_DOWN},
        {EM_KEY_HOME, CBaseCamera::KEY_MOVE_DOWN},
        {EM_KEY_NUMPAD7, CBaseCamera::KEY_MOVE_DOWN},
        {EM_KEY_E, CBaseCamera::KEY_MOVE_UP},
        {EM_KEY_PAGE_UP, CBaseCamera::KEY_MOVE_UP},
        {EM_KEY_NUMPAD9, CBaseCamera::KEY_MOVE_UP},
        {EM_KEY_INSERT, CBaseCamera::KEY_ZOOM_IN},
        {EM_KEY_DELETE, CBaseCamera::KEY_ZOOM_OUT},
    };
    camera->SetControlTarget(false); // the keys' state alone
    for (const auto& k : keys)
    {
        Frame({Press(k.event)});
        // Bit 0x01 is set while the key is held; 0x80 is still set in the frame of the release.
        // Several events share one camera key, so each has to be released before the next is
        // tried.
        EXPECT_EQ(0x81, camera->GetKeyState(k.cameraKey)) << k.event;
        Frame({Release(k.event)});
        EXPECT_EQ(0x80, camera->GetKeyState(k.cameraKey)) << k.event;
    }
    // Keys the camera does not use change none of its keys.
    for (int event : {EM_KEY_SPACE, EM_KEY_F, EM_KEY_1, EM_KEY_END})
    {
        Frame({Press(event), Release(event)});
        // Only the held bit is tested, because 0x80 may remain from an earlier press.
        for (int key = 0; key < CBaseCamera::KEY_COUNT; ++key)
            EXPECT_EQ(0, camera->GetKeyState(key) & 0x01) << event << " " << key;
    }

    // Numpad + and - raise and lower the look-at point; End goes back to the first-person mode.
    Frame({Press(EM_KEY_ADD), Release(EM_KEY_ADD), Press(EM_KEY_ADD)});
    // Each press adds 0.03 and the release between them adds nothing, so two presses give 0.06.
    EXPECT_FLOAT_EQ(0.06f, camera->GetHeightOffset());
    Frame({Press(EM_KEY_SUBTRACT)});
    EXPECT_FLOAT_EQ(0.03f, camera->GetHeightOffset());
    // Another mode is set first, so that the change made by End can be seen.
    camera->SetCameraMode(CAutoCamera::MODE_THIRD_PERSON);
    Frame({Press(EM_KEY_END)});
    EXPECT_EQ(CAutoCamera::MODE_FIRST_PERSON, camera->GetCameraMode());
}
