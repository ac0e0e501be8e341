/*
 * Runs MatchWildcard over a table of patterns and names, with empty and null ones among them.
 */
#include <gtest/gtest.h>

#include "platform/text/Wildcard.h"

using namespace VornEngine;

TEST(Wildcard, StarMatchesTheRest)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    };
    // Nothing after the star is compared, so tr*e takes trxyz although it ends in z. The star may
    // also stand for no characters, and a null on either side is no match.
    const Case cases[] = {
        {"tree*", "tree01", true}, {"tree", "tree01", false},
        {"tr*e", "trxyz", true},   {"tree*", "tree", true},
        {"tree", "tree", true},    {"tree01", "tree", false},
        {"*", "", true},           {"", "", true},
        {"a", "b", false},         {nullptr, "tree", false},
        {"tree", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, MatchWildcard(c.pattern, c.name))
            << (c.pattern ? c.pattern : "null") << " / " << (c.name ? c.name : "null");
}
