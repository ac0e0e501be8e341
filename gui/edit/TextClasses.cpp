#include "gui/edit/TextClasses.h"

namespace VornEngine
{

namespace
{

bool IsIdeograph(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || // radicals
           (c >= 0x3005 && c <= 0x3007) || // iteration marks, ideographic zero
           (c >= 0x3040 && c <= 0x30FF) || // kana
           (c >= 0x3400 && c <= 0x4DBF) || // extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0x20000 && c <= 0x3FFFF); // the supplementary ideographic planes
}

bool IsSpace(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsWordChar(char32_t c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return true;
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    // Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic and the other alphabets up to the
    // general punctuation block, less the two Latin-1 signs; letters of the later alphabets.
    if (c == 0xD7 || c == 0xF7)
        return false;
    if (c < 0x2000)
        return true;
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0x10000 && c < 0x20000);
}

} // namespace

TextClass ClassifyChar(char32_t c)
{
    if (IsSpace(c))
        return TextClass::Space;
    if (IsIdeograph(c))
        return TextClass::Ideograph;
    if (IsWordChar(c))
        return TextClass::Word;
    return TextClass::Other;
}

} // namespace VornEngine
