/*
 * Renders the GUI on a device that records its calls and checks what reached it: the states put
 * back, the clipping by stencil and the quad of the drawn cursor. CapsDevice sets the capabilities
 * the GUI chooses its clip mode from, Snapshot and StateCalls turn device state and the call log
 * into values to compare, and the fixture builds the controls and renders frames. Device objects
 * have to be initialised and restored on a device before a frame, and released from the root when
 * that device is given up. The last test needs no device and follows only the cursor of the fake
 * mouse.
 */
#include <gtest/gtest.h>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIButton.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIText.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIMouse.h"
#include "platform/render/RenderStateTable.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "platform/render/memory/TableRenderSystem.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/gui/FakeInputDevices.h"

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace VornEngine;

namespace
{

// A recording device whose capabilities say whether it has the scissor test.
struct CapsDevice
{
    // Starts from the default adapter's capabilities and changes only two fields. The raster field
    // is replaced as a whole, so it holds either the scissor bit or nothing.
    static DeviceCaps Caps(bool scissor, uint32_t stencilCaps)
    {
        DeviceCaps caps = DefaultRenderSystemTable().adapters[0].deviceTypes[0].caps;
        caps.rasterCaps = scissor ? uint32_t(RASTERCAPS_SCISSORTEST) : 0u;
        caps.stencilCaps = stencilCaps;
        return caps;
    }
    CapsDevice(bool scissor, uint32_t stencilCaps)
        : caps(Caps(scissor, stencilCaps)), scope(800, 600, &caps), device(scope.device),
          recorder(scope.recorder)
    {
    }

