/*
 * Checks device enumeration and the choice of first settings against a fixed table held in memory.
 * The table feeds a render system, the enumeration filters it by the requirements set on it, and
 * ChooseInitialSettings turns what is left into a windowed and a full-screen half, from which the
 * present parameters and the logged text are built. Requirements must be set before Enumerate
 * runs, and settings can be chosen only from an enumeration that found something. The expected
 * lists follow from the exact table entries, so an edit to the table reaches several tests.
 */
#include "core/device/DeviceSettings.h"
#include "platform/log/OutputLog.h"
#include "platform/render/memory/TableRenderSystem.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace VornEngine;

namespace
{
using F = PixelFormat;

// Adapter 0: a HAL with hardware vertex processing and a software-only REF; adapter 1 has
// no mode large enough and must be dropped.
RenderSystemTable FixedTable()
{
    TableAdapter a0;
    std::strcpy(a0.identifier.description, "First card");
    a0.desktop = {1024, 768, 60, F::X8R8G8B8};
    // The modes are listed out of order to show that enumeration sorts them. The 320 x 240 entry
    // is too small and must not turn up in the result.
    a0.modes = {{1024, 768, 60, F::X8R8G8B8}, {640, 480, 75, F::X8R8G8B8},
                {320, 240, 60, F::X8R8G8B8},  {800, 600, 60, F::R5G6B5},
                {640, 480, 60, F::X8R8G8B8},  {640, 480, 60, F::X1R5G5B5}};
    TableDeviceType hal;
    hal.type = DeviceType::Hal;
    // These two capabilities are what let the HAL offer hardware and pure hardware vertex
    // processing.
    hal.caps.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT | DEVCAPS_PUREDEVICE;
    hal.caps.presentationIntervals =
        PRESENT_INTERVAL_IMMEDIATE | PRESENT_INTERVAL_ONE | PRESENT_INTERVAL_TWO;
    // The two flags allow windowed and full-screen use, in that order. The R5G6B5 pair therefore
    // gives only a full-screen combination, and the single pair of the REF below only a windowed
    // one.
    hal.formatPairs = {{F::X8R8G8B8, F::A8R8G8B8, true, true},
                       {F::X8R8G8B8, F::X8R8G8B8, true, true},
                       {F::R5G6B5, F::R5G6B5, false, true}};
    // Of these three only D24S8 carries stencil bits, so it alone meets the engine's requirements.
    hal.depthFormats = {F::D16, F::D24S8, F::D32};
    // Each entry is a sample type and its number of quality levels, so type 4 has three levels and
    // accepts qualities 0 to 2.
    hal.multiSamples = {{2, 1}, {4, 3}};
    TableDeviceType ref;
    ref.type = DeviceType::Ref;
    ref.caps.presentationIntervals = PRESENT_INTERVAL_IMMEDIATE;
    ref.formatPairs = {{F::X8R8G8B8, F::X8R8G8B8, true, false}};
    ref.depthFormats = {F::D24S8};
    a0.deviceTypes = {ref, hal}; // listed out of order: enumeration puts HAL first

    TableAdapter a1;
    a1.desktop = {512, 384, 60, F::X8R8G8B8};
    a1.modes = {{512, 384, 60, F::X8R8G8B8}};
    // The second adapter gets the same HAL as the first, so its small mode is the only reason for
    // it to be dropped.
    a1.deviceTypes = {hal};
    RenderSystemTable table;
    table.adapters = {a0, a1};
    return table;
}

// The engine's own requirements.
void EngineRequirements(CDeviceEnumeration& e)
{
    // Four stencil bits rule out D16 and D32. R5G6B5 is left without a matching depth format and
    // drops out of the combinations.
    e.usesDepthBuffer = true;
    e.usesMixedVertexProcessing = true;
    e.minDepthBits = 16;
    e.minStencilBits = 4;
}

std::string Describe(const DeviceCombination& c)
{
    // Gives text such as "HAL X8R8G8B8/A8R8G8B8 win": device, adapter format, back buffer format
    // and mode. The expected lists are compared with it character by character.
    return std::string(DeviceTypeName(c.deviceType)) + " " + GetPixelFormatName(c.adapterFormat) +
           "/" + GetPixelFormatName(c.backBufferFormat) + (c.windowed ? " win" : " fs");
}

std::vector<std::string> Combinations(const CDeviceEnumeration& e)
{
    // The nested lists are flattened in the order the enumeration stores them, so a comparison
    // checks the order as well as the content.
    std::vector<std::string> all;
    for (const AdapterInfo& a : e.GetAdapters())
        for (const DeviceInfo& d : a.devices)
            for (const DeviceCombination& c : d.combinations)
                all.push_back(Describe(c));
    return all;
}
} // namespace

