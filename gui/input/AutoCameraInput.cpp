/*
 * Turns one frame of input that no control took into calls on an auto camera. Each event id is
 * tested against the camera's own binding: mouse events set the button mask or the wheel, key
 * events update held keys or start a one-time action. After the event loop the button mask decides
 * whether the mouse's movement is passed on, and a last pass lets go of buttons the device no
 * longer reports as held. Movement during a drag locks and hides the cursor, and a button release
 * gives it back.
 */
#include "gui/input/AutoCameraInput.h"

#include "gui/controls/GUIContext.h"
#include "gui/input/GUIMouse.h"
#include "scene/camera/AutoCamera.h"

#include <cstdlib>

namespace VornEngine
{

namespace
{

// Both setters ignore a value that is already in force, so calling this after a click that never
// moved changes nothing.
void ReleaseCursor(CGUIMouse* mouse)
{
    if (!mouse)
        return;
    mouse->ShowCursor(true);
    mouse->SetLock(false);
}

} // namespace

CAutoCameraInput::CAutoCameraInput()
{
    LoadDefaultEventBinding();
}

void CAutoCameraInput::LoadDefaultEventBinding()
{
    // A second call keeps the existing binding object and only repeats the camera's MapEvent calls
    // below.
    if (!m_binding)
    {
        m_binding = std::make_unique<CEventBinding>();
        m_binding->InitEventMappings(false);
        m_binding->EnableKeyboard();
        m_binding->EnableMouse();
        m_binding->DefaultMap_Mouse();
        m_binding->DefaultMap_Text();
    }
    CEventBinding& b = *m_binding;
    b.MapEvent(EM_MOUSE_WHEEL, ACTION_WHEEL);
    b.MapEvent(EM_MOUSE_LEFTDOWN, ACTION_LEFT_DRAG_BEGIN);
    b.MapEvent(EM_MOUSE_LEFTUP, ACTION_LEFT_DRAG_END);
    b.MapEvent(EM_MOUSE_RIGHTDOWN, ACTION_RIGHT_DRAG_BEGIN);
    b.MapEvent(EM_MOUSE_RIGHTUP, ACTION_RIGHT_DRAG_END);
    // Column 0 is the camera event, the other three are the keys that raise it: W, the up arrow
    // and numpad 8 all map to EM_CAM_FORWARD.
    const int keys[][4] = {
        {EM_CAM_FORWARD, EM_KEY_W, EM_KEY_UP, EM_KEY_NUMPAD8},
        {EM_CAM_BACKWARD, EM_KEY_S, EM_KEY_DOWN, EM_KEY_NUMPAD2},
        {EM_CAM_LEFT, EM_KEY_A, EM_KEY_LEFT, EM_KEY_NUMPAD4},
        {EM_CAM_RIGHT, EM_KEY_D, EM_KEY_RIGHT, EM_KEY_NUMPAD6},
        {EM_CAM_SHIFTLEFT, EM_KEY_Q, EM_KEY_HOME, EM_KEY_NUMPAD7},
        {EM_CAM_SHIFTRIGHT, EM_KEY_E, EM_KEY_PAGE_UP, EM_KEY_NUMPAD9},
    };
    for (const auto& k : keys)
        for (int i = 1; i < 4; ++i)
            b.MapEvent(k[i], k[0]);
    // The order is the reverse of the table above: the key comes first, then what it maps to.
    const int singles[][2] = {
        {EM_KEY_END, EM_CAM_RESET},
        {EM_KEY_ADD, ACTION_HEIGHT_UP},
        {EM_KEY_SUBTRACT, ACTION_HEIGHT_DOWN},
        {EM_KEY_INSERT, ACTION_ZOOM_IN},
        {EM_KEY_DELETE, ACTION_ZOOM_OUT},
        // Mapped for the player's keys; the camera does not use them.
        {EM_KEY_F, 22},
        {EM_KEY_C, 23},
        {EM_KEY_SPACE, EM_PL_JUMP},
        {EM_KEY_CAPSLOCK, 9},
        {EM_KEY_R, 10},
        {EM_KEY_LSHIFT, 11},
        {EM_KEY_1, 12},
        {EM_KEY_2, 13},
        {EM_KEY_3, 14},
        {EM_KEY_4, 15},
    };
    for (const auto& s : singles)
        b.MapEvent(s[0], s[1]);
}

void CAutoCameraInput::HandleUserInput(CAutoCamera& camera)
{
    CGUIContext& context = CGUIContext::Get();
    CGUIMouse* mouse = context.GetMouse();
    // The constructor creates the binding, so it is used without a null test.
    const CEventBinding& b = *m_binding;
    for (const GUIMsg& event : context.GetUnhandledInput())
    {
        const int id = event.message;
        const intptr_t data = event.lParam;
        if (b.IsMapped(id, EM_MOUSE))
        {
            if (b.IsMapped(id, ACTION_LEFT_DRAG_BEGIN))
                camera.SetButtonDown(CBaseCamera::BUTTON_LEFT, true);
            else if (b.IsMapped(id, ACTION_LEFT_DRAG_END))
            {
                camera.SetButtonDown(CBaseCamera::BUTTON_LEFT, false);
                // If the other button is still held, the next movement past the threshold below
                // locks the cursor again.
                ReleaseCursor(mouse);
            }
            else if (b.IsMapped(id, ACTION_RIGHT_DRAG_BEGIN))
                camera.SetButtonDown(CBaseCamera::BUTTON_RIGHT, true);
            else if (b.IsMapped(id, ACTION_RIGHT_DRAG_END))
            {
                camera.SetButtonDown(CBaseCamera::BUTTON_RIGHT, false);
                ReleaseCursor(mouse);
            }
            // Integer division truncates toward zero: a wheel value of 240 gives 2, -120 gives -1
            // and 60 gives 0.
            if (b.IsMapped(id, ACTION_WHEEL))
                camera.OnWheel(static_cast<int>(data / 120));
            continue;
        }
        if (!b.IsMapped(id, EM_KEY))
            continue;
        const bool down = (data & 0x80) != 0;
        // Held keys need both edges, so presses and releases alike reach the camera here. The
        // first row that matches ends the search, so one event changes one camera key.
        static const int kCameraKeys[][2] = {
            {EM_CAM_FORWARD, CBaseCamera::KEY_MOVE_FORWARD},
            {EM_CAM_BACKWARD, CBaseCamera::KEY_MOVE_BACKWARD},
            {EM_CAM_LEFT, CBaseCamera::KEY_STRAFE_LEFT},
            {EM_CAM_RIGHT, CBaseCamera::KEY_STRAFE_RIGHT},
            {EM_CAM_SHIFTLEFT, CBaseCamera::KEY_MOVE_DOWN},
            {EM_CAM_SHIFTRIGHT, CBaseCamera::KEY_MOVE_UP},
            {ACTION_ZOOM_IN, CBaseCamera::KEY_ZOOM_IN},
            {ACTION_ZOOM_OUT, CBaseCamera::KEY_ZOOM_OUT},
        };
        for (const auto& key : kCameraKeys)
            if (b.IsMapped(id, key[0]))
            {
                camera.UpdateKeyState(key[1], down);
                break;
            }
        // Reset and the height steps act once for each press event; a release stops here.
        if (!down)
            continue;
        if (b.IsMapped(id, EM_CAM_RESET))
            camera.Reset();
        else if (b.IsMapped(id, ACTION_HEIGHT_UP))
            camera.AddHeightOffset(0.03f);
        else if (b.IsMapped(id, ACTION_HEIGHT_DOWN))
            camera.AddHeightOffset(-0.03f);
    }

    // Read after the loop, so a button pressed in this frame's events already counts as a drag.
    const int mask = camera.GetButtonMask();
    const bool left = (mask & CBaseCamera::BUTTON_LEFT) != 0;
    const bool right = (mask & CBaseCamera::BUTTON_RIGHT) != 0;
    int dx = 0, dy = 0;
    if ((left || right) && mouse)
    {
        dx = mouse->GetMouseXDelta();
        dy = mouse->GetMouseYDelta();
        // A total movement of 1 leaves the cursor alone, while a step of 1 on both axes sums to 2
        // and locks it. The camera gets the movement in either case.
        if (std::abs(dx) + std::abs(dy) > 1)
        {
            mouse->SetLock(true);
            mouse->ShowCursor(false);
        }
    }
    // Called with 0, 0 too, when no button is held or there is no mouse.
    camera.UpdateMouseDelta(static_cast<float>(dx), static_cast<float>(dy));
    // A release the event list missed (the button came up outside the window).
    if (!mouse)
        return;
    // Each pair joins the camera's button flag with the mouse's button index. IsButtonDown answers
    // from the last device read and not from the events, so it can differ from the mask.
    const int buttons[][2] = {{CBaseCamera::BUTTON_LEFT, 0}, {CBaseCamera::BUTTON_RIGHT, 1}};
    for (const auto& button : buttons)
        if ((camera.GetButtonMask() & button[0]) && !mouse->IsButtonDown(button[1]))
        {
            camera.SetButtonDown(button[0], false);
            ReleaseCursor(mouse);
        }
}

} // namespace VornEngine
