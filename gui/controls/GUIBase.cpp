#include "gui/controls/GUIBase.h"

#include "gui/controls/GUIContext.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/highlight/GUIHighlight.h"
#include "gui/types/TypeDescriptor.h"
#include "platform/text/Utf.h"

#include <cstring>

namespace VornEngine
{

namespace
{

constexpr size_t kMaxWideName = 260;

} // namespace

CGUIBase::CGUIBase() {}

CGUIBase::~CGUIBase()
{
    CGUIContext::Get().ForgetControl(this);
    if (m_event)
        m_event->Release();
    if (m_resource)
        m_resource->Release();
}

CTypedObject* CGUIBase::Clone() const
{
    auto* copy = new CGUIBase();
    CloneTo(copy);
    return copy;
}

void CGUIBase::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIBase*>(target);
    if (!other || other == this)
        return;
    other->m_visible = m_visible;
    other->m_enabled = m_enabled;
    other->m_lifeTime = m_lifeTime;
    other->m_position = m_position;
    other->m_mouseOver = m_mouseOver;
    other->m_hasKeyFocus = m_hasKeyFocus;
    other->m_canHaveFocus = m_canHaveFocus;
    other->SetCandrag(GetCandrag());
    other->m_receiveDrag = m_receiveDrag;
    other->m_needsUpdate = m_needsUpdate;
    other->m_reserved = m_reserved;
    other->m_parent = nullptr;
    if (other->m_event)
        other->m_event->Release();
    other->m_event = new CGUIEvent();
    other->m_event->SetOwner(other);
    if (m_event)
        other->m_event->GetBindingRef().Assign(m_event->GetBindingRef());
    if (other->m_resource)
        other->m_resource->Release();
    other->m_resource = nullptr;
    if (m_resource)
    {
        other->m_resource = static_cast<CGUIResource*>(m_resource->Clone());
        other->m_resource->SetCurrentState("normal");
        other->m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    }
}

void CGUIBase::SetTextA(const char* text)
{
    if (text)
        SetText(Utf8ToUtf16(text));
}

void CGUIBase::SetText(const std::u16string&) {}

std::string CGUIBase::GetTextA() const
{
    return Utf16ToUtf8(GetText());
}

void CGUIBase::Reset()
{
    if (m_event)
    {
        m_event->ResetState();
        m_event->SetOwner(this);
    }
    CGUIContext::Get().RemoveScripts(this);
}

void CGUIBase::GetAbsPosition(CGUIPosition& out, const CGUIPosition& in) const
{
    CGUIContext& context = CGUIContext::Get();
    switch (in.relativeTo)
    {
    case POSITION_RELATIVE_SCREEN:
        out.rect = CGUIPosition::CalcAbsoluteRect(context.GetScreenRect(), in);
        out.SetAlignment(0);
        break;
    case POSITION_RELATIVE_PARENT:
    {
        CGUIPosition parent;
        parent.rect = context.GetScreenRect();
        if (m_parent)
            m_parent->GetAbsPosition(parent, m_parent->GetPosition());
        out.rect = CGUIPosition::CalcAbsoluteRect(parent.rect, in);
        out.SetAlignment(0);
        out.depth = parent.depth;
        break;
    }
    case POSITION_RELATIVE_3D:
    {
        IGUIScene* scene = context.GetScene();
        Float3 screen;
        if (!scene || !scene->ProjectPoint(in.point3D, screen))
            break;
        const int w = in.rect.right - in.rect.left;
        const int h = in.rect.bottom - in.rect.top;
        out.rect.left = RoundHalfAway(screen.x) + in.rect.left;
        out.rect.top = RoundHalfAway(screen.y) + in.rect.top;
        out.rect.right = out.rect.left + w;
        out.rect.bottom = out.rect.top + h;
        out.depth = screen.z;
        break;
    }
    default:
        break;
    }
}

