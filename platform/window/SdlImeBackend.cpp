/*
 * Turns SDL's text events into input-method messages. The messages say only what changed, and the
 * text, caret and attributes are read through the getters, so those fields are updated before a
 * message is appended. A composition runs from StartComposition to EndComposition, with
 * m_composing telling whether one is open.
 */
#include "platform/window/SdlImeBackend.h"

#include "platform/text/Utf.h"

#include <SDL.h>

#include <algorithm>

namespace VornEngine
{

namespace
{
WindowMessage Message(uint32_t id, uintptr_t wParam, intptr_t lParam, uint32_t time)
{
    WindowMessage m;
    m.message = id;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = time;
    return m;
}
} // namespace

void CSdlImeBackend::CancelComposition()
{
    m_composition.clear();
    m_attributes.clear();
    m_cursor = 0;
    m_composing = false;
    // No EndComposition message is sent from here, and the last result string stays readable.
    if (m_active)
        SDL_ClearComposition();
}

void CSdlImeBackend::SetActive(bool on, int x, int y, int width, int height)
{
    // Remembered even when video is not running, in which case SDL is left alone.
    m_active = on;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (on)
    {
        SDL_Rect rect{x, y, width, height};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    }
    else
        SDL_StopTextInput();
}

void CSdlImeBackend::OnEditing(const char* text, int start, int length, uint32_t time,
                               std::vector<WindowMessage>& out)
{
    m_composition = Utf8ToUtf16(text ? text : "");
    // SDL counts code points; the composition is UTF-16.
    auto unitIndex = [this](int points)
    {
        // A high surrogate starts a two-unit character. For a surrogate pair followed by "ab", 2
        // points give 2 + 1 = 3 units.
        int units = 0;
        for (int p = 0; p < points && units < static_cast<int>(m_composition.size()); ++p)
            units += (m_composition[static_cast<size_t>(units)] >= 0xD800 &&
                      m_composition[static_cast<size_t>(units)] <= 0xDBFF)
                         ? 2
                         : 1;
        // A lone high surrogate at the end would count one unit too many.
        return std::min(units, static_cast<int>(m_composition.size()));
    };
    m_cursor = unitIndex(std::max(start, 0));
    // Counted from the same start, so end is never before m_cursor. For "abcd" with start 1 and
    // length 2, units 1 and 2 are marked.
    const int end = unitIndex(std::max(start, 0) + std::max(length, 0));
    m_attributes.assign(m_composition.size(), kImeAttrInput);
    std::fill(m_attributes.begin() + m_cursor, m_attributes.begin() + end, kImeAttrTargetConverted);
    if (m_composition.empty())
    {
        // Empty text closes an open composition: the receiver first sees the string emptied, then
        // the end. With none open, nothing is sent.
        if (m_composing)
        {
            out.push_back(Message(ImeMsg::Composition, 0,
                                  ImeChange::CompositionString | ImeChange::CursorPosition, time));
            out.push_back(Message(ImeMsg::EndComposition, 0, 0, time));
        }
        m_composing = false;
        return;
    }
    if (!m_composing)
        out.push_back(Message(ImeMsg::StartComposition, 0, 0, time));
    m_composing = true;
    out.push_back(Message(
        ImeMsg::Composition, 0,
        ImeChange::CompositionString | ImeChange::CursorPosition | ImeChange::Attributes, time));
}

bool CSdlImeBackend::OnTextInput(const char* text, uint32_t time, std::vector<WindowMessage>& out)
{
    const bool result = m_composing || !m_keyDownSinceText;
    // Cleared on both paths, so one key-down accounts for one text input; a second input without
    // another key-down counts as a result.
    m_keyDownSinceText = false;
    if (!result)
        return false;
    m_result = Utf8ToUtf16(text ? text : "");
    m_composition.clear();
    m_attributes.clear();
    m_cursor = 0;
    out.push_back(Message(ImeMsg::Composition, 0, ImeChange::ResultString, time));
    if (m_composing)
        out.push_back(Message(ImeMsg::EndComposition, 0, 0, time));
    m_composing = false;
    return true;
}

} // namespace VornEngine
