/*
 * Gives archive kinds a default way to stream: the entry is read into one buffer and reaches sink
 * as a single block.
 */
#include "core/files/CArchive.h"

#include <new>
#include <vector>

namespace VornEngine
{

bool CArchive::StreamFile(FileHandle& handle, const BlockSink& sink)
{
    std::vector<char> data;
    try
    {
        data.resize(GetFileSize(handle));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    unsigned long got = 0;
    return ReadFile(handle, data.data(), data.size(), &got) && sink(data.data(), got);
}

} // namespace VornEngine
