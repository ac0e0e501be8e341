#pragma once

#include <cstdint>
#include <string>

namespace VornEngine
{

// Process-wide settings of the file layer (main thread only).
struct FileState
{
    int diskPriority = 0; // 0 or more: disk first; below 0: archives first
    bool extractOnOpen = false;
    std::string extractPrefix = "_EXTRACT/";
    uint64_t maxEntrySize = uint64_t(512) << 20; // archive entries above it are refused

    static FileState& Get()
    {
        static FileState state;
        return state;
    }
};

} // namespace VornEngine
