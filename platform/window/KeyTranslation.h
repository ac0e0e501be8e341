#pragma once

// Maps the windowing library's scan codes to virtual keys and PC scan codes. Internal to the
// window layer.

#include <cstdint>

namespace VornEngine
{

struct KeyTranslation
{
    uint32_t virtualKey; // 0 for keys the engine does not know
    uint32_t scanCode;   // PC scan code, 0xE0 extended keys as 0x80 | code
};

// `scancode` is the library's scan code number.
KeyTranslation TranslateScanCode(int scancode);

} // namespace VornEngine
