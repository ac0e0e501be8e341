#pragma once

namespace VornEngine
{

// Name patterns: a '*' in the pattern matches the whole rest of the name (anything after it
// is ignored); every other character must match exactly. Null never matches.
bool MatchWildcard(const char* pattern, const char* name);

} // namespace VornEngine
