/*
 * Passes text to and from SDL's clipboard, converting between UTF-16 and SDL's UTF-8.
 */
#include "platform/window/Clipboard.h"

#include "platform/text/Utf.h"

#include <SDL.h>

namespace VornEngine
{

bool SetClipboardText(const std::u16string& text)
{
    return SDL_SetClipboardText(Utf16ToUtf8(text).c_str()) == 0;
}

std::u16string GetClipboardText()
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::u16string();
    std::u16string wide = Utf8ToUtf16(text);
    // SDL allocated this text, so SDL_free releases it once converted.
    SDL_free(text);
    return wide;
}

} // namespace VornEngine
