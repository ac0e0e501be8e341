/*
 * Keeps one tip text per control and shows at most one of them at a time in a framed box near the
 * pointer or over its control. SetToolTip stores and measures an entry, ActivateTip makes it the
 * active one, and from then on each Render call advances it through FrameMove. That moves the
 * entry from waiting to shown, on to flashing or popped, and calls UpdateRects when the box first
 * appears. InitObject must come before SetToolTip, because the text is measured with the font it
 * installs. m_active points into m_tips, so an entry may be erased only after that pointer is
 * cleared.
 */
#include "gui/tooltip/GUIToolTip.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIContext.h"
#include "gui/types/TypeManager.h"
#include "platform/text/Utf.h"
#include "platform/window/InputClock.h"
#include "platform/window/SystemInputSettings.h"

namespace VornEngine
{

namespace
{

// Serves as the format of the installed font and as the fallback when SetToolTip finds no font, so
// both cases get the same padding.
constexpr uint32_t kTipFormat = FONT_CENTER | FONT_VCENTER | FONT_WORDBREAK;
// The picture table, the rects in UpdateRects and the loop in Render share this count and the same
// order; a new piece has to be added to both tables.
constexpr int kPieceCount = 13;

} // namespace

CGUIToolTip::CGUIToolTip()
{
    GetType();
}

CTypedObject* CGUIToolTip::Clone() const
{
    auto* copy = new CGUIToolTip();
    CloneTo(copy);
    return copy;
}

// Copies the settings but neither the tips nor the active one, so a copy starts without tips of
// its own.
void CGUIToolTip::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIToolTip*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_behavior = m_behavior;
    other->m_automaticDelay = m_automaticDelay;
    other->m_autoPopDelay = m_autoPopDelay;
    other->m_initialDelay = m_initialDelay;
    other->m_frameWidth = m_frameWidth;
}

const CTypeDescriptor* CGUIToolTip::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guitooltip");
    return type;
}

// Builds two looks of the same box: Render picks "normal" while the tip is shown and "highlight"
// during the other half of a flash. Both states receive all pieces in the same order, so an index
// means the same piece in either.
void CGUIToolTip::InitObject(const char* name, const char* alignment, int x, int y, int width,
                             int height)
{
    CGUIBase::InitObject(name, alignment, x, y, width, height);
    static const struct
    {
        const char* name;
        const char* file;
        const char* key;
        RenderRect rect;
    } kPieces[kPieceCount] = {
        {"text", "Texture/tooltip_text.png", "__tooltip_text", {0, 0, 126, 40}},
        {"lefttop", "Texture/tooltip_lt.png", "__tooltip_lt", {0, 0, 8, 8}},
        {"top", "Texture/tooltip_t.png", "__tooltip_t", {0, 0, 126, 8}},
        {"righttop", "Texture/tooltip_rt.png", "__tooltip_rt", {0, 0, 8, 8}},
        {"left", "Texture/tooltip_l.png", "__tooltip_l", {0, 0, 8, 40}},
        {"right", "Texture/tooltip_r.png", "__tooltip_r", {0, 0, 8, 40}},
        {"leftbottom", "Texture/tooltip_lb.png", "__tooltip_lb", {0, 0, 8, 8}},
        {"bottom", "Texture/tooltip_b.png", "__tooltip_b", {0, 0, 126, 8}},
        {"rightbottom", "Texture/tooltip_rb.png", "__tooltip_rb", {0, 0, 8, 8}},
        {"leftindicator", "Texture/tooltip_lindicator.png", "__tooltip_lindicator", {0, 0, 49, 41}},
        {"rightindicator",
         "Texture/tooltip_rindicator.png",
         "__tooltip_rindicator",
         {0, 0, 49, 41}},
        {"leftfill", "Texture/tooltip_lfill.png", "__tooltip_lfill", {0, 0, 8, 41}},
        {"rightfill", "Texture/tooltip_rfill.png", "__tooltip_rfill", {0, 0, 8, 41}},
    };
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    FontEntity* font = assets ? assets->GetFont("sys") : nullptr;
    const struct
    {
        const char* name;
        RenderColor piece, text;
    } states[] = {{"normal", 0xFFFFFFFF, 0xFF000000}, {"highlight", 0xFF0000FF, 0xFFFFFFFF}};
    m_resource->Reset();
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    for (const auto& piece : kPieces)
    {
        // Without an asset manager the elements are still added, with a null texture, so the
        // indices stay valid.
        TextureEntity* texture = assets ? assets->LoadTexture(piece.key, piece.file) : nullptr;
        for (const auto& state : states)
        {
            m_resource->SetCurrentState(state.name);
            GUITextureElement element;
            element.SetElement(texture, &piece.rect, state.piece);
            m_resource->AddTextureElement(element, piece.name);
        }
        // One load serves both states, so the texture is released after the inner loop.
        if (texture)
            texture->Release();
    }
    for (const auto& state : states)
    {
        m_resource->SetCurrentState(state.name);
        GUIFontElement text;
        text.SetElement(font, state.text, kTipFormat);
        m_resource->AddFontElement(text, "text");
    }
    m_resource->SetCurrentState("normal");
}

