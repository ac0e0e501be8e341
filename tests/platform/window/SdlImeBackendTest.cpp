/*
 * Calls CSdlImeBackend directly, without a window, and checks the messages it appends and the
 * strings it keeps. The backend remembers key-downs and open compositions between calls, so the
 * order of the calls decides what a text input means. It only appends to the vector, which the
 * tests clear between steps.
 */
#include <gtest/gtest.h>

#include "platform/window/SdlImeBackend.h"

#include <vector>

using namespace VornEngine;

namespace
{

std::vector<uint32_t> Ids(const std::vector<WindowMessage>& messages)
{
    std::vector<uint32_t> ids;
    for (const WindowMessage& m : messages)
        ids.push_back(m.message);
    return ids;
}

} // namespace

TEST(SdlImeBackend, ATextInputIsAResultOnlyAfterACompositionOrWithoutAKeyDown)
{
    struct Case
    {
        const char* name;
        bool keyDown;
        bool composition;
        bool result;
    };
    for (const Case& c : {Case{"a typed key's echo", true, false, false},
                          Case{"a composition's result", true, true, true},
                          Case{"text with no key-down", false, false, true}})
    {
        // A fresh backend for each case, so that no key-down or composition carries over.
        CSdlImeBackend ime;
        std::vector<WindowMessage> out;
        if (c.keyDown)
            ime.OnKeyDown();
        if (c.composition)
            ime.OnEditing("ni", 2, 0, 5, out);
        // Drops the messages of the editing step; what follows counts those of the text input
        // alone.
        out.clear();
        EXPECT_EQ(c.result, ime.OnTextInput("\xE4\xBD\xA0", 6, out)) << c.name;
        if (!c.result)
        {
            EXPECT_TRUE(out.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(out.empty()) << c.name;
        EXPECT_EQ(ImeMsg::Composition, out[0].message);
        EXPECT_EQ(ImeChange::ResultString, out[0].lParam);
        EXPECT_EQ(u"\u4F60", ime.GetResultString());
        EXPECT_EQ(c.composition ? 2u : 1u, out.size()) << "an end only after a composition";
    }
}

TEST(SdlImeBackend, EditingGivesTheCompositionWithItsSelectionAsTheTargetClause)
{
    CSdlImeBackend ime;
    std::vector<WindowMessage> out;
    // Nine bytes, but three characters: start and length count characters. A selection from 1 over
    // 2 puts the cursor at 1 and marks the last two as the target.
    ime.OnEditing("\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93", 1, 2, 5, out);
    EXPECT_EQ((std::vector<uint32_t>{ImeMsg::StartComposition, ImeMsg::Composition}), Ids(out));
    EXPECT_EQ(u"\u306B\u307B\u3093", ime.GetCompositionString());
    EXPECT_EQ(1, ime.GetCursorPosition());
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 1}), ime.GetAttributes());
    out.clear();
    ime.OnEditing("x\xF0\x9F\x98\x80y", 2, 1, 6, out);
    EXPECT_EQ((std::vector<uint32_t>{ImeMsg::Composition}), Ids(out)) << "no second start";
    // The cursor is given as 2 characters but kept in UTF-16 units: one for x and two for the
    // emoji.
    EXPECT_EQ(3, ime.GetCursorPosition()) << "a pair counts two units";
    out.clear();
    // An empty text closes the composition, with a last Composition message before the end.
    ime.OnEditing("", 0, 0, 7, out);
    EXPECT_EQ((std::vector<uint32_t>{ImeMsg::Composition, ImeMsg::EndComposition}), Ids(out));
    EXPECT_EQ(u"", ime.GetCompositionString());
}
