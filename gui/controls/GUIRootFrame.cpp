// The root's frame: input handling, drawing with the device state put back, device objects.

#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/drag/DragState.h"
#include "gui/edit/ImeSupport.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "gui/input/GUIMouse.h"
#include "gui/types/TypeDescriptor.h"
#include "platform/render/RenderStateTable.h"
#include "platform/window/InputClock.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

// Every render, stage and sampler state, the scissor, viewport, textures, vertex layout and
// program, saved before the GUI draws; only what differs afterwards is set back.
class SavedDeviceState
{
public:
    // Must be built before the first state change of the frame. It reads every index, including
    // those that are not valid states; the destructor filters these out before writing.
    explicit SavedDeviceState(IRenderDevice* device) : m_device(device)
    {
        for (uint32_t i = 0; i < RENDER_STATE_COUNT; ++i)
            m_states[i] = device->GetRenderState(static_cast<RenderState>(i));
        for (uint32_t t = 0; t < MAX_TEXTURE_STAGES; ++t)
        {
            for (uint32_t i = 0; i < TEXTURE_STAGE_STATE_COUNT; ++i)
                m_stage[t][i] = device->GetTextureStageState(t, static_cast<TextureStageState>(i));
            for (uint32_t i = 0; i < SAMPLER_STATE_COUNT; ++i)
                m_sampler[t][i] = device->GetSamplerState(t, static_cast<SamplerState>(i));
            // The reference keeps the bound texture alive while the GUI binds others to the stage.
            m_textures[t] = RefPtr<IRenderBaseTexture>(device->GetTexture(t));
        }
        m_scissor = device->GetScissorRect();
        m_viewport = device->GetViewport();
        m_layout = RefPtr<IRenderVertexLayout>(device->GetVertexLayout());
        m_format = device->GetVertexFormat();
        m_program = RefPtr<IRenderShaderProgram>(device->GetShaderProgram());
    }
    // Runs when Render returns, after the sprite batch has ended and the named drawings are
    // replayed, so their changes are undone too. Comparing with the current value avoids needless
    // state calls.
    ~SavedDeviceState()
    {
        IRenderDevice* d = m_device;
        for (uint32_t i = 0; i < RENDER_STATE_COUNT; ++i)
        {
            const auto state = static_cast<RenderState>(i);
            if (IsValidRenderState(state) && d->GetRenderState(state) != m_states[i])
                d->SetRenderState(state, m_states[i]);
        }
        for (uint32_t t = 0; t < MAX_TEXTURE_STAGES; ++t)
        {
            for (uint32_t i = 0; i < TEXTURE_STAGE_STATE_COUNT; ++i)
            {
                const auto state = static_cast<TextureStageState>(i);
                if (IsValidTextureStageState(state) &&
                    d->GetTextureStageState(t, state) != m_stage[t][i])
                    d->SetTextureStageState(t, state, m_stage[t][i]);
            }
            for (uint32_t i = 0; i < SAMPLER_STATE_COUNT; ++i)
            {
                const auto state = static_cast<SamplerState>(i);
                if (IsValidSamplerState(state) && d->GetSamplerState(t, state) != m_sampler[t][i])
                    d->SetSamplerState(t, state, m_sampler[t][i]);
            }
            if (d->GetTexture(t) != m_textures[t].Get())
                d->SetTexture(t, m_textures[t].Get());
        }
        const RenderRect scissor = d->GetScissorRect();
        if (scissor.left != m_scissor.left || scissor.top != m_scissor.top ||
            scissor.right != m_scissor.right || scissor.bottom != m_scissor.bottom)
            d->SetScissorRect(m_scissor);
        d->SetViewport(m_viewport);
        // A layout and a vertex format are alternative ways to describe vertices, so only the one
        // in use is put back; a null layout means the format applied.
        if (m_layout)
            d->SetVertexLayout(m_layout.Get());
        else
            d->SetVertexFormat(m_format);
        d->SetShaderProgram(m_program.Get());
    }

private:
    // Not owned; the device has to outlive this object, which lasts for one Render call.
    IRenderDevice* m_device;
    std::array<uint32_t, RENDER_STATE_COUNT> m_states{};
    std::array<std::array<uint32_t, TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES> m_stage{};
    std::array<std::array<uint32_t, SAMPLER_STATE_COUNT>, MAX_TEXTURE_STAGES> m_sampler{};
    std::array<RefPtr<IRenderBaseTexture>, MAX_TEXTURE_STAGES> m_textures;
    RenderRect m_scissor;
    RenderViewport m_viewport;
    RefPtr<IRenderVertexLayout> m_layout;
    uint32_t m_format = 0;
    RefPtr<IRenderShaderProgram> m_program;
};

