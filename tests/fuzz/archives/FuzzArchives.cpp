// Feeds bytes to the zip and PKG readers: the first byte picks the format, the rest is the
// archive. Every entry is read whole and in part, and searched.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/files/CSearchResult.h"
#include "core/files/CZipArchive.h"
#include "platform/log/OutputLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VornEngine::SetLogFileName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no format byte, and size - 1 below would wrap around.
    if (size < 1)
        return 0;
    // Only the lowest bit counts: 2 gives a zip, 3 a PKG. The file name is all that tells Open
    // which was picked.
    const char* name = (data[0] & 1) ? "fuzz_input.pkg" : "fuzz_input.zip";
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    // Closing flushes the buffered bytes, so Open sees the whole archive.
    std::fclose(f);

    VornEngine::CZipArchive archive;
    if (!archive.Open(name, 0))
        return 0;
    std::vector<unsigned char> buffer;
    for (int i = 0; i < archive.GetEntryCount(); ++i)
    {
        VornEngine::FileHandle handle;
        if (!archive.OpenFile(archive.GetEntryName(i).c_str(), handle))
            continue;
        const unsigned long length = archive.GetFileSize(handle);
        // The extra byte keeps data() non-null for an entry of length 0.
        buffer.resize(length + 1);
        unsigned long read = 0;
        archive.ReadFile(handle, buffer.data(), length, &read);
        // A read may not report more bytes than were asked for; the trap makes the fuzzer record
        // the input.
        if (read > length)
            __builtin_trap();
        // The same handle is read again without reopening, for half the length: 7 becomes 3.
        archive.ReadFile(handle, buffer.data(), length / 2, &read);
        if (read > length / 2)
            __builtin_trap();
        archive.CloseFile(handle);
    }
    VornEngine::CSearchResult result;
    result.Reset("", 0, 50, 0);
    archive.FindFiles(result, "", "*.*", 0);
    return 0;
}
