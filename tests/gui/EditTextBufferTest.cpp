/*
 * Checks the text storage under the edit box: how a UniLine grows and refuses edits, how
 * characters are classed, and how CGUITextBuffer turns positions into pixels and back. The UniLine
 * tests run without a font, since storage does not need one, while the fixture loads a font
 * because measuring and word steps depend on it. Indexes count UTF-16 units throughout, so a
 * character outside the basic plane takes two.
 */
#include <gtest/gtest.h>

#include "core/assets/WorldAssetManager.h"
#include "gui/edit/GUITextBuffer.h"
#include "gui/edit/TextClasses.h"

#include <string>

using namespace VornEngine;

namespace
{

// A buffer measured with the pinned face, no device.
class EditTextBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        font = assets.LoadGUIFont("edit", "DejaVu Sans", 16, false);
        // A failed assertion here skips the test body but not TearDown, which is why TearDown
        // checks the font for null.
        ASSERT_NE(nullptr, font);
        ASSERT_NE(nullptr, font->GetFont());
        buffer.SetFont(font);
    }
    void TearDown() override
    {
        if (font)
            font->Release();
    }
    // Expected positions are built from the font's own advances, so the tests hold no pixel
    // numbers.
    int Advance(char32_t c) { return font->GetFont()->GetAdvance(c); }

    WorldAssetManager assets;
    FontEntity* font = nullptr;
    CGUITextBuffer buffer{1};
};

} // namespace

TEST(UniLine, GrowFollowsTheCapacityRule)
{
    struct Case
    {
        int start, minSize, expected;
    };
    // With -1 the capacity doubles, or becomes 256 from nothing. With a minimum, doubling is used
    // if it is enough (256 for 300 gives 512), otherwise twice the minimum (256 for 600 gives
    // 1200). The result is capped at 0xFFFF, as 40000 shows.
    for (const Case& c : {Case{0, -1, 256}, Case{0, 1, 2}, Case{2, -1, 4}, Case{256, -1, 512},
                          Case{256, 600, 1200}, Case{256, 300, 512}, Case{40000, -1, 0xFFFF}})
    {
        UniLine line;
        // From an empty line, growing to a minimum of n gives 2n, so half the start value yields
        // exactly the capacity wanted.
        if (c.start)
            line.Grow(c.start / 2);
        ASSERT_EQ(c.start, line.GetCapacity());
        EXPECT_TRUE(line.Grow(c.minSize));
        EXPECT_EQ(c.expected, line.GetCapacity()) << c.start << " " << c.minSize;
    }
    UniLine full;
    full.Grow(0xFFFF);
    EXPECT_EQ(0xFFFF, full.GetCapacity());
    // At the cap there is no room left to gain, and Grow reports that as failure.
    EXPECT_FALSE(full.Grow());
}

TEST(UniLine, InsertIntoAFullLineDoublesItsCapacity)
{
    UniLine line;
    // 255 characters and the terminator fill a capacity of 256 exactly, so one more character must
    // make the line grow.
    const std::u16string text(255, u'x');
    ASSERT_TRUE(line.SetText(text.c_str()));
    EXPECT_EQ(256, line.GetCapacity());
    ASSERT_TRUE(line.InsertChar(255, u'y'));
    EXPECT_EQ(512, line.GetCapacity());
    EXPECT_EQ(256, line.GetLength());
    EXPECT_EQ(u'y', line.GetText()[255]);
}

