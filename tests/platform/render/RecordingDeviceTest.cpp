/*
 * Drives the recording render device through the public render interfaces and checks both its
 * answers and what it recorded. Each device test builds its own fixture object, so call logs, draw
 * counts and simulated losses do not leak between tests. Calls go through the interface pointer,
 * while the concrete recorder pointer serves to read the log and counters and to switch on device
 * loss or shader refusal. The tests cover the call log, rejected draws and locks, the loss and
 * reset sequence, resource contents, queries, shader constants and the registry of backends.
 */
#include "platform/render/IRenderSystem.h"
#include "platform/render/memory/MemoryRenderDevice.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;

namespace
{
struct RecordingDevice
{
    // Declared before the device, so it is destroyed after it.
    std::unique_ptr<IRenderSystem> system = CreateRenderSystem("recording");
    RefPtr<IRenderDevice> device;
    // A view of the same object the device pointer holds, with no reference of its own, so it is
    // valid only while the device lives.
    CMemoryRenderDevice* recorder = nullptr;

    explicit RecordingDevice(bool depth = true)
    {
        PresentParameters params;
        params.backBufferWidth = 64;
        params.backBufferHeight = 32;
        params.backBufferFormat = PixelFormat::X8R8G8B8;
        params.enableAutoDepthStencil = depth;
        params.autoDepthStencilFormat = PixelFormat::D24S8;
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor. After a failed creation the recorder stays null.
        EXPECT_EQ(RENDER_OK,
                  system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params,
                                       device));
        // The cast yields null if the backend made some other kind of device.
        recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
    }
};
} // namespace

TEST(RecordingDevice, ScriptedFrameGivesItsCallLog)
{
    RecordingDevice d;
    RefPtr<IRenderVertexBuffer> vb;
    RefPtr<IRenderTexture> texture;
    // Four vertices of 24 bytes, 12 for the position and 12 for the normal: just what a strip of
    // two triangles needs.
    ASSERT_EQ(RENDER_OK,
              d.device->CreateVertexBuffer(4 * 24, USAGE_DYNAMIC | USAGE_WRITEONLY,
                                           VF_XYZ | VF_NORMAL, ResourcePool::Default, vb));
    ASSERT_EQ(RENDER_OK, d.device->CreateTexture(8, 8, 1, 0, PixelFormat::A8R8G8B8,
                                                 ResourcePool::Managed, texture));
    void* bytes = nullptr;
    // A size of 0 means the whole buffer, which is why the log shows 96.
    ASSERT_EQ(RENDER_OK, vb->Lock(0, 0, &bytes, LOCK_DISCARD));
    vb->Unlock();

    d.device->BeginScene();
    d.device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    d.device->SetRenderState(RenderState::ZWriteEnable, 0);
    d.device->SetTexture(0, texture.Get());
    d.device->SetSamplerState(0, SamplerState::MinFilter, FILTER_LINEAR);
    d.device->SetVertexFormat(VF_XYZ | VF_NORMAL);
    d.device->SetStreamSource(0, vb.Get(), 0, 24);
    d.device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
    d.device->SetRenderState(RenderState::ZWriteEnable, 1);
    d.device->EndScene();
    d.device->Present();

    // The log must match in content and order. Resource numbers come from one counter shared by
    // buffers and textures, so creating another resource earlier in the test would shift these
    // labels. Flags are logged as combined values: 0x12 is VF_XYZ with VF_NORMAL, and the 3 in
    // Clear is target plus depth.
    std::vector<std::string> expected = {
        "CreateVertexBuffer(96, 0x00000208, 0x00000012, Default) -> vb1",
        "CreateTexture(8, 8, 1, A8R8G8B8, Managed) -> texture2",
        "Lock(vb1, 0, 96, DISCARD)",
        "Unlock(vb1)",
        "BeginScene",
        "Clear(3, 0xff102030, 1, 0)",
        "SetRenderState(ZWriteEnable, 0)",
        "SetTexture(0, texture2)",
        "SetSamplerState(0, MinFilter, 2)",
        "SetVertexFormat(0x00000012)",
        "SetStreamSource(0, vb1, 0, 24)",
        "DrawPrimitive(TriangleStrip, 0, 2)",
        "SetRenderState(ZWriteEnable, 1)",
        "EndScene",
        "Present",
    };
    EXPECT_EQ(expected, d.recorder->GetCallLog());
    // The clear filled the back buffer with the colour.
    RefPtr<IRenderSurface> back;
    d.device->GetBackBuffer(back);
    auto* surface = dynamic_cast<CMemorySurface*>(back.Get());
    uint32_t pixel;
    // Reads the last pixel, row 31 and column 63, so a clear that stopped early would show. Rows
    // are stepped by pitch, which need not equal the width times 4.
    std::memcpy(&pixel, surface->Bits() + 31 * surface->Pitch() + 63 * 4, 4);
    EXPECT_EQ(0xFF102030u, pixel);
}