TEST(DeviceEnumeration, FixedTableFollowsTheRules)
{
    CTableRenderSystem system(FixedTable(), MemoryDeviceKind::None);
    struct Case
    {
        const char* name;
        std::function<void(CDeviceEnumeration&)> setUp;
        std::vector<std::string> combinations;
    };
    // Each case changes one thing about the same table. With no depth buffer needed, R5G6B5 comes
    // back and the list grows from five to six. One bit of alpha leaves only the two A8R8G8B8
    // entries and so removes the REF altogether. A minimum width of 4000 rejects every mode, and
    // with them the adapter.
    const Case cases[] = {
        {"engine requirements: 16-bit target has no D24S8 match",
         EngineRequirements,
         {"HAL X8R8G8B8/A8R8G8B8 fs", "HAL X8R8G8B8/A8R8G8B8 win", "HAL X8R8G8B8/X8R8G8B8 fs",
          "HAL X8R8G8B8/X8R8G8B8 win", "REF X8R8G8B8/X8R8G8B8 win"}},
        {"defaults: no depth buffer needed",
         [](CDeviceEnumeration&) {},
         {"HAL X8R8G8B8/A8R8G8B8 fs", "HAL X8R8G8B8/A8R8G8B8 win", "HAL X8R8G8B8/X8R8G8B8 fs",
          "HAL X8R8G8B8/X8R8G8B8 win", "HAL R5G6B5/R5G6B5 fs", "REF X8R8G8B8/X8R8G8B8 win"}},
        {"windowed required",
         [](CDeviceEnumeration& e)
         {
             EngineRequirements(e);
             e.requiresWindowed = true;
         },
         {"HAL X8R8G8B8/A8R8G8B8 win", "HAL X8R8G8B8/X8R8G8B8 win", "REF X8R8G8B8/X8R8G8B8 win"}},
        {"alpha required",
         [](CDeviceEnumeration& e) { e.minAlphaChannelBits = 1; },
         {"HAL X8R8G8B8/A8R8G8B8 fs", "HAL X8R8G8B8/A8R8G8B8 win"}},
        {"the device test refuses software processing",
         [](CDeviceEnumeration& e)
         {
             EngineRequirements(e);
             // The callback can turn down one way of creating a device. The HAL still has its
             // hardware choices after this, but software is all the REF has, so its combination
             // disappears.
             e.confirmDevice = [](const DeviceCaps&, uint32_t flags, PixelFormat, PixelFormat)
             { return (flags & CREATE_SOFTWARE_VERTEXPROCESSING) == 0; };
         },
         {"HAL X8R8G8B8/A8R8G8B8 fs", "HAL X8R8G8B8/A8R8G8B8 win", "HAL X8R8G8B8/X8R8G8B8 fs",
          "HAL X8R8G8B8/X8R8G8B8 win"}},
        {"no mode large enough", [](CDeviceEnumeration& e) { e.minFullscreenWidth = 4000; }, {}},
    };
    for (const Case& c : cases)
    {
        // A new enumeration for each case keeps the requirements of one from reaching the next.
        CDeviceEnumeration e;
        c.setUp(e);
        RenderResult result = e.Enumerate(&system);
        EXPECT_EQ(c.combinations, Combinations(e)) << c.name;
        // An empty expected list also stands for the expected error code, so a case needs no
        // separate result field.
        EXPECT_EQ(c.combinations.empty() ? DEVICE_ERROR_NO_COMPATIBLE_DEVICES : RENDER_OK, result)
            << c.name;
    }
}