TEST(UniLine, EditsRefuseBadIndexesAndOversizedTexts)
{
    UniLine line;
    ASSERT_TRUE(line.SetText(u"abc"));
    // Inserting is allowed from 0 up to the length, removing only below it: in "abc", 4 is too far
    // for an insert and 3 for a removal.
    EXPECT_FALSE(line.InsertChar(-1, u'x'));
    EXPECT_FALSE(line.InsertChar(4, u'x'));
    EXPECT_FALSE(line.RemoveChar(3));
    EXPECT_FALSE(line.RemoveChar(-1));
    EXPECT_FALSE(line.InsertString(-1, u"zz"));
    EXPECT_FALSE(line.InsertString(0, u"zz", -2));
    EXPECT_FALSE(line.InsertString(4, u"zz"));
    // A refused edit leaves the text as it was.
    EXPECT_EQ(std::u16string(u"abc"), line.GetText());
    // The count limits how much is taken, so the Z stays out.
    ASSERT_TRUE(line.InsertString(1, u"XYZ", 2));
    EXPECT_EQ(std::u16string(u"aXYbc"), line.GetText());
    ASSERT_TRUE(line.RemoveChar(0));
    EXPECT_EQ(std::u16string(u"XYbc"), line.GetText());

    // SetText takes at most 0xFFFD characters. Inserting can bring the line one further, to
    // 0xFFFE, and no more.
    const std::u16string tooLong(0xFFFE, u'a');
    EXPECT_FALSE(line.SetText(tooLong.c_str()));
    EXPECT_EQ(std::u16string(u"XYbc"), line.GetText());
    const std::u16string fits(0xFFFD, u'a');
    ASSERT_TRUE(line.SetText(fits.c_str()));
    EXPECT_TRUE(line.InsertChar(0, u'b'));
    EXPECT_FALSE(line.InsertChar(0, u'c')) << "stops at 0xFFFE characters";
    ASSERT_TRUE(line.SetText(u"ab"));
    // 2 + 0xFFFD is 0xFFFF, one above that limit, although the string alone would fit an empty
    // line.
    const std::u16string big(0xFFFD, u'q');
    EXPECT_FALSE(line.InsertString(0, big.c_str())) << "would reach 0xFFFF";
    EXPECT_EQ(2, line.GetLength());
}

TEST(UniLine, GetCharAtGivesNothingOnAnEmptyLine)
{
    UniLine line;
    EXPECT_EQ(nullptr, line.GetCharAt(0));
    line.SetText(u"");
    EXPECT_EQ(nullptr, line.GetCharAt(0));
    line.SetText(u"ab");
    EXPECT_EQ(nullptr, line.GetCharAt(-1));
    // An index past the end gives the last character, while a negative one gives null.
    ASSERT_NE(nullptr, line.GetCharAt(7));
    EXPECT_EQ(u'b', *line.GetCharAt(7));
    *line.GetCharAt(0) = u'z';
    EXPECT_EQ(std::u16string(u"zb"), line.GetText());
    // The pointer can be written through, as was just done, so the line must be analysed again
    // before it is measured.
    EXPECT_TRUE(line.NeedsAnalysis());
}

TEST(UniLine, WithoutAFontEveryMeasurementFails)
{
    UniLine line;
    line.SetText(u"ab cd");
    // Starts away from 0 to show that a failed call still resets its output; the index below does
    // the same.
    int x = 5;
    EXPECT_FALSE(line.CPtoX(2, false, x));
    EXPECT_EQ(0, x);
    int index = 9;
    bool trailing = true;
    EXPECT_FALSE(line.XtoCP(30, index, trailing));
    EXPECT_EQ(0, index);
    // Without a font the word steps return the position they were given; with one, the same text
    // gives 3 for both calls.
    EXPECT_EQ(4, line.GetPriorItemPos(4));
    EXPECT_EQ(0, line.GetNextItemPos(0));
}

TEST(TextClasses, ClassifiesSpacesWordsIdeographsAndOthers)
{
    EXPECT_EQ(TextClass::Space, ClassifyChar(' '));
    EXPECT_EQ(TextClass::Space, ClassifyChar(0x3000));
    EXPECT_EQ(TextClass::Word, ClassifyChar('a'));
    EXPECT_EQ(TextClass::Word, ClassifyChar('7'));
    EXPECT_EQ(TextClass::Word, ClassifyChar(0x00E9));
    EXPECT_EQ(TextClass::Ideograph, ClassifyChar(0x4F60));
    // Takes whole code points, so an ideograph beyond 0xFFFF is classed directly and not by its
    // surrogate halves.
    EXPECT_EQ(TextClass::Ideograph, ClassifyChar(0x20BB7));
    EXPECT_EQ(TextClass::Other, ClassifyChar('.'));
}

TEST_F(EditTextBufferTest, WordPositionsStopAtWordsAndIdeographs)
{
    ASSERT_TRUE(buffer.SetText(u"ab cd"));
    // Words start at 0 and 3. Going back from inside "cd" stops at its start, and going forward
    // from the last word stops at the end, 5.
    EXPECT_EQ(3, buffer.GetPriorItemPos(4));
    EXPECT_EQ(3, buffer.GetNextItemPos(0));
    EXPECT_EQ(5, buffer.GetNextItemPos(3));
    EXPECT_EQ(0, buffer.GetPriorItemPos(3));
    // Each ideograph is a word; the pair after them is one character.
    ASSERT_TRUE(buffer.SetText(u"go \u4F60\u597D \U00020BB7x"));
    // The ideographs are at 3 and 4, a space at 5, the pair at 6 and 7, and x at 8, so the step
    // from 6 skips both halves.
    EXPECT_EQ(3, buffer.GetNextItemPos(0));
    EXPECT_EQ(4, buffer.GetNextItemPos(3));
    EXPECT_EQ(6, buffer.GetNextItemPos(4));
    EXPECT_EQ(8, buffer.GetNextItemPos(6));
    EXPECT_EQ(6, buffer.GetPriorItemPos(8));
}

