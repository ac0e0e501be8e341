#pragma once

#include <cstdint>

namespace VornEngine
{

class CArchive;

// An open entry: its index inside an archive and the archive that holds it. Inside a
// CVornFile that writes, index holds the disk file descriptor instead.
struct FileHandle
{
    int32_t index = -1;
    CArchive* archive = nullptr;
};

} // namespace VornEngine
