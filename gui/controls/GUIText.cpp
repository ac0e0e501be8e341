#include "gui/controls/GUIText.h"

#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/ScriptString.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/text/Utf.h"

namespace VornEngine
{

CGUIText::CGUIText()
{
    m_canHaveFocus = false;
}

CTypedObject* CGUIText::Clone() const
{
    auto* copy = new CGUIText();
    CloneTo(copy);
    return copy;
}

void CGUIText::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIText*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_text = m_text;
    other->m_autoSize = m_autoSize;
    other->m_needsAutoSize = m_needsAutoSize;
}

const CTypeDescriptor* CGUIText::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guitext");
    return type;
}

void CGUIText::SetText(const std::u16string& text)
{
    m_text = text;
    m_needsAutoSize = true;
}

bool CGUIText::DoAutoSize()
{
    const GUIFontElement* font = m_resource ? m_resource->GetFontElement(0) : nullptr;
    if (!font)
        return true;
    RenderRect& r = m_position.rect;
    RenderRect measured = r;
    if (CalcTextRect(Utf16ToUtf8(m_text), font, measured) != RENDER_OK)
        return true;
    if (font->format & FONT_WORDBREAK)
    {
        if (measured.right >= r.right)
            r.right = measured.right + 8;
        r.bottom = measured.bottom + 6;
    }
    else if (font->format & FONT_SINGLELINE)
    {
        r.right = measured.right + 8;
        r.bottom = measured.bottom;
    }
    m_needsUpdate = true;
    m_needsAutoSize = false;
    return true;
}

void CGUIText::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    if (m_resource)
    {
        m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
        m_resource->SetDrawingRect(absolute.rect, 0);
    }
    m_needsUpdate = false;
}

int CGUIText::Render(GUIRenderState& state, float)
{
    if (!m_resource)
        return 0;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState("normal");
    const bool attached3D = m_position.Is3D();
    if (attached3D)
    {
        SetDepthTest(state, true);
        UpdateRects();
    }
    if (m_autoSize && m_needsAutoSize)
    {
        DoAutoSize();
        UpdateRects();
    }
    const RenderRect r = m_resource->GetDrawingRect(0);
    DrawSprite(state, m_resource->GetTextureElementByName("background"), r, m_position.depth);
    if (!m_text.empty())
        DrawText(state, Utf16ToUtf8(m_text), m_resource->GetFontElement(0),
                 {r.left + 3, r.top + 3, r.right, r.bottom}, m_position.depth);
    if (attached3D)
        SetDepthTest(state, false);
    return 0;
}

void CGUIText::ToScript(std::string& out, int options) const
{
    CGUIBase::ToScript(out, options);
    out += "__this.text=";
    AppendScriptString(out, Utf16ToUtf8(m_text));
    out += ";\n__this.autosize=";
    out += m_autoSize ? "true" : "false";
    out += ";\n";
}

void CGUIText::InitObject(const char* name, const char* alignment, int x, int y, int width,
                          int height)
{
    CopyDefault(kDefaultName, &CGUIText::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

void CGUIText::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* text = new CGUIText();
    text->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!text->m_resource)
        text->m_resource = new CGUIResource();
    text->m_event->GetBindingRef().MakeUnique(false);
    if (CEventBinding* binding = text->m_event->GetBindingRef().Get())
    {
        binding->DisableKeyboard();
        binding->DisableMouse();
        for (int id : {EM_MOUSE, EM_MOUSE_MOVE, EM_MOUSE_LEFTDOWN, EM_MOUSE_LEFTUP,
                       EM_MOUSE_DRAGBEGIN, EM_MOUSE_DRAGOVER, EM_MOUSE_DRAGEND})
            binding->EnableEvent(id);
        for (int id = EM_MOUSE_LEFTDRAGBEGIN; id <= EM_MOUSE_MIDDLEDRAGEND; ++id)
            binding->EnableEvent(id);
    }
    text->ReadControlSettings("GUI_text_control");
    ApplyDefaultArtwork(*text->m_resource, "GUI_text_control_background", {0, 0, 0, 0}, 0xFF000000,
                        FONT_WORDBREAK, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    registry.SetObject(kDefaultName, text);
    text->Release();
}

} // namespace VornEngine
