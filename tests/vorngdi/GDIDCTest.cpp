// The drawing context on the recording backend: its device calls and the targets it leaves.
#include "2dengine/vorngdi/GDIDC.h"
#include "core/assets/TextureEntity.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "tests/vorngdi/GDITestDevice.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{
// Drives the drawing context on a device that logs its calls, so bindings, render states and the
// call log can be checked without looking at pixels. SetUp opens the device and makes one texture
// target; a test then puts a context over that target and compares what is bound before Begin,
// between Begin and End, and afterwards. The 2D setup hook and the asset manager are process-wide,
// so a test that replaces either has to put it back for the tests that follow.
class GDIDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gdi.Open("recording"));
        // The cast gives null if the device is not the recording one. The pointer is only
        // borrowed: gdi.device keeps the object alive.
        recorder = dynamic_cast<CMemoryRenderDevice*>(gdi.device.Get());
        ASSERT_NE(nullptr, recorder);
        target = gdi.MakeTarget("dc_target");
        ASSERT_NE(nullptr, target->GetTexture());
    }
    // Runs even when an ASSERT ends a test early, so a hook set there cannot leak into the next
    // test.
    void TearDown() override { CGDIDC::SetTwoDSetup(nullptr); }

    IRenderSurface* Current() { return RenderDeviceWrapper::GetInstance().GetRenderTarget(0); }
    // Returns whatever the device has in slot 0 at the time of the call, so it is the back buffer
    // only if taken before Begin. Current asks the wrapper instead; comparing the two also checks
    // that wrapper and device agree.
    RefPtr<IRenderSurface> BackBuffer()
    {
        RefPtr<IRenderSurface> back;
        gdi.device->GetRenderTarget(0, back);
        return back;
    }

    VornTest::GDITestDevice gdi;
    CMemoryRenderDevice* recorder = nullptr;
    TextureEntity* target = nullptr;
};
} // namespace

TEST_F(GDIDCTest, BeginBindsTheTextureWithoutDepthAndEndBringsTheBackBufferBack)
{
    RefPtr<IRenderSurface> back = BackBuffer();
    RefPtr<IRenderSurface> depth;
    gdi.device->GetDepthStencilSurface(depth);
    // Without a depth buffer at the start, the checks below that it goes away and comes back would
    // prove nothing.
    ASSERT_TRUE(depth);
    gdi.device->SetRenderState(RenderState::ZEnable, 0);
    gdi.device->SetRenderState(RenderState::ZWriteEnable, 0);
    CGDIDC dc(target);
    // One reference belongs to the test's target and one to the context; ReleaseRenderTarget at
    // the end gives the second back, which brings the count to 1.
    EXPECT_EQ(2, target->GetRefCount());
    ASSERT_EQ(RENDER_OK, dc.Begin());
    RefPtr<IRenderSurface> level;
    dynamic_cast<IRenderTexture*>(target->GetTexture())->GetSurfaceLevel(0, level);
    EXPECT_EQ(level.Get(), Current());
    EXPECT_EQ(0u, gdi.device->GetRenderState(RenderState::ZEnable));
    EXPECT_EQ(0u, gdi.device->GetRenderState(RenderState::ZWriteEnable));
    EXPECT_EQ(uint32_t(CULL_NONE), gdi.device->GetRenderState(RenderState::CullMode));
    EXPECT_EQ(1u, gdi.device->GetRenderState(RenderState::AlphaBlendEnable));
    EXPECT_EQ(uint32_t(ADDRESS_WRAP), gdi.device->GetSamplerState(0, SamplerState::AddressU));
    // The screen's depth buffer, which may be smaller than the target, is not bound.
    RefPtr<IRenderSurface> during;
    gdi.device->GetDepthStencilSurface(during);
    EXPECT_FALSE(during);
    ASSERT_EQ(RENDER_OK, dc.End());
    EXPECT_EQ(back.Get(), Current());
    RefPtr<IRenderSurface> after;
    gdi.device->GetDepthStencilSurface(after);
    EXPECT_EQ(depth.Get(), after.Get());
    // On again, although they were off before Begin.
    EXPECT_EQ(1u, gdi.device->GetRenderState(RenderState::ZEnable));
    EXPECT_EQ(1u, gdi.device->GetRenderState(RenderState::ZWriteEnable));
    dc.ReleaseRenderTarget();
    EXPECT_EQ(1, target->GetRefCount());
}

