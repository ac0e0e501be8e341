/*
 * Copies the text byte by byte into a new string and swaps each byte that Lua could misread for an
 * escape, so the result can stand between double quotes.
 */
#include "platform/text/LuaStringText.h"

namespace VornEngine
{

std::string EscapeLuaString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text)
    {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative, pass
        // the < 0x20 test and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f)
            {
                // Three digits, zero padded: byte 27 gives \027 and a zero byte \000.
                const char escape[5] = {'\\', static_cast<char>('0' + byte / 100),
                                        static_cast<char>('0' + byte / 10 % 10),
                                        static_cast<char>('0' + byte % 10), 0};
                out += escape;
            }
            else
            {
                out += c;
            }
            break;
        }
    }
    return out;
}

} // namespace VornEngine
