/*
 * Converts between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 and AppendUtf8 do the
 * work on the UTF-8 side, while the public functions handle surrogate pairs. Bad input never fails
 * a call: it turns into U+FFFD and the conversion goes on behind it.
 */
#include "platform/text/Utf.h"

namespace VornEngine
{
namespace
{
// Expects a code point up to 0x10FFFF that is no surrogate, which Utf16ToUtf8 ensures. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point at text[i], advancing i; U+FFFD for a bad sequence.
char32_t DecodeUtf8(const std::string& text, size_t& i)
{
    // At least one byte is consumed whatever it holds, so loops over the text come to an end.
    const unsigned char c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this length; anything lower is an overlong form, such as C0 80
    // for zero.
    char32_t minimum = 0;
    if ((c & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = c & 0x1F;
        minimum = 0x80;
    }
    else if ((c & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = c & 0x0F;
        minimum = 0x800;
    }
    else if ((c & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = c & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k)
    {
        // The byte that breaks the sequence is left unread, as it may start the next character: E2
        // 41 gives U+FFFD and then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}
} // namespace

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    // Enough for the whole result: a code point never takes more UTF-16 units than it took bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        char32_t cp = DecodeUtf8(text, i);
        if (cp >= 0x10000)
        {
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        else
        {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (cp >= 0xD800 && cp <= 0xDFFF)
        {
            // A surrogate without its partner has no UTF-8 form.
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* text)
{
    return text != nullptr ? Utf16ToUtf8(std::u16string(text)) : std::string();
}

size_t Utf8Length(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        // Decoded just to step on; a bad sequence counts as one, like the U+FFFD it would become.
        DecodeUtf8(text, i);
        ++count;
    }
    return count;
}

} // namespace VornEngine
