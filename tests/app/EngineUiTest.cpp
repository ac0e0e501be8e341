// The engine's own GUI outside the GUI: the lone-Alt rule, menu captions, the About text and
// the roads by which the shell applies settings chosen in the settings dialog.
#include <gtest/gtest.h>

#include "app/shell/AboutBox.h"
#include "app/shell/D3DApplication.h"
#include "app/shell/EngineMenuBar.h"
#include "app/shell/KeyTable.h"
#include "core/device/DeviceSettingsChoices.h"
#include "gui/edit/UniLine.h"
#include "platform/log/OutputLog.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "platform/window/KeyCodes.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>

using namespace VornEngine;

namespace
{
WindowMessage Msg(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
{
    WindowMessage m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

// A shell on the recording backend that applies settings as the dialog's OK does.
class SettingsShell : public D3DApplication
{
public:
    // The backend, the depth buffer wish and the start mode are set here because Create builds the
    // device from them.
    explicit SettingsShell(bool fullscreen)
    {
        SetRenderBackend("recording");
        m_enumeration.usesDepthBuffer = true;
        m_startFullscreen = fullscreen;
    }
    // Asks again on every call, because applying settings can replace the device and a kept
    // pointer would then dangle.
    CMemoryRenderDevice* Device() { return static_cast<CMemoryRenderDevice*>(GetDevice()); }
    // Each call starts from the settings now in force. Choosing in the result changes nothing in
    // the shell until the settings go through Apply.
    CDeviceSettingsChoices Choices() { return {m_enumeration, m_system.get(), m_settings}; }
    HRESULT Apply(const DeviceSettings& s) { return ApplyDeviceSettings(s); }
    int restores = 0;
    int inits = 0;
    HRESULT RestoreDeviceObjects() override { return ++restores, S_OK; }
    HRESULT InitDeviceObjects() override { return ++inits, S_OK; }
};

// Picks by the shown text, so the tests do not depend on the order of the entries. The result is
// false when no entry has the text or when Select refuses it.
bool SelectText(CDeviceSettingsChoices& choices, SettingsList list, const std::string& text)
{
    const std::vector<SettingsChoice>& entries = choices.GetChoices(list);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == text)
            return choices.Select(list, static_cast<int>(i));
    return false;
}

// Must run before Create opens the window. The last argument 0 keeps a video driver the
// environment already names.
void UseOffscreen()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}
} // namespace

TEST(EngineMenuTest, OnlyALoneAltTapOpensTheMenu)
{
    // In a key message's lParam, bit 29 says that Alt is held and bit 30 that the key was already
    // down, which marks a repeat.
    const WindowMessage altDown = Msg(WindowMsg::SysKeyDown, VirtualKey::Menu, 1 << 29);
    const WindowMessage altRepeat =
        Msg(WindowMsg::SysKeyDown, VirtualKey::Menu, (1 << 29) | (1 << 30));
    // 3 << 30 sets bits 30 and 31: the key was down and is now going up.
    const WindowMessage altUp = Msg(WindowMsg::SysKeyUp, VirtualKey::Menu, 3 << 30);
    struct Case
    {
        const char* name;
        std::vector<WindowMessage> messages;
        bool tap;
    } cases[] = {
        {"press and release", {altDown, altUp}, true},
        {"held with repeats", {altDown, altRepeat, altRepeat, altUp}, true},
        {"a pointer move between", {altDown, Msg(WindowMsg::MouseMove), altUp}, true},
        {"Alt+Enter (the key table's command)",
         {altDown, Msg(WindowMsg::Command, ShellCommand::ToggleFullscreen), altUp},
         false},
        {"Alt+A", {altDown, Msg(WindowMsg::SysKeyDown, 'A', 1 << 29), altUp}, false},
        {"a click while held", {altDown, Msg(WindowMsg::LButtonDown), altUp}, false},
        {"the focus lost while held", {altDown, Msg(WindowMsg::KillFocus), altUp}, false},
        {"a release alone", {altUp}, false},
    };
    for (const Case& c : cases)
    {
        // A fresh detector for each case, so an Alt left held in one cannot leak into the next.
        CAltTap tap;
        bool tapped = false;
        // Each answer overwrites the one before, so only the answer to the last message is
        // compared.
        for (const WindowMessage& m : c.messages)
            tapped = tap.Feed(m);
        EXPECT_EQ(c.tap, tapped) << c.name;
    }
    // A second tap after the first is a tap again.
    CAltTap tap;
    tap.Feed(altDown);
    EXPECT_TRUE(tap.Feed(altUp));
    tap.Feed(altDown);
    EXPECT_TRUE(tap.Feed(altUp));
}

TEST(EngineMenuTest, CaptionsDropTheMarksAndDrawTabsAsAGap)
{
    EXPECT_EQ("Change device...    F2", MenuCaption("&Change device...\tF2"));
    // The space before the tab joins the gap: the result has four spaces, not five.
    EXPECT_EQ("Pause/Resume Recording    F9", MenuCaption("Pause/Resume Recording \tF9"));
    EXPECT_EQ("Toggle GUI    F8", MenuCaption("Toggle GUI    F8"));
    EXPECT_EQ("Exit", MenuCaption("E&xit"));
}

