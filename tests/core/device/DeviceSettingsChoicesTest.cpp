// The settings dialog's lists over the memory backends' table: what each list offers and how
// a choice refills the lists below it.
#include "core/device/DeviceSettingsChoices.h"
#include "platform/render/memory/TableRenderSystem.h"

#include <gtest/gtest.h>

#include <map>

using namespace VornEngine;

namespace
{
using L = SettingsList;

// Holds an enumerated system and the first settings chosen for it, the starting point of every
// test here. The choices are given the system's address, so the fixture has to outlive them.
struct Fixture
{
    CTableRenderSystem system{DefaultRenderSystemTable(), MemoryDeviceKind::None};
    CDeviceEnumeration enumeration;
    DeviceSettings start;
    Fixture()
    {
        // Has to be set before Enumerate, which applies the requirements while it builds its
        // lists.
        enumeration.usesDepthBuffer = true;
        // EXPECT is used because the ASSERT macros return from the function, which does not
        // compile in a constructor.
        EXPECT_EQ(RENDER_OK, enumeration.Enumerate(&system));
        EXPECT_EQ(RENDER_OK, ChooseInitialSettings(enumeration, &system, {}, start));
    }
};

// Picks an entry by its visible text, so a test does not depend on positions in a list. It returns
// false when the text is not offered or when Select refuses the index.
bool SelectText(CDeviceSettingsChoices& choices, L list, const std::string& text)
{
    // Selecting can refill lists, so the loop returns straight after Select and does not touch
    // this reference again.
    const std::vector<SettingsChoice>& entries = choices.GetChoices(list);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == text)
            return choices.Select(list, static_cast<int>(i));
    return false;
}
} // namespace

