/*
 * EscapeLuaString must write \x7f as the three-digit decimal \127 and leave UTF-8 bytes as they
 * are.
 */
#include <gtest/gtest.h>

#include "platform/text/LuaStringText.h"

using VornEngine::EscapeLuaString;

TEST(LuaStringText, EscapesQuotesBackslashesAndControlCharacters)
{
    EXPECT_EQ(EscapeLuaString("a\"b\\c\r\n\t\x01\x7f\xe4\xb8\xad"),
              "a\\\"b\\\\c\\r\\n\\t\\001\\127\xe4\xb8\xad");
}