TEST(AboutTextTest, ReadmeMissingOrBeyondTheEditBoxLimit)
{
    const std::string dir = VornTest::WorkDir();
    // A missing file gives a sentence to show, not an empty text.
    EXPECT_EQ(u"readme.txt was not found in the working folder.",
              ReadAboutText(dir + "/missing.txt"));
    VornTest::WriteFile(dir + "/short.txt", "Vorn\r\nsecond line\xC3\xA9");
    // The two UTF-8 bytes at the end become one UTF-16 unit, and the line break stays as it is.
    EXPECT_EQ(u"Vorn\r\nsecond line\u00E9", ReadAboutText(dir + "/short.txt"));

    // Past the limit: cut, never between the halves of a character outside the BMP.
    std::string text(UniLine::kMaxLength - 2, 'a');
    text += "\xF0\x9F\x98\x80 and more";
    VornTest::WriteFile(dir + "/long.txt", text);
    const std::u16string cut = ReadAboutText(dir + "/long.txt");
    // The character after the a's takes two units. Cutting at kMaxLength - 1 would keep only its
    // first half, so the whole character goes and kMaxLength - 2 units remain.
    EXPECT_EQ(static_cast<size_t>(UniLine::kMaxLength - 2), cut.size());
    EXPECT_EQ(u'a', cut.back());
    EXPECT_NE(std::string::npos,
              VornTest::ReadFile("log.txt").find("the About box shows the first"));
}

TEST(DeviceSettingsApplyTest, TheShellResetsOnlyForAChangeAndWithTheNewParameters)
{
    UseOffscreen();
    SettingsShell shell(false);
    ASSERT_EQ(S_OK, shell.Create());
    ASSERT_NE(nullptr, shell.Device());
    EXPECT_EQ(PRESENT_INTERVAL_IMMEDIATE, shell.Device()->GetPresentParameters().presentInterval);

    // Whatever Create logged is dropped, so the log holds only what Apply does.
    shell.Device()->ClearCallLog();
    ASSERT_EQ(S_OK, shell.Apply(shell.Choices().GetSettings()));
    EXPECT_TRUE(shell.Device()->CallsStartingWith("Reset(").empty()) << "nothing changed";

    CDeviceSettingsChoices choices = shell.Choices();
    ASSERT_TRUE(SelectText(choices, SettingsList::PresentInterval, "D3DPRESENT_INTERVAL_ONE"));
    // Taken after Create, which may already have restored objects, so only the difference counts.
    const int restores = shell.restores;
    ASSERT_EQ(S_OK, shell.Apply(choices.GetSettings()));
    EXPECT_EQ(1u, shell.Device()->CallsStartingWith("Reset(").size());
    EXPECT_EQ(PRESENT_INTERVAL_ONE, shell.Device()->GetPresentParameters().presentInterval);
    EXPECT_EQ(restores + 1, shell.restores);
    EXPECT_NE(std::string::npos, VornTest::ReadFile("log.txt").find(
                                     "NOTICE: device settings: windowed, adapter 0 \"Vorn memory "
                                     "adapter\""));
}

TEST(DeviceSettingsApplyTest, AFullScreenModeChangeResetsWithThatMode)
{
    UseOffscreen();
    SettingsShell shell(true);
    ASSERT_EQ(S_OK, shell.Create());
    ASSERT_FALSE(shell.IsWindowed());
    CDeviceSettingsChoices choices = shell.Choices();
    ASSERT_TRUE(SelectText(choices, SettingsList::Resolution, "800 by 600"));
    shell.Device()->ClearCallLog();
    ASSERT_EQ(S_OK, shell.Apply(choices.GetSettings()));
    const auto resets = shell.Device()->CallsStartingWith("Reset(");
    ASSERT_EQ(1u, resets.size());
    // rfind with position 0 can match only at the start, so the result 0 means the entry begins
    // with this size.
    EXPECT_EQ(0u, resets[0].rfind("Reset(800x600)", 0)) << resets[0];
}

TEST(DeviceSettingsApplyTest, FullScreenTakesTheToggleRoadAndVertexProcessingANewDevice)
{
    UseOffscreen();
    SettingsShell shell(false);
    ASSERT_EQ(S_OK, shell.Create());
    CDeviceSettingsChoices choices = shell.Choices();
    // Only the choices leave windowed mode here; the shell follows in Apply, with a single reset
    // straight to the chosen size.
    ASSERT_TRUE(choices.SetWindowed(false));
    ASSERT_TRUE(SelectText(choices, SettingsList::Resolution, "640 by 480"));
    shell.Device()->ClearCallLog();
    ASSERT_EQ(S_OK, shell.Apply(choices.GetSettings()));
    EXPECT_FALSE(shell.IsWindowed());
    const auto resets = shell.Device()->CallsStartingWith("Reset(");
    ASSERT_EQ(1u, resets.size());
    EXPECT_EQ(0u, resets[0].rfind("Reset(640x480)", 0)) << resets[0];

    // The behaviour flags are fixed when the device is made: another vertex processing makes
    // the device again.
    CDeviceSettingsChoices again = shell.Choices();
    ASSERT_TRUE(SelectText(again, SettingsList::VertexProcessing, "SOFTWARE_VP"));
    const int inits = shell.inits;
    ASSERT_EQ(S_OK, shell.Apply(again.GetSettings()));
    ASSERT_NE(nullptr, shell.GetDevice());
    EXPECT_EQ(inits + 1, shell.inits) << "the device objects of a new device";
    // The log was not cleared since the last reset, so finding none shows that device and log are
    // both new.
    EXPECT_TRUE(shell.Device()->CallsStartingWith("Reset(").empty()) << "a new device, no reset";
    EXPECT_FALSE(shell.IsWindowed());
}
