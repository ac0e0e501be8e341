/*
 * Walks pattern and name in step; '*' is tested before the name's end, so "tex*" also matches
 * plain "tex".
 */
#include "platform/text/Wildcard.h"

namespace VornEngine
{

bool MatchWildcard(const char* pattern, const char* name)
{
    if (!pattern || !name)
        return false;
    for (;; ++pattern, ++name)
    {
        if (*pattern == '*')
            return true;
        if (*name == '\0')
            return *pattern == '\0';
        if (*pattern != *name)
            return false;
    }
}

} // namespace VornEngine