bool CGUIBase::ActivateScript(const std::string& prefix, const std::string& suffix, int event)
{
    if (!m_event || !m_event->GetBinding())
        return false;
    const ScriptReference* script = m_event->GetBinding()->GetEventScript(event);
    if (!script)
        return false;
    GUIScriptMessage message;
    message.event = event;
    message.file = script->file;
    message.code = prefix + script->code + suffix;
    message.control = this;
    CGUIContext::Get().QueueScript(std::move(message));
    return true;
}

bool CGUIBase::ActivateScript(const std::string& prefix, int event)
{
    return ActivateScript(prefix, std::string(), event);
}

bool CGUIBase::BeginRender(GUIRenderState& state, float)
{
    if (m_needsUpdate)
        UpdateRects();
    int x = 0, y = 0;
    CGUIContext::Get().GetMousePosition(x, y);
    m_mouseOver = m_resource && IsPointInRect(m_resource->GetDrawingRect(0), x, y);
    if (m_visible && m_position.Is3D())
    {
        SetDepthTest(state, true);
        UpdateRects();
    }
    return m_visible;
}

bool CGUIBase::EndRender(GUIRenderState& state, float elapsed)
{
    if (!m_visible)
        return false;
    if (m_position.Is3D())
        SetDepthTest(state, false);
    if (m_highlightStyle != 0 && m_resource)
        CGUIHighlightManager::GetInstance().AddHighlight(m_resource->GetDrawingRect(0), elapsed,
                                                         m_highlightStyle);
    return false;
}

