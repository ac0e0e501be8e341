/*
 * Checks the lookups from event names and key codes to event ids, and back from ids to names. The
 * last test joins the key table to the window layer: it translates the whole range of SDL
 * scancodes and requires that each key code with an event turns up among the results.
 */
#include <gtest/gtest.h>

#include "gui/events/EventBinding.h"
#include "gui/events/EventTables.h"
#include "platform/window/KeyTranslation.h"

#include <SDL.h>

#include <set>

using namespace VornEngine;

namespace
{
// Builds the default binding before each test, even for tests that read EventTables directly. The
// returned pointer is not needed.
class EventTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { CEventBinding::GetDefault(); }
};
} // namespace

TEST_F(EventTablesTest, NamesLookUpToTheirIds)
{
    EXPECT_EQ(264, EventTables::NameCount());
    // Two names share id 102. The way back can give only one of them, and it is EM_KEY_NUMPAD0.
    EXPECT_EQ(102, CEventBinding::StringToEventID("EM_KEY_NUMPAD_BEGIN"));
    EXPECT_EQ(102, CEventBinding::StringToEventID("EM_KEY_NUMPAD0"));
    EXPECT_STREQ("EM_KEY_NUMPAD0", EventTables::NameFromId(102));
    EXPECT_EQ(EM_MOUSE_CLICK, CEventBinding::StringToEventID("EM_MOUSE_CLICK"));
    // Pins the number itself, so that an entry inserted earlier in the enum does not shift the ids
    // unnoticed.
    EXPECT_EQ(279, EM_MOUSE_CLICK);
    EXPECT_EQ(284, CEventBinding::StringToEventID("EM_MOUSE"));
    EXPECT_EQ(145, CEventBinding::StringToEventID("EM_KEY_F15"));
    // Names match whole and by case; anything else gives EM_NONE, as does null.
    for (const char* unknown : {"", "EM_MOUSE_CLIK", "em_mouse_click", "EM_KEY_NUMPAD10"})
        EXPECT_EQ(EM_NONE, CEventBinding::StringToEventID(unknown)) << unknown;
    EXPECT_EQ(EM_NONE, CEventBinding::StringToEventID(nullptr));
    EXPECT_EQ(nullptr, EventTables::NameFromId(9)) << "ids 9 to 19 have no name";
    EXPECT_EQ(nullptr, EventTables::NameFromId(285));
}

TEST_F(EventTablesTest, KeyCodesGiveKeyEvents)
{
    EXPECT_EQ(107, EventTables::KeyCodeCount());
    const struct
    {
        // Paired keys differ by 0x80: left alt is 0x38 and right alt 0xB8, Return 0x1C and keypad
        // Enter 0x9C. 0x100 lies just past the byte range and must give EM_NONE.
        uint32_t code;
        int id;
    } cases[] = {{0x38, EM_KEY_LALT},
                 {0xB8, EM_KEY_RALT},
                 {0x9C, EM_KEY_NUMPADENTER},
                 {0x1C, EM_KEY_RETURN},
                 {0x01, EM_KEY_ESCAPE},
                 {0x0B, EM_KEY_0},
                 {0x02, EM_KEY_1},
                 {0x1E, EM_KEY_A},
                 {0x2C, EM_KEY_Z},
                 {0x64, EM_KEY_F13},
                 {0x8D, EM_KEY_NUMPADEQUALS},
                 {0xD1, EM_KEY_PAGE_DOWN},
                 {0xB7, EM_NONE},
                 {0x00, EM_NONE},
                 {0xFF, EM_NONE},
                 {0x100, EM_NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, EventTables::EventFromKeyCode(c.code)) << std::hex << c.code;
}

TEST_F(EventTablesTest, EveryKeyCodeIsReachedFromTheWindowLayer)
{
    // Also collects what scancodes without a key translate to; that does no harm, as only codes
    // with an event are looked up.
    std::set<uint32_t> reached;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        reached.insert(TranslateScanCode(sc).scanCode);
    int entries = 0;
    for (uint32_t code = 0; code < 256; ++code)
    {
        if (EventTables::EventFromKeyCode(code) == EM_NONE)
            continue;
        ++entries;
        EXPECT_TRUE(reached.count(code)) << "no SDL scancode gives 0x" << std::hex << code;
    }
    // Ties the sweep to KeyCodeCount: no entry was skipped and none lies outside the 256 codes.
    EXPECT_EQ(107, entries);
}
