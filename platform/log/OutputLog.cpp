#include "platform/log/OutputLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/text/NumberText.h"
#include "platform/text/Utf.h"
#include "platform/text/WideFormat.h"

namespace VornEngine
{
namespace
{
constexpr int kBufferSize = 1024;

struct LogState
{
    // The log is written from the main thread; the lock only keeps a stray call from another
    // thread from mixing its text into a line being written.
    std::mutex lock;
    std::FILE* file = nullptr;
    std::string fileName = "log.txt";
    // The name the file was last opened under; once keepOnReopen is set, reopening it
    // appends instead of emptying it.
    std::string openedName;
    bool keepOnReopen = false;
    char buffer[kBufferSize];
    char diagBuffer[kBufferSize];
    int traceCount = 0;
};

// Never destroyed, so that destructors of other statics can still log at exit.
LogState& State()
{
    static LogState* state = new LogState;
    return *state;
}

int WriteLocked(LogState& s, const char* text)
{
    if (s.file == nullptr)
    {
        const bool append = s.keepOnReopen && s.openedName == s.fileName;
        s.file = std::fopen(s.fileName.c_str(), append ? "ab" : "wb");
        if (s.file == nullptr)
            return 0;
        s.openedName = s.fileName;
    }
    size_t length = std::char_traits<char>::length(text);
    size_t written = std::fwrite(text, 1, length, s.file);
    std::fflush(s.file);
    return static_cast<int>(written);
}

int FormatAndWrite(char* buffer, const char* format, va_list args)
{
    if (format == nullptr)
        return 0;
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (FormatToBuffer(buffer, kBufferSize, format, args) < 0)
        return 0;
    return WriteLocked(s, buffer);
}
} // namespace

int WriteLogText(const char* text)
{
    if (text == nullptr)
        return 0;
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return WriteLocked(s, text);
}

int OutputLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = FormatAndWrite(State().buffer, format, args);
    va_end(args);
    return n;
}

int OutputLogDiag(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = FormatAndWrite(State().diagBuffer, format, args);
    va_end(args);
    return n;
}

int OutputLogW(const char16_t* format, ...)
{
    if (format == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    std::string out = FormatWideTextV(format, args, 4 * kBufferSize);
    va_end(args);
    // Cut at 1023 wide characters, never inside a surrogate pair.
    std::u16string wide = Utf8ToUtf16(out);
    if (wide.size() > kBufferSize - 1)
    {
        size_t keep = kBufferSize - 1;
        if (wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF)
            --keep;
        wide.resize(keep);
        out = Utf16ToUtf8(wide);
    }
    return WriteLogText(out.c_str());
}

void CloseLogFile()
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);

    if (s.file != nullptr)
    {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

void KeepLogOnReopen(bool keep)
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.keepOnReopen = keep;
}

void SetLogFileName(const char* fileName)
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (fileName != nullptr && *fileName != '\0')
        s.fileName = fileName;
}

const char* GetLogFileName()
{
    return State().fileName.c_str();
}

void DebugTrace(const char*, ...)
{
    ++State().traceCount;
}

int GetDebugTraceCount()
{
    return State().traceCount;
}

const char* GetVersionText()
{
    static const std::string version = []
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", 1, 0, 1, 0);
        return std::string(text);
    }();
    return version.c_str();
}

} // namespace VornEngine
