#pragma once

// The process-wide tables of event ids: id to EM_* name, name to id, and DirectInput keyboard
// code (the PC scan code, 0x80 | code for extended keys) to key event id. They are empty until
// the default event binding is first built (CEventBinding::StaticInit), so every lookup gives
// 0 before that. Main thread only.

#include <cstdint>

namespace VornEngine
{

namespace EventTables
{

// Fills all three tables (again: filling twice gives the same tables).
void Fill();

// The id of an EM_* name; 0 (EM_NONE) for a name that is not in the table, or null.
int IdFromName(const char* name);
// The name of an id (EM_KEY_NUMPAD0 for 102, which has two names); null when it has none.
const char* NameFromId(int id);
// The key event id of a keyboard code; 0 for codes without an entry.
int EventFromKeyCode(uint32_t code);

// The number of names and of keyboard codes with an entry.
int NameCount();
int KeyCodeCount();

} // namespace EventTables

} // namespace VornEngine
