#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Number text that never depends on the process locale: always '.' as the decimal point and
// no digit grouping, whatever setlocale was called with.
namespace VornEngine
{

// As "%.*f" and "%.*g" in the C locale ("%f" is FormatFixed(v), "%.3f" FormatFixed(v, 3)).
std::string FormatFixed(double value, int precision = 6);
std::string FormatGeneral(double value, int precision = 6);
// The shortest text that reads back as the same double.
std::string FormatShortest(double value);

// printf and sscanf in the C locale.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);
// vsnprintf in the C locale: the text is cut to size - 1 characters; returns the full length.
int FormatToBuffer(char* buffer, size_t size, const char* format, va_list args);
int ScanText(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// Leading blanks are skipped and a '+' or '-' sign is taken, as strtod and strtol do; end
// (optional) gets the first character after the number. False when no number starts there
// or it does not fit; the value is then left as it was.
bool ParseDouble(const char* text, double& value, const char** end = nullptr);
bool ParseFloat(const char* text, float& value, const char** end = nullptr);
bool ParseInt(const char* text, int& value, const char** end = nullptr);
bool ParseInt64(const char* text, int64_t& value, const char** end = nullptr);

// The decimal number that starts at the first digit of a name ("tex12" gives 12), -1 when the
// name has no digit; anything past 999 gives 1000.
int NumberAtFirstDigit(const std::string& name);

} // namespace VornEngine
