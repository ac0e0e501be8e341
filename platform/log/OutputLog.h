#pragma once

// The engine's one text log, "log.txt". Every write is flushed at once so the log survives a
// crash. Formats are literals checked by the compiler; text that comes from outside (scripts,
// peers, files) goes through WriteLogText, never as a format.

namespace VornEngine
{

// Formats into the shared 1024-byte buffer (cut at 1023 characters) and writes it.
int OutputLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text as it stands. Opens (and empties) the log file on first use; a log that
// cannot be opened swallows the text and the next write tries again.
int WriteLogText(const char* text);

// Wide text (UTF-16), formatted into 1024 wide characters and written as UTF-8.
int OutputLogW(const char16_t* format, ...);

// The same as OutputLog with a buffer of its own, for diagnostics inside other log paths.
int OutputLogDiag(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