GUIMsg MakeMessage(int event, int x, int y)
{
    GUIMsg m;
    m.message = event;
    // Stamped so that the message can be ordered by time among the device records.
    m.time = GetInputTime();
    m.x = x;
    m.y = y;
    return m;
}

// Bubbles the message up from control until one takes it.
bool Bubble(CGUIBase* control, const GUIMsg& message)
{
    // The parent is read after MsgProc has returned false, so a handler that declines a message
    // must leave its control alive; PostDeleteGUIObject serves for removing it.
    for (CGUIBase* c = control; c; c = c->GetParent())
        if (c->MsgProc(&message))
            return true;
    return false;
}

} // namespace

// Routes one message by priority: the dragged control, then the capture, then the control under
// the pointer. Handled tells HandleUserInput whether the message is kept from the unhandled list.
// topLevel is only compared by address here.
void CGUIRoot::DispatchMouse(GUIMsg& message, CGUIBase* topLevel, bool& handled)
{
    GUIDragState& drag = GUIDragState::Get();
    if (CGUIBase* dragged = drag.dragged)
    {
        // A drag takes every mouse message; a second left press cancels it.
        if (message.message == EM_MOUSE_MOVE)
        {
            // Works on a copy, so the caller's message keeps its own event.
            GUIMsg over = message;
            over.message = EM_MOUSE_DRAGOVER;
            dragged->MsgProc(&over);
        }
        else if (message.message == EM_MOUSE_LEFTDOWN)
            drag.CancelDrag();
        else
            dragged->MsgProc(&message);
        // Set even when the control declines or the drag is cancelled, so the camera and scene do
        // not react to input during a drag.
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
        // The root may react to a press on empty screen, but its answer is ignored and the message
        // stays unhandled.
        MsgProc(&message);
        SetMouseFocus(nullptr);
        handled = false;
        return;
    }
    if (target != GetUIMouseFocus())
    {
        // On entering a new control its old event state is dropped, so a press left over from an
        // earlier visit cannot combine with this message.
        if (CGUIEvent* event = target->GetEventState())
            event->ResetState();
        if (auto* parent = dynamic_cast<CGUIContainer*>(target->GetParent()))
            parent->SetMouseFocus(target);
    }
    // Messages for the top-level control do not bubble to its parents. This also covers points
    // outside it, for which GetUIObjectAtPoint returns it.
    if (target == topLevel)
    {
        handled = target->MsgProc(&message);
        return;
    }
    handled = Bubble(target, message);
    // Raising comes after delivery, so the handler may already have destroyed the target; IsLive
    // checks that by address. Only a message that the container's own event maps to EM_MOUSE_DOWN
    // raises it, so moving over a window does not.
    CGUIBase* front = GetObjectAtPoint(message.x, message.y);
    if (IsLive(target) && front != this && front->IsType(TYPE_GUICONTAINER) &&
        front->GetEventState() && front->GetEventState()->IsMapped(message.message, EM_MOUSE_DOWN))
        BringChildToFront(front);
}

