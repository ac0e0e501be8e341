#pragma once

// Crash dumps: a fault during a frame (a fatal signal or an escaped exception) writes a text
// dump "<product>_<version>-YYYYMMDD-HHMMSS-<pid>-<tid>.dmp" in the working directory with
// the reason, the signal and a backtrace of the faulting thread (no memory contents), logs
// "Application crash: min dump generated at <name>" and ends the process with a failure
// status.

#include <string>

namespace VornEngine
{

// Installs the fatal-signal handlers (on an alternate stack, so a stack overflow is caught
// too) and prepares what the handler needs. Call once at start-up.
void InstallCrashHandlers();

// Writes a dump for the reason and signal (0 when none) and logs its name. Safe to call from
// a signal handler. Returns false when the file could not be written.
bool WriteCrashDump(const char* reason, int signal);

// Dump, log and exit with status 3: the end of an escaped exception.
[[noreturn]] void CrashFromException(const char* what);

// The dump name for a time (seconds since the epoch, local), process and thread.
std::string CrashDumpName(long long localSeconds, long process, long thread);

} // namespace VornEngine
