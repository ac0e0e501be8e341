#pragma once

namespace VornEngine
{

class CAutoCamera;

// The auto camera's input step: the layer that owns the frame's input events and the mouse
// gives the camera its buttons, keys, wheel and mouse movement. The camera owns it.
class ICameraInput
{
public:
    virtual ~ICameraInput() = default;
    virtual void HandleUserInput(CAutoCamera& camera) = 0;
};

} // namespace VornEngine
