#pragma once

// The push button: a caption, a pressed state, a background per state and an optional hover
// animation that grows the background while the mouse is over it.

#include "gui/controls/GUIBase.h"

namespace VornEngine
{

class CGUIButton : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUIButton";

    CGUIButton();

    CTypedObject* Clone() const override;
    // The base copy, the pressed flag and the text; not the animation.
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    void SetText(const std::u16string& text) override { m_text = text; }
    std::u16string GetText() const override { return m_text; }
    void Reset() override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    void ToScript(std::string& out, int options) const override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    int GetAnimationStyle() const override { return m_animationStyle; }
    // Units digit the amplitude (1 to 5), tens digit the mode; 0 none.
    void SetAnimationStyle(int style) override;

    bool IsPressed() const { return m_pressed; }
    // The background rectangle the hover animation gives rect after this frame's step.
    RenderRect AnimateHover(const RenderRect& rect, float elapsed);

    static void BuildDefault();

private:
    const char* StateName() const;

    bool m_pressed = false;
    std::u16string m_text;
    int m_animationStyle = 0;
    int m_animationCounter = 0;
};

} // namespace VornEngine
