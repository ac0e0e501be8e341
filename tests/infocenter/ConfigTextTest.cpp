/*
 * Pins down the text form of real numbers in saved configuration, first against exact strings and
 * then by parsing the text back and comparing for equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "infocenter/config/ConfigText.h"

using VornInfoCenter::FormatConfigReal;

TEST(ConfigTextTest, RealsUseTwentySignificantDigits)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // In these cases 0.1 to 1e19 stay plain, while 0.01 and 1e20 switch to a signed three-digit
    // exponent. Whole numbers keep a bare point.
    const Case cases[] = {
        {0.0, "0."},
        {1.0, "1."},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {0.1, "0.10000000000000000555"},
        {0.01, "1.0000000000000000208e-002"},
        {1234.25, "1234.25"},
        {1e19, "10000000000000000000."},
        {1e20, "1.e+020"},
        {1e25, "1.0000000000000000906e+025"},
        {-3e-300, "-3.000000000000000241e-300"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatConfigReal(c.value), c.text) << c.text;
}

TEST(ConfigTextTest, RealsReadBackExactly)
{
    for (const double value : {0.1, 1.0 / 3.0, 6.02214076e23, 5e-324, -1.7976931348623157e308})
        EXPECT_EQ(std::strtod(FormatConfigReal(value).c_str(), nullptr), value);
}
