#pragma once

#include <string>

namespace VornEngine
{

// A parsed KRT file name: [(flags)][destination:]path[@suffix].
//   "script/a.lua" and "(gl)script/a.lua" are global (run locally); "(l)script/a.lua" is
//   local only; "bob@world:script/a.lua" is addressed to bob@world and has no flags.
struct CKRTFileName
{
    bool global = false;
    bool local = false;
    std::string destination;
    std::string relativePath; // every '\' turned into '/'
    std::string suffix;

    static CKRTFileName Parse(const std::string& text);
};

// The file run for an empty name.
constexpr const char* kEmptyScriptFile = "(gl)script/empty.lua";

} // namespace VornEngine
