#pragma once

#include <cstddef>

// The network log "Net.txt" in the working directory: emptied at its first write, flushed
// after each text, closed at exit. Formats are literals; packet bytes and peer texts go
// through NetLogText or NetLogBytes.

namespace VornEngine
{

// Formats into 1024 bytes (longer text is cut) and writes it.
void NetLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetLogText(const char* text);
void NetLogBytes(const void* data, size_t length);

} // namespace VornEngine
