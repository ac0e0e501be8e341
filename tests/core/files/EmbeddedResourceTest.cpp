/*
 * Runs the CMake script on a small folder tree and checks, as text, the C++ table it generates.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/core/files/FileTestHelpers.h"

using VornTest::ReadFile;
using VornTest::WriteFile;

// The build step that embeds resources/<kind>/ files: names lose their extension, sizes
// are exact, files outside a kind folder are left out.
TEST(EmbeddedResources, GeneratorTablesEveryFileOfEveryKind)
{
    WriteFile("res/textfile/IDR_ONE.txt", "one");
    // Just the last extension is dropped: glow.fx.bin is listed as glow.fx.
    WriteFile("res/effect/glow.fx.bin", std::string("\0\xff", 2));
    WriteFile("res/textfile/.gitkeep", "");
    WriteFile("res/loose.txt", "not embedded");
    const std::string script = VornTest::SourcePath("resources/EmbedResources.cmake");
    ASSERT_TRUE(
        VornTest::RunShell("cmake -DINPUT_DIR=res -DOUTPUT=table.cpp -DFUNCTION=GetTestTable"
                           " -P " +
                           script));
    const std::string table = ReadFile("table.cpp");
    // The arrays are numbered with effect ahead of textfile, although the text file was written
    // first.
    EXPECT_NE(table.find("{\"textfile\", \"IDR_ONE\", r1, 3}"), std::string::npos) << table;
    EXPECT_NE(table.find("{\"effect\", \"glow.fx\", r0, 2}"), std::string::npos) << table;
    // The array ends in an extra 0x00 that the listed size of 2 does not count.
    EXPECT_NE(table.find("{0x00,0xff,0x00}"), std::string::npos);
    EXPECT_EQ(table.find("loose"), std::string::npos);
    EXPECT_EQ(table.find("gitkeep"), std::string::npos);
    EXPECT_NE(table.find("GetTestTable()"), std::string::npos);
}
