/*
 * Checks that a report keeps one entry per name, either a number or a text, and writes them sorted
 * by name over whatever the output string held.
 */
#include <gtest/gtest.h>

#include "core/globals/EngineGlobals.h"
#include "core/report/Report.h"

using namespace VornEngine;

TEST(CReport, NumbersAndTextsInNameOrder)
{
    CReport report;
    report.SetValue("b", 1);
    report.SetValue("a", 2.5);
    std::string out = "stale";
    report.GetAllReport(out);
    EXPECT_EQ(out, "a=2.500\nb=1.000\n");

    report.SetString("b", "walk");
    // Three decimals round this to zero but keep the sign.
    report.SetValue("c", -0.0004);
    report.GetAllReport(out);
    EXPECT_EQ(out, "a=2.500\nb=walk\nc=-0.000\n");
    EXPECT_EQ(report.GetValue("a"), 2.5);
    EXPECT_EQ(report.GetValue("b"), 0); // a text now
    EXPECT_EQ(report.GetValue("missing"), 0);
    EXPECT_NE(EngineGlobals::GetReport(), nullptr);
}
