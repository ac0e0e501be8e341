#include "gui/types/TypeDescriptor.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace VornEngine
{

namespace
{
// The largest float, as the text gives it.
constexpr double kFloatLimit = 3.4028235e38;

int AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c);
}

// strtod in the C locale, whatever the process set: over-long numbers saturate to infinity.
double ReadDouble(const char* text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c ? strtod_l(text, nullptr, c) : std::strtod(text, nullptr);
}
} // namespace

int CTypeDescriptor::Validate(const char*) const
{
    return VALIDATE_OK;
}

bool CTypeDescriptor::IsType(const char* name) const
{
    if (!name)
        return false;
    const char* own = m_name.c_str();
    for (int i = 0; i < 10; ++i)
    {
        if (AsciiLower(own[i]) != AsciiLower(name[i]))
            return false;
        if (own[i] == '\0')
            return true;
    }
    return true;
}

int CVoidType::Validate(const char* text) const
{
    return text ? VALIDATE_OK : VALIDATE_MISSING;
}

int CIntType::Validate(const char* text) const
{
    if (!text)
        return VALIDATE_MISSING;
    // strtoll saturates, so a number of any length is only too big or too small.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return VALIDATE_TOO_BIG;
    if (value <= INT_MIN)
        return VALIDATE_TOO_SMALL;
    return VALIDATE_OK;
}

int CFloatType::Validate(const char* text) const
{
    if (!text)
        return VALIDATE_MISSING;
    const double value = ReadDouble(text);
    if (value > kFloatLimit)
        return VALIDATE_TOO_BIG;
    if (value < -kFloatLimit)
        return VALIDATE_TOO_SMALL;
    return VALIDATE_OK;
}

int CDoubleType::Validate(const char* text) const
{
    if (!text)
        return VALIDATE_MISSING;
    const double value = ReadDouble(text);
    if (std::isinf(value))
        return value > 0 ? VALIDATE_TOO_BIG : VALIDATE_TOO_SMALL;
    return VALIDATE_OK;
}

} // namespace VornEngine
