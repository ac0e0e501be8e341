#pragma once

// The classes the caret's word movement stops between: white space, letters and digits (one
// word per run), CJK ideographs (a word each) and everything else (a stop each). UTF-16
// surrogates are helpers for code units.

#include <cstdint>

namespace VornEngine
{

enum class TextClass : uint8_t
{
    Space,
    Word,
    Ideograph,
    Other,
};

TextClass ClassifyChar(char32_t c);

inline bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace VornEngine
