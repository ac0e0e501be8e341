/*
 * Checks the number formatting and parsing helpers against fixed tables of texts and values, then
 * repeats a few calls under a German locale. The first two tests cover rounding, long output,
 * limits and how much of a text a parse consumes. The last one changes the locale of the whole
 * process and so has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/text/NumberText.h"

using namespace VornEngine;

TEST(NumberText, FormatsLikeTheCLocale)
{
    struct Case
    {
        std::string actual;
        const char* expected;
    };
    // Rounding works on the stored double: -0.0005 lies slightly beyond the tie and gives -0.001,
    // while 0.125 is an exact tie.
    const Case cases[] = {
        {FormatFixed(1.5), "1.500000"},
        {FormatFixed(2.5, 3), "2.500"},
        {FormatFixed(-0.0005, 3), "-0.001"},
        {FormatFixed(0.125, 2), "0.12"}, // round half to even, as printf
        {FormatFixed(1e20, 0), "100000000000000000000"},
        {FormatGeneral(0.0001), "0.0001"},
        {FormatGeneral(1234567.0), "1.23457e+06"},
        {FormatGeneral(100.0), "100"},
        {FormatGeneral(0.1, 17), "0.10000000000000001"},
        {FormatShortest(0.1), "0.1"},
        {FormatShortest(1e300), "1e+300"},
        {FormatText("%d %.3f %s", 7, 2.0, "x"), "7 2.000 x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(FormatText("%s", std::string(600, 'y').c_str()), std::string(600, 'y'));
    // 1e308 has 309 digits before the point; the point and the six default decimals add 7.
    EXPECT_EQ(FormatFixed(1e308).size(), 309u + 7u);
}

TEST(NumberText, ParsesWithAndWithoutSigns)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
        int consumed;
    };
    // Leading spaces count as consumed: two of them and the seven characters of -2.25e1 make 9.
    // Parsing stops at the comma of 7,5, takes one sign at most, and reports overflow such as
    // 1e999 as a failure, not as infinity.
    const Case cases[] = {
        {"1.5", true, 1.5, 3}, {"  -2.25e1 rest", true, -22.5, 9},
        {"+3", true, 3, 2},    {"7,5", true, 7, 1},
        {".5", true, 0.5, 2},  {"abc", false, 0, 0},
        {"", false, 0, 0},     {"+-1", false, 0, 0},
        {"-", false, 0, 0},    {"1e999", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A marker that none of the texts yields, to show that a failed parse leaves the caller's
        // value alone.
        double value = -99;
        const char* end = nullptr;
        EXPECT_EQ(ParseDouble(c.text, value, &end), c.ok);
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(value, c.value);
            EXPECT_EQ(end - c.text, c.consumed);
        }
        else
        {
            EXPECT_EQ(value, -99);
        }
    }
    int i = 0;
    // The smallest 32-bit int parses, while one past the largest is refused and not wrapped.
    EXPECT_TRUE(ParseInt("-2147483648", i));
    EXPECT_EQ(i, -2147483648);
    EXPECT_FALSE(ParseInt("2147483648", i));
    EXPECT_FALSE(ParseInt("x1", i));
    int64_t big = 0;
    // This is 2^53 + 1, which a double cannot hold; a parse by way of double would end in 992.
    EXPECT_TRUE(ParseInt64("9007199254740993", big));
    EXPECT_EQ(big, 9007199254740993LL);
    float f = 0;
    EXPECT_TRUE(ParseFloat("0.033333335", f));
    EXPECT_EQ(f, 0.033333335f);
    double unused = 0;
    EXPECT_FALSE(ParseDouble(nullptr, unused));

    int a = 0, b = 0;
    float g = 0;
    EXPECT_EQ(ScanText("3 4 0.5", "%d %d %f", &a, &b, &g), 3);
    EXPECT_EQ(a + b, 7);
    EXPECT_EQ(g, 0.5f);
}

// A locale with a decimal comma must not change any of the above.
TEST(NumberText, IgnoresTheProcessLocale)
{
    const std::string dir = "locales";
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -c -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef could not build de_DE";
    // The C library looks for locales in this directory when setlocale runs, so the variable has
    // to be set first.
    setenv("LOCPATH", dir.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE not usable";
    char plain[32];
    std::snprintf(plain, sizeof plain, "%.1f", 1.5);
    EXPECT_STREQ(plain, "1,5"); // the locale is really in effect
    EXPECT_EQ(FormatText("%.1f", 1.5), "1.5");
    EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
    double value = 0;
    EXPECT_TRUE(ParseDouble("2.75", value));
    EXPECT_EQ(value, 2.75);
    float g = 0;
    EXPECT_EQ(ScanText("0.5", "%f", &g), 1);
    EXPECT_EQ(g, 0.5f);
    // Tests that run later in this process would otherwise print decimal commas. The checks above
    // are all EXPECTs, so a failed one still gets here.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}