TEST(DeviceEnumeration, ListsModesAndCombinationDetails)
{
    CTableRenderSystem system(FixedTable(), MemoryDeviceKind::None);
    CDeviceEnumeration e;
    EngineRequirements(e);
    ASSERT_EQ(RENDER_OK, e.Enumerate(&system));
    ASSERT_EQ(1u, e.GetAdapters().size());
    const AdapterInfo& adapter = e.GetAdapters()[0];
    // Modes are ordered by size, then by format, then by refresh rate: 640 x 480 in X8R8G8B8 at 60
    // and 75 comes before the same size in X1R5G5B5 at 60.
    std::vector<DisplayMode> modes = {{640, 480, 60, F::X8R8G8B8},
                                      {640, 480, 75, F::X8R8G8B8},
                                      {640, 480, 60, F::X1R5G5B5},
                                      {800, 600, 60, F::R5G6B5},
                                      {1024, 768, 60, F::X8R8G8B8}};
    EXPECT_EQ(modes, adapter.displayModes);

    // The first two combinations of the HAL are the same pair of formats, full screen and then
    // windowed, so only the mode differs between the two.
    const DeviceCombination& fs = adapter.devices[0].combinations[0];
    const DeviceCombination& win = adapter.devices[0].combinations[1];
    EXPECT_EQ(std::vector<PixelFormat>{F::D24S8}, fs.depthStencilFormats);
    // The two lists run in parallel: the level count at an index belongs to the type at that
    // index. Type 0, no multisampling, is put in front with one level although the table does not
    // list it.
    EXPECT_EQ((std::vector<uint32_t>{0, 2, 4}), fs.multiSampleTypes);
    EXPECT_EQ((std::vector<uint32_t>{1, 1, 3}), fs.multiSampleQualityLevels);
    EXPECT_EQ(
        (std::vector<VertexProcessing>{VertexProcessing::PureHardware, VertexProcessing::Hardware,
                                       VertexProcessing::Mixed, VertexProcessing::Software}),
        fs.vertexProcessingTypes);
    // The default interval is offered as well, although the table names only immediate, one and
    // two.
    EXPECT_EQ((std::vector<uint32_t>{PRESENT_INTERVAL_IMMEDIATE, PRESENT_INTERVAL_DEFAULT,
                                     PRESENT_INTERVAL_ONE, PRESENT_INTERVAL_TWO}),
              fs.presentIntervals);
    EXPECT_EQ((std::vector<uint32_t>{PRESENT_INTERVAL_IMMEDIATE, PRESENT_INTERVAL_DEFAULT,
                                     PRESENT_INTERVAL_ONE}),
              win.presentIntervals)
        << "windowed: no interval above one";
    // The REF is second here although the table lists it first. It has no hardware capabilities,
    // so software is the only choice left even though mixed processing was asked for.
    const DeviceCombination& refCombination = adapter.devices[1].combinations[0];
    EXPECT_EQ(std::vector<VertexProcessing>{VertexProcessing::Software},
              refCombination.vertexProcessingTypes);
}

