#pragma once

// The auto camera's input step over the GUI: the GUI root's list of this frame's input events
// (what no control took), read through the camera's own event binding, and the GUI mouse's
// movement and buttons; the mouse is locked and its cursor hidden while a drag turns the
// camera.

#include "gui/events/EventBinding.h"
#include "scene/camera/CameraInput.h"

#include <memory>

namespace VornEngine
{

class CGUIMouse;

class CAutoCameraInput : public ICameraInput
{
public:
    // The camera's actions the binding maps GUI events to, beside the named EM_CAM_* ones.
    enum Action : int
    {
        ACTION_HEIGHT_UP = 24,
        ACTION_HEIGHT_DOWN = 25,
        ACTION_LEFT_DRAG_BEGIN = 32,
        ACTION_LEFT_DRAG_END = 33,
        ACTION_RIGHT_DRAG_BEGIN = 34,
        ACTION_RIGHT_DRAG_END = 35,
        ACTION_WHEEL = 36,
        ACTION_ZOOM_IN = 37,
        ACTION_ZOOM_OUT = 38,
    };

    // With the default binding.
    CAutoCameraInput();

    // Creates the binding when missing and adds the camera's mappings.
    void LoadDefaultEventBinding();
    CEventBinding* GetEventBinding() const { return m_binding.get(); }

    void HandleUserInput(CAutoCamera& camera) override;

private:
    std::unique_ptr<CEventBinding> m_binding;
};

} // namespace VornEngine
