/*
 * Feeds short settings texts from memory to CVornFile and checks how GetNextAttribute reads them.
 * Each call looks at the next attribute from the current position, so calls must follow the order
 * of the text, and the tests check what a failed call does to the position and the caller's value.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/files/CVornFile.h"

using VornEngine::CVornFile;

namespace
{
// text must stay declared before file: members are built in that order, and file's initialiser
// takes the address of text's characters.
struct TextFile
{
    explicit TextFile(const char* s) : text(s), file(&text[0], static_cast<int>(text.size())) {}
    std::string text;
    CVornFile file;
};
} // namespace

TEST(VornFileAttributes, BoolFormIsFalseOnlyForZeroOrLowerCaseFalse)
{
    const struct
    {
        const char* line;
        bool value;
    } cases[] = {{"StartFullscreen = false", false},
                 {"StartFullscreen = False", true},
                 {"StartFullscreen=0", false},
                 {"StartFullscreen true", true},
                 {"StartFullscreen == 1  ", true}};
    for (const auto& c : cases)
    {
        TextFile t(c.line);
        // Starts as the opposite of the expected result, so a call that leaves it untouched fails
        // the check.
        bool value = !c.value;
        EXPECT_TRUE(t.file.GetNextAttribute("StartFullscreen", value)) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(VornFileAttributes, ReadsInFileOrderSkippingComments)
{
    TextFile t("-- settings\r\n\r\nScreenWidth = 1024\r\nScreenHeight=768\r\n"
               "-- gamma\nGamma = 2.25\nlanguage =  en gb  \nScriptEditor\n");
    int width = 0, height = 0;
    float gamma = 0;
    std::string language;
    // Out of order: fails and keeps the position.
    EXPECT_FALSE(t.file.GetNextAttribute("ScreenHeight", height));
    EXPECT_TRUE(t.file.GetNextAttribute("ScreenWidth", width));
    EXPECT_TRUE(t.file.GetNextAttribute("ScreenHeight", height));
    EXPECT_TRUE(t.file.GetNextAttribute("Gamma", gamma));
    // Spaces around the value are trimmed, the one inside it is kept.
    EXPECT_TRUE(t.file.GetNextAttribute("language", language));
    // The form without a value just tests for the name. It also moves past the line, so the repeat
    // finds nothing.
    EXPECT_TRUE(t.file.GetNextAttribute("ScriptEditor"));
    EXPECT_FALSE(t.file.GetNextAttribute("ScriptEditor"));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_FLOAT_EQ(gamma, 2.25f);
    EXPECT_EQ(language, "en gb");
}

TEST(VornFileAttributes, BadValuesAndStrayDashes)
{
    TextFile bad("ScreenWidth = abc\nScreenHeight = 600\n");
    int value = 7;
    EXPECT_FALSE(bad.file.GetNextAttribute("ScreenWidth", value)); // consumes the line
    // A value that cannot be parsed leaves the caller's variable as it was.
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(bad.file.GetNextAttribute("ScreenHeight", value));
    EXPECT_EQ(value, 600);

    // One dash does not start a comment, nor is it skipped: the name does not match and the
    // position stays at 0.
    TextFile dash("-ScreenWidth = 5\n");
    EXPECT_FALSE(dash.file.GetNextAttribute("ScreenWidth", value));
    EXPECT_EQ(dash.file.getPos(), 0u);

    // A name must be followed by a space or '='; a missing value is not read from the next
    // line.
    TextFile glued("ScreenWidthX\nScreenWidth =\n5\n");
    EXPECT_FALSE(glued.file.GetNextAttribute("ScreenWidth", value));
    EXPECT_EQ(glued.file.getPos(), 0u);

    TextFile empty("name = \r\nnext = 1");
    std::string text = "x";
    // For a string an empty value is a success: text is overwritten with nothing, and reading goes
    // on at the next line.
    EXPECT_TRUE(empty.file.GetNextAttribute("name", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(empty.file.GetNextAttribute("next", value));
}