    // Members are initialised in this order: the scope is given a pointer to caps, and the device
    // and recorder are taken from the scope. Both are valid only as long as the scope lives.
    DeviceCaps caps;
    VornTest::RecordingDeviceScope scope;
    RefPtr<IRenderDevice>& device;
    CMemoryRenderDevice* recorder;
};

// Every state a device answers for, as text, so two snapshots compare whole.
std::vector<std::string> Snapshot(IRenderDevice* d)
{
    std::vector<std::string> out;
    auto add = [&out](const std::string& name, uint64_t value)
    { out.push_back(name + "=" + std::to_string(value)); };
    // Numbers that name no state are skipped, so neither the name lookup nor the device is asked
    // about them.
    for (uint32_t i = 0; i < RENDER_STATE_COUNT; ++i)
        if (IsValidRenderState(static_cast<RenderState>(i)))
            add(GetRenderStateName(static_cast<RenderState>(i)),
                d->GetRenderState(static_cast<RenderState>(i)));
    for (uint32_t t = 0; t < MAX_TEXTURE_STAGES; ++t)
    {
        const std::string stage = "[" + std::to_string(t) + "]";
        for (uint32_t i = 0; i < TEXTURE_STAGE_STATE_COUNT; ++i)
            if (IsValidTextureStageState(static_cast<TextureStageState>(i)))
                add(GetTextureStageStateName(static_cast<TextureStageState>(i)) + stage,
                    d->GetTextureStageState(t, static_cast<TextureStageState>(i)));
        for (uint32_t i = 0; i < SAMPLER_STATE_COUNT; ++i)
            if (IsValidSamplerState(static_cast<SamplerState>(i)))
                add(GetSamplerStateName(static_cast<SamplerState>(i)) + stage,
                    d->GetSamplerState(t, static_cast<SamplerState>(i)));
        add("texture" + stage, reinterpret_cast<uintptr_t>(d->GetTexture(t)));
    }
    // The elements of all three matrices share one name, so a difference is told apart by its
    // place in the list.
    for (TransformKind kind :
         {TransformKind::World, TransformKind::View, TransformKind::Projection})
    {
        const RenderMatrix m = d->GetTransform(kind);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                add("transform", static_cast<uint64_t>(m.m[r][c] * 1000.0f));
    }
    const RenderRect s = d->GetScissorRect();
    const RenderViewport v = d->GetViewport();
    std::ostringstream rects;
    rects << s.left << ' ' << s.top << ' ' << s.right << ' ' << s.bottom << ' ' << v.x << ' ' << v.y
          << ' ' << v.width << ' ' << v.height << ' ' << v.minZ << ' ' << v.maxZ;
    out.push_back("scissor and viewport=" + rects.str());
    add("layout", reinterpret_cast<uintptr_t>(d->GetVertexLayout()));
    add("format", d->GetVertexFormat());
    add("program", reinterpret_cast<uintptr_t>(d->GetShaderProgram()));
    uint32_t offset = 0, stride = 0;
    add("stream0", reinterpret_cast<uintptr_t>(d->GetStreamSource(0, &offset, &stride)));
    add("stride0", stride);
    return out;
}

// The values of one render state's calls in the log, in order.
std::vector<uint32_t> StateCalls(const CMemoryRenderDevice* recorder, const char* state)
{
    std::vector<uint32_t> values;
    // The comma and space end the name, so a state whose longer name merely begins the same way is
    // not matched. What follows is the value, and stoul stops at the first character that is not a
    // digit.
    const std::string prefix = std::string("SetRenderState(") + state + ", ";
    for (const std::string& line : recorder->CallsStartingWith(prefix))
        values.push_back(static_cast<uint32_t>(std::stoul(line.substr(prefix.size()))));
    return values;
}

class GUIRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the root is initialised, so that whatever the GUI loads finds this manager.
        EngineGlobals::SetAssetManager(&assets);
        root.Initialize(nullptr);
        root.GetMouse()->CreateDevice(&mouse);
        root.SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        // The device objects go while the root and its controls still exist, in the reverse order
        // of their making: what was restored first, then what was initialised.
        root.InvalidateDeviceObjects();
        root.DeleteDeviceObjects();
        // The root is shared by all tests, so a drawn cursor would otherwise carry over to the
        // next one.
        root.SetRenderCursor(false);
        root.Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
        // Cleared because the manager is a member of this fixture and is destroyed with it.
        EngineGlobals::SetAssetManager(nullptr);
    }
    template <class T> T* Make(CGUIBase* parent, const char* name, int x, int y, int w, int h)
    {
        auto* control = new T();
        control->InitObject(name, "_lt", x, y, w, h);
        root.AdoptControl(control);
        root.AttachGUIElement(parent, control);
        return control;
    }
    // A slow container holding a slow container holding a button, and a button after it.
    void BuildNestedBoxes()
    {
        auto* outer = Make<CGUIContainer>(nullptr, "outer", 10, 20, 300, 200);
        outer->SetFastRender(false);
        auto* inner = Make<CGUIContainer>(outer, "inner", 5, 5, 100, 100);
        inner->SetFastRender(false);
        // At 400 x 400 in a box of 100 x 100 the button reaches far outside, so there is something
        // to clip. The button after the inner box shows whether the outer clip area is back in
        // force.
        Make<CGUIButton>(inner, "deep", 0, 0, 400, 400);
        Make<CGUIButton>(outer, "after", 50, 50, 100, 30);
        Make<CGUIText>(nullptr, "caption", 400, 10, 100, 20);
    }
    void RenderFrame(IRenderDevice* device)
    {
        device->BeginScene();
        root.Render(0.016f);
        device->EndScene();
    }

    // Declared first: the controls and the cursor drop their textures before it goes.
    WorldAssetManager assets;
    CGUIRoot& root = CGUIRoot::GetInstance();
    VornTest::FakeMouse mouse;
};

