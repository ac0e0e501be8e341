/*
 * Turns mouse events into a pressed state and a click, and draws a background and caption to
 * match. MsgProc sets the flags that StateName turns into a state name, and Render uses that name
 * to pick the artwork and font. UpdateRects must have stored the drawing rectangle before Render
 * reads it. BuildDefault makes the prototype once from the base prototype and the configuration,
 * and InitObject copies it into each new button before placing it.
 */
#include "gui/controls/GUIButton.h"

#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/ScriptString.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace VornEngine
{

CGUIButton::CGUIButton()
{
    m_canHaveFocus = false;
    m_reserved = 0;
}

CTypedObject* CGUIButton::Clone() const
{
    auto* copy = new CGUIButton();
    CloneTo(copy);
    return copy;
}

void CGUIButton::CloneTo(CTypedObject* target) const
{
    // The cast gives null for a null target or one of another type, and both are left untouched,
    // as is a copy onto itself.
    auto* other = dynamic_cast<CGUIButton*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_pressed = m_pressed;
    other->m_text = m_text;
}

const CTypeDescriptor* CGUIButton::GetType() const
{
    // Looked up once; whatever the first call gets is kept for the rest of the run, so the type
    // must be registered before then.
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guibutton");
    return type;
}

void CGUIButton::Reset()
{
    CGUIBase::Reset();
    m_pressed = false;
}

bool CGUIButton::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    if (!m_event->InterpretMessage(message))
        return false;
    const int e = m_event->GetTranslatedEvent();
    const int x = m_event->GetMouseX();
    const int y = m_event->GetMouseY();
    GUIMsg local;
    local.message = e;
    local.time = message->time;
    local.x = x;
    local.y = y;
    // Sends the base class a copy of the translated message with only the event id replaced, so
    // capture and release carry the same time and position as the event that caused them.
    auto runBase = [this, &local](int event)
    {
        GUIMsg m = local;
        m.message = event;
        CGUIBase::MsgProc(&m);
    };
    if (m_visible)
    {
        if (e == 0)
            return false;
        if (m_event->IsMapped(e, EM_BTN_DOWN))
        {
            runBase(EM_CTRL_CAPTUREMOUSE);
            m_pressed = true;
            return true;
        }
        if (m_event->IsMapped(e, EM_BTN_UP))
        {
            runBase(EM_CTRL_RELEASEMOUSE);
            m_pressed = false;
            return true;
        }
        if (m_event->IsMapped(e, EM_BTN_CLICK))
        {
            // The release goes to the base class before OnClick, so the click handler runs after
            // it. The pressed flag is cleared only after the handler, which can therefore still
            // see it set.
            runBase(EM_CTRL_RELEASEMOUSE);
            OnClick(e, x, y);
            if (m_highlightStyle > 0)
                m_highlightStyle = 0;
            m_pressed = false;
            return true;
        }
        // A drag that begins on the button ends the pressed look but is not used up here: it goes
        // on to the base handling below.
        if (m_event->IsMapped(e, EM_MOUSE_DRAGBEGIN))
            m_pressed = false;
    }
    // The interpreted event goes through the base handling once more.
    return DispatchEvent(*message);
}

void CGUIButton::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    if (m_resource)
    {
        m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
        m_resource->SetDrawingRect(absolute.rect, 0);
        m_resource->SetDrawingRect(absolute.rect, 1);
    }
    m_needsUpdate = false;
}

const char* CGUIButton::StateName() const
{
    // The order sets the priority: a button both pressed and under the mouse reports "pressed",
    // and a disabled one reports "disabled" whatever else holds.
    if (!m_enabled)
        return "disabled";
    if (m_pressed)
        return "pressed";
    if (m_mouseOver)
        return "highlight";
    return "normal";
}

