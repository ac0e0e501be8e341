#pragma once

// One line of UTF-16 text with its measurement: the pen position of every code unit in the
// font that draws it (a surrogate pair is measured, hit and stepped over as one character)
// and the word stops of the caret's word movement. Any change marks the line for measuring
// again; the queries measure first when needed.

#include <cstdint>
#include <vector>

namespace VornEngine
{

class FontEntity;

class UniLine
{
public:
    static constexpr int kMaxCapacity = 0xFFFF;
    // Texts of this many characters or more are refused.
    static constexpr int kMaxLength = 0xFFFE;

    // Grows the capacity: twice it, twice minSize when that is larger (-1: none), 256 from
    // nothing; never above kMaxCapacity. False at the limit.
    bool Grow(int minSize = -1);
    bool SetText(const char16_t* text);
    bool InsertChar(int index, char16_t ch);
    bool RemoveChar(int index);
    // count -1: all of text. Refused whole when it would not fit, for a negative index or a
    // count below -1.
    bool InsertString(int index, const char16_t* text, int count = -1);
    void Clear();

    const char16_t* GetText() const { return m_length ? m_text.data() : u""; }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return static_cast<int>(m_text.size()); }
    // The address of the character at index for writing over it (the last one beyond the text,
    // null for an empty line or a negative index); the line is marked for measuring.
    char16_t* GetCharAt(int index);

    void SetFont(FontEntity* font);
    FontEntity* GetFont() const { return m_font; }
    void MarkChanged() { m_needsAnalysis = true; }
    bool NeedsAnalysis() const { return m_needsAnalysis; }
    // Measures the text; false without a font that can be opened.
    bool Analyse();

    // The x pixel of the leading (or trailing) edge of the character at index; false when the
    // line cannot be measured.
    bool CPtoX(int index, bool trailing, int& x);
    // The character at pixel x and whether x lies on its trailing half: left of the text
    // (0, leading), right of it (length, trailing).
    bool XtoCP(int x, int& index, bool& trailing);
    // Word movement from index: the previous and the next word position; index itself when the
    // line cannot be measured.
    int GetPriorItemPos(int index);
    int GetNextItemPos(int index);

    // The start of the character before index and of the one after index (pairs as one).
    int PriorCharStart(int index) const;
    int NextCharStart(int index) const;

private:
    // Number of measured characters: the text and its terminator.
    int CharCount() const { return m_length + 1; }
    bool IsWordStop(int index) const;
    bool IsSpaceAt(int index) const;

    std::vector<char16_t> m_text; // capacity units, zero after the text
    int m_length = 0;
    FontEntity* m_font = nullptr;
    bool m_needsAnalysis = true;
    bool m_analysed = false;
    std::vector<int32_t> m_x;       // leading x of every unit, then the text's width
    std::vector<uint8_t> m_classes; // TextClass of every unit (a pair's low unit takes its class)
};

} // namespace VornEngine