TEST_F(GUIRenderTest, RenderLeavesEveryDeviceStateAsFound)
{
    struct Case
    {
        bool scissor;
        uint32_t stencil;
        GUIClipMode mode;
    };
    // The scissor test is preferred when the device has it, the stencil comes next, and with only
    // the keep and zero operations nothing is clipped. The states must come back in all three
    // modes, because each one touches different ones.
    for (const Case& c : {Case{true, STENCILCAPS_ALL, GUIClipMode::Scissor},
                          Case{false, STENCILCAPS_ALL, GUIClipMode::Stencil},
                          Case{false, STENCILCAPS_KEEP | STENCILCAPS_ZERO, GUIClipMode::None}})
    {
        CapsDevice caps(c.scissor, c.stencil);
        IRenderDevice* d = caps.device.Get();
        // The clip mode checked below is read only after both steps have run on this device.
        root.InitDeviceObjects(d);
        root.RestoreDeviceObjects(d);
        EXPECT_EQ(c.mode, CGUIContext::Get().GetClipMode());
        BuildNestedBoxes();
        root.SetRenderCursor(true);
        // A scene's states, far from the defaults and from what the GUI sets.
        d->SetRenderState(RenderState::ZEnable, 1);
        d->SetRenderState(RenderState::CullMode, CULL_CW);
        d->SetRenderState(RenderState::AlphaTestEnable, 1);
        d->SetRenderState(RenderState::StencilEnable, 1);
        d->SetRenderState(RenderState::StencilFunc, CMP_LESS);
        d->SetRenderState(RenderState::StencilRef, 7);
        d->SetRenderState(RenderState::StencilPass, STENCILOP_INCR);
        d->SetRenderState(RenderState::SrcBlend, BLEND_ONE);
        d->SetRenderState(RenderState::DestBlend, BLEND_ZERO);
        d->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
        d->SetTextureStageState(1, TextureStageState::ColorOp, TOP_MODULATE);
        d->SetSamplerState(0, SamplerState::MinFilter, FILTER_POINT);
        d->SetScissorRect({1, 2, 30, 40});
        d->SetVertexFormat(VF_XYZ | VF_NORMAL);
        // Taken once the scene's states are in place, so a GUI that merely reset the device to its
        // defaults would fail the comparison.
        const std::vector<std::string> before = Snapshot(d);
        RenderFrame(d);
        EXPECT_EQ(before, Snapshot(d)) << static_cast<int>(c.mode);
        // Guards against passing for nothing: a frame that draws nothing leaves the states alone
        // too.
        EXPECT_GT(caps.recorder->GetDrawCallCount(), 0u) << "the cursor at least";
        // The device ends with this pass of the loop, so the root lets go of everything made on
        // it. Clear then removes the controls, since the next pass builds the same ones again.
        root.InvalidateDeviceObjects();
        root.DeleteDeviceObjects();
        root.Clear();
        root.GetMouse()->SetCursorTexture(nullptr, nullptr, 0xFFFFFFFF);
    }
}

