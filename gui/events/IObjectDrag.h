#pragma once

// The drag interface every control has: whether it can be dragged, the drag's begin and end,
// and the point test the event state uses to tell a click from a release elsewhere.

namespace VornEngine
{

class IObjectDrag
{
public:
    virtual ~IObjectDrag() = default;

    virtual void SetCandrag(bool canDrag) { m_canDrag = canDrag; }
    virtual bool GetCandrag() const { return m_canDrag; }
    virtual void BeginDrag(int buttonEvent, int x, int y, int z) = 0;
    virtual void EndDrag(int buttonEvent, int x, int y, int z) = 0;
    // Whether the point (screen pixels) lies on the control.
    virtual bool IsOnObject(int x, int y) = 0;

private:
    bool m_canDrag = false;
};

} // namespace VornEngine
