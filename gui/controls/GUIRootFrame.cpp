// The root's frame: input handling, drawing with the device state put back, device objects.

#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/drag/DragState.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "gui/input/GUIMouse.h"
#include "gui/types/TypeDescriptor.h"
#include "platform/window/InputClock.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

// What the GUI changes while it draws, saved before and put back after.
class SavedDeviceState
{
public:
    explicit SavedDeviceState(IRenderDevice* device) : m_device(device)
    {
        for (size_t i = 0; i < kStates.size(); ++i)
            m_states[i] = device->GetRenderState(kStates[i]);
        for (size_t i = 0; i < kStageStates.size(); ++i)
            m_stage[i] = device->GetTextureStageState(0, kStageStates[i]);
        m_minFilter = device->GetSamplerState(0, SamplerState::MinFilter);
        m_scissor = device->GetScissorRect();
        m_viewport = device->GetViewport();
        m_texture = RefPtr<IRenderBaseTexture>(device->GetTexture(0));
        m_layout = RefPtr<IRenderVertexLayout>(device->GetVertexLayout());
        m_format = device->GetVertexFormat();
        m_program = RefPtr<IRenderShaderProgram>(device->GetShaderProgram());
    }
    ~SavedDeviceState()
    {
        IRenderDevice* d = m_device;
        for (size_t i = 0; i < kStates.size(); ++i)
            if (d->GetRenderState(kStates[i]) != m_states[i])
                d->SetRenderState(kStates[i], m_states[i]);
        for (size_t i = 0; i < kStageStates.size(); ++i)
            if (d->GetTextureStageState(0, kStageStates[i]) != m_stage[i])
                d->SetTextureStageState(0, kStageStates[i], m_stage[i]);
        if (d->GetSamplerState(0, SamplerState::MinFilter) != m_minFilter)
            d->SetSamplerState(0, SamplerState::MinFilter, m_minFilter);
        d->SetScissorRect(m_scissor);
        d->SetViewport(m_viewport);
        d->SetTexture(0, m_texture.Get());
        if (m_layout)
            d->SetVertexLayout(m_layout.Get());
        else
            d->SetVertexFormat(m_format);
        d->SetShaderProgram(m_program.Get());
    }

private:
    static constexpr std::array<RenderState, 12> kStates = {
        RenderState::SrcBlend,         RenderState::DestBlend,         RenderState::AlphaTestEnable,
        RenderState::AlphaBlendEnable, RenderState::ZEnable,           RenderState::ZWriteEnable,
        RenderState::CullMode,         RenderState::ScissorTestEnable, RenderState::StencilEnable,
        RenderState::StencilFunc,      RenderState::StencilWriteMask,  RenderState::StencilRef};
    static constexpr std::array<TextureStageState, 6> kStageStates = {
        TextureStageState::ColorOp, TextureStageState::ColorArg1, TextureStageState::ColorArg2,
        TextureStageState::AlphaOp, TextureStageState::AlphaArg1, TextureStageState::AlphaArg2};

    IRenderDevice* m_device;
    std::array<uint32_t, 12> m_states{};
    std::array<uint32_t, 6> m_stage{};
    uint32_t m_minFilter = 0;
    RenderRect m_scissor;
    RenderViewport m_viewport;
    RefPtr<IRenderBaseTexture> m_texture;
    RefPtr<IRenderVertexLayout> m_layout;
    uint32_t m_format = 0;
    RefPtr<IRenderShaderProgram> m_program;
};

GUIMsg MakeMessage(int event, int x, int y)
{
    GUIMsg m;
    m.message = event;
    m.time = GetInputTime();
    m.x = x;
    m.y = y;
    return m;
}

// Bubbles the message up from control until one takes it.
bool Bubble(CGUIBase* control, const GUIMsg& message)
{
    for (CGUIBase* c = control; c; c = c->GetParent())
        if (c->MsgProc(&message))
            return true;
    return false;
}

} // namespace

