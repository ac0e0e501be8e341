/*
 * Turns pointer, key and wheel messages into a clamped integer and places a square button along a
 * track to show it. The setters clamp, then Store writes the value, rebuilds the rects and scrolls
 * the linked control; the notifying path also calls OnChange. UpdateRects maps the value to pixels
 * and ValueFromX maps a pixel back during a drag, and both take the button's width from the
 * track's height. MsgProc and Render work from the rects kept in the resource, so these must be
 * current before they are read. InitObject fills a slider from the template that BuildDefault
 * registers.
 */
#include "gui/slider/GUISlider.h"

#include "gui/controls/DefaultArtwork.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

// Indices of the drawing rects. Render pairs them with texture elements 0 and 1, so BuildDefault
// must add the track's picture before the button's.
enum SliderRect : int
{
    RECT_TRACK = 0,
    RECT_BUTTON = 1,
};

} // namespace

CGUISlider::CGUISlider()
{
    // While dragging of the control itself is on, MsgProc passes input straight to DispatchEvent
    // and the button does not react.
    SetCandrag(false);
    m_receiveDrag = false;
    GetType();
}

CTypedObject* CGUISlider::Clone() const
{
    auto* copy = new CGUISlider();
    CloneTo(copy);
    return copy;
}

void CGUISlider::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUISlider*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_minimum = m_minimum;
    other->m_maximum = m_maximum;
    other->m_value = m_value;
    // Taken from m_value so that the copy starts with both equal, as Store leaves them.
    other->m_lastNotified = m_value;
    other->m_linked = m_linked;
    other->m_dragging = m_dragging;
}

const CTypeDescriptor* CGUISlider::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guislider");
    return type;
}

// A tenth of the range, but at least 10: 0..500 gives 50, while 0..5 gives 10. A step larger than
// the range is harmless because SetValueNotify clamps the result to an end.
int CGUISlider::Step() const
{
    return std::max((m_maximum - m_minimum) / 10, 10);
}

// Expects a value already clamped by the caller. The button is placed from m_value, so the value
// is written before UpdateRects runs. Going from 30 to 50 scrolls the linked control by -20.
void CGUISlider::Store(int value)
{
    const int old = m_value;
    m_value = value;
    UpdateRects();
    if (CGUIBase* linked = m_linked.Get())
        linked->Scroll(old - value, 0);
    m_lastNotified = value;
}

void CGUISlider::SetValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    Store(value);
}

void CGUISlider::SetValueNotify(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    if (value != m_lastNotified)
        OnChange("");
    Store(value);
}

// The maximum is corrected first because std::clamp needs ordered bounds: SetRange(20, 10) becomes
// 20..20 and the value becomes 20.
void CGUISlider::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    SetValueNotify(m_value);
    // SetValueNotify returns early when the value still fits, yet the same value sits at another
    // place in the new range.
    UpdateRects();
}

// Here x is the wanted left edge of the button, not its centre. With a track 220 wide and 20 high
// the travel is 200, so for 0..100 an x 50 pixels past the track's left gives 50 * 0.5 + 0.5, cut
// to 25. The result is not clamped; an x outside the travel gives a value outside the range.
int CGUISlider::ValueFromX(int x) const
{
    const RenderRect track = m_resource ? m_resource->GetDrawingRect(RECT_TRACK) : RenderRect();
    const int buttonWidth = track.bottom - track.top;
    const int travel = (track.right - track.left) - buttonWidth;
    // A button that cannot move, or an empty range, leaves the minimum.
    if (travel <= 0 || m_maximum == m_minimum)
        return m_minimum;
    const float ratio = static_cast<float>(m_maximum - m_minimum) / static_cast<float>(travel);
    return static_cast<int>(static_cast<float>(x - track.left) * ratio +
                            static_cast<float>(m_minimum) + 0.5f);
}

// m_buttonOffset is the button's centre, measured from the track's left edge. A 220 by 20 track at
// value 25 of 0..100 gives 10 + 200 * 25 / 100 = 60, so the button covers 50 to 70.
void CGUISlider::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    if (!m_resource)
        m_resource = new CGUIResource();
    const RenderRect track = absolute.rect;
    const int h = track.bottom - track.top;
    const int travel = (track.right - track.left) - h;
    const int range = m_maximum - m_minimum;
    m_buttonOffset = h / 2;
    // Without travel or range the button stays at the left end, which also avoids a division by
    // zero. The product is formed in 64 bits because a wide track times a large range can exceed
    // an int.
    if (travel > 0 && range > 0)
        m_buttonOffset +=
            static_cast<int>(static_cast<long long>(travel) * (m_value - m_minimum) / range);
    const int left = track.left + m_buttonOffset - h / 2;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetDrawingRect(track, RECT_TRACK);
    m_resource->SetDrawingRect({left, track.top, left + h, track.bottom}, RECT_BUTTON);
    m_needsUpdate = false;
}