TEST(RecordingDevice, RejectsDrawsAStrictDriverWouldFail)
{
    RecordingDevice d;
    RefPtr<IRenderVertexBuffer> vb;
    RefPtr<IRenderIndexBuffer> ib;
    // Room for exactly three vertices of 12 bytes and, below, six 16-bit indices, so the limits
    // tested here are one triangle and two.
    d.device->CreateVertexBuffer(3 * 12, 0, VF_XYZ, ResourcePool::Managed, vb);
    d.device->CreateIndexBuffer(6 * 2, 0, ResourcePool::Managed, ib);
    d.device->SetVertexFormat(VF_XYZ);
    d.device->SetStreamSource(0, vb.Get(), 0, 12);

    // Outside a scene.
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    d.device->BeginScene();
    // The same call that failed before BeginScene now passes, which pins the earlier failure on
    // the missing scene.
    EXPECT_EQ(RENDER_OK, d.device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    // Past the end of the buffer: 2 triangles need 6 vertices.
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->DrawPrimitive(PrimitiveType::TriangleList, 0, 2));
    // A locked buffer is not drawn from.
    void* bytes;
    vb->Lock(0, 0, &bytes, 0);
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    vb->Unlock();
    // Indexed draws need indices, within the index buffer.
    EXPECT_EQ(RENDER_INVALID_CALL,
              d.device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0, 1));
    d.device->SetIndices(ib.Get());
    // Starting at index 3 uses indices 3 to 5, the last ones in the buffer. Starting at 4, as
    // below, would need a seventh.
    EXPECT_EQ(RENDER_OK,
              d.device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 3, 1));
    EXPECT_EQ(RENDER_INVALID_CALL,
              d.device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 4, 1));
    // Ranges so large that 32-bit sums would wrap back into the buffers.
    EXPECT_EQ(RENDER_INVALID_CALL,
              d.device->DrawPrimitive(PrimitiveType::TriangleList, 0xFFFFFFFE, 1));
    // In 32 bits 0xFFFFFFFE + 3 wraps to 1, which would look like a valid end, so the range check
    // needs wider arithmetic.
    EXPECT_EQ(RENDER_INVALID_CALL,
              d.device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0xFFFFFFFE, 1));
    // User-memory indices outside the vertex range.
    float vertices[9] = {};
    // Three vertices allow the indices 0 to 2, so the 3 is one too far.
    uint16_t bad[3] = {0, 1, 3};
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0,
                                                                    3, 1, bad, vertices, 12));
    // Discard is for dynamic buffers only; a lock cannot run past the end.
    EXPECT_EQ(RENDER_INVALID_CALL, vb->Lock(0, 0, &bytes, LOCK_DISCARD));
    // 12 + 36 = 48 bytes, but the buffer holds 36.
    EXPECT_EQ(RENDER_INVALID_CALL, vb->Lock(12, 36, &bytes, 0));
    // The pointer held an address from the successful lock earlier, so a failed lock has to reset
    // it to null.
    EXPECT_EQ(nullptr, bytes);
    // A render target larger than the bound depth surface (the 64 x 32 back buffer's).
    RefPtr<IRenderSurface> big;
    d.device->CreateRenderTarget(128, 128, PixelFormat::X8R8G8B8, 0, 0, false, big);
    d.device->SetRenderTarget(0, big.Get());
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    EXPECT_EQ(RENDER_INVALID_CALL,
              d.device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0));
    // With no depth surface bound there is no size to conflict with, and the large target can be
    // drawn to.
    d.device->SetDepthStencilSurface(nullptr);
    EXPECT_EQ(RENDER_OK, d.device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    // Only accepted draws count: the first one inside the scene, the indexed one from index 3 and
    // the one just above.
    EXPECT_EQ(3u, d.recorder->GetDrawCallCount());
}