// Runs one frame of input: keys, then mouse records in order, then the frame move, then the taken
// flags, and deletions last so that controls stay valid while messages travel.
int CGUIRoot::HandleUserInput()
{
    CGUIContext& context = CGUIContext::Get();
    std::vector<GUIMsg>& unhandled = context.GetUnhandledInput();
    // Cleared before the active test, so an inactive root does not leave last frame's input
    // behind. Posted deletions do wait until the root is active again.
    unhandled.clear();
    if (!m_active)
        return 0;
    if (m_keyboard)
    {
        m_keyboard->ReadImmediateData();
        m_keyboard->ReadBufferedData();
        // The input method already used these keystrokes, so they are read and dropped once;
        // otherwise the edit box would receive them twice.
        if (m_imeTookKeys)
            m_keyboard->ClearRecords();
        m_imeTookKeys = false;
        GUIInputState::FillKeyStates(*m_keyboard);
    }
    if (m_mouse)
        m_mouse->Update();
    // Read once, so the whole batch of records is compared with the control that was in front when
    // the frame began.
    CGUIBase* topLevel = m_topLevel[0];
    int mx = 0, my = 0;
    context.GetMousePosition(mx, my);

    // Keyboard: the key-focus control takes the frame's keys, the rest are unhandled.
    bool usedEveryKey = false;
    {
        const GUIMsg update = MakeMessage(EM_CTRL_UPDATEKEY, mx, my);
        if (CGUIBase* focus = GetUIKeyFocus())
        {
            // The focus control adds keys it does not take to the unhandled list, so an unchanged
            // length means that none were left over. A frame without keys passes this test too.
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
        // Handlers may clear the device's buffer, for instance through InactivateRoot, so the loop
        // runs over a copy.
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
                // The position moves before x and y are filled in below, so a click carries the
                // place it happened at and not the frame's final one. The second value goes to x
                // and the first to y.
                m_mouse->MoveX(static_cast<int>(second));
                m_mouse->MoveY(static_cast<int>(first));
            }
            else if (record.offset >= MouseOffset::Left && record.offset <= MouseOffset::Middle)
            {
                static const int kDown[3] = {EM_MOUSE_LEFTDOWN, EM_MOUSE_RIGHTDOWN,
                                             EM_MOUSE_MIDDLEDOWN};
                // Presses and releases are both filed under the button's down event, with the low
                // byte of data as the state. The table index is the distance from Left, so Left +
                // 1 selects EM_MOUSE_RIGHTDOWN; the order must follow the offsets.
                GUIInputState::SetKeyState(kDown[record.offset - MouseOffset::Left],
                                           static_cast<uint8_t>(record.data));
            }
            message.x = m_mouse->GetX();
            message.y = m_mouse->GetY();
            bool handled = false;
            DispatchMouse(message, topLevel, handled);
            // Read again after the dispatch, which may have begun or ended the drag.
            if (CGUIBase* dragged = GUIDragState::Get().dragged)
                dragged->SetLocation(message.x + GUIDragState::Get().offsetX,
                                     message.y + GUIDragState::Get().offsetY);
            // Only the last record's result survives into m_mouseTaken below.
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
    // The engine cursor follows the desktop pointer, which is the device cursor itself.
    if (m_mouse && !m_mouse->IsLocked())
    {
        int px = 0, py = 0;
        m_mouse->GetPointerPosition(px, py);
        m_mouse->SetPosition(px, py);
    }
    // Keys were added before mouse messages, so the list is put in time order. Being stable, the
    // sort keeps equal times as queued: a key at 20 followed by mouse messages at 15 and 20
    // becomes mouse 15, key 20, mouse 20.
    std::stable_sort(unhandled.begin(), unhandled.end(),
                     [](const GUIMsg& a, const GUIMsg& b) { return a.time < b.time; });

    std::vector<CGUIBase*> deferred;
    // Taking the list first means a control posted during these deletions waits for the next call
    // and does not disturb the loop. One that already died with its parent is skipped by the
    // IsLive test in DeleteGUIObject.
    deferred.swap(m_deferred);
    for (CGUIBase* control : deferred)
        DeleteGUIObject(control);
    return 0;
}

// Follows the same priority as DispatchMouse, but does not give mouse focus to the control it
// finds; it only clears the focus when there is none under the pointer.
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

// Returns false only for a hidden root. Without a device it updates the layout and still returns
// true.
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
        // Catches a viewport resized since the last frame, so the layout is right before anything
        // is drawn.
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
        // Without a scene, or when the object is not found or cannot be projected, the control is
        // hidden and point3D keeps its last value.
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
    // Placed after the layout work and ahead of the first state change; its destructor restores
    // the device at the end of this function.
    SavedDeviceState saved(d);
    context.SetStencilRef(0);
    if (context.GetClipMode() == GUIClipMode::Scissor)
    {
        d->SetRenderState(RenderState::ScissorTestEnable, 1);
        d->SetScissorRect(context.GetScreenRect());
    }
    else if (context.GetClipMode() == GUIClipMode::Stencil)
    {
        // Zeroes the stencil to match the reference set above. CMP_ALWAYS lets drawing through
        // until a control narrows it.
        d->Clear(0, nullptr, CLEAR_STENCIL, 0, 1.0f, 0);
        d->SetRenderState(RenderState::StencilEnable, 1);
        d->SetRenderState(RenderState::StencilFunc, CMP_ALWAYS);
        d->SetRenderState(RenderState::StencilWriteMask, 0xFFFFFFFF);
    }
    d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    d->SetRenderState(RenderState::AlphaTestEnable, 0);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    // With depth off, the drawing order alone decides what covers what, so later children lie on
    // top.
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::CullMode, CULL_NONE);
    // Texture times vertex colour, for colour and alpha alike: texture alpha 0.5 with vertex alpha
    // 0.5 draws at 0.25.
    d->SetTextureStageState(0, TextureStageState::ColorOp, TOP_MODULATE);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    d->SetTextureStageState(0, TextureStageState::ColorArg2, TA_DIFFUSE);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
    d->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
    d->SetSamplerState(0, SamplerState::MinFilter, FILTER_LINEAR);
    d->SetShaderProgram(nullptr);
    // The flags stop the batch from saving or changing render states, so the ones set above stay
    // in force and SavedDeviceState alone puts them back.
    if (m_sprite.Begin(SPRITE_DONOTSAVESTATE | SPRITE_DONOTMODIFY_RENDERSTATE) == RENDER_OK)
    {
        // Copied because raising or attaching a control while drawing would change m_children
        // under the loop.
        const std::vector<CGUIBase*> children = m_children;
        for (CGUIBase* child : children)
        {
            if (!child->GetVisible() || !IsLive(child))
                continue;
            child->BeginRender(state, elapsed);
            child->Render(state, elapsed);
            child->EndRender(state, elapsed);
        }
        ImeSupport::RenderFocused(state);
        // Batched sprites are drawn with the states current at the flush, so the controls must go
        // out before the stencil test is switched off for the overlays.
        m_sprite.Flush();
        d->SetRenderState(RenderState::StencilEnable, 0);
        RenderOverlays(state, elapsed);
        // Drawn last in the batch, so the cursor lies over the overlays too.
        if (m_renderCursor && m_mouse)
            m_mouse->RenderCursor(state);
        m_sprite.End();
    }
    // Invalidated drawings are replayed also when the sprite could not begin, unclipped by the
    // screen's rectangle (their targets may be larger).
    if (m_graphics.AnyInvalidated())
    {
        if (context.GetClipMode() == GUIClipMode::Scissor)
            d->SetRenderState(RenderState::ScissorTestEnable, 0);
        else if (context.GetClipMode() == GUIClipMode::Stencil)
            d->SetRenderState(RenderState::StencilEnable, 0);
        m_graphics.RenderInvalidated();
    }
    return true;
}

