#include "gui/edit/GUITextBuffer.h"

#include "platform/text/Utf.h"

#include <cstring>

namespace VornEngine
{

CGUITextBuffer::CGUITextBuffer(int initialSize)
{
    if (initialSize > 0)
        m_line.Grow(initialSize);
}

std::string CGUITextBuffer::GetTextA() const
{
    return Utf16ToUtf8(m_line.GetText());
}

int CGUITextBuffer::GetText(char* buffer, int size) const
{
    const std::string text = GetTextA();
    if (!buffer || size <= 0)
        return static_cast<int>(text.size()) + 1;
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    // Never cut inside a character.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace VornEngine
