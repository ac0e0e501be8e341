/*
 * Checks how a command line is split into name and value pairs, rebuilt from shell arguments and
 * kept as parameters. A shell strips the quotes that the splitter needs, so arguments are first
 * turned back into quoted text. Newly set text is merged into the parameters already held, so
 * names outlast the text they came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/startup/CommandLine.h"

namespace VornTest
{
namespace
{
using VornEngine::CCommandLine;
using Pairs = std::vector<std::pair<std::string, std::string>>;

struct CommandLineCase
{
    const char* text;
    Pairs expected;
};

TEST(CommandLineTest, PairsFoundInText)
{
    // A pair needs a name, an equals sign and a closed quoted value; spaces around the sign and
    // between pairs are optional. A broken pair doesn't cost the others: after the nameless value
    // c is still found, and before the unclosed b the pair a is kept. An equals sign inside quotes
    // belongs to the value.
    const CommandLineCase cases[] = {
        {R"(a="1" b = "two words")", {{"a", "1"}, {"b", "two words"}}},
        {"\t d3d=\"true\"\r\n local=\"config/local.ini\"",
         {{"d3d", "true"}, {"local", "config/local.ini"}}},
        {R"(bootstrapper="script/a=b.xml")", {{"bootstrapper", "script/a=b.xml"}}},
        {R"(x="")", {{"x", ""}}},
        {R"(a="1" b="unclosed)", {{"a", "1"}}},
        {R"(="x")", {}},
        {R"(   ="x" c="3")", {{"c", "3"}}},
        {R"(a=1)", {}},
        {"", {}},
        {R"(plain words "and quotes")", {}},
        {R"(a="1"b="2")", {{"a", "1"}, {"b", "2"}}},
    };
    for (const CommandLineCase& t : cases)
        EXPECT_EQ(CCommandLine::ParsePairs(t.text), t.expected) << t.text;
}

TEST(CommandLineTest, ArgumentsOfAShellGetTheirQuotesBack)
{
    // What a shell hands over for: vornengine d3d="true" bootstrapper="my world.xml" local=\"a\"
    const char* argv[] = {
        "vornengine", "d3d=true", "bootstrapper=my world.xml", "local=\"config/local.ini\"",
        "x=",         "plain"};
    // The program name in front is left out. Values gain quotes unless they have them; plain has
    // no equals sign, so it passes unchanged and yields no pair.
    const std::string text = CCommandLine::FromArguments(6, argv);
    EXPECT_EQ(text,
              R"(d3d="true" bootstrapper="my world.xml" local="config/local.ini" x="" plain)");
    EXPECT_EQ(CCommandLine::ParsePairs(text), (Pairs{{"d3d", "true"},
                                                     {"bootstrapper", "my world.xml"},
                                                     {"local", "config/local.ini"},
                                                     {"x", ""}}));
    EXPECT_EQ(CCommandLine::FromArguments(1, argv), "");
}

TEST(CommandLineTest, KeepsTextAndMergesParameters)
{
    CCommandLine line;
    line.SetCommandLine(R"(a="1" b="2")");
    line.SetCommandLine(R"(b="3")");
    EXPECT_EQ(line.GetCommandLine(), R"(b="3")");
    EXPECT_STREQ(line.GetParam("a"), "1");
    EXPECT_STREQ(line.GetParam("b"), "3");
    // Null empties the text but leaves the parameters alone.
    line.SetCommandLine(nullptr);
    EXPECT_EQ(line.GetCommandLine(), "");
    EXPECT_STREQ(line.GetParam("a"), "1");
}

TEST(CommandLineTest, DefaultOfAMissingNameIsStored)
{
    CCommandLine line;
    EXPECT_EQ(line.GetParam("local"), nullptr);
    EXPECT_FALSE(line.HasParam("local"));
    // The default is stored under the name, so a different default given later is ignored.
    EXPECT_STREQ(line.GetParam("local", "config/local.ini"), "config/local.ini");
    EXPECT_STREQ(line.GetParam("local"), "config/local.ini");
    EXPECT_STREQ(line.GetParam("local", "other"), "config/local.ini");
    EXPECT_EQ(line.GetParam(nullptr, "x"), nullptr);
}

} // namespace
} // namespace VornTest
