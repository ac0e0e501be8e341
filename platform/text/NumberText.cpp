/*
 * Turns numbers into text and back without regard to the process locale, in two ways. The plain
 * number formatters and the parsers rest on std::to_chars and std::from_chars, which know no
 * locale. The printf and scanf style calls need the C library, so each holds a ScopedCLocale while
 * it runs, which changes the locale of the calling thread and no other.
 */
#include "platform/text/NumberText.h"

#include <algorithm>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <system_error>
#include <type_traits>

namespace VornEngine
{
namespace
{
locale_t CLocale()
{
    // Made once, on first use, and kept for the life of the process. A zero handle means creation
    // failed; ScopedCLocale then leaves the thread's locale as it is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Switches this thread to the C locale for the lifetime of the object.
class ScopedCLocale
{
public:
    ScopedCLocale() : m_previous(CLocale() != static_cast<locale_t>(0) ? uselocale(CLocale()) : 0)
    {
    }
    ~ScopedCLocale()
    {
        // Zero means that the constructor switched nothing, so there is nothing to put back.
        if (m_previous != static_cast<locale_t>(0))
            uselocale(m_previous);
    }
    // A copy would restore the previous locale a second time, perhaps in the middle of another
    // scope.
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

std::string ToChars(double value, std::chars_format format, int precision)
{
    // As in printf, a negative precision counts as none given, which means 6.
    if (precision < 0)
        precision = 6;
    // Enough for the widest fixed text of a double (309 digits) plus the fraction.
    std::string out(330 + static_cast<size_t>(precision), '\0');
    const auto result =
        std::to_chars(out.data(), out.data() + out.size(), value, format, precision);
    out.resize(result.ec == std::errc() ? static_cast<size_t>(result.ptr - out.data()) : 0);
    return out;
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
    return p;
}

// Reads one number from the start of the text. The value and end are written only on success, so a
// caller may preset a default. For " -12px" digits becomes "-12px", from_chars stops after three
// characters, and taking the '-' off again puts end two past start, at the 'p'.
template <typename T> bool ParseNumber(const char* text, T& value, const char** end)
{
    if (text == nullptr)
        return false;
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // from_chars takes no sign of its own for unsigned parts; parse the magnitude with a '-'
    // put back so that the most negative integer still fits.
    std::string digits = negative ? "-" : "";
    const char* start = p;
    // Refuses a second sign: in "+-5" from_chars would otherwise take the '-' itself.
    if (*p == '+' || *p == '-')
        return false;
    // The cap keeps a number at the head of a very long text from copying all of it; what follows
    // the first 400 characters is not looked at.
    while (*p != '\0' && digits.size() < 400)
        digits += *p++;
    T parsed{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                 std::chars_format::general);
    else
        result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, 10);
    if (result.ec != std::errc() || result.ptr == digits.data() + (negative ? 1 : 0))
        return false;
    value = parsed;
    if (end != nullptr)
        *end = start + (result.ptr - digits.data()) - (negative ? 1 : 0);
    return true;
}
} // namespace

std::string FormatFixed(double value, int precision)
{
    return ToChars(value, std::chars_format::fixed, precision);
}

std::string FormatGeneral(double value, int precision)
{
    return ToChars(value, std::chars_format::general, precision);
}

std::string FormatShortest(double value)
{
    // The shortest form of a double takes at most 24 characters, so this cannot run out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatTextV(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();
    ScopedCLocale c;
    va_list copy;
    // The first vsnprintf uses up the list it is given; args must stay fresh for the second pass.
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n leaves out the closing zero, so 255 characters still fit here and 256 take the second
    // pass.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    // One more than the text, as vsnprintf also writes a closing zero; the resize below drops it.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

int FormatToBuffer(char* buffer, size_t size, const char* format, va_list args)
{
    if (buffer == nullptr || size == 0 || format == nullptr)
        return -1;
    ScopedCLocale c;
    return std::vsnprintf(buffer, size, format, args);
}

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatTextV(format, args);
    va_end(args);
    return out;
}

int ScanText(const char* text, const char* format, ...)
{
    if (text == nullptr || format == nullptr)
        return 0;
    ScopedCLocale c;
    va_list args;
    va_start(args, format);
    // The number of fields stored, or EOF when the text ends before the first one.
    const int n = std::vsscanf(text, format, args);
    va_end(args);
    return n;
}

bool ParseDouble(const char* text, double& value, const char** end)
{
    return ParseNumber(text, value, end);
}

bool ParseFloat(const char* text, float& value, const char** end)
{
    return ParseNumber(text, value, end);
}

bool ParseInt(const char* text, int& value, const char** end)
{
    return ParseNumber(text, value, end);
}

bool ParseInt64(const char* text, int64_t& value, const char** end)
{
    return ParseNumber(text, value, end);
}

int NumberAtFirstDigit(const std::string& name)
{
    size_t at = 0;
    while (at < name.size() && (name[at] < '0' || name[at] > '9'))
        ++at;
    if (at == name.size())
        return -1;
    int n = 0;
    // Capping at every digit keeps n from overflowing however long the run is: "a2048" goes 2, 20,
    // 204, 1000.
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at)
        n = std::min(n * 10 + (name[at] - '0'), 1000);
    return n;
}

} // namespace VornEngine