TEST(RecordingDevice, LossNeedsDefaultPoolReleasedBeforeReset)
{
    RecordingDevice d;
    RefPtr<IRenderTexture> target, managed;
    d.device->CreateTexture(16, 16, 1, USAGE_RENDERTARGET, PixelFormat::A8R8G8B8,
                            ResourcePool::Default, target);
    d.device->CreateTexture(16, 16, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, managed);
    RefPtr<IRenderSurface> level;
    target->GetSurfaceLevel(0, level);
    // Binds the default-pool texture and changes a state, so that the reset has something to undo.
    d.device->SetRenderTarget(0, level.Get());
    d.device->SetRenderState(RenderState::Lighting, 0);

    // False means the device cannot be reset yet. It reports itself lost until the next switch
    // moves it to the state where a reset is allowed.
    d.recorder->SimulateDeviceLoss(false);
    EXPECT_EQ(RENDER_DEVICE_LOST, d.device->Present());
    EXPECT_EQ(RENDER_DEVICE_LOST, d.device->TestCooperativeLevel());
    d.recorder->SetLossResettable(true);
    EXPECT_EQ(RENDER_DEVICE_NOT_RESET, d.device->TestCooperativeLevel());

    PresentParameters params = d.device->GetPresentParameters();
    params.backBufferWidth = 128;
    // The render target (held by `target` and by the surface of its level) is still alive.
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->Reset(params));
    // Both references have to go, since a level surface keeps its texture alive.
    level = nullptr;
    target = nullptr;
    // The released texture was bound as render target and never unbound here, yet it no longer
    // counts as alive. The back buffer is not counted either.
    EXPECT_EQ(0u, d.recorder->LiveResourceCount(ResourcePool::Default));
    // Managed resources survive the loss and do not block the reset.
    EXPECT_EQ(1u, d.recorder->LiveResourceCount(ResourcePool::Managed));
    EXPECT_EQ(RENDER_OK, d.device->Reset(params));
    EXPECT_EQ(RENDER_OK, d.device->TestCooperativeLevel());
    // States are back to their defaults and the viewport covers the new back buffer.
    EXPECT_EQ(1u, d.device->GetRenderState(RenderState::Lighting));
    EXPECT_EQ(128u, d.device->GetViewport().width);
    RefPtr<IRenderSurface> current;
    // The old binding is gone as well: after the reset, target 0 is the back buffer again.
    d.device->GetRenderTarget(0, current);
    EXPECT_EQ("backbuffer", CMemoryRenderDevice::Label(current.Get()));
}

TEST(RecordingDevice, TexturesKeepTheirContentsAndCopies)
{
    RecordingDevice d;
    RefPtr<IRenderSurface> target, system;
    // The false argument makes the target unlockable, so its pixels can be read only by copying
    // them to the system-memory surface.
    d.device->CreateRenderTarget(4, 4, PixelFormat::A8R8G8B8, 0, 0, false, target);
    d.device->CreateOffscreenPlainSurface(4, 4, PixelFormat::A8R8G8B8, ResourcePool::SystemMem,
                                          system);
    LockedRect locked;
    EXPECT_EQ(RENDER_INVALID_CALL, target->LockRect(locked, nullptr, 0)) << "not lockable";
    RenderRect left{0, 0, 2, 4};
    d.device->ColorFill(target.Get(), &left, 0xFFFF0000);
    EXPECT_EQ(RENDER_OK, d.device->GetRenderTargetData(target.Get(), system.Get()));
    ASSERT_EQ(RENDER_OK, system->LockRect(locked, nullptr, LOCK_READONLY));
    // The right edge of the filled rectangle is exclusive: column 1 is the last one filled and
    // column 2 keeps its initial zero.
    const uint32_t* row = static_cast<const uint32_t*>(locked.bits);
    EXPECT_EQ(0xFFFF0000u, row[1]);
    EXPECT_EQ(0u, row[2]);
    system->UnlockRect();

    // A texture level surface keeps the texture alive and shares its bytes.
    RefPtr<IRenderTexture> texture;
    // A level count of 0 asks for the full chain: 8x4, 4x2, 2x1 and 1x1 make four levels.
    d.device->CreateTexture(8, 4, 0, 0, PixelFormat::DXT1, ResourcePool::Managed, texture);
    EXPECT_EQ(4u, texture->GetLevelCount());
    RefPtr<IRenderSurface> level1;
    texture->GetSurfaceLevel(1, level1);
    texture = nullptr;
    EXPECT_EQ(4u, level1->GetDesc().width);
    ASSERT_EQ(RENDER_OK, level1->LockRect(locked, nullptr, 0));
    // Level 1 is 4 pixels wide, one block of 8 bytes, so the pitch counts block rows and not pixel
    // rows.
    EXPECT_EQ(8, locked.pitch); // one DXT1 block row
    level1->UnlockRect();
}