bool CGUISlider::HitTest(int x, int y) const
{
    return m_resource && (IsPointInRect(m_resource->GetDrawingRect(RECT_TRACK), x, y) ||
                          IsPointInRect(m_resource->GetDrawingRect(RECT_BUTTON), x, y));
}

bool CGUISlider::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    if (!m_event->InterpretMessage(message))
        return false;
    // A hidden slider changes no value from input; the message still reaches the event dispatch.
    if (!m_visible || GetCandrag())
        return DispatchEvent(*message);
    const int e = m_event->GetTranslatedEvent();
    if (e == 0)
        return false;
    // The hit tests and the drag below read the stored rects, which must match the present
    // position and value.
    if (m_needsUpdate || !m_resource)
        UpdateRects();
    auto is = [this, e](int target) { return m_event->IsMapped(e, target); };
    const int px = m_event->GetMouseX(), py = m_event->GetMouseY();
    // Hands the base a copy of the message with another event and the interpreted pointer
    // position, leaving the caller's message untouched.
    auto runBase = [this, message, px, py](int event)
    {
        GUIMsg m = *message;
        m.message = event;
        m.x = px;
        m.y = py;
        CGUIBase::MsgProc(&m);
    };
    const RenderRect track = m_resource->GetDrawingRect(RECT_TRACK);
    const RenderRect button = m_resource->GetDrawingRect(RECT_BUTTON);

    // Does not return, so the same move also goes on to DispatchEvent at the end.
    if (m_dragging && (is(EM_MOUSE_MOVE) || is(EM_CTRL_FRAMEMOVE)))
        SetValueNotify(ValueFromX(px + m_dragOffset + track.left));
    if (is(EM_SL_ACTIONBEGIN))
    {
        runBase(EM_CTRL_CAPTUREMOUSE);
        bool handled = false;
        if (IsPointInRect(button, px, py))
        {
            m_dragging = true;
            m_pressX = px;
            // Keeps the grabbed spot under the pointer. With the track at 100, the button's left
            // edge at 150 and a press at 165, the offset is 60 - 10 - 165 = -115. A move to 185
            // then asks ValueFromX for 185 - 115 + 100 = 170, which is 20 pixels further than
            // before.
            m_dragOffset = m_buttonOffset - (button.right - button.left) / 2 - px;
            handled = true;
        }
        else if (IsPointInRect(track, px, py))
        {
            m_pressX = px;
            m_dragOffset = 0;
            // A press beside the button moves one step towards the pointer, judged from the
            // button's centre, and starts no drag.
            if (px > track.left + m_buttonOffset)
                SetValueNotify(m_value + Step());
            else if (px < track.left + m_buttonOffset)
                SetValueNotify(m_value - Step());
            handled = true;
        }
        if (handled)
        {
            OnMouseDown(e, px, py);
            return true;
        }
    }
    else if (is(EM_SL_ACTIONEND))
    {
        runBase(EM_CTRL_RELEASEMOUSE);
        if (m_dragging)
        {
            // Cleared on release, or later moves would keep pulling the button.
            m_dragging = false;
            OnMouseUp(e, px, py);
            return true;
        }
    }
    // Key messages without this bit fall through to DispatchEvent. With it, the message is
    // consumed even when no key below matches.
    if (is(EM_KEY) && (message->lParam & 0x80))
    {
        if (is(EM_KEY_UP) || is(EM_KEY_RIGHT))
            SetValueNotify(m_value + 1);
        else if (is(EM_KEY_LEFT) || is(EM_KEY_DOWN))
            SetValueNotify(m_value - 1);
        else if (is(EM_KEY_PAGE_DOWN))
            SetValueNotify(m_value - Step());
        else if (is(EM_KEY_PAGE_UP))
            SetValueNotify(m_value + Step());
        else if (is(EM_KEY_HOME))
            SetValueNotify(m_minimum);
        else if (is(EM_KEY_END))
            SetValueNotify(m_maximum);
        return true;
    }
    if (is(EM_MOUSE_WHEEL))
    {
        // The division comes first and drops the remainder: an lParam of 240 with 3 lines lowers
        // the value by 6, and one of 100 changes nothing.
        SetValueNotify(m_value - static_cast<int>(message->lParam) / 120 *
                                     GUIInputState::GetWheelScrollLines());
        return true;
    }
    return DispatchEvent(*message);
}