TEST_F(GDIDCTest, DrawCallsWithoutVerticesMakeNoDeviceCall)
{
    CGDIDC dc(target);
    ASSERT_EQ(RENDER_OK, dc.Begin());
    // Begin makes device calls of its own, so the log is emptied first and whatever it holds
    // afterwards comes from the three draws.
    recorder->ClearCallLog();
    EXPECT_EQ(RENDER_OK, dc.DrawTexturedList(nullptr, 0, nullptr));
    EXPECT_EQ(RENDER_OK, dc.DrawTexturedStrip(target, 0, nullptr));
    EXPECT_EQ(RENDER_OK, dc.DrawTriangleStrip(nullptr, 0, nullptr));
    EXPECT_TRUE(recorder->GetCallLog().empty());
    const GDIVertex strip[4] = {};
    const float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    dc.SetTextureTransform(scale);
    // Null keeps the matrix set just before: the draw still leaves a scale of 2 in the device's
    // texture transform, not the identity's 1.
    dc.SetTextureTransform(nullptr);
    EXPECT_EQ(RENDER_OK, dc.DrawTexturedStrip(nullptr, 4, strip));
    // Four strip vertices make 4 - 2 = 2 triangles, and they go out in a single call.
    EXPECT_EQ(std::vector<std::string>{"DrawPrimitiveUP(TriangleStrip, 2, 28)"},
              recorder->CallsStartingWith("DrawPrimitiveUP"));
    EXPECT_FLOAT_EQ(2.0f, gdi.device->GetTransform(TransformKind::Texture0).m[0][0]);
    dc.End();
}

TEST_F(GDIDCTest, AFailedBeginLeavesThePreviousTargetCurrent)
{
    RefPtr<IRenderSurface> back = BackBuffer();
    // A hook that returns false makes Begin fail after the context has been created, so Begin
    // itself has to restore the target and the depth buffer; no End follows.
    CGDIDC::SetTwoDSetup([](IRenderDevice*) { return false; });
    CGDIDC dc(target);
    EXPECT_EQ(RENDER_FAIL, dc.Begin());
    EXPECT_EQ(back.Get(), Current());
    RefPtr<IRenderSurface> depth;
    gdi.device->GetDepthStencilSurface(depth);
    EXPECT_TRUE(depth) << "the depth buffer is back too";

    CGDIDC::SetTwoDSetup(nullptr);
    CGDIDC none(nullptr);
    EXPECT_EQ(RENDER_FAIL, none.Begin());
    EXPECT_EQ(back.Get(), Current());
}

TEST_F(GDIDCTest, TheEffectLibraryAndTheDirectSetUpLeaveTheSameStates)
{
    // With the engine's asset manager the screen technique sets the 2D states; without one
    // the context sets them itself.
    CGDIDC dc(target);
    // First pass, with the asset manager in place. The states are read after End, so they are
    // those that Begin and End leave behind together.
    ASSERT_EQ(RENDER_OK, dc.Begin());
    dc.End();
    const uint32_t format = gdi.device->GetVertexFormat();
    const uint32_t blend = gdi.device->GetRenderState(RenderState::DestBlend);
    const uint32_t lighting = gdi.device->GetRenderState(RenderState::Lighting);
    EngineGlobals::SetAssetManager(nullptr);
    // Overwritten so that the values of the first pass cannot simply carry over: a match below has
    // to come from the second Begin and End.
    gdi.device->SetVertexFormat(0);
    gdi.device->SetRenderState(RenderState::DestBlend, BLEND_ONE);
    gdi.device->SetRenderState(RenderState::Lighting, 1);
    ASSERT_EQ(RENDER_OK, dc.Begin());
    dc.End();
    EngineGlobals::SetAssetManager(gdi.assets.get());
    EXPECT_EQ(format, gdi.device->GetVertexFormat());
    EXPECT_EQ(blend, gdi.device->GetRenderState(RenderState::DestBlend));
    EXPECT_EQ(lighting, gdi.device->GetRenderState(RenderState::Lighting));
}
