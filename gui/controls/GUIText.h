#pragma once

// A piece of text over an optional background, sized to its text unless told otherwise.

#include "gui/controls/GUIBase.h"

namespace VornEngine
{

class CGUIText : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUIText";

    CGUIText();

    CTypedObject* Clone() const override;
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    void SetText(const std::u16string& text) override;
    std::u16string GetText() const override { return m_text; }
    // Measures the text with font element 0 (no device needed) and fits the rectangle.
    bool DoAutoSize() override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    void ToScript(std::string& out, int options) const override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;

    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }

    static void BuildDefault();

private:
    std::u16string m_text;
    bool m_autoSize = true;
    bool m_needsAutoSize = true;
};

} // namespace VornEngine
