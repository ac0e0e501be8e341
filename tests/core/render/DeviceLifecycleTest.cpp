#include "core/globals/EngineGlobals.h"
#include "core/render/DeviceObjectRegistry.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/memory/MemoryRenderDevice.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{
RefPtr<IRenderDevice> MakeRecordingDevice(std::unique_ptr<IRenderSystem>& system)
{
    system = CreateRenderSystem("recording");
    PresentParameters params;
    params.backBufferWidth = 320;
    params.backBufferHeight = 200;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = PixelFormat::D24S8;
    RefPtr<IRenderDevice> device;
    system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device);
    return device;
}

// An owner that writes its steps into a shared journal, and holds one render target.
class CJournalOwner : public IDeviceObjectOwner
{
public:
    CJournalOwner(const char* name, std::vector<std::string>& journal)
        : m_name(name), m_journal(journal)
    {
    }
    RenderResult InitDeviceObjects(IRenderDevice*) override { return Note("init"); }
    RenderResult RestoreDeviceObjects(IRenderDevice* device) override
    {
        device->CreateRenderTarget(8, 8, PixelFormat::X8R8G8B8, 0, 0, false, m_target);
        return Note("restore");
    }
    RenderResult InvalidateDeviceObjects() override
    {
        m_target = nullptr;
        return Note("invalidate");
    }
    RenderResult DeleteDeviceObjects() override { return Note("delete"); }

private:
    RenderResult Note(const char* step)
    {
        m_journal.push_back(std::string(step) + " " + m_name);
        return RENDER_OK;
    }
    const char* m_name;
    std::vector<std::string>& m_journal;
    RefPtr<IRenderSurface> m_target;
};
} // namespace

TEST(RenderDeviceWrapper, RedundantRenderTargetChangeMakesNoDeviceCall)
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device = MakeRecordingDevice(system);
    auto* recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    ASSERT_EQ(RENDER_OK, wrapper.InitDevice(device.Get()));
    ASSERT_EQ(RENDER_OK, wrapper.RestoreDeviceObjects());
    EXPECT_EQ(320u, wrapper.GetScreenWidth());
    EXPECT_EQ(200u, wrapper.GetScreenHeight());

    RefPtr<IRenderSurface> target;
    device->CreateRenderTarget(64, 64, PixelFormat::A8R8G8B8, 0, 0, false, target);
    recorder->ClearCallLog();
    wrapper.SetRenderTarget(0, nullptr); // already the default
    wrapper.SetRenderTarget(0, target.Get());
    wrapper.SetRenderTarget(0, target.Get());
    EXPECT_EQ(target.Get(), wrapper.GetRenderTarget());
    wrapper.SetRenderTarget(0, nullptr);
    std::string label = CMemoryRenderDevice::Label(target.Get());
    EXPECT_EQ((std::vector<std::string>{"SetRenderTarget(0, " + label + ")",
                                        "SetRenderTarget(0, backbuffer)"}),
              recorder->GetCallLog());

    wrapper.DeleteDeviceObjects();
    EXPECT_EQ(nullptr, EngineGlobals::GetRenderDevice());
}

TEST(DeviceObjectRegistry, DeviceLossRunsInvalidateAndRestoreInTheFixedOrders)
{
    std::vector<std::string> journal;
    CJournalOwner assets("assets", journal), scene("scene", journal), gui("gui", journal);
    CDeviceObjectRegistry registry;
    registry.Register(DeviceObjectSlot::Assets, &assets);
    registry.Register(DeviceObjectSlot::Scene, &scene);
    registry.Register(DeviceObjectSlot::GUI, &gui);

    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device = MakeRecordingDevice(system);
    auto* recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
    ASSERT_EQ(RENDER_OK, registry.InitDeviceObjects(device.Get()));
    ASSERT_EQ(RENDER_OK, registry.RestoreDeviceObjects(device.Get()));
    EXPECT_EQ(device.Get(), EngineGlobals::GetRenderDevice());
    EXPECT_EQ((std::vector<std::string>{"init assets", "init scene", "init gui", "restore scene",
                                        "restore assets", "restore gui"}),
              journal);

    journal.clear();
    PresentParameters params = device->GetPresentParameters();
    params.backBufferWidth = 640;
    recorder->SimulateDeviceLoss(false);
    EXPECT_EQ(RENDER_DEVICE_LOST, registry.ResetDevice(device.Get(), params));
    EXPECT_TRUE(journal.empty()) << "a device that stays lost is left alone";

    recorder->SetLossResettable(true);
    // Reset succeeds only because every owner released its default-pool target first.
    ASSERT_EQ(RENDER_OK, registry.ResetDevice(device.Get(), params));
    EXPECT_EQ((std::vector<std::string>{"invalidate scene", "invalidate assets", "invalidate gui",
                                        "restore scene", "restore assets", "restore gui"}),
              journal);
    EXPECT_EQ(640u, RenderDeviceWrapper::GetInstance().GetScreenWidth());

    journal.clear();
    registry.InvalidateDeviceObjects();
    registry.DeleteDeviceObjects();
    EXPECT_EQ((std::vector<std::string>{"invalidate scene", "invalidate assets", "invalidate gui",
                                        "delete scene", "delete gui", "delete assets"}),
              journal);
    EXPECT_EQ(nullptr, EngineGlobals::GetRenderDevice());
}
