/*
 * Draws bounding shapes on a render device that records its calls, then checks the recorded draw
 * calls, indices, vertices and device states. The fixture opens a scene on a small device and
 * clears the log, so that a test sees only its own calls. Vertex data comes back as raw bytes and
 * is read through a struct that must match the drawn format.
 */
#include <gtest/gtest.h>

#include "platform/render/IRenderSystem.h"
#include "platform/render/VertexFormat.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "scene/SceneState.h"
#include "tests/scene/SceneTestSupport.h"

#include <cstring>

using namespace VornTest;

namespace
{
// Members are destroyed in reverse order, so the device reference goes before the render system
// that created it. The recorder is a second, non-owning pointer to the same device.
struct RecordingFixture : testing::Test
{
    void SetUp() override
    {
        system = CreateRenderSystem("recording");
        PresentParameters params;
        params.backBufferWidth = params.backBufferHeight = 64;
        system->CreateDevice(0, DeviceType::Hal, 0, params, device);
        recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
        ASSERT_NE(nullptr, recorder);
        state.device = device.Get();
        state.material.diffuse = {0.25f, 0.5f, 0.75f, 1};
        // Switched on beforehand so that the box test can tell that drawing switched it off.
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->BeginScene();
        recorder->ClearCallLog();
    }
    void TearDown() override { device->EndScene(); }

    // Has to match position plus diffuse colour: three floats and a 32-bit value, 16 bytes, the
    // stride seen in the draw calls.
    struct Vertex
    {
        float x, y, z;
        uint32_t colour;
    };
    std::vector<Vertex> Vertices() const
    {
        const auto& bytes = recorder->GetLastUserVertices();
        // The count follows from the byte size, for example 128 / 16 = 8 corners. It does not fit
        // the occlusion form, whose stride is 12.
        std::vector<Vertex> v(bytes.size() / sizeof(Vertex));
        std::memcpy(v.data(), bytes.data(), v.size() * sizeof(Vertex));
        return v;
    }

    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    CMemoryRenderDevice* recorder = nullptr;
    SceneState state;
};
} // namespace

TEST_F(RecordingFixture, BoxDrawsTwelveIndexedLinesWithItsStates)
{
    FakeScene scene;
    scene.origin = Vector3(10, 0, 0);
    CPlacedObject box;
    box.position = Vector3(12, 0, 0);
    box.SetBoundingBox(2, 1, 2, 0);
    box.DrawBoundingShape(&state, 0xff00ff00);

    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitiveUP(LineList, 0, 8, 12, 16)"}),
              recorder->CallsStartingWith("Draw"));
    // Two indices per line: four lines round the bottom, four round the top, then the uprights
    // joining corner n to n + 4.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6,
                                     6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7}),
              recorder->GetLastUserIndices());
    EXPECT_EQ(0u, device->GetRenderState(RenderState::AlphaBlendEnable));
    EXPECT_EQ(uint32_t(VF_XYZ | VF_DIFFUSE), device->GetVertexFormat());
    EXPECT_EQ(nullptr, device->GetTexture(0));
    // The vertices already contain the object's offset, so the world transform stays at its
    // default; the object's own matrix would move them twice.
    EXPECT_EQ(RenderMatrix(), device->GetTransform(TransformKind::World));
    EXPECT_FLOAT_EQ(0.75f, device->GetMaterial().diffuse.b);
    const auto v = Vertices();
    ASSERT_EQ(8u, v.size());
    // Relative to the render origin: the first corner is (2 + 1, 0, 1).
    EXPECT_FLOAT_EQ(3.0f, v[0].x);
    EXPECT_FLOAT_EQ(1.0f, v[4].y);
    EXPECT_EQ(0xff00ff00u, v[7].colour);
}

TEST_F(RecordingFixture, PointObjectDrawsADiamond)
{
    CPlacedObject point;
    point.position = Vector3(1, 2, 3);
    point.DrawBoundingShape(&state, 0xffff0000);
    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitiveUP(LineList, 0, 4, 4, 16)"}),
              recorder->CallsStartingWith("Draw"));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 1, 2, 2, 3, 3, 0}), recorder->GetLastUserIndices());
    const auto v = Vertices();
    ASSERT_EQ(4u, v.size());
    // The diamond spans 0.1 to either side of the position in x, and its third vertex lies 0.2
    // above it.
    EXPECT_FLOAT_EQ(1.0f, v[0].x);
    EXPECT_FLOAT_EQ(1.1f, v[1].x);
    EXPECT_FLOAT_EQ(2.2f, v[2].y);
    EXPECT_FLOAT_EQ(0.9f, v[3].x);

    // A rectangle: the four bottom lines. The occlusion form changes no state.
    CPlacedObject rect;
    rect.SetBoundingRect(2, 2, 0);
    device->SetVertexFormat(VF_XYZ);
    // Cleared after the format is set, because the check below compares the whole log and not just
    // the draw calls. The stride of 12 is a position without colour.
    recorder->ClearCallLog();
    rect.DrawOcclusionObject(&state);
    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitiveUP(LineList, 0, 4, 4, 12)"}),
              recorder->GetCallLog());

    // No device: nothing, no crash.
    SceneState none;
    // Covers both forms: a state whose device is unset, and no state at all.
    rect.DrawBoundingShape(&none, 0);
    rect.DrawBoundingShape(nullptr, 0);
}