int CGUISlider::Render(GUIRenderState& state, float)
{
    if (!m_visible || !m_resource)
        return 0;
    if (m_needsUpdate)
        UpdateRects();
    // The first match wins, so a disabled slider looks disabled even during a drag.
    const char* name = !m_enabled    ? "disabled"
                       : m_dragging  ? "pressed"
                       : m_mouseOver ? "highlight"
                                     : "normal";
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState(name);
    RenderRect track = m_resource->GetDrawingRect(RECT_TRACK);
    const int half = (track.bottom - track.top) / 2;
    // Trims half a button from each end, so the drawn track runs between the button's centres at
    // minimum and maximum. The stored rect used for hits keeps its full width.
    track.left += half;
    track.right -= half;
    DrawSprite(state, m_resource->GetTextureElement(0), track, m_position.depth);
    DrawSprite(state, m_resource->GetTextureElement(1), m_resource->GetDrawingRect(RECT_BUTTON),
               m_position.depth);
    m_resource->SetCurrentState("normal");
    return 0;
}

void CGUISlider::InitObject(const char* name, const char* alignment, int x, int y, int width,
                            int height)
{
    CopyDefault(kDefaultName, &CGUISlider::BuildDefault);
    // Runs after the template is copied, so the name, place and size given here are applied last.
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

void CGUISlider::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* slider = new CGUISlider();
    slider->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!slider->m_resource)
        slider->m_resource = new CGUIResource();
    slider->m_canHaveFocus = true;
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    slider->m_event->GetBindingRef().MakeUnique(false);
    if (CEventBinding* binding = slider->m_event->GetBindingRef().Get())
    {
        binding->EnableMouse();
        binding->EnableKeyboard();
        binding->DisableEvent(EM_MOUSE_DBCLICK);
        binding->DisableEvent(EM_MOUSE_CLICK);
        for (int key : {EM_KEY_HOME, EM_KEY_END, EM_KEY_PAGE_DOWN, EM_KEY_PAGE_UP, EM_KEY_LEFT,
                        EM_KEY_RIGHT, EM_KEY_DOWN, EM_KEY_UP})
            binding->MapEvent(key, EM_CTRL_HOLDKEY);
        if (config)
            ReadControlMappings(config, "GUI_slider_control_mapping", *binding);
    }
    if (config)
    {
        int value = 0;
        // An item that cannot be read leaves the member's built-in value in place.
        auto read = [config, &value](const char* item)
        { return config->GetIntValue(item, &value) >= 0; };
        if (read("GUI_slider_control_defaultvalue"))
            slider->m_value = value;
        if (read("GUI_slider_control_defaultmax"))
            slider->m_maximum = value;
        if (read("GUI_slider_control_defaultmin"))
            slider->m_minimum = value;
        // The three items are read independently and may contradict each other: minimum 10,
        // maximum 5 and value 50 end as 10, 10 and 10.
        slider->m_maximum = std::max(slider->m_minimum, slider->m_maximum);
        slider->m_value = std::clamp(slider->m_value, slider->m_minimum, slider->m_maximum);
        slider->m_lastNotified = slider->m_value;
    }
    slider->ReadControlSettings("GUI_slider_control");
    // The order of the parts gives the element indices used by Render, and the four colours follow
    // the order of states below.
    const struct
    {
        const char* name;
        const char* item;
        RenderRect rect;
        RenderColor colors[4];
    } parts[] = {
        {"background",
         "GUI_slider_control_background",
         {1, 290, 280, 331},
         {0x96FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF, 0x46FFFFFF}},
        {"button",
         "GUI_slider_control_button",
         {248, 55, 289, 96},
         {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x46FFFFFF}},
    };
    const char* const states[4] = {"normal", "pressed", "highlight", "disabled"};
    CGUIResource& resource = *slider->m_resource;
    resource.Reset();
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    for (const auto& part : parts)
    {
        RenderRect rect;
        bool hasRect = false;
        TextureEntity* texture = LoadImageOrDefault(part.item, part.rect, rect, hasRect);
        for (int i = 0; i < 4; ++i)
        {
            resource.SetCurrentState(states[i]);
            GUITextureElement element;
            element.SetElement(texture, hasRect ? &rect : nullptr, part.colors[i]);
            resource.AddTextureElement(element, part.name);
        }
        // Released after all four states have received the texture, since one load serves them
        // all.
        if (texture)
            texture->Release();
    }
    resource.SetCurrentState("normal");
    registry.SetObject(kDefaultName, slider);
    slider->Release();
}

} // namespace VornEngine
