#include "gui/edit/UniLine.h"

#include "core/assets/FontEntity.h"
#include "gui/edit/TextClasses.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace VornEngine
{

bool UniLine::Grow(int minSize)
{
    const int capacity = GetCapacity();
    if (capacity >= kMaxCapacity)
        return false;
    int next = capacity * 2;
    if (minSize != -1 && minSize >= capacity * 2)
        next = minSize * 2;
    else if (capacity == 0)
        next = 256;
    next = std::min(std::max(next, 2), kMaxCapacity);
    m_text.resize(static_cast<size_t>(next), u'\0');
    return true;
}

bool UniLine::SetText(const char16_t* text)
{
    const size_t length = text ? std::char_traits<char16_t>::length(text) : 0;
    if (length >= static_cast<size_t>(kMaxLength))
        return false;
    const int n = static_cast<int>(length);
    while (GetCapacity() <= n)
        if (!Grow(-1))
            return false;
    std::fill(m_text.begin(), m_text.end(), u'\0');
    std::copy(text, text + n, m_text.begin());
    m_length = n;
    m_needsAnalysis = true;
    return true;
}

bool UniLine::InsertChar(int index, char16_t ch)
{
    if (index < 0 || index > m_length || m_length >= kMaxLength)
        return false;
    if (m_length + 1 >= GetCapacity() && !Grow(-1))
        return false;
    std::copy_backward(m_text.begin() + index, m_text.begin() + m_length,
                       m_text.begin() + m_length + 1);
    m_text[static_cast<size_t>(index)] = ch;
    ++m_length;
    m_needsAnalysis = true;
    return true;
}

bool UniLine::RemoveChar(int index)
{
    if (m_length == 0 || index < 0 || index >= m_length)
        return false;
    std::copy(m_text.begin() + index + 1, m_text.begin() + m_length, m_text.begin() + index);
    --m_length;
    m_text[static_cast<size_t>(m_length)] = u'\0';
    m_needsAnalysis = true;
    return true;
}

bool UniLine::InsertString(int index, const char16_t* text, int count)
{
    if (index < 0 || count < -1 || index > m_length)
        return false;
    if (count == -1)
    {
        const size_t length = text ? std::char_traits<char16_t>::length(text) : 0;
        if (length >= static_cast<size_t>(kMaxCapacity))
            return false;
        count = static_cast<int>(length);
    }
    if (count == 0)
        return true;
    if (!text || m_length + count >= kMaxCapacity)
        return false;
    if (m_length + count >= GetCapacity() && !Grow(m_length + count + 1))
        return false;
    std::copy_backward(m_text.begin() + index, m_text.begin() + m_length,
                       m_text.begin() + m_length + count);
    std::copy(text, text + count, m_text.begin() + index);
    m_length += count;
    m_needsAnalysis = true;
    return true;
}

void UniLine::Clear()
{
    m_text.clear();
    m_text.shrink_to_fit();
    m_length = 0;
    m_x.clear();
    m_classes.clear();
    m_analysed = false;
    m_needsAnalysis = true;
}

char16_t* UniLine::GetCharAt(int index)
{
    if (m_length == 0 || index < 0)
        return nullptr;
    m_needsAnalysis = true;
    return &m_text[static_cast<size_t>(std::min(index, m_length - 1))];
}

void UniLine::SetFont(FontEntity* font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_needsAnalysis = true;
}

bool UniLine::Analyse()
{
    m_analysed = false;
    CFont* font = m_font ? m_font->GetFont() : nullptr;
    if (!font)
        return false;
    m_x.assign(static_cast<size_t>(m_length) + 1, 0);
    m_classes.assign(static_cast<size_t>(m_length), 0);
    int32_t x = 0;
    for (int i = 0; i < m_length; ++i)
    {
        m_x[static_cast<size_t>(i)] = x;
        char32_t c = m_text[static_cast<size_t>(i)];
        const bool pair = IsHighSurrogate(m_text[static_cast<size_t>(i)]) && i + 1 < m_length &&
                          IsLowSurrogate(m_text[static_cast<size_t>(i) + 1]);
        if (pair)
            c = 0x10000 + ((c - 0xD800) << 10) + (m_text[static_cast<size_t>(i) + 1] - 0xDC00);
        const auto cls = static_cast<uint8_t>(ClassifyChar(c));
        m_classes[static_cast<size_t>(i)] = cls;
        x += font->GetAdvance(c);
        if (pair)
        {
            // The low unit starts where the pair ends: nothing is placed inside the pair.
            ++i;
            m_x[static_cast<size_t>(i)] = x;
            m_classes[static_cast<size_t>(i)] = cls;
        }
    }
    m_x[static_cast<size_t>(m_length)] = x;
    m_needsAnalysis = false;
    m_analysed = true;
    return true;
}

bool UniLine::CPtoX(int index, bool trailing, int& x)
{
    x = 0;
    if (m_needsAnalysis && !Analyse())
        return false;
    if (!m_analysed)
        return false;
    index = std::clamp(index, 0, m_length);
    if (IsLowSurrogate(m_text.empty() ? 0 : m_text[static_cast<size_t>(index)]) && index > 0 &&
        IsHighSurrogate(m_text[static_cast<size_t>(index) - 1]))
        --index;
    x = m_x[static_cast<size_t>(trailing ? NextCharStart(index) : index)];
    return true;
}

bool UniLine::XtoCP(int x, int& index, bool& trailing)
{
    index = 0;
    trailing = false;
    if (m_needsAnalysis && !Analyse())
        return false;
    if (!m_analysed)
        return false;
    if (x < 0)
        return true;
    if (x >= m_x[static_cast<size_t>(m_length)])
    {
        index = m_length;
        trailing = m_length > 0;
        return true;
    }
    // The last character starting at or before x; a pair's low unit never starts one.
    auto it = std::upper_bound(m_x.begin(), m_x.begin() + m_length, x);
    int i = static_cast<int>(it - m_x.begin()) - 1;
    if (i > 0 && IsLowSurrogate(m_text[static_cast<size_t>(i)]) &&
        IsHighSurrogate(m_text[static_cast<size_t>(i) - 1]))
        --i;
    const int left = m_x[static_cast<size_t>(i)];
    const int right = m_x[static_cast<size_t>(NextCharStart(i))];
    index = i;
    trailing = x - left >= (right - left + 1) / 2 && right > left;
    return true;
}

int UniLine::PriorCharStart(int index) const
{
    if (index <= 0)
        return 0;
    index = std::min(index, m_length) - 1;
    if (index > 0 && IsLowSurrogate(m_text[static_cast<size_t>(index)]) &&
        IsHighSurrogate(m_text[static_cast<size_t>(index) - 1]))
        --index;
    return index;
}

int UniLine::NextCharStart(int index) const
{
    if (index >= m_length)
        return m_length;
    index = std::max(index, 0);
    if (IsHighSurrogate(m_text[static_cast<size_t>(index)]) && index + 1 < m_length &&
        IsLowSurrogate(m_text[static_cast<size_t>(index) + 1]))
        return index + 2;
    return index + 1;
}

bool UniLine::IsSpaceAt(int index) const
{
    return index >= 0 && index < m_length &&
           m_classes[static_cast<size_t>(index)] == static_cast<uint8_t>(TextClass::Space);
}

bool UniLine::IsWordStop(int index) const
{
    if (index <= 0 || index >= m_length)
        return index == 0 || index == m_length;
    const char16_t unit = m_text[static_cast<size_t>(index)];
    if (IsLowSurrogate(unit) && IsHighSurrogate(m_text[static_cast<size_t>(index) - 1]))
        return false;
    const auto cls = static_cast<TextClass>(m_classes[static_cast<size_t>(index)]);
    const auto before = static_cast<TextClass>(m_classes[static_cast<size_t>(index) - 1]);
    if (cls == TextClass::Space)
        return false;
    return cls != before || cls == TextClass::Ideograph || cls == TextClass::Other;
}

int UniLine::GetPriorItemPos(int index)
{
    if ((m_needsAnalysis && !Analyse()) || !m_analysed)
        return index;
    for (int i = std::min(index - 1, CharCount()); i >= 1; --i)
        if (IsWordStop(i) || (!IsSpaceAt(i) && i < m_length && IsSpaceAt(i - 1)))
            return i;
    return 0;
}

int UniLine::GetNextItemPos(int index)
{
    if ((m_needsAnalysis && !Analyse()) || !m_analysed)
        return index;
    for (int i = std::min(index + 1, CharCount()); i < CharCount() - 1; ++i)
    {
        if (IsWordStop(i))
            return i;
        if (IsSpaceAt(i) && i + 1 < m_length && !IsSpaceAt(i + 1))
            return i + 1;
    }
    return CharCount() - 1;
}

} // namespace VornEngine
