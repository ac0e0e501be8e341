#pragma once

// The text put before a fired script's code to tell it about the mouse or the keyboard.

#include <string>

namespace VornEngine
{

// "mouse_button=\"left\";mouse_x=10;mouse_y=20;": the button is the one the default binding
// maps the event to (left, right, middle or empty); event 0 gives the empty text.
std::string MakeMouseEventScript(int eventId, int x, int y);
// "keyboard_key={};"
std::string MakeKeyEventScript();

} // namespace VornEngine