TEST(RecordingDevice, OcclusionQueryCountsWhatWasDrawn)
{
    RecordingDevice d;
    RefPtr<IRenderQuery> query;
    ASSERT_EQ(RENDER_OK, d.device->CreateQuery(QueryType::Occlusion, query));
    uint32_t pixels = 99;
    // Nothing has been issued yet, so there is no result to give.
    EXPECT_EQ(RENDER_FALSE, query->GetData(pixels, true));
    d.device->BeginScene();
    d.device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE);
    // All positions are zero, so the quad covers no area. The count of 4 expected below therefore
    // comes from the draw call and not from rasterised pixels.
    float quad[4 * 5] = {};
    query->Issue(ISSUE_BEGIN);
    d.device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, 20);
    query->Issue(ISSUE_END);
    d.device->EndScene();
    EXPECT_EQ(RENDER_OK, query->GetData(pixels, true));
    EXPECT_EQ(4u, pixels);
    d.recorder->SimulateDeviceLoss();
    // A result that could be read before the loss is no longer given out afterwards.
    EXPECT_EQ(RENDER_DEVICE_LOST, query->GetData(pixels, true));
}

TEST(RenderSystemFactory, KnowsBuiltInBackendsAndRegisteredOnes)
{
    EXPECT_TRUE(HasRenderSystem("none"));
    EXPECT_EQ(nullptr, CreateRenderSystem("no-such-backend"));
    // The registered function runs on each creation by that name and may delegate to another
    // backend. The system it returns keeps its own name, so "none" is expected below and not
    // "test".
    RegisterRenderSystem("test", [] { return CreateRenderSystem("none"); });
    auto system = CreateRenderSystem("test");
    ASSERT_NE(nullptr, system);
    EXPECT_STREQ("none", system->GetBackendName());
    // Registering a null function removes the entry, so the name does not linger for tests that
    // run later in the same process.
    RegisterRenderSystem("test", nullptr);
    EXPECT_FALSE(HasRenderSystem("test"));
}

TEST(RecordingDevice, ShaderProgramsKeepTheirConstants)
{
    RecordingDevice d;
    RefPtr<IRenderShaderProgram> program;
    ASSERT_EQ(RENDER_OK, d.device->CreateShaderProgram(
                             "uniform mat4 mViewProj;\nvoid main() {}",
                             "uniform vec4 lhtDir;\nuniform vec4 colors[4];", program));
    // A name that neither source declares gives -1, and SetFloats refuses that index further down.
    EXPECT_EQ(-1, program->GetConstantIndex("missing"));
    // This constant is declared only in the second source, so both have to be searched.
    int32_t index = program->GetConstantIndex("lhtDir");
    ASSERT_GE(index, 0);
    const float dir[4] = {0, -1, 0, 1};
    EXPECT_EQ(RENDER_OK, program->SetFloats(index, dir, 4));
    // An array is found by its bare name, without a subscript.
    EXPECT_GE(program->GetConstantIndex("colors"), 0);
    EXPECT_EQ(RENDER_INVALID_CALL, program->SetFloats(-1, dir, 4));
    auto* memory = dynamic_cast<CMemoryShaderProgram*>(program.Get());
    EXPECT_EQ((std::vector<float>{0, -1, 0, 1}), memory->GetConstant("lhtDir"));
    d.device->SetShaderProgram(program.Get());
    EXPECT_EQ(program.Get(), d.device->GetShaderProgram());
    EXPECT_EQ(RENDER_INVALID_CALL, d.device->CreateShaderProgram("", "x", program));
    // The switch that makes it a driver that links nothing.
    d.recorder->SetRefuseShaderPrograms(true);
    std::string log;
    EXPECT_EQ(RENDER_FAIL,
              d.device->CreateShaderProgram("void main() {}", "void main() {}", program, &log));
    // After a failed creation the handle is empty, so a caller cannot go on using the program it
    // held before.
    EXPECT_FALSE(program);
    EXPECT_NE(std::string::npos, log.find("refuses")) << log;
}
