#pragma once

// The desktop's input settings that the GUI reads. The windowing library offers none of
// them, so they are the layer's constants, at the values of a freshly installed desktop.

#include <cstdint>

namespace VornEngine
{

namespace SystemInputSettings
{
// Key-repeat delay setting, 0 to 3: the delay is (setting + 1) x 250 ms.
constexpr int kKeyboardDelay = 1;
// Key-repeat speed setting, 0 to 31: the interval is 405 - 12 x setting ms.
constexpr int kKeyboardSpeed = 31;
// Lines a wheel notch scrolls.
constexpr int kWheelScrollLines = 3;
// Milliseconds between caret blinks.
constexpr uint32_t kCaretBlinkTime = 530;
} // namespace SystemInputSettings

} // namespace VornEngine