TEST(DeviceSettingsChoicesTest, AChoiceRefillsTheListsBelowKeepingEarlierChoicesStillOffered)
{
    // Steps run in the order given, and that order matters: a later choice can refill a list in
    // which an earlier step has already picked something.
    struct Step
    {
        L list;
        const char* text;
    };
    struct Case
    {
        const char* name;
        bool windowed;
        std::vector<Step> steps;
        // Names only the lists a case is about, and they are compared once, after the last step.
        // In the quality case, 4 samples accept quality 1, but 2 samples have a single level, so
        // the selection returns to 0.
        std::map<L, std::string> expected;
    } cases[] = {
        {"a larger mode keeps the back buffer and the rate",
         false,
         {{L::BackBufferFormat, "A8R8G8B8"}, {L::Resolution, "1920 by 1080"}},
         {{L::Resolution, "1920 by 1080"},
          {L::RefreshRate, "60 Hz"},
          {L::BackBufferFormat, "A8R8G8B8"}}},
        {"a 16-bit adapter format no longer offers A8R8G8B8: the first back buffer",
         false,
         {{L::BackBufferFormat, "A8R8G8B8"},
          {L::Resolution, "800 by 600"},
          {L::AdapterFormat, "R5G6B5"}},
         {{L::Resolution, "800 by 600"}, {L::BackBufferFormat, "R5G6B5"}}},
        {"a new back buffer keeps depth, multisampling and present interval",
         false,
         {{L::DepthStencil, "D24S8"},
          {L::MultiSampleType, "D3DMULTISAMPLE_4_SAMPLES"},
          {L::MultiSampleQuality, "1"},
          {L::PresentInterval, "D3DPRESENT_INTERVAL_TWO"},
          {L::BackBufferFormat, "X8R8G8B8"}},
         {{L::DepthStencil, "D24S8"},
          {L::MultiSampleType, "D3DMULTISAMPLE_4_SAMPLES"},
          {L::MultiSampleQuality, "1"},
          {L::PresentInterval, "D3DPRESENT_INTERVAL_TWO"}}},
        {"a type with one quality level drops the higher quality",
         false,
         {{L::MultiSampleType, "D3DMULTISAMPLE_4_SAMPLES"},
          {L::MultiSampleQuality, "1"},
          {L::MultiSampleType, "D3DMULTISAMPLE_2_SAMPLES"}},
         {{L::MultiSampleQuality, "0"}}},
        {"windowed offers the desktop's format, size and rate",
         true,
         {{L::PresentInterval, "D3DPRESENT_INTERVAL_ONE"}},
         {{L::AdapterFormat, "X8R8G8B8"},
          {L::Resolution, "1024 by 768"},
          {L::RefreshRate, "60 Hz"},
          {L::PresentInterval, "D3DPRESENT_INTERVAL_ONE"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from new settings, so no selection carries over from the one before.
        Fixture f;
        CDeviceSettingsChoices choices(f.enumeration, &f.system, f.start);
        // The mode comes first because it decides what the lists offer; a step such as 1920 by
        // 1080 can be found only in full screen.
        ASSERT_TRUE(choices.SetWindowed(c.windowed));
        // Each step must succeed, or a misspelt text would leave the selection alone and the
        // comparison below would test the wrong state.
        for (const Step& s : c.steps)
            ASSERT_TRUE(SelectText(choices, s.list, s.text)) << s.text;
        for (const auto& [list, text] : c.expected)
            EXPECT_EQ(text, choices.GetSelectedText(list)) << static_cast<int>(list);
    }
}

TEST(DeviceSettingsChoicesTest, ListsAndTheSettingsTheyGive)
{
    Fixture f;
    CDeviceSettingsChoices choices(f.enumeration, &f.system, f.start);
    // The fixture passes an empty request, which starts in a window.
    ASSERT_TRUE(choices.IsWindowed());
    EXPECT_EQ("Vorn memory adapter", choices.GetSelectedText(L::Adapter));
    EXPECT_EQ("HAL", choices.GetSelectedText(L::Device));
    for (L list : {L::AdapterFormat, L::Resolution, L::RefreshRate})
    {
        EXPECT_FALSE(choices.IsEnabled(list)) << "windowed shows the desktop's, disabled";
        // One entry each, because a window takes its format, size and rate from the desktop.
        EXPECT_EQ(1u, choices.GetChoices(list).size());
    }
    EXPECT_TRUE(choices.IsEnabled(L::BackBufferFormat));
    EXPECT_EQ(3u, choices.GetChoices(L::DepthStencil).size());
    EXPECT_EQ(3u, choices.GetChoices(L::PresentInterval).size()) << "immediate, default and one";

    ASSERT_TRUE(choices.SetWindowed(false));
    EXPECT_TRUE(choices.IsEnabled(L::Resolution));
    EXPECT_EQ(6u, choices.GetChoices(L::Resolution).size());
    EXPECT_EQ(2u, choices.GetChoices(L::AdapterFormat).size());
    // The back buffer is never picked in this sequence. Its list is refilled for the new adapter
    // format, which is why R5G6B5 is expected for it further down.
    ASSERT_TRUE(SelectText(choices, L::AdapterFormat, "R5G6B5"));
    ASSERT_TRUE(SelectText(choices, L::Resolution, "1280 by 720"));
    ASSERT_TRUE(SelectText(choices, L::PresentInterval, "D3DPRESENT_INTERVAL_TWO"));
    // Indices outside the list are refused. The 1280 x 720 checked below shows that the earlier
    // selection survives both attempts.
    EXPECT_FALSE(choices.Select(L::Resolution, 99));
    EXPECT_FALSE(choices.Select(L::Resolution, -1));

    const DeviceSettings& s = choices.GetSettings();
    EXPECT_FALSE(s.windowed);
    const DeviceSettingsHalf& h = s.fullscreenHalf;
    EXPECT_EQ(1280u, h.displayMode.width);
    EXPECT_EQ(720u, h.displayMode.height);
    // The rate was not picked either; it follows from the chosen mode.
    EXPECT_EQ(60u, h.displayMode.refreshRate);
    EXPECT_EQ(PixelFormat::R5G6B5, h.displayMode.format);
    EXPECT_EQ(PixelFormat::R5G6B5, h.combination.backBufferFormat);
    EXPECT_EQ(PRESENT_INTERVAL_TWO, h.presentInterval);
    EXPECT_EQ(f.start.windowedHalf.presentInterval, s.windowedHalf.presentInterval)
        << "the other half is untouched";

    // Back to windowed: that half's own choices come back.
    ASSERT_TRUE(choices.SetWindowed(true));
    EXPECT_EQ(GetPixelFormatName(f.start.windowedHalf.combination.backBufferFormat),
              choices.GetSelectedText(L::BackBufferFormat));
    // Set after the return to windowed, because the check looks at the windowed half.
    choices.SetClipToDevice(true);
    EXPECT_TRUE(choices.GetSettings().windowedHalf.clipToDevice);
}
