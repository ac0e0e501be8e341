#pragma once

// The text of an edit box: one measured UTF-16 line with narrow (UTF-8) and wide access.

#include "gui/edit/UniLine.h"

#include <string>

namespace VornEngine
{

class CGUITextBuffer
{
public:
    // initialSize > 0 grows the line to it first.
    explicit CGUITextBuffer(int initialSize = 0);

    int GetTextSize() const { return m_line.GetLength(); }
    bool InsertChar(int index, char16_t ch) { return m_line.InsertChar(index, ch); }
    bool RemoveChar(int index) { return m_line.RemoveChar(index); }
    bool InsertString(int index, const char16_t* text, int count = -1)
    {
        return m_line.InsertString(index, text, count);
    }
    char16_t* GetCharAt(int index) { return m_line.GetCharAt(index); }
    bool CPtoXY(int index, bool trailing, int& x, int& y)
    {
        y = 0;
        return m_line.CPtoX(index, trailing, x);
    }
    bool XYtoCP(int x, int, int& index, bool& trailing) { return m_line.XtoCP(x, index, trailing); }
    int GetPriorItemPos(int index) { return m_line.GetPriorItemPos(index); }
    int GetNextItemPos(int index) { return m_line.GetNextItemPos(index); }
    // The UTF-8 text into buffer (cut at a whole character, zero-terminated); without a buffer
    // or with size 0 the size needed, terminator included.
    int GetText(char* buffer, int size) const;
    std::string GetTextA() const;
    const char16_t* GetWideText() const { return m_line.GetText(); }
    std::u16string GetWideString() const
    {
        return std::u16string(m_line.GetText(), static_cast<size_t>(m_line.GetLength()));
    }
    bool SetText(const char16_t* text) { return m_line.SetText(text); }
    void Clear() { m_line.Clear(); }
    void SetFont(FontEntity* font) { m_line.SetFont(font); }
    FontEntity* GetFont() const { return m_line.GetFont(); }
    UniLine& GetLine() { return m_line; }
    const UniLine& GetLine() const { return m_line; }

private:
    UniLine m_line;
};

} // namespace VornEngine
