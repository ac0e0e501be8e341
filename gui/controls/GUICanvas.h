#pragma once

// Shows one of the scene's off-screen 3D canvases (chosen by index) inside its frame, and turns,
// pans and zooms that canvas's camera with the mouse: the mapped rotate and pan events capture
// and lock the mouse while it moves, the wheel zooms.

#include "gui/controls/GUIBase.h"

namespace VornEngine
{

class I3DCanvas;

class CGUICanvas : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUICanvas";

    enum MouseMode
    {
        MODE_IDLE = 0,
        MODE_ROTATING = 2,
        MODE_PANNING = 3,
    };

    CGUICanvas();

    CTypedObject* Clone() const override;
    // The base copy, the index and both speeds; the target is left idle.
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;

    void SetCanvasIndex(int index) { m_canvasIndex = index; }
    int GetCanvasIndex() const { return m_canvasIndex; }
    int GetMouseMode() const { return m_mouseMode; }
    double GetRotateSpeed() const { return m_rotateSpeed; }
    double GetPanSpeed() const { return m_panSpeed; }
    // Each does nothing when the index names no canvas.
    void Zoom(double factor);
    void Rotate(double dx, double dy);
    void Pan(double dx, double dy);

    // The zoom factor of a wheel delta: 1 + 0.1 per whole notch of 120, at least 0.1.
    static double WheelFactor(int delta);
    static void BuildDefault();

private:
    I3DCanvas* Canvas() const;
    // Capture released, the mouse unlocked and shown, the mode idle.
    void EndMouseMode(const GUIMsg& local);
    void BeginMouseMode(const GUIMsg& local, int mode);

    int m_mouseMode = MODE_IDLE;
    int m_canvasIndex = -1;
    double m_rotateSpeed = 1.0;
    double m_panSpeed = 1.0;
};

} // namespace VornEngine