TEST(DeviceSettings, InitialSettingsPickTheBestMatch)
{
    CTableRenderSystem system(FixedTable(), MemoryDeviceKind::None);
    CDeviceEnumeration e;
    EngineRequirements(e);
    ASSERT_EQ(RENDER_OK, e.Enumerate(&system));

    struct Case
    {
        const char* name;
        // The first member asks for full screen, so it reads as the opposite of the windowed flag
        // below: a request starting with false expects a windowed result.
        DeviceSettingsRequest request;
        bool windowed;
        DisplayMode fullscreenMode;
        uint32_t multiSampleType, multiSampleQuality;
        // Null means that no warning at all may appear in the log.
        const char* logged;
    };
    // 640 x 480 exists at 60 and 75 Hz, so 75 is taken. 700 x 500 is not a mode, which leads to
    // the desktop's 1024 x 768 at 60. Type 3 is not among 0, 2 and 4, so it falls back to 0 with a
    // warning. Type 4 has three levels, so a quality of 5 is lowered to 2, also with a warning.
    const Case cases[] = {
        {"configured size exists: highest refresh",
         {false, 640, 480, 0, 0},
         true,
         {640, 480, 75, F::X8R8G8B8},
         0,
         0,
         nullptr},
        {"configured size absent: the desktop's",
         {true, 700, 500, 0, 0},
         false,
         {1024, 768, 60, F::X8R8G8B8},
         0,
         0,
         nullptr},
        {"unsupported multisample type",
         {false, 640, 480, 3, 0},
         true,
         {640, 480, 75, F::X8R8G8B8},
         0,
         0,
         "warning: MultiSampleType 3 is not supported for your GPU\r\n"},
        {"quality above the device's levels",
         {false, 640, 480, 4, 5},
         true,
         {640, 480, 75, F::X8R8G8B8},
         4,
         2,
         "warning: MultiSampleQuality has maximum value for your device is 2. However you are "
         "setting it to 5\r\n"},
    };
    for (const Case& c : cases)
    {
        // Start from no log: a case that writes nothing must not read an earlier test's.
        CloseLogFile();
        std::filesystem::remove(GetLogFileName());
        DeviceSettings s;
        ASSERT_EQ(RENDER_OK, ChooseInitialSettings(e, &system, c.request, s)) << c.name;
        EXPECT_EQ(c.windowed, s.windowed) << c.name;
        // Both halves are filled whichever one is in use, so each case checks the two of them.
        EXPECT_EQ(DeviceType::Hal, s.windowedHalf.deviceType) << c.name;
        EXPECT_EQ(F::A8R8G8B8, s.windowedHalf.combination.backBufferFormat) << c.name;
        EXPECT_TRUE(s.windowedHalf.combination.windowed);
        // A window keeps the requested width even when no display mode has it, as with the 700 of
        // the second case.
        EXPECT_EQ(c.request.width, s.windowedHalf.windowWidth);
        EXPECT_EQ(F::A8R8G8B8, s.fullscreenHalf.combination.backBufferFormat) << c.name;
        EXPECT_FALSE(s.fullscreenHalf.combination.windowed);
        EXPECT_EQ(c.fullscreenMode, s.fullscreenHalf.displayMode) << c.name;
        EXPECT_EQ(F::D24S8, s.fullscreenHalf.depthStencilFormat);
        EXPECT_EQ(VertexProcessing::PureHardware, s.fullscreenHalf.vertexProcessing);
        // Current returns the half that the windowed flag selects, which is the full-screen one in
        // the second case.
        EXPECT_EQ(c.multiSampleType, s.Current().multiSampleType) << c.name;
        EXPECT_EQ(c.multiSampleQuality, s.Current().multiSampleQuality) << c.name;
        std::string log = VornTest::ReadFile(GetLogFileName());
        if (c.logged)
            EXPECT_NE(std::string::npos, log.find(c.logged)) << c.name << ": " << log;
        else
            EXPECT_EQ(std::string::npos, log.find("warning:")) << c.name << ": " << log;
    }
}

