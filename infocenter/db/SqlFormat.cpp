/*
 * Turns printf-style formats into SQL text of limited length, in a narrow form and a UTF-16 form.
 * Both log and refuse a text that is too long and leave the output empty, so the caller must test
 * the result before running it.
 */
#include "infocenter/db/SqlFormat.h"

#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "platform/text/Utf.h"
#include "platform/text/WideFormat.h"

namespace VornInfoCenter
{
namespace
{
void LogTooLong(long long needed)
{
    VornEngine::OutputLog("error: formatted SQL needs %lld characters, more than the %d "
                          "allowed; it is not run\r\n",
                          needed, kSqlBufferSize - 1);
}
} // namespace

bool FormatSqlText(char (&buffer)[kSqlBufferSize], const char* format, va_list args)
{
    const int n = VornEngine::FormatToBuffer(buffer, kSqlBufferSize, format, args);
    // The terminator needs the last place: 2,047 characters pass and 2,048 are refused.
    if (n < 0 || n >= kSqlBufferSize)
    {
        LogTooLong(n);
        buffer[0] = '\0';
        return false;
    }
    return true;
}

bool FormatWideSqlText(std::u16string& sql, const char16_t* format, va_list args)
{
    // A UTF-16 character takes at most three UTF-8 bytes, so this limit never stops a text
    // that fits.
    sql = VornEngine::Utf8ToUtf16(VornEngine::FormatWideTextV(format, args, 3 * kSqlBufferSize));
    // The limit counts UTF-16 units, so a character stored as a surrogate pair counts twice.
    if (sql.size() >= static_cast<size_t>(kSqlBufferSize))
    {
        LogTooLong(static_cast<long long>(sql.size()));
        sql.clear();
        return false;
    }
    return true;
}

} // namespace VornInfoCenter
