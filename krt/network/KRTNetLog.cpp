/*
 * Writes text and raw bytes to one log file: NetLog formats and passes on to NetLogText, which
 * measures the text and passes it to NetLogBytes.
 */
#include "krt/network/KRTNetLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace VornEngine
{
namespace
{
struct NetLogFile
{
    std::FILE* file = nullptr;
    ~NetLogFile()
    {
        if (file != nullptr)
            std::fclose(file);
    }
    std::FILE* Get()
    {
        // A failed open leaves null, so the next write tries again.
        if (file == nullptr)
            file = std::fopen("Net.txt", "wb");
        return file;
    }
};

NetLogFile& LogFile()
{
    static NetLogFile log;
    return log;
}
} // namespace

void NetLogBytes(const void* data, size_t length)
{
    std::FILE* f = LogFile().Get();
    if (f == nullptr || data == nullptr || length == 0)
        return;
    std::fwrite(data, 1, length, f);
    std::fflush(f);
}

void NetLogText(const char* text)
{
    if (text != nullptr)
        NetLogBytes(text, std::strlen(text));
}

void NetLog(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // For cut text n is the full length, not the stored one, so only its sign is used.
    if (n > 0)
        NetLogText(text);
}

} // namespace VornEngine
