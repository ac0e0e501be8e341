/*
 * Draws an off-screen 3D canvas in a control and steers it with the mouse. MsgProc turns begin and
 * end events into a mouse mode, and while a mode runs, mouse moves go to Rotate or Pan; the wheel
 * goes to Zoom. The canvas is looked up by index for every use, so it may appear or vanish between
 * calls. The mouse lock and the hidden cursor belong to the running mode, so a mode has to be left
 * through EndMouseMode. BuildDefault prepares the prototype that InitObject copies.
 */
#include "gui/controls/GUICanvas.h"

#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/GUIContext.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIMouse.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/render/IRenderDevice.h"
#include "scene/canvas/Canvas3DSource.h"

namespace VornEngine
{

CGUICanvas::CGUICanvas()
{
    m_canHaveFocus = false;
    SetCandrag(false);
    m_reserved = 0;
}

CTypedObject* CGUICanvas::Clone() const
{
    auto* copy = new CGUICanvas();
    CloneTo(copy);
    return copy;
}

void CGUICanvas::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUICanvas*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_canvasIndex = m_canvasIndex;
    other->m_rotateSpeed = m_rotateSpeed;
    other->m_panSpeed = m_panSpeed;
    // The source's running mode is not carried over, since the copy has not captured or locked the
    // mouse and must not react to its moves.
    other->m_mouseMode = MODE_IDLE;
}

const CTypeDescriptor* CGUICanvas::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guicanvas");
    return type;
}

I3DCanvas* CGUICanvas::Canvas() const
{
    // Not cached: the caller must test the result for null each time and should not keep it.
    return Get3DCanvas(m_canvasIndex);
}

void CGUICanvas::Zoom(double factor)
{
    if (I3DCanvas* canvas = Canvas())
        canvas->Zoom(static_cast<float>(factor));
}

void CGUICanvas::Rotate(double dx, double dy)
{
    // Horizontal movement turns about the vertical axis.
    if (I3DCanvas* canvas = Canvas())
        canvas->Rotate(static_cast<float>(dy * m_rotateSpeed),
                       static_cast<float>(dx * m_rotateSpeed), 0.0f);
}

void CGUICanvas::Pan(double dx, double dy)
{
    if (I3DCanvas* canvas = Canvas())
        canvas->Pan(static_cast<float>(dx * m_panSpeed), static_cast<float>(dy * m_panSpeed));
}

double CGUICanvas::WheelFactor(int delta)
{
    // The division is between integers, so part of a notch counts for nothing: 60 gives a factor
    // of 1, 240 gives 1.2 and -120 gives 0.9. At -1200 the sum reaches 0 and 0.1 is returned
    // instead, which keeps the factor positive.
    const double factor = 1.0 + 0.1 * (delta / 120);
    return factor > 0.0 ? factor : 0.1;
}

// Does not look at the current mode, so either end event stops whichever mode is running, and one
// that arrives while idle just repeats the release.
void CGUICanvas::EndMouseMode(const GUIMsg& local)
{
    GUIMsg release = local;
    release.message = EM_CTRL_RELEASEMOUSE;
    CGUIBase::MsgProc(&release);
    if (CGUIMouse* mouse = CGUIContext::Get().GetMouse())
    {
        mouse->SetLock(false);
        mouse->ShowCursor(true);
    }
    m_mouseMode = MODE_IDLE;
}

void CGUICanvas::BeginMouseMode(const GUIMsg& local, int mode)
{
    GUIMsg capture = local;
    capture.message = EM_CTRL_CAPTUREMOUSE;
    CGUIBase::MsgProc(&capture);
    // The other mode ends first, which also gives the capture back.
    if (m_mouseMode != MODE_IDLE && m_mouseMode != mode)
        EndMouseMode(local);
    // A second begin event for the running mode stops here, with the lock and the hidden cursor
    // left as they are.
    if (m_mouseMode == mode)
        return;
    if (CGUIMouse* mouse = CGUIContext::Get().GetMouse())
    {
        mouse->SetLock(true);
        mouse->ShowCursor(false);
    }
    m_mouseMode = mode;
}

