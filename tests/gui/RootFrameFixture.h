#pragma once

// A GUI root on a fake clock and a fake mouse, driven frame by frame the way the engine drives
// it: window mouse messages are queued, then each frame draws (layout only, no device) and
// handles the input.

#include <gtest/gtest.h>

#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIMouse.h"
#include "platform/window/InputClock.h"
#include "platform/window/WindowMessage.h"
#include "tests/gui/FakeInputDevices.h"

namespace VornTest
{

class RootFrameFixture : public ::testing::Test
{
protected:
    static uint32_t& Now()
    {
        static uint32_t now = 0;
        return now;
    }
    static uint32_t Clock() { return Now(); }

    void SetUp() override
    {
        VornEngine::SetInputClock(&RootFrameFixture::Clock);
        Now() = 1000;
        VornEngine::GUIInputState::ClearKeyStates();
        root.Initialize(nullptr);
        root.GetMouse()->CreateDevice(&mouse);
        root.SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        root.Shutdown();
        VornEngine::SetInputClock(nullptr);
        VornEngine::DefaultObjectRegistry::GetInstance().ReleaseAll();
    }
    template <class T>
    T* Make(const char* name, int x, int y, int w, int h, VornEngine::CGUIBase* parent)
    {
        auto* control = new T();
        control->InitObject(name, "_lt", x, y, w, h);
        root.AdoptControl(control);
        root.AttachGUIElement(parent, control);
        return control;
    }
    // A window mouse message at (x, y); the device's held left button follows it.
    void Mouse(uint32_t message, int x, int y)
    {
        VornEngine::GUIMsg m;
        m.message = static_cast<int>(message);
        m.lParam = (static_cast<intptr_t>(y) << 16) | (x & 0xFFFF);
        m.time = Now();
        root.QueueWindowMouseMessage(m);
        mouse.pointerX = x;
        mouse.pointerY = y;
        if (message == VornEngine::WindowMsg::LButtonDown ||
            message == VornEngine::WindowMsg::LButtonUp)
            mouse.state.buttons[0] = message == VornEngine::WindowMsg::LButtonDown ? 0x80 : 0;
    }
    void Frame(float elapsed = 0.03f)
    {
        root.Render(elapsed);
        root.HandleUserInput();
        Now() += 30;
    }

    VornEngine::CGUIRoot& root = VornEngine::CGUIRoot::GetInstance();
    FakeMouse mouse;
};

} // namespace VornTest
