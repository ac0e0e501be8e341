/*
 * Turns a fatal signal or an escaped exception into a text dump, a log line and a message on
 * stderr. InstallCrashHandlers must run first, because it stores the UTC offset and warms up what
 * would otherwise be allocated inside a handler. Both ways in, OnFatalSignal and
 * CrashFromException, meet in WriteCrashDump, which builds its strings in fixed-size Text buffers
 * and writes them through raw descriptors.
 */
#include "app/crash/CrashDump.h"

#include "platform/log/OutputLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace VornEngine
{

namespace
{
const char* const kProduct = "VornEngine";
long g_utcOffset = 0; // seconds, taken at install time
char g_altStack[64 * 1024];
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Text helpers that call nothing unsafe inside a signal handler.
struct Text
{
    char buffer[512];
    size_t length = 0;

    // Text beyond 511 characters is dropped silently and the result stays terminated; a null
    // pointer adds nothing. The buffer has no terminator until the first Add.
    void Add(const char* s)
    {
        while (s && *s && length + 1 < sizeof(buffer))
            buffer[length++] = *s++;
        buffer[length] = '\0';
    }
    void Number(long long value, int width = 0)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
        do
        {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 23);
        // Digits are collected last first, so padding zeros go at the end: Number(7, 2) stores 7,
        // then 0, and prints 07. A minus sign is not counted in the width.
        while (n < width && n < 23)
            digits[n++] = '0';
        if (negative)
            Add("-");
        char out[24];
        for (int i = 0; i < n; ++i)
            out[i] = digits[n - 1 - i];
        out[n] = '\0';
        Add(out);
    }
    void Hex(unsigned long long value)
    {
        static const char* const kDigits = "0123456789abcdef";
        char out[19] = "0x";
        int n = 2;
        bool started = false;
        for (int shift = 60; shift >= 0; shift -= 4)
        {
            const unsigned d = static_cast<unsigned>((value >> shift) & 0xF);
            if (d || started || shift == 0)
            {
                out[n++] = kDigits[d];
                started = true;
            }
        }
        out[n] = '\0';
        Add(out);
    }
};

// Civil date of a day count since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    // Shifts the count to start at 0000-03-01, so that a leap day falls at the end of its year.
    // Day 0 becomes 719468: era 4, day of era 135080, year of era 369, day of year 306, month
    // index 10, which gives 1970-01-01.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

void NameInto(Text& t, long long localSeconds, long process, long thread)
{
    // Rounds towards the earlier day for times before 1970: -1 gives day -1 and 86399 seconds,
    // 23:59:59, where plain division would give day 0 and a negative time.
    const long long days =
        localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    const long long secs = localSeconds - days * 86400;
    int y, m, d;
    CivilFromDays(days, y, m, d);
    t.Add(kProduct);
    t.Add("_");
    t.Add(GetVersionText());
    t.Add("-");
    t.Number(y, 4);
    t.Number(m, 2);
    t.Number(d, 2);
    t.Add("-");
    t.Number(secs / 3600, 2);
    t.Number(secs / 60 % 60, 2);
    t.Number(secs % 60, 2);
    t.Add("-");
    t.Number(process);
    t.Add("-");
    t.Number(thread);
    t.Add(".dmp");
}

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGFPE:
        return "SIGFPE (arithmetic fault)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGABRT:
        return "SIGABRT (abort)";
    default:
        return "none";
    }
}

void WriteText(int fd, const char* text)
{
    WriteAllToDescriptor(fd, text, std::strlen(text));
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    Text reason;
    reason.Add("fatal signal, fault address ");
    reason.Hex(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr));
    WriteCrashDump(reason.buffer, signal);
    // The handler was reset on entry: raising again, unblocked, ends the process by the
    // signal, a failure status for whoever waits on it.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}
} // namespace

std::string CrashDumpName(long long localSeconds, long process, long thread)
{
    Text t;
    NameInto(t, localSeconds, process, thread);
    return t.buffer;
}

void InstallCrashHandlers()
{
    // The offset is looked up here because localtime_r may take locks and read zone data, which a
    // handler must not do. It stays fixed afterwards, even across a daylight-saving change.
    const time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;
    // The version text is formatted on first use: do it now, not in a handler.
    GetVersionText();
    // Loads the unwinder now: the first backtrace call may allocate.
    void* frames[4];
    backtrace(frames, 4);
    stack_t stack{};
    // sigaltstack serves the calling thread only, and the kernel keeps using this memory, hence
    // the static buffer.
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    sigaltstack(&stack, nullptr);
    struct sigaction action
    {
    };
    action.sa_sigaction = &OnFatalSignal;
    // SA_SIGINFO delivers the fault address, SA_ONSTACK selects the alternate stack, and
    // SA_RESETHAND restores the default action that OnFatalSignal's final raise depends on.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : kFatalSignals)
        sigaction(s, &action, nullptr);
}

bool WriteCrashDump(const char* reason, int signal)
{
    Text name;
    NameInto(name, static_cast<long long>(time(nullptr)) + g_utcOffset, static_cast<long>(getpid()),
             static_cast<long>(syscall(SYS_gettid)));
    // A second dump by the same thread within one second has the same name and replaces the first.
    const int fd = open(name.buffer, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    Text head;
    head.Add(kProduct);
    head.Add(" crash dump\nversion: ");
    head.Add(GetVersionText());
    head.Add("\nprocess: ");
    head.Number(getpid());
    head.Add("\nthread: ");
    head.Number(static_cast<long long>(syscall(SYS_gettid)));
    head.Add("\nsignal: ");
    head.Number(signal);
    head.Add(" ");
    head.Add(SignalName(signal));
    head.Add("\nreason: ");
    WriteText(fd, head.buffer);
    WriteText(fd, reason ? reason : "");
    WriteText(fd, "\nbacktrace of the faulting thread:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    // Writes straight to the descriptor; backtrace_symbols would allocate its result with malloc,
    // which may hang if the fault struck inside the allocator.
    backtrace_symbols_fd(frames, count, fd);
    close(fd);
    Text line;
    line.Add("Application crash: min dump generated at ");
    line.Add(name.buffer);
    line.Add("\r\n");
    // Appended through a descriptor of its own: the fault may have struck while the log was
    // being written, with its lock held. Every log write is flushed, so the line goes last.
    const int log = open(GetLogFileName(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (log >= 0)
    {
        WriteText(log, line.buffer);
        close(log);
    }
    WriteText(STDERR_FILENO, line.buffer);
    return true;
}

void CrashFromException(const char* what)
{
    // Signal 0 is printed as none. The process ends with status 3 whether or not the dump could be
    // written, and _Exit runs no static destructors or atexit handlers.
    WriteCrashDump(what, 0);
    CloseLogFile();
    std::_Exit(3);
}

} // namespace VornEngine