// Returns the size as a rect at the origin; without a font the size comes from a default rect.
RenderRect CGUIToolTip::MeasureText(const std::u16string& text)
{
    RenderRect rect;
    const GUIFontElement* font = m_resource ? m_resource->GetFontElement(0) : nullptr;
    if (font)
        CalcTextRect(Utf16ToUtf8(text), font, rect);
    return {0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

// An empty text removes the control's tip. Otherwise the entry is created or overwritten in place,
// so an active tip stays active with its new text. The delays and flags are copied now; changing
// the tooltip's settings later does not affect entries already set.
void CGUIToolTip::SetToolTip(CGUIBase* control, const std::u16string& text)
{
    if (!control)
        return;
    if (text.empty())
    {
        RemoveTip(control);
        return;
    }
    GUIToolTipEntry& entry = m_tips[control];
    entry.control = control;
    entry.text = text;
    entry.flags = m_behavior;
    entry.autoPopDelay = m_autoPopDelay;
    entry.initialDelay = m_initialDelay;
    entry.frameCount = 0;
    entry.shown = false;
    entry.highlighted = false;
    RenderRect measured = MeasureText(text);
    const GUIFontElement* font = m_resource ? m_resource->GetFontElement(0) : nullptr;
    const uint32_t format = font ? font->format : kTipFormat;
    // Padding around the measured text: with word break, a text of 100 by 20 is stored as 108 by
    // 26. A format with neither flag gets none.
    if (format & FONT_WORDBREAK)
    {
        measured.right += 8;
        measured.bottom += 6;
    }
    else if (format & FONT_SINGLELINE)
    {
        measured.right += 6;
        measured.bottom += 6;
    }
    entry.textRect = measured;
    // A highlight tip appears on its first frame, since a count of 1 already exceeds a delay of 0.
    // It never pops by itself, because FrameMove ignores a pop delay that is not positive.
    if (m_behavior & GUIToolTipEntry::FLAG_HIGHLIGHT)
    {
        entry.initialDelay = 0;
        entry.autoPopDelay = -1;
        entry.shown = true;
        entry.highlighted = true;
        entry.flags |= GUIToolTipEntry::FLAG_FLASHING;
    }
}

// A null text is ignored and keeps the present tip, while an empty string removes it through
// SetToolTip.
void CGUIToolTip::SetToolTipA(CGUIBase* control, const char* text)
{
    if (control && text)
        SetToolTip(control, Utf8ToUtf16(text));
}

void CGUIToolTip::RemoveTip(const CGUIBase* control)
{
    const auto it = m_tips.find(control);
    if (it == m_tips.end())
        return;
    // The active pointer refers to the entry itself and would dangle after the erase.
    if (m_active == &it->second)
        m_active = nullptr;
    m_tips.erase(it);
}

// Returns null when the control has no tip, and the active tip then stays as it is. The returned
// entry can belong to another control, namely when a highlight tip is active.
GUIToolTipEntry* CGUIToolTip::ActivateTip(CGUIBase* control)
{
    const auto it = m_tips.find(control);
    if (it == m_tips.end())
        return nullptr;
    if (m_active)
    {
        // Repeated calls for the same control do not restart the tip. One that has popped
        // therefore stays hidden until it is deactivated and activated again.
        if (m_active->highlighted || m_active->control == control)
            return m_active;
        DeactivateTip(m_active->control);
    }
    GUIToolTipEntry& entry = it->second;
    entry.shown = true;
    // A highlight tip stays one once shown, so other controls cannot take its place.
    entry.highlighted = (entry.flags & GUIToolTipEntry::FLAG_HIGHLIGHT) != 0;
    entry.state = GUIToolTipEntry::STATE_WAITING;
    m_active = &entry;
    return m_active;
}

// A null control ends whichever ordinary tip is active. A highlight tip ends only for its own
// control, and its entry is then erased, so it has to be set again before it can return.
void CGUIToolTip::DeactivateTip(const CGUIBase* control)
{
    if (!m_active)
        return;
    if (m_active->highlighted)
    {
        if (m_active->control == control)
            RemoveTip(control);
        // RemoveTip may just have erased the entry, so nothing below may touch it.
        return;
    }
    if (control && m_active->control != control)
        return;
    m_active->shown = false;
    m_active->highlighted = false;
    // Puts the count back to zero so that the next activation waits the full delay again.
    m_active->frameCount = 0;
    m_active = nullptr;
}

// The pointer leads into the stored entry and is valid only until that tip is removed; null means
// the control has none.
const std::u16string* CGUIToolTip::GetToolTipText(const CGUIBase* control) const
{
    const auto it = m_tips.find(control);
    return it == m_tips.end() ? nullptr : &it->second.text;
}

// Delays are counted in calls, not in milliseconds; the flash alone uses the clock. With an
// initial delay of 30 the box appears on the 31st call, counting the one that saw the last pointer
// move.
void CGUIToolTip::FrameMove()
{
    GUIToolTipEntry* tip = m_active;
    if (!tip)
        return;
    int x = 0, y = 0;
    CGUIContext::Get().GetMousePosition(x, y);
    if (x != m_pointerX || y != m_pointerY)
    {
        // One counter serves both delays, so moving the pointer postpones the appearance of a
        // waiting tip and the popping of a shown one.
        tip->frameCount = 0;
        m_pointerX = x;
        m_pointerY = y;
    }
    ++tip->frameCount;
    const uint32_t now = GetInputTime();
    const bool flashing = (tip->flags & GUIToolTipEntry::FLAG_FLASHING) != 0;
    switch (tip->state)
    {
    case GUIToolTipEntry::STATE_WAITING:
        if (tip->frameCount > tip->initialDelay)
        {
            tip->state = GUIToolTipEntry::STATE_SHOWN;
            // Starts the count for the pop delay, which must not include the frames spent waiting.
            tip->frameCount = 0;
            m_flashClock = now;
            // Needs the pointer position stored above, as the box is laid out around it.
            UpdateRects();
        }
        break;
    case GUIToolTipEntry::STATE_SHOWN:
        if (flashing && now - m_flashClock >= SystemInputSettings::kCaretBlinkTime)
        {
            tip->state = GUIToolTipEntry::STATE_FLASH;
            m_flashClock = now;
        }
        // Tested after the flash, so popping wins when both fall due in one frame. The flash state
        // has no such test; a tip due to pop there does so after it has returned to the shown
        // state.
        if (tip->autoPopDelay > 0 && tip->frameCount > tip->autoPopDelay)
            tip->state = GUIToolTipEntry::STATE_POPPED;
        break;
    case GUIToolTipEntry::STATE_FLASH:
        if (flashing && now - m_flashClock >= SystemInputSettings::kCaretBlinkTime)
        {
            tip->state = GUIToolTipEntry::STATE_SHOWN;
            m_flashClock = now;
        }
        break;
    // A popped tip stays active but is no longer advanced.
    default:
        break;
    }
}

// Rebuilds the outer box by growing the text rect by the frame width on each side, the reverse of
// how UpdateRects insets piece 0.
RenderRect CGUIToolTip::GetBox() const
{
    const RenderRect text = m_resource ? m_resource->GetDrawingRect(0) : RenderRect();
    return {text.left - m_frameWidth, text.top - m_frameWidth, text.right + m_frameWidth,
            text.bottom + m_frameWidth};
}

void CGUIToolTip::UpdateRects()
{
    m_needsUpdate = false;
    const GUIToolTipEntry* tip = m_active;
    if (!tip || !m_resource)
        return;
    const int p = m_frameWidth;
    const RenderRect& t = tip->textRect;
    const int w = 2 * p + (t.right - t.left);
    const int h = (t.bottom - t.top) + 2 * p;
    int ax = m_pointerX, ay = m_pointerY;
    // A highlight tip is anchored to the centre of its control instead of the pointer.
    if (tip->highlighted && tip->control)
    {
        CGUIPosition absolute;
        tip->control->GetAbsPosition(absolute, tip->control->GetPosition());
        ax = (absolute.rect.left + absolute.rect.right) / 2;
        ay = (absolute.rect.top + absolute.rect.bottom) / 2;
    }
    int top = ay + kPointerGap;
    if (top < 0)
        top = ay;
    int left = ax - w / 2;
    // The box is centred on the anchor unless that crosses the left edge. With a width of 124, an
    // anchor at 30 would give -32, so the box starts at 30 instead.
    if (left < 0)
        left = ax;
    const CGUIContext& context = CGUIContext::Get();
    // Comes after the left correction and pushes the box back inside: on a screen 800 wide, an
    // anchor at 780 gives 718, and 718 + 124 is too far, so left becomes 676.
    if (left + w > context.GetScreenWidth())
        left = context.GetScreenWidth() - w;
    // A box that would pass the bottom edge flips above the anchor with the same gap, so it does
    // not cover the anchor point.
    if (top + h > context.GetScreenHeight())
        top = ay - h - kPointerGap;
    const int l = left, r = left + w, u = top, b = top + h;
    // In the order of the picture table: the text area, then the frame's corners and sides from
    // top to bottom. The two indicators and two fills get default rects.
    const RenderRect rects[kPieceCount] = {{l + p, u + p, r - p, b - p},
                                           {l, u, l + p, u + p},
                                           {l + p, u, r - p, u + p},
                                           {r - p, u, r, u + p},
                                           {l, u + p, l + p, b - p},
                                           {r - p, u + p, r, b - p},
                                           {l, b - p, l + p, b},
                                           {l + p, b - p, r - p, b},
                                           {r - p, b - p, r, b},
                                           {},
                                           {},
                                           {},
                                           {}};
    for (int i = 0; i < kPieceCount; ++i)
        m_resource->SetDrawingRect(rects[i], i);
}

int CGUIToolTip::Render(GUIRenderState& state, float)
{
    if (!m_active || !m_resource)
        return 0;
    // Runs before the state is looked at, because a waiting tip draws nothing and would otherwise
    // never count down.
    FrameMove();
    const GUIToolTipEntry* tip = m_active;
    if (!tip)
        return 0;
    const char* stateName = tip->state == GUIToolTipEntry::STATE_SHOWN   ? "normal"
                            : tip->state == GUIToolTipEntry::STATE_FLASH ? "highlight"
                                                                         : nullptr;
    // Waiting and popped tips have no look and end here, before any drawing state is changed.
    if (!stateName)
        return 0;
    const bool attached3D = tip->control && tip->control->GetPosition().Is3D();
    if (attached3D)
    {
        SetDepthTest(state, true);
        // Laid out again on every frame, since a control placed in 3D can move on the screen while
        // its tip is up.
        UpdateRects();
    }
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState(stateName);
    for (int i = 0; i < kPieceCount; ++i)
        DrawSprite(state, m_resource->GetTextureElement(i), m_resource->GetDrawingRect(i),
                   m_position.depth);
    const std::string text = Utf16ToUtf8(tip->text);
    for (int pass = 0; pass < 2; ++pass)
        DrawText(state, text, m_resource->GetFontElement(0), m_resource->GetDrawingRect(0),
                 m_position.depth);
    // SetToolTip and MeasureText read font element 0 without choosing a state, so the resource is
    // left in the normal one.
    m_resource->SetCurrentState("normal");
    // Undoes the depth test set above; there is no return in between that could skip it.
    if (attached3D)
        SetDepthTest(state, false);
    return 0;
}

} // namespace VornEngine
