#include "infocenter/db/SqlFormat.h"

#include <cstdio>

#include "core/log/OutputLog.h"

namespace VornInfoCenter
{

bool FormatSqlText(char (&buffer)[kSqlBufferSize], const char* format, va_list args)
{
    const int n = std::vsnprintf(buffer, kSqlBufferSize, format, args);
    if (n < 0 || n >= kSqlBufferSize)
    {
        VornEngine::OutputLog("error: formatted SQL needs %d characters, more than the %d "
                              "allowed; it is not run\r\n",
                              n, kSqlBufferSize - 1);
        buffer[0] = '\0';
        return false;
    }
    return true;
}

} // namespace VornInfoCenter
