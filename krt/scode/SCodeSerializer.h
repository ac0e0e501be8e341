#pragma once

#include <string>

struct lua_State;

namespace VornEngine
{

// Strings of this many characters or more are not written.
constexpr size_t kMaxSCodeString = 512;
// Tables nested deeper than this are not written (a cyclic table stops here).
constexpr int kMaxSCodeDepth = 200;

// Writes the value at stack index `index` as sCode: "name=<value>" (just the value when name
// is empty). False when the value cannot be written; the stack is left as it was.
bool SerializeToSCode(lua_State* L, const char* name, int index, std::string& out);

// Writes a quoted string that the embedded Lua reads back byte for byte: '\', '"' and every
// control character are escaped. No length limit.
std::string QuoteSCodeString(const std::string& text);

// Writes a number as the serialiser does ("%.3f", locale-independent); false when not finite.
bool FormatSCodeNumber(double value, std::string& out);

// Writes a file handle's content (or any userdata the script API knows) as sCode; installed
// by the script API. Answers false when the value is not such a handle.
using SCodeUserdataWriter = bool (*)(lua_State* L, int index, std::string& out);
void SetSCodeUserdataWriter(SCodeUserdataWriter writer);

} // namespace VornEngine
