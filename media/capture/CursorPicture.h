#pragma once

// The pointer drawn into a grabbed picture of the window, where the desktop would show it:
// the engine cursor's image blended by its alpha with its hot spot at the pointer, or an
// arrow of our own for the desktop's arrow (whose image the desktop keeps).

#include "platform/window/InputDevices.h"

#include <cstdint>
#include <vector>

namespace VornEngine
{

// bgr: height rows from the bottom up, width x 3 bytes each.
void DrawCursorPicture(const CursorPicture& cursor, int width, int height,
                       std::vector<uint8_t>& bgr);

} // namespace VornEngine