TEST_F(GUIRenderTest, WithoutTheScissorTestContainersClipByStencil)
{
    CapsDevice caps(false, STENCILCAPS_ALL);
    IRenderDevice* d = caps.device.Get();
    root.InitDeviceObjects(d);
    root.RestoreDeviceObjects(d);
    BuildNestedBoxes();
    // Drops the calls made while setting up, so that the counts below belong to one frame.
    caps.recorder->ClearCallLog();
    RenderFrame(d);
    const CMemoryRenderDevice* log = caps.recorder;
    // The stencil is cleared once and each level marks its area one above its enclosing one,
    // then puts the enclosing value back so later siblings draw there again.
    EXPECT_EQ(1u, log->CallsStartingWith("Clear(4, ").size());
    // The outer box marks 1 and the inner one 2. Leaving the inner box puts back 1, and leaving
    // the outer one puts back 0.
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 1, 0}), StateCalls(log, "StencilRef"));
    // A mark must be written whatever the stencil holds, so it is drawn with CMP_ALWAYS, and the
    // contents that follow are drawn with CMP_EQUAL. That pair occurs three times: for the outer
    // box, the inner box and the rest of the outer one. After the last put back no box encloses
    // anything, so the test stays at CMP_ALWAYS.
    EXPECT_EQ((std::vector<uint32_t>{CMP_ALWAYS, CMP_ALWAYS, CMP_EQUAL, CMP_ALWAYS, CMP_EQUAL,
                                     CMP_ALWAYS, CMP_EQUAL, CMP_ALWAYS, CMP_ALWAYS}),
              StateCalls(log, "StencilFunc"));
    EXPECT_TRUE(log->CallsStartingWith("SetScissorRect").empty());
    EXPECT_TRUE(StateCalls(log, "ScissorTestEnable").empty());
    // Each mark is drawn leaving the colours (zero times source plus the destination).
    const std::vector<uint32_t> src = StateCalls(log, "SrcBlend");
    // Two boxes, each marked on entry and put back on exit, make four.
    EXPECT_EQ(4, std::count(src.begin(), src.end(), BLEND_ZERO));
    // The marks are the clip rectangles: the inner box cut to the outer one's inside.
    int marks = 0;
    for (const auto& draw : log->GetDrawnVertices())
    {
        // Only quads of sprite vertices can be marks; other draws have another layout or count.
        if (draw.stride != sizeof(SpriteVertex) || draw.Count() != 4)
            continue;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (uint32_t i = 0; i < draw.Count(); ++i)
        {
            float xy[2];
            // The position is read as the first two floats of the vertex. Copying the bytes avoids
            // any demand on their alignment.
            std::memcpy(xy, draw.bytes.data() + i * draw.stride, sizeof(xy));
            minX = std::min(minX, xy[0]), maxX = std::max(maxX, xy[0]);
            minY = std::min(minY, xy[1]), maxY = std::max(maxY, xy[1]);
        }
        // The inner box starts at 10 + 5 = 15 and 20 + 5 = 25 and is 100 on a side, so it ends at
        // 115 and 125. Sprite vertices lie half a pixel up and to the left. Halves are exact in a
        // float, so comparing with == works.
        if (minX == 14.5f && minY == 24.5f && maxX == 114.5f && maxY == 124.5f)
            ++marks;
    }
    EXPECT_EQ(2, marks) << "the inner box marked and put back";
}