RenderRect CGUIButton::AnimateHover(const RenderRect& rect, float elapsed)
{
    if (m_animationStyle == 0 || !m_enabled)
        return rect;
    // Style 23 splits into amplitude 3 and mode 2. A units digit outside 1 to 5, as in 17 or 20,
    // leaves the rectangle as it is.
    const int amplitude = m_animationStyle % 10;
    const int mode = (m_animationStyle - amplitude) / 10;
    if (amplitude < 1 || amplitude > 5 || mode < 0)
        return rect;
    const float k = 0.05f * static_cast<float>(amplitude);
    int& c = m_animationCounter;
    float v = 0.0f;
    if (m_mouseOver && mode == 2)
    {
        // Mode 2 pulses: the counter first climbs to 200, then keeps running through 200 to 400, a
        // stretch that takes a third of a second at 600 per second.
        c = static_cast<int>(elapsed * 600.0f + static_cast<float>(c));
        if (c > 400)
            c -= 200;
        if (c <= 200)
            v = static_cast<float>(c);
        else
        {
            // Folds the repeating stretch so the size falls and rises again: counter 250 gives 50
            // and then 150, 300 gives 100, and 400 gives 200.
            v = static_cast<float>(c - 200);
            if (v < 100.0f)
                v = 200.0f - v;
        }
    }
    else if (m_mouseOver)
    {
        v = elapsed * 1000.0f + static_cast<float>(c);
        c = std::min(static_cast<int>(v), 200);
    }
    else
    {
        // Changes a pulsing counter into the size it was showing, so shrinking starts there
        // without a jump: 250 becomes 50 and then 150.
        if (mode == 2 && c > 200)
        {
            c -= 200;
            if (c < 100)
                c = 200 - c;
        }
        v = static_cast<float>(c) - elapsed * 1000.0f;
        c = std::max(static_cast<int>(v), 0);
    }
    v = std::clamp(v, 0.0f, 200.0f);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // At the full value of 200 each side moves out by 5 percent of the size per amplitude step.
    // Amplitude 3 on a width of 100 gives about 15 pixels on the left and as many on the right.
    const int dy = static_cast<int>(static_cast<float>(h) * v * k * 0.005f);
    const int dx = static_cast<int>(static_cast<float>(w) * v * k * 0.005f);
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

int CGUIButton::Render(GUIRenderState& state, float elapsed)
{
    if (!m_visible || !m_resource)
        return 0;
    const bool attached3D = m_position.Is3D();
    if (attached3D)
    {
        // The rectangles of a 3D-attached button are worked out again in each frame, not just when
        // an update is flagged. The depth test turned on here must be turned off before returning.
        SetDepthTest(state, true);
        UpdateRects();
    }
    const float depth =
        attached3D ? m_position.depth + m_position.type.depthOffset : m_position.depth;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    const RenderRect r = m_resource->GetDrawingRect(0);
    if (m_resource->HasLayer(GUI_LAYER_BACKGROUND))
    {
        m_resource->SetActiveLayer(GUI_LAYER_BACKGROUND);
        m_resource->SetCurrentState(StateName());
        DrawSprite(state, m_resource->GetTextureElement(0), r, depth);
        m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    }
    m_resource->SetCurrentState(StateName());
    const GUITextureElement* background = m_resource->GetTextureElement(0);
    const GUIFontElement* font = m_resource->GetFontElement(0);
    // Only the background gets the animated rectangle; the caption is drawn in r and so keeps its
    // place while the background grows.
    DrawSprite(state, background, AnimateHover(r, elapsed), depth);
    if (!m_text.empty())
        DrawText(state, Utf16ToUtf8(m_text), font, r, depth);
    m_resource->SetCurrentState("normal");
    if (attached3D)
        SetDepthTest(state, false);
    return 0;
}

void CGUIButton::ToScript(std::string& out, int options) const
{
    CGUIBase::ToScript(out, options);
    if (m_text.empty())
        return;
    out += "__this.text=";
    AppendScriptString(out, Utf16ToUtf8(m_text));
    out += ";\n";
}

void CGUIButton::InitObject(const char* name, const char* alignment, int x, int y, int width,
                            int height)
{
    // The prototype is copied first, so that the name and placement given here are applied on top
    // of it.
    CopyDefault(kDefaultName, &CGUIButton::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

void CGUIButton::SetAnimationStyle(int style)
{
    if (style == m_animationStyle)
        return;
    m_animationStyle = style;
    // Starts the new style from the unenlarged size and not from the old style's progress.
    m_animationCounter = 0;
    // Styles 11 to 15 and 21 to 25 also turn the normal state's background opaque white. Styles 1
    // to 5 animate too but keep their colour.
    if (!m_resource || !((style >= 11 && style <= 15) || (style >= 21 && style <= 25)))
        return;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState("normal");
    if (GUITextureElement* background = m_resource->GetTextureElementByName("background"))
        background->color = UnpackColor(0xFFFFFFFF);
}

void CGUIButton::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* button = new CGUIButton();
    button->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!button->m_resource)
        button->m_resource = new CGUIResource();
    // Asked for before the binding is edited, so the button's changes stay out of a binding shared
    // with the base prototype.
    button->m_event->GetBindingRef().MakeUnique(false);
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    if (CEventBinding* binding = button->m_event->GetBindingRef().Get())
    {
        binding->DisableKeyboard();
        binding->EnableMouse();
        binding->DisableEvent(EM_MOUSE_DBCLICK);
        if (config)
            ReadControlMappings(config, "GUI_button_control_mapping", *binding);
    }
    // Read after the base prototype was copied, so the button's own items override the base ones.
    button->ReadControlSettings("GUI_button_control");
    ApplyDefaultArtwork(*button->m_resource, "GUI_button_control_background", {136, 0, 272, 54},
                        0xFF000000, FONT_CENTER | FONT_VCENTER,
                        {0xFFC8C8C8, 0xFFA0A0A0, 0xFFFFFFFF, 0x80FFFFFF});
    registry.SetObject(kDefaultName, button);
    button->Release();
}

} // namespace VornEngine
