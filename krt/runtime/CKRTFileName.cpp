/*
 * Splits a script name from left to right into flags, destination, path and suffix, and returns a
 * result for any input.
 */
#include "krt/runtime/CKRTFileName.h"

namespace VornEngine
{

CKRTFileName CKRTFileName::Parse(const std::string& input)
{
    const std::string text = input.empty() ? std::string(kEmptyScriptFile) : input;
    CKRTFileName name;
    size_t pos = 0;
    bool hasFlags = false;
    // Without a closing bracket the text is not a flag group and stays part of the name. Letters
    // other than g and l are ignored.
    if (text[0] == '(')
    {
        size_t close = text.find(')', 1);
        if (close != std::string::npos)
        {
            hasFlags = true;
            for (size_t i = 1; i < close; ++i)
            {
                if (text[i] == 'g')
                    name.global = true;
                else if (text[i] == 'l')
                    name.local = true;
            }
            pos = close + 1;
        }
    }
    size_t colon = text.find(':', pos);
    if (colon != std::string::npos)
    {
        name.destination = text.substr(pos, colon - pos);
        // ":a.lua" counts as a plain name and gets both flags, while "bob:a.lua" gets neither.
        if (name.destination.empty() && !hasFlags)
            name.global = name.local = true;
        // Searched after the colon only, so the '@' in "bob@world:a.lua" stays in the destination.
        size_t at = text.find('@', colon + 1);
        if (at == std::string::npos)
            name.relativePath = text.substr(colon + 1);
        else
        {
            name.relativePath = text.substr(colon + 1, at - colon - 1);
            name.suffix = text.substr(at + 1);
        }
    }
    else
    {
        // Without a colon no suffix is split off: "a.lua@x" is all path.
        name.relativePath = text.substr(pos);
        if (!hasFlags)
            name.global = name.local = true;
    }
    for (char& c : name.relativePath)
        if (c == '\\')
            c = '/';
    return name;
}

} // namespace VornEngine
