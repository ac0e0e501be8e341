#pragma once

namespace VornEngine
{

// The GUI side of selection groups: every GUI control implements it, and the selection
// manager turns a control's selected (highlighted) state on when it joins a group and off
// when it leaves one.
class ISelectableControl
{
public:
    virtual ~ISelectableControl() = default;
    virtual void SetSelectionFlag(bool selected) = 0;
};

} // namespace VornEngine
