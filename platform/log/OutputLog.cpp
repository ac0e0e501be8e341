/*
 * Formats log text and writes it to a file that opens on the first write. The printf-style calls
 * and WriteLogText meet in WriteLocked, which opens the file, sends the text through the repeat
 * folder and flushes what comes out. Functions ending in Locked expect the caller to hold the lock
 * of the one shared state. The signal path bypasses all this and uses only the descriptor
 * published while the file is open.
 */
#include "platform/log/OutputLog.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

#include "platform/log/LogRepeatFolder.h"

#include "platform/text/NumberText.h"
#include "platform/text/Utf.h"
#include "platform/text/WideFormat.h"

namespace VornEngine
{
namespace
{
constexpr int kBufferSize = 1024;

// The open file's descriptor for WriteLogTextFromSignal, -1 while closed.
std::atomic<int> g_signalFd{-1};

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
    // Said once on standard error when the file cannot be opened.
    bool openFailureTold = false;
    CLogRepeatFolder folder;
    std::string out;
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

// A steady clock, so changing the system time neither stretches nor cuts short the folder's
// windows.
uint64_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool OpenLocked(LogState& s)
{
    if (s.file != nullptr)
        return true;
    // The first open always empties the file, as openedName is still blank. Later ones append only
    // when asked to and when the name is unchanged.
    const bool append = s.keepOnReopen && s.openedName == s.fileName;
    s.file = std::fopen(s.fileName.c_str(), append ? "ab" : "wb");
    if (s.file == nullptr)
    {
        if (!s.openFailureTold)
        {
            s.openFailureTold = true;
            std::fprintf(stderr,
                         "vornengine: the log file %s cannot be opened (%s); log lines are lost "
                         "until it can be.\n",
                         s.fileName.c_str(), std::strerror(errno));
        }
        return false;
    }
    s.openedName = s.fileName;
    // Published only after a successful open, so a signal handler sees either a usable descriptor
    // or -1.
    g_signalFd.store(fileno(s.file));
    return true;
}

int WriteLocked(LogState& s, const char* text)
{
    if (!OpenLocked(s))
        return 0;
    const size_t length = std::char_traits<char>::length(text);
    // Filter appends, so text left from the last write would be logged twice.
    s.out.clear();
    s.folder.Filter(text, length, NowMs(), s.out);
    if (!s.out.empty())
    {
        std::fwrite(s.out.data(), 1, s.out.size(), s.file);
        // Flushed each time, so lines survive a crash and text written straight to the descriptor
        // from a signal lands after them.
        std::fflush(s.file);
    }
    // Counts the text given, not the bytes written: a folded line returns its full length too.
    return static_cast<int>(length);
}

int FormatAndWrite(char* buffer, const char* format, va_list args)
{
    if (format == nullptr)
        return 0;
    LogState& s = State();
    // Taken before formatting because the buffer is part of the shared state. WriteLocked must
    // then be used, as WriteLogText would lock the same mutex again.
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
        // If the last unit kept is the first half of a surrogate pair, its second half is cut off,
        // so it goes too and 1022 units remain.
        if (wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF)
            --keep;
        wide.resize(keep);
        out = Utf16ToUtf8(wide);
    }
    return WriteLogText(out.c_str());
}

void WriteAllToDescriptor(int fd, const char* text, size_t length)
{
    while (length > 0)
    {
        // write may take only part of the text, so the loop goes on from where it stopped; an
        // error ends it silently.
        const ssize_t n = write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

// Takes no lock and allocates nothing: the interrupted thread may hold the log's mutex or be
// inside the allocator, and waiting for either would hang the process.
void WriteLogTextFromSignal(const char* text)
{
    const int fd = g_signalFd.load();
    if (fd >= 0 && text != nullptr)
        WriteAllToDescriptor(fd, text, std::strlen(text));
}

// Writes the notes of the folded runs and forgets them.
void FlushRepeatsLocked(LogState& s)
{
    s.out.clear();
    s.folder.Flush(s.out);
    if (s.file != nullptr && !s.out.empty())
    {
        std::fwrite(s.out.data(), 1, s.out.size(), s.file);
        std::fflush(s.file);
    }
}

// The next copy of a folded line is written in full again, since no run is left to match it.
void ForgetLogRepeats()
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    FlushRepeatsLocked(s);
}

void CloseLogFile()
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);

    if (s.file != nullptr)
    {
        // The notes need the open file, so they go first. The descriptor is withdrawn before
        // fclose, as the system may give its number to another file afterwards.
        FlushRepeatsLocked(s);
        g_signalFd.store(-1);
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
    // Null and empty names are ignored. A file already open stays in use, and the new name counts
    // from the next open.
    if (fileName != nullptr && *fileName != '\0')
        s.fileName = fileName;
}

const char* GetLogFileName()
{
    return State().fileName.c_str();
}

// The text is dropped; only the number of calls is kept.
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