TEST_F(EditTextBufferTest, PositionsRoundTripOverLatinCjkAndASurrogatePair)
{
    const std::u16string text = u"Ab \u4F60\u597D\U0001F600z\U00020BB7.";
    ASSERT_TRUE(buffer.SetText(text.c_str()));
    int expected = 0;
    const UniLine& line = buffer.GetLine();
    // NextCharStart steps over a whole pair, so i never lands on a low surrogate and expected
    // grows by one advance per character.
    for (int i = 0; i < buffer.GetTextSize(); i = line.NextCharStart(i))
    {
        int x = -1, y = -1;
        ASSERT_TRUE(buffer.CPtoXY(i, false, x, y));
        EXPECT_EQ(expected, x) << i;
        EXPECT_EQ(0, y);
        int back = -1;
        bool trailing = true;
        // A point exactly on a character's left edge belongs to that character, not to the
        // trailing edge of the one before.
        ASSERT_TRUE(buffer.XYtoCP(x, 0, back, trailing));
        EXPECT_EQ(i, back);
        EXPECT_FALSE(trailing) << i;
        const char16_t unit = text[static_cast<size_t>(i)];
        char32_t c = unit;
        // Joins the two halves into a code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (IsHighSurrogate(unit))
            c = 0x10000 + ((unit - 0xD800) << 10) + (text[static_cast<size_t>(i) + 1] - 0xDC00);
        int right = -1;
        ASSERT_TRUE(buffer.CPtoXY(i, true, right, y));
        EXPECT_EQ(expected + Advance(c), right) << i;
        // Inside a wide character, its right half is its trailing edge.
        if (Advance(c) > 2)
        {
            ASSERT_TRUE(buffer.XYtoCP(right - 1, 0, back, trailing));
            EXPECT_EQ(i, back);
            EXPECT_TRUE(trailing);
        }
        expected += Advance(c);
    }
    // Left of the text and right of it.
    int index = -1;
    bool trailing = true;
    // Points outside the text succeed and are clamped: to 0 with a leading edge on the left, to
    // the text size with a trailing edge on the right.
    ASSERT_TRUE(buffer.XYtoCP(-20, 0, index, trailing));
    EXPECT_EQ(0, index);
    EXPECT_FALSE(trailing);
    ASSERT_TRUE(buffer.XYtoCP(expected + 50, 0, index, trailing));
    EXPECT_EQ(buffer.GetTextSize(), index);
    EXPECT_TRUE(trailing);
    // A caret inside the pair is measured at the pair's start.
    int inside = 0, start = 0, y = 0;
    // Finds the high surrogate of the emoji, at index 5; 6 is its low half and 7 the next
    // character.
    const int pair = static_cast<int>(text.find(u'\xD83D'));
    buffer.CPtoXY(pair, false, start, y);
    buffer.CPtoXY(pair + 1, false, inside, y);
    EXPECT_EQ(start, inside);
    EXPECT_EQ(pair, line.PriorCharStart(pair + 2));
    EXPECT_EQ(pair + 2, line.NextCharStart(pair));
}

TEST_F(EditTextBufferTest, NarrowTextIsUtf8AndCutAtAWholeCharacter)
{
    ASSERT_TRUE(buffer.SetText(u"a\u4F60b"));
    // Without a buffer the size needed is returned with the terminator: 1 + 3 + 1 bytes and 1
    // more. With a buffer the count leaves the terminator out, hence 5 below.
    EXPECT_EQ(6, buffer.GetText(nullptr, 0));
    char out[8] = {};
    EXPECT_EQ(5, buffer.GetText(out, 8));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(std::string("a\xE4\xBD\xA0"
                          "b"),
              out);
    // Of 3 bytes one is kept for the terminator and one holds the a, so the 3-byte character does
    // not fit and is dropped whole.
    EXPECT_EQ(1, buffer.GetText(out, 3)) << "no half character";
    EXPECT_EQ(std::string("a"), out);
    buffer.Clear();
    EXPECT_EQ(0, buffer.GetTextSize());
    EXPECT_EQ(std::u16string(), buffer.GetWideText());
}
