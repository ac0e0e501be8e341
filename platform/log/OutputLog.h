#pragma once

// The engine's one text log, "log.txt". Every write is flushed at once so the log survives a
// crash. Formats are literals checked by the compiler; text that comes from outside (scripts,
// peers, files) goes through WriteLogText, never as a format. A line repeated within a second
// is counted instead of written (CLogRepeatFolder), so a failure that logs every frame cannot
// fill the disk. A file that cannot be opened is reported once on standard error.

#include <cstddef>

namespace VornEngine
{

// Formats into the shared 1024-byte buffer (cut at 1023 characters) and writes it.
int OutputLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text as it stands. Opens (and empties) the log file on first use; a log that
// cannot be opened swallows the text (answering 0) and the next write tries again.
int WriteLogText(const char* text);

// Wide text (UTF-16), formatted into 1024 wide characters and written as UTF-8.
int OutputLogW(const char16_t* format, ...);

// The same as OutputLog with a buffer of its own, for diagnostics inside other log paths.
int OutputLogDiag(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Async-signal-safe: writes the text straight to the open file, without the lock, the
// folding or the stdio buffer (which every write has emptied). For a signal handler's last
// line before it ends the process.
void WriteLogTextFromSignal(const char* text);
// Async-signal-safe: writes the whole text to a descriptor, going on after short writes.
void WriteAllToDescriptor(int fd, const char* text, size_t length);

// Writes the notes of folded runs and forgets the lines seen, so that the next line is
// written even when it repeats one: for tests that expect one line per case.
void ForgetLogRepeats();

// Closes the file; a later write reopens and empties it.
void CloseLogFile();
// From now on a later write appends instead: for what still logs at exit after the engine
// closed the log (singletons' destructors), so that it cannot wipe the session's log.
void KeepLogOnReopen(bool keep = true);

// The log file name, "log.txt" unless set at start-up (before the first write).
void SetLogFileName(const char* fileName);
const char* GetLogFileName();

// Counts its calls and writes nothing.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
int GetDebugTraceCount();

// Logs the text of a failed HRESULT-style code with the place it was seen.
void TraceHResult(long code, const char* sourceFile, int line);

// "1.0.1.0"
const char* GetVersionText();

} // namespace VornEngine