void CGUIRoot::DispatchMouse(GUIMsg& message, CGUIBase* topLevel, bool& handled)
{
    GUIDragState& drag = GUIDragState::Get();
    if (CGUIBase* dragged = drag.dragged)
    {
        // A drag takes every mouse message; a second left press cancels it.
        if (message.message == EM_MOUSE_MOVE)
        {
            GUIMsg over = message;
            over.message = EM_MOUSE_DRAGOVER;
            dragged->MsgProc(&over);
        }
        else if (message.message == EM_MOUSE_LEFTDOWN)
            drag.CancelDrag();
        else
            dragged->MsgProc(&message);
        handled = true;
        return;
    }
    if (CGUIBase* captured = GetCapture())
    {
        captured->MsgProc(&message);
        handled = true;
        return;
    }
    CGUIBase* target = GetUIObjectAtPoint(message.x, message.y);
    if (!target)
    {
        MsgProc(&message);
        SetMouseFocus(nullptr);
        handled = false;
        return;
    }
    if (target != GetUIMouseFocus())
    {
        if (CGUIEvent* event = target->GetEventState())
            event->ResetState();
        if (auto* parent = dynamic_cast<CGUIContainer*>(target->GetParent()))
            parent->SetMouseFocus(target);
    }
    if (target == topLevel)
    {
        handled = target->MsgProc(&message);
        return;
    }
    handled = Bubble(target, message);
    CGUIBase* front = GetObjectAtPoint(message.x, message.y);
    if (IsLive(target) && front != this && front->IsType(TYPE_GUICONTAINER) &&
        front->GetEventState() && front->GetEventState()->IsMapped(message.message, EM_MOUSE_DOWN))
        BringChildToFront(front);
}

int CGUIRoot::HandleUserInput()
{
    CGUIContext& context = CGUIContext::Get();
    std::vector<GUIMsg>& unhandled = context.GetUnhandledInput();
    unhandled.clear();
    if (!m_active)
        return 0;
    if (m_keyboard)
    {
        m_keyboard->ReadImmediateData();
        m_keyboard->ReadBufferedData();
        GUIInputState::FillKeyStates(*m_keyboard);
    }
    if (m_mouse)
        m_mouse->Update();
    CGUIBase* topLevel = m_topLevel[0];
    int mx = 0, my = 0;
    context.GetMousePosition(mx, my);

    // Keyboard: the key-focus control takes the frame's keys, the rest are unhandled.
    bool usedEveryKey = false;
    {
        const GUIMsg update = MakeMessage(EM_CTRL_UPDATEKEY, mx, my);
        if (CGUIBase* focus = GetUIKeyFocus())
        {
            const size_t before = unhandled.size();
            focus->MsgProc(&update);
            usedEveryKey = unhandled.size() == before;
        }
        else
            MsgProc(&update);
    }

    // Mouse records in order.
    bool lastHandled = false;
    if (m_mouse)
    {
        const int count = m_mouse->GetRecordCount();
        const std::vector<DeviceRecord> records(m_mouse->GetRecords(),
                                                m_mouse->GetRecords() + count);
        for (const DeviceRecord& record : records)
        {
            intptr_t first = 0, second = 0;
            GUIMsg message;
            message.message = CGUIMouse::RecordToEvent(record, first, second);
            message.wParam = first;
            message.lParam = second;
            message.time = record.time;
            if (message.message == EM_MOUSE_MOVE)
            {
                m_mouse->MoveX(static_cast<int>(second));
                m_mouse->MoveY(static_cast<int>(first));
            }
            else if (record.offset >= MouseOffset::Left && record.offset <= MouseOffset::Middle)
            {
                static const int kDown[3] = {EM_MOUSE_LEFTDOWN, EM_MOUSE_RIGHTDOWN,
                                             EM_MOUSE_MIDDLEDOWN};
                GUIInputState::SetKeyState(kDown[record.offset - MouseOffset::Left],
                                           static_cast<uint8_t>(record.data));
            }
            message.x = m_mouse->GetX();
            message.y = m_mouse->GetY();
            bool handled = false;
            DispatchMouse(message, topLevel, handled);
            if (CGUIBase* dragged = GUIDragState::Get().dragged)
                dragged->SetLocation(message.x + GUIDragState::Get().offsetX,
                                     message.y + GUIDragState::Get().offsetY);
            lastHandled = handled;
            if (!handled)
                unhandled.push_back(message);
        }
        m_mouse->ClearRecords();
        context.GetMousePosition(mx, my);
    }

    // Frame move: missing button releases are made up.
    SendFrameMove(MakeMessage(EM_CTRL_FRAMEMOVE, mx, my));

    m_keysTaken = usedEveryKey || GetUIKeyFocus() != nullptr;
    m_mouseTaken = lastHandled || GetUIMouseFocus() != nullptr || GUIDragState::Get().Active();
    std::stable_sort(unhandled.begin(), unhandled.end(),
                     [](const GUIMsg& a, const GUIMsg& b) { return a.time < b.time; });

    std::vector<CGUIBase*> deferred;
    deferred.swap(m_deferred);
    for (CGUIBase* control : deferred)
        DeleteGUIObject(control);
    return 0;
}