bool CGUICanvas::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message || !m_event->InterpretMessage(message))
        return false;
    const int e = m_event->GetTranslatedEvent();
    GUIMsg local;
    local.message = e;
    local.time = message->time;
    local.x = m_event->GetMouseX();
    local.y = m_event->GetMouseY();
    // Tests the translated event against a control event through the binding, so the configured
    // mappings decide what starts a turn or a pan.
    auto is = [this, e](int target) { return m_event->IsMapped(e, target); };
    if (m_visible)
    {
        if (e == 0)
            return false;
        if (is(EM_MOUSE_MOVE))
        {
            CGUIMouse* mouse = CGUIContext::Get().GetMouse();
            // Movement comes from the mouse object's deltas and not from the message position.
            // Without a mouse object both are 0 and the canvas stays still.
            const int dx = mouse ? mouse->GetMouseXDelta() : 0;
            const int dy = mouse ? mouse->GetMouseYDelta() : 0;
            // Rotation is scaled down and panning is not: a move of 50 passes 0.5 to Rotate but 50
            // to Pan, before either speed is applied. A move does not return here, so it also
            // reaches the base handling.
            if (m_mouseMode == MODE_ROTATING)
                Rotate(dx * 0.01, dy * 0.01);
            else if (m_mouseMode == MODE_PANNING)
                Pan(dx, dy);
        }
        else if (is(EM_CV_ROTATEBEGIN))
        {
            BeginMouseMode(local, MODE_ROTATING);
            return true;
        }
        else if (is(EM_CV_ROTATEEND))
        {
            EndMouseMode(local);
            return true;
        }
        else if (is(EM_CV_PANBEGIN))
        {
            BeginMouseMode(local, MODE_PANNING);
            return true;
        }
        else if (is(EM_CV_PANEND))
        {
            EndMouseMode(local);
            return true;
        }
        else if (is(EM_MOUSE_WHEEL))
        {
            // For a wheel event lParam holds the wheel delta.
            Zoom(WheelFactor(static_cast<int>(message->lParam)));
            return true;
        }
    }
    return DispatchEvent(*message);
}

void CGUICanvas::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    if (m_resource)
        m_resource->SetDrawingRect(absolute.rect, 0);
    // Clears the flag now that the stored rectangle matches the position.
    m_needsUpdate = false;
}

int CGUICanvas::Render(GUIRenderState& state, float)
{
    if (!m_visible || !m_resource)
        return 0;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState(nullptr);
    const bool attached3D = m_position.Is3D();
    if (attached3D)
    {
        // A 3D-attached canvas gets its rectangle recomputed in every frame, before it is read
        // below.
        SetDepthTest(state, true);
        UpdateRects();
    }
    const float depth =
        attached3D ? m_position.depth + m_position.type.depthOffset : m_position.depth;
    const RenderRect r = m_resource->GetDrawingRect(0);
    if (I3DCanvas* canvas = Canvas())
    {
        // Built anew for each frame from the canvas's current texture and size, so a new index or
        // a resized canvas shows at the next draw. With no canvas only the frame is drawn.
        GUITextureElement view;
        const RenderRect source{0, 0, canvas->GetWidth(), canvas->GetHeight()};
        view.SetElement(canvas->GetTexture(), &source, 0xffffffff);
        DrawSprite(state, &view, r, depth);
    }
    // The frame over it.
    DrawSprite(state, m_resource->GetTextureElement(0), r, m_position.depth);
    if (attached3D)
        SetDepthTest(state, false);
    return 0;
}

void CGUICanvas::InitObject(const char* name, const char* alignment, int x, int y, int width,
                            int height)
{
    // Copying the prototype comes first, so the arguments are applied over the copied values.
    CopyDefault(kDefaultName, &CGUICanvas::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

void CGUICanvas::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* canvas = new CGUICanvas();
    canvas->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!canvas->m_resource)
        canvas->m_resource = new CGUIResource();
    // The edits below are meant for this prototype alone, so its binding is separated from the
    // base prototype's first.
    canvas->m_event->GetBindingRef().MakeUnique(false);
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    if (CEventBinding* binding = canvas->m_event->GetBindingRef().Get())
    {
        binding->DisableKeyboard();
        // These three are switched off before the configured mappings are read.
        for (int event : {EM_MOUSE_DRAGBEGIN, EM_MOUSE_CLICK, EM_MOUSE_DBCLICK})
            binding->DisableEvent(event);
        if (config)
            ReadControlMappings(config, "GUI_canvas_control_mapping", *binding);
    }
    canvas->ReadControlSettings("GUI_canvas_control");
    double speed = 0.0;
    // If the item is absent or cannot be read, both speeds keep the 1.0 they start with.
    if (config && config->GetDoubleValue("GUI_canvas_control_rotatespeed", &speed) >= 0)
    {
        // The one item sets both speeds.
        canvas->m_rotateSpeed = speed;
        canvas->m_panSpeed = speed;
    }
    RenderRect rect;
    bool hasRect = true;
    TextureEntity* texture =
        LoadImageOrDefault("GUI_canvas_control_background", {136, 0, 272, 54}, rect, hasRect);
    CGUIResource& resource = *canvas->m_resource;
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    resource.SetCurrentState("normal");
    GUITextureElement background;
    // A null rectangle is passed when the loader reports none.
    background.SetElement(texture, hasRect ? &rect : nullptr, 0xFFC8C8C8);
    resource.AddTextureElement(background, "background");
    // Drops the loader's reference only after the element has been added to the resource.
    if (texture)
        texture->Release();
    registry.SetObject(kDefaultName, canvas);
    canvas->Release();
}

} // namespace VornEngine
