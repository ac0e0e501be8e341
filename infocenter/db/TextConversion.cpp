/*
 * Converts names and paths between UTF-8 and UTF-16, giving an empty string for null or overlong
 * input, so callers cannot tell these from empty text.
 */
#include "infocenter/db/TextConversion.h"

#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"

namespace VornInfoCenter
{

std::u16string AnsiToWideString(const char* text)
{
    if (text == nullptr)
        return {};
    std::u16string wide = VornEngine::Utf8ToUtf16(text);
    // With the terminator counted, 258 units pass and 259 are refused.
    if (wide.size() + 1 >= kMaxPathChars)
    {
        VornEngine::DebugTrace("AnsiToWideString input string too long\r\n");
        return {};
    }
    return wide;
}

std::string WideStringToAnsi(const char16_t* text)
{
    if (text == nullptr)
        return {};
    std::string narrow = VornEngine::Utf16ToUtf8(text);
    // This counts UTF-8 bytes, so accented text reaches the limit sooner.
    if (narrow.size() + 1 >= kMaxPathChars)
    {
        VornEngine::DebugTrace("WideStringToAnsi input string too long\r\n");
        return {};
    }
    return narrow;
}

std::string WideStringToUtf8(const char16_t* text)
{
    return WideStringToAnsi(text);
}

} // namespace VornInfoCenter