namespace
{
// Scissor clipping where the device has the scissor test, else stencil clipping where it can
// keep, zero and replace stencil values.
GUIClipMode ChooseClipMode(const IRenderDevice* device)
{
    if (!device)
        return GUIClipMode::None;
    const DeviceCaps& caps = device->GetCaps();
    if (caps.rasterCaps & RASTERCAPS_SCISSORTEST)
        return GUIClipMode::Scissor;
    // All three operations are required; a device offering only two of them gets no clipping.
    constexpr uint32_t kStencil = STENCILCAPS_KEEP | STENCILCAPS_ZERO | STENCILCAPS_REPLACE;
    return (caps.stencilCaps & kStencil) == kStencil ? GUIClipMode::Stencil : GUIClipMode::None;
}
} // namespace

int CGUIRoot::InitDeviceObjects(IRenderDevice* device)
{
    m_device = device;
    // Clip mode and sprite are set before the controls are called, so they find both ready.
    CGUIContext::Get().SetClipMode(ChooseClipMode(device));
    m_sprite.SetDevice(device);
    for (CGUIBase* control : Walk())
        if (control != this)
            control->InitDeviceObjects(device);
    return 0;
}

int CGUIRoot::RestoreDeviceObjects(IRenderDevice* device)
{
    m_device = device;
    CGUIContext::Get().SetClipMode(ChooseClipMode(device));
    m_sprite.SetDevice(device);
    if (device)
    {
        const RenderViewport viewport = device->GetViewport();
        // Resolves the layout against the restored viewport before the controls rebuild their
        // resources.
        SetScreenSize(static_cast<int>(viewport.width), static_cast<int>(viewport.height));
    }
    if (m_mouse && m_active && m_mouseInClient)
        UseEngineCursor();
    for (CGUIBase* control : Walk())
        if (control != this)
            control->RestoreDeviceObjects(device);
    return 0;
}

// Keeps m_device and the sprite's device, unlike DeleteDeviceObjects, so RestoreDeviceObjects can
// follow.
int CGUIRoot::InvalidateDeviceObjects()
{
    for (CGUIBase* control : Walk())
        if (control != this)
            control->InvalidateDeviceObjects();
    m_graphics.InvalidateDeviceObjects();
    return 0;
}

int CGUIRoot::DeleteDeviceObjects()
{
    // Controls free their objects while the device is still set. Once it is null below, Render
    // only does layout until a device is given again.
    for (CGUIBase* control : Walk())
        if (control != this)
            control->DeleteDeviceObjects();
    m_sprite.SetDevice(nullptr);
    m_device = nullptr;
    CGUIContext::Get().SetClipMode(GUIClipMode::None);
    return 0;
}

} // namespace VornEngine