void CGUIRoot::SendFrameMove(const GUIMsg& message)
{
    if (CGUIBase* dragged = GUIDragState::Get().dragged)
    {
        dragged->MsgProc(&message);
        return;
    }
    if (CGUIBase* captured = GetCapture())
    {
        captured->MsgProc(&message);
        return;
    }
    CGUIBase* target = GetUIObjectAtPoint(message.x, message.y);
    if (!target || !Bubble(target, message))
    {
        MsgProc(&message);
        if (!target)
            SetMouseFocus(nullptr);
    }
}

bool CGUIRoot::Render(float elapsed)
{
    if (!m_visible)
        return false;
    CGUIContext& context = CGUIContext::Get();
    IRenderDevice* d = m_device;
    GUIRenderState state{d, &m_sprite};
    if (d)
    {
        const RenderViewport viewport = d->GetViewport();
        if (static_cast<int>(viewport.width) != context.GetScreenWidth() ||
            static_cast<int>(viewport.height) != context.GetScreenHeight())
            SetScreenSize(static_cast<int>(viewport.width), static_cast<int>(viewport.height));
    }
    // Controls that follow scene objects are shown only while their point is in view.
    IGUIScene* scene = context.GetScene();
    for (CGUIBase* child : m_children)
    {
        CGUIPosition& position = child->GetPosition();
        if (!position.Is3D())
            continue;
        Float3 point, screen;
        const bool shown = child->GetDisplay3D() && scene &&
                           scene->GetObjectPoint(position.objectName, point) &&
                           scene->ProjectPoint(point, screen);
        if (shown)
            position.point3D = point;
        child->SetVisible(shown);
    }
    if (!d)
    {
        // Layout still runs without a device.
        for (CGUIBase* control : Walk())
            if (control != this && control->NeedsUpdate())
                control->UpdateRects();
        return true;
    }
    SavedDeviceState saved(d);
    d->SetRenderState(RenderState::ScissorTestEnable, 1);
    d->SetScissorRect(context.GetScreenRect());
    d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    d->SetRenderState(RenderState::AlphaTestEnable, 0);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::CullMode, CULL_NONE);
    d->SetTextureStageState(0, TextureStageState::ColorOp, TOP_MODULATE);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    d->SetTextureStageState(0, TextureStageState::ColorArg2, TA_DIFFUSE);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
    d->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
    d->SetSamplerState(0, SamplerState::MinFilter, FILTER_LINEAR);
    d->SetShaderProgram(nullptr);
    if (m_sprite.Begin(SPRITE_DONOTSAVESTATE | SPRITE_DONOTMODIFY_RENDERSTATE) == RENDER_OK)
    {
        const std::vector<CGUIBase*> children = m_children;
        for (CGUIBase* child : children)
        {
            if (!child->GetVisible() || !IsLive(child))
                continue;
            child->BeginRender(state, elapsed);
            child->Render(state, elapsed);
            child->EndRender(state, elapsed);
        }
        if (m_sprite.InBatch())
            m_sprite.Flush();
        RenderOverlays(state, elapsed);
        m_sprite.End();
    }
    return true;
}

int CGUIRoot::InitDeviceObjects(IRenderDevice* device)
{
    m_device = device;
    m_sprite.SetDevice(device);
    for (CGUIBase* control : Walk())
        if (control != this)
            control->InitDeviceObjects(device);
    return 0;
}

int CGUIRoot::RestoreDeviceObjects(IRenderDevice* device)
{
    m_device = device;
    m_sprite.SetDevice(device);
    if (device)
    {
        const RenderViewport viewport = device->GetViewport();
        SetScreenSize(static_cast<int>(viewport.width), static_cast<int>(viewport.height));
    }
    for (CGUIBase* control : Walk())
        if (control != this)
            control->RestoreDeviceObjects(device);
    return 0;
}

int CGUIRoot::InvalidateDeviceObjects()
{
    for (CGUIBase* control : Walk())
        if (control != this)
            control->InvalidateDeviceObjects();
    return 0;
}

int CGUIRoot::DeleteDeviceObjects()
{
    for (CGUIBase* control : Walk())
        if (control != this)
            control->DeleteDeviceObjects();
    m_sprite.SetDevice(nullptr);
    m_device = nullptr;
    return 0;
}

} // namespace VornEngine