bool CGUIBase::ContainsPoint(int x, int y) const
{
    const RenderRect& r = m_position.rect;
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool CGUIBase::IsPointInRect(const RenderRect& r, int x, int y) const
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool CGUIBase::IsOnObject(int x, int y)
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    const RenderRect& r = absolute.rect;
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void CGUIBase::SetLocation(int x, int y)
{
    SetLocationI(x, y);
    if (m_parent)
        m_parent->UpdateClientRect(m_position, false);
}

void CGUIBase::SetSize(int width, int height)
{
    SetSizeI(width, height);
    if (m_parent)
        m_parent->UpdateClientRect(m_position, false);
}

void CGUIBase::SetWidth(int width)
{
    SetWidthI(width);
    if (m_parent)
        m_parent->UpdateClientRect(m_position, false);
}

void CGUIBase::SetHeight(int height)
{
    SetHeightI(height);
    if (m_parent)
        m_parent->UpdateClientRect(m_position, false);
}

void CGUIBase::SetPosition(int left, int top, int right, int bottom)
{
    SetPositionI(left, top, right, bottom);
    if (m_parent)
        m_parent->UpdateClientRect(m_position, false);
}

void CGUIBase::SetLocationI(int x, int y)
{
    RenderRect& r = m_position.rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    r = {x, y, x + w, y + h};
    m_needsUpdate = true;
}

void CGUIBase::SetSizeI(int width, int height)
{
    SetWidthI(width);
    SetHeightI(height);
}

void CGUIBase::SetWidthI(int width)
{
    if (!m_position.Is3D() && m_position.GetAlignment() <= ALIGN_CT)
        m_position.rect.right = m_position.rect.left + width;
    m_needsUpdate = true;
}

void CGUIBase::SetHeightI(int height)
{
    if (!m_position.Is3D() && m_position.GetAlignment() <= ALIGN_CT)
        m_position.rect.bottom = m_position.rect.top + height;
    m_needsUpdate = true;
}

void CGUIBase::SetPositionI(int left, int top, int right, int bottom)
{
    m_position.rect = {left, top, right, bottom};
    m_needsUpdate = true;
}

void CGUIBase::BringToFront()
{
    if (m_parent)
        m_parent->BringChildToFront(this);
}

void CGUIBase::BringToBack()
{
    if (m_parent)
        m_parent->BringChildToBack(this);
}

void CGUIBase::SetVisible(bool visible)
{
    const bool changed = visible != m_visible;
    m_needsUpdate = changed;
    m_visible = visible;
    if (changed && m_parent)
        m_parent->UpdateClientRect(m_position, !visible);
}

GUITextureElement* CGUIBase::GetTexture(const char* name)
{
    if (!name || !m_resource)
        return nullptr;
    return m_resource->GetTextureElementByName(name);
}

GUIFontElement* CGUIBase::GetFont(const char* name)
{
    if (!name || !m_resource)
        return nullptr;
    return m_resource->GetFontElementByName(name);
}

int CGUIBase::RestoreDeviceObjects(IRenderDevice*)
{
    m_needsUpdate = true;
    return 0;
}

void CGUIBase::InitObject(const char* name, const char* alignment, int x, int y, int width,
                          int height)
{
    m_position = CGUIPosition::FromAlignment(alignment, x, y, width, height);
    m_needsUpdate = true;
    SetName(name);
    if (!m_resource)
    {
        m_resource = new CGUIResource();
        m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    }
}

CGUIBase* CGUIBase::FocusOwner() const
{
    return m_parent ? m_parent : CGUIContext::Get().GetRoot();
}

void CGUIBase::Focus()
{
    CGUIBase* owner = FocusOwner();
    if (owner && owner != this)
        owner->SetKeyFocus(CanHaveFocus() ? this : nullptr);
}

void CGUIBase::LostFocus()
{
    CGUIBase* owner = FocusOwner();
    if (owner && owner != this)
        owner->SetKeyFocus(nullptr);
}

void CGUIBase::SetName(const char* name)
{
    if (!name)
        return;
    m_name = name;
    std::u16string wide = Utf8ToUtf16(m_name);
    if (wide.size() >= kMaxWideName)
        return;
    m_wideName = std::move(wide);
    CGUIContext::Get().SetName(m_wideName, this);
}

void CGUIBase::AttachTo3D(const char* objectName)
{
    m_position.relativeTo = POSITION_RELATIVE_3D;
    m_position.type.depthOffset = 0.0f;
    m_position.objectName = objectName ? objectName : "";
    m_display3D = true;
    SetVisible(false);
}

const ScriptReference* CGUIBase::GetEventScript(int event) const
{
    return m_event && m_event->GetBinding() ? m_event->GetBinding()->GetEventScript(event)
                                            : nullptr;
}

void CGUIBase::SetEventScript(int event, const ScriptReference* script)
{
    if (!m_event)
        return;
    m_event->GetBindingRef().MakeUnique(false);
    if (CEventBinding* binding = m_event->GetBindingRef().Get())
        binding->MapEventToScript(event, script);
}

bool CGUIBase::HasEventScript(int event) const
{
    return m_event && m_event->GetBinding() && m_event->GetBinding()->HasEventScript(event);
}

void CGUIBase::ClearKeyBuffer(int kind)
{
    if (kind == 4 && m_event)
        m_event->ClearKeyRecords();
}

void CGUIBase::SetCapture(CGUIBase* control)
{
    CGUIContext::Get().SetCapture(control);
}

void CGUIBase::ReleaseCapture()
{
    CGUIContext::Get().SetCapture(nullptr);
}

void CGUIBase::ReleaseCaptureOf(CGUIBase* control)
{
    if (CGUIContext::Get().GetCapture() == control)
        CGUIContext::Get().SetCapture(nullptr);
}

CGUIBase* CGUIBase::GetCapture()
{
    return CGUIContext::Get().GetCapture();
}

bool CGUIBase::IsType(int typeId) const
{
    const CTypeDescriptor* type = GetType();
    return type && type->IsTypeId(typeId);
}

void CGUIBase::CopyDefault(const char* name, void (*build)())
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (!registry.HasObject(name))
        build();
    registry.CloneObject(name, this);
}

} // namespace VornEngine
