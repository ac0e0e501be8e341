#include "infocenter/config/ConfigText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VornInfoCenter
{
namespace
{
constexpr int kSignificantDigits = 20;

// The digits and decimal exponent of the value rounded to 20 significant digits.
void DecimalDigits(double magnitude, std::string& digits, int& exponent)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    digits = text.substr(0, 1) + text.substr(2, e - 2);
    exponent = std::atoi(text.c_str() + e + 1);
}

void DropTrailingZeros(std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0')
        --end;
    text.resize(end);
}
} // namespace

std::string FormatConfigReal(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    std::string out = std::signbit(value) && value != 0.0 ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return "0.";
    std::string digits;
    int exponent = 0;
    DecimalDigits(magnitude, digits, exponent);
    if (exponent >= -1 && exponent < kSignificantDigits)
    {
        std::string plain;
        if (exponent < 0)
            plain = "0." + digits;
        else
            plain = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                    digits.substr(static_cast<size_t>(exponent) + 1);
        DropTrailingZeros(plain);
        return out + plain;
    }
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    DropTrailingZeros(mantissa);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%03d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return out + mantissa + exponentText;
}

std::string FormatConfigRealScript(double value)
{
    if (std::isnan(value))
        return "0/0";
    if (std::isinf(value))
        return value < 0 ? "-1/0" : "1/0";
    return FormatConfigReal(value);
}

} // namespace VornInfoCenter
