#include <gtest/gtest.h>

#include "core/log/OutputLog.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

TEST(OutputLog, WritesVerbatimTextAndFormats)
{
    CloseLogFile();
    OutputLog("value %d\r\n", 42);
    WriteLogText("100% sure %s\r\n");
    OutputLogW(u"wide %s %d\r\n", u"\u4e2d\u6587", 7);
    EXPECT_EQ(VornTest::ReadFile("log.txt"), "value 42\r\n100% sure %s\r\nwide 中文 7\r\n");
}

TEST(OutputLog, ReopenEmptiesAndLongTextIsCut)
{
    CloseLogFile();
    OutputLog("first\r\n");
    CloseLogFile();
    OutputLog("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(VornTest::ReadFile("log.txt"), std::string(1023, 'x'));
    EXPECT_STREQ(GetVersionText(), "1.0.1.0");
}