TEST(DeviceSettings, FallsBackWhenAHalfIsMissing)
{
    CTableRenderSystem system(FixedTable(), MemoryDeviceKind::None);
    {
        // Only full-screen combinations: windowed falls back to full screen.
        CDeviceEnumeration e;
        EngineRequirements(e);
        e.requiresFullscreen = true;
        ASSERT_EQ(RENDER_OK, e.Enumerate(&system));
        DeviceSettings s;
        ASSERT_EQ(RENDER_OK, ChooseInitialSettings(e, &system, DeviceSettingsRequest(), s));
        EXPECT_FALSE(s.windowed);
        // A half with no combination behind it is marked as not valid, and its other values mean
        // nothing.
        EXPECT_FALSE(s.windowedHalf.valid);
    }
    {
        // The reference device alone: windowed on REF.
        RenderSystemTable table = FixedTable();
        // Removes the HAL, which works only because FixedTable lists the REF first and the HAL
        // last.
        table.adapters[0].deviceTypes.pop_back();
        CTableRenderSystem refOnly(table, MemoryDeviceKind::None);
        CDeviceEnumeration e;
        EngineRequirements(e);
        ASSERT_EQ(RENDER_OK, e.Enumerate(&refOnly));
        DeviceSettings s;
        // Full screen is requested, but the one pair of the REF allows only windowed use, so the
        // choice falls back the other way.
        ASSERT_EQ(RENDER_OK, ChooseInitialSettings(e, &refOnly, {true, 640, 480, 0, 0}, s));
        EXPECT_TRUE(s.windowed) << "no full-screen combination";
        EXPECT_EQ(DeviceType::Ref, s.windowedHalf.deviceType);
    }
    // This enumeration was never run and so has no adapters, which gives the same error as a run
    // that finds nothing.
    CDeviceEnumeration empty;
    DeviceSettings s;
    EXPECT_EQ(DEVICE_ERROR_NO_COMPATIBLE_DEVICES,
              ChooseInitialSettings(empty, &system, DeviceSettingsRequest(), s));
}

TEST(DeviceSettings, PresentParametersAndTheLoggedSettings)
{
    CTableRenderSystem system(FixedTable(), MemoryDeviceKind::None);
    CDeviceEnumeration e;
    EngineRequirements(e);
    ASSERT_EQ(RENDER_OK, e.Enumerate(&system));
    DeviceSettings s;
    // 400 x 300 can be a window size but is not a display mode, so the two halves end up with
    // different sizes: 400 wide windowed and 1024 wide full screen.
    ChooseInitialSettings(e, &system, {false, 400, 300, 0, 0}, s);
    PresentParameters p = BuildPresentParameters(s, true, false, nullptr);
    EXPECT_TRUE(p.windowed);
    EXPECT_EQ(400u, p.backBufferWidth);
    EXPECT_EQ(F::A8R8G8B8, p.backBufferFormat);
    EXPECT_TRUE(p.enableAutoDepthStencil);
    EXPECT_EQ(F::D24S8, p.autoDepthStencilFormat);
    EXPECT_EQ(uint32_t(PRESENTFLAG_DISCARD_DEPTHSTENCIL), p.flags);
    // A pure device is created with the hardware processing flag as well, so both bits are
    // expected together.
    EXPECT_EQ(uint32_t(CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PUREDEVICE),
              BehaviourFlags(s.Current().vertexProcessing, false));

    // Changing the flag is enough to switch halves. The full-screen one was already filled by the
    // call above, so nothing has to be chosen again.
    s.windowed = false;
    p = BuildPresentParameters(s, true, false, nullptr);
    EXPECT_EQ(1024u, p.backBufferWidth) << "no 400 x 300 mode: the desktop's size";
    EXPECT_EQ(60u, p.fullScreenRefreshRate);

    // The text describes the half in use, so it reports full screen only because the flag was
    // cleared above.
    std::string text = DescribeDeviceSettings(s, &system);
    EXPECT_NE(std::string::npos, text.find("full screen, adapter 0 \"First card\", device HAL"))
        << text;
    EXPECT_NE(std::string::npos, text.find("PURE_HARDWARE_VP, D3DPRESENT_INTERVAL_IMMEDIATE"))
        << text;
}