TEST_F(GUIRenderTest, TheDrawnCursorSitsAtItsHotSpot)
{
    CapsDevice caps(true, STENCILCAPS_ALL);
    IRenderDevice* d = caps.device.Get();
    root.InitDeviceObjects(d);
    root.RestoreDeviceObjects(d);
    CGUIMouse* cursor = root.GetMouse();
    cursor->SetPosition(100, 50);
    // The device's pointer and the GUI position are set to the same point, so the result is the
    // same whichever of them a frame reads.
    mouse.pointerX = 100;
    mouse.pointerY = 50;
    // The quad of the last sprite draw: left, top, right, bottom and colour.
    auto lastQuad = [&caps]()
    {
        const auto& draws = caps.recorder->GetDrawnVertices();
        std::vector<float> box{1e9f, 1e9f, -1e9f, -1e9f, 0.0f};
        // An empty result means that no sprite was drawn last. This test makes no controls, so the
        // cursor is the only thing it expects to see drawn.
        if (draws.empty() || draws.back().stride != sizeof(SpriteVertex))
            return std::vector<float>();
        const auto& last = draws.back();
        for (uint32_t i = 0; i < last.Count(); ++i)
        {
            SpriteVertex v;
            std::memcpy(&v, last.bytes.data() + i * last.stride, sizeof(v));
            // Adding the half pixel back gives whole screen coordinates to compare.
            box[0] = std::min(box[0], v.x + 0.5f), box[1] = std::min(box[1], v.y + 0.5f);
            box[2] = std::max(box[2], v.x + 0.5f), box[3] = std::max(box[3], v.y + 0.5f);
            // A float cannot hold every 32-bit colour exactly. The expected colours are converted
            // in the same way, so both sides round alike.
            box[4] = static_cast<float>(v.color);
        }
        return box;
    };

    root.SetRenderCursor(false);
    caps.recorder->ClearCallLog();
    RenderFrame(d);
    EXPECT_TRUE(lastQuad().empty()) << "the desktop pointer is the cursor";

    root.SetRenderCursor(true);
    caps.recorder->ClearCallLog();
    RenderFrame(d);
    EXPECT_EQ((std::vector<float>{100, 50, 132, 82, float(0xFFFFFFFFu)}), lastQuad())
        << "the cursor file, 32 x 32 in white";

    TextureEntity* texture = assets.LoadTexture(":IDR_DEFAULT_CURSOR", ":IDR_DEFAULT_CURSOR");
    const RenderRect part{0, 0, 16, 8};
    // Only this 16 x 8 part is drawn, in the given colour. Loading the cursor file afterwards does
    // not replace the set texture in the drawing but does supply the hot spot: 100 - 3 = 97 and 50
    // - 4 = 46, and the far corner is at 97 + 16 = 113 and 46 + 8 = 54.
    cursor->SetCursorTexture(texture, &part, 0x80FF0000);
    ASSERT_TRUE(cursor->SetCursorFromFile(":IDR_DEFAULT_CURSOR", 3, 4));
    caps.recorder->ClearCallLog();
    RenderFrame(d);
    EXPECT_EQ((std::vector<float>{97, 46, 113, 54, float(0x80FF0000u)}), lastQuad())
        << "the set texture, moved by the hot spot";

    // Hiding the cursor also stops the drawn one, although drawing it is still switched on in the
    // root.
    cursor->ShowCursor(false);
    caps.recorder->ClearCallLog();
    RenderFrame(d);
    EXPECT_TRUE(lastQuad().empty()) << "hidden";
    cursor->ShowCursor(true);

    // Without a rectangle the texture's size is used; none to read falls back to the arrow.
    cursor->UseSystemCursor(false);
    cursor->SetCursorTexture(texture, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(32, cursor->GetCursorTexture().source.right);
    EXPECT_FALSE(cursor->IsSystemCursor());
    cursor->SetCursorTexture(nullptr, nullptr, 0xFFFFFFFF);
    EXPECT_TRUE(cursor->IsSystemCursor());
    // Balances the reference LoadTexture gave to this test.
    texture->Release();
}

TEST_F(GUIRenderTest, TheEngineCursorReplacesTheArrowInsideTheWindowOnly)
{
    // A null device is enough here: restoring still makes the root choose a cursor, and the fake
    // mouse keeps what it was told.
    root.RestoreDeviceObjects(nullptr);
    EXPECT_FALSE(mouse.systemCursor) << "restored inside the window";
    EXPECT_EQ(32, mouse.cursorWidth) << "from the cursor file";
    struct Step
    {
        void (*act)(CGUIRoot&);
        bool system;
        const char* what;
    };
    // The steps build on each other. The engine's cursor shows only while the pointer is inside
    // and the root is active, so entering the window while inactive changes nothing, and
    // activating then brings the cursor back without another entry.
    const Step steps[] = {
        {[](CGUIRoot& r) { r.SetMouseInClient(false); }, true, "left the window"},
        {[](CGUIRoot& r) { r.SetMouseInClient(true); }, false, "back inside"},
        {[](CGUIRoot& r) { r.InactivateRoot(); }, true, "the application lost the foreground"},
        {[](CGUIRoot& r) { r.SetMouseInClient(true); }, true, "inside while inactive"},
        {[](CGUIRoot& r) { r.ActivateRoot(); }, false, "active again"},
    };
    for (const Step& step : steps)
    {
        step.act(root);
        EXPECT_EQ(step.system, mouse.systemCursor) << step.what;
    }
}

} // namespace
