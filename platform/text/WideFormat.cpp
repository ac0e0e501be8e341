/*
 * Formats a UTF-16 format string by turning it into UTF-8 and walking through it. Literal bytes
 * are copied, and each conversion is cut out as a small format of its own, for which the matching
 * argument is taken from the list and passed to FormatText. Text arguments are UTF-16, which
 * printf cannot print, so they go through Utf16ToUtf8 instead.
 */
#include "platform/text/WideFormat.h"

#include <cstdio>
#include <cstring>

#include "platform/text/NumberText.h"
#include "platform/text/Utf.h"

namespace VornEngine
{

std::string FormatWideTextV(const char16_t* format, va_list args, size_t limit)
{
    if (format == nullptr)
        return std::string();
    // Each conversion is formatted on its own.
    const std::string narrow = Utf16ToUtf8(format);
    std::string out;
    // The limit is tested between pieces, so one conversion can overshoot it: with limit 4, "ab%d"
    // and 12345 give all 7 bytes.
    for (size_t i = 0; i < narrow.size() && out.size() < limit;)
    {
        if (narrow[i] != '%')
        {
            out += narrow[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < narrow.size() && std::strchr("-+ #0123456789.", narrow[j]) != nullptr)
            ++j;
        std::string length;
        while (j < narrow.size() && std::strchr("hlLzjt", narrow[j]) != nullptr)
            length += narrow[j++];
        // The format ends inside a conversion, so the unfinished piece is dropped.
        if (j >= narrow.size())
            break;
        const char conversion = narrow[j];
        const std::string spec = narrow.substr(i, j - i + 1);
        switch (conversion)
        {
        case '%':
            out += '%';
            break;
        case 's':
        {
            const char16_t* text = va_arg(args, const char16_t*);
            out += text != nullptr ? Utf16ToUtf8(text) : std::string("(null)");
            break;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
            // The type read here must match the length that spec carries. The h and hh forms
            // arrive promoted to int, so they take the other branch.
            if (length == "ll" || length == "j" || length == "z" || length == "l" || length == "t")
                out += FormatText(spec.c_str(), va_arg(args, long long));
            else
                out += FormatText(spec.c_str(), va_arg(args, int));
            break;
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'e':
        case 'E':
            if (length == "L")
                out += FormatText(spec.c_str(), va_arg(args, long double));
            else
                out += FormatText(spec.c_str(), va_arg(args, double));
            break;
        case 'p':
            out += FormatText("%p", va_arg(args, void*));
            break;
        default:
            // An unknown conversion is copied as written and takes no argument.
            out += spec;
            break;
        }
        i = j + 1;
    }
    return out;
}

} // namespace VornEngine
