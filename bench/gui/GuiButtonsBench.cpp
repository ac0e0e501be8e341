// 200 captioned buttons drawn through the GUI root (layout, per-state elements, the one sprite
// stream, the saved and restored device state) against the same quads and captions drawn
// straight through the sprite batch and the font, on the GL backend offscreen. The ratio of
// the two frame times is the GUI's overhead.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "gui/controls/GUIButton.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VornEngine;

namespace
{
constexpr int kButtons = 200;

struct BenchGui
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<WorldAssetManager> assets;
    std::vector<CGUIButton*> buttons;

    bool SetUp()
    {
        if (chdir(VORN_SOURCE_DIR "/content") != 0)
            return false;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGLRenderBackend();
        system = CreateRenderSystem("gl");
        if (!system)
            return false;
        PresentParameters params;
        params.backBufferWidth = 1024;
        params.backBufferHeight = 768;
        params.backBufferFormat = PixelFormat::A8R8G8B8;
        params.presentInterval = PRESENT_INTERVAL_IMMEDIATE;
        system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device);
        if (!device)
            return false;
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
        if (FontEntity* font = assets->LoadGUIFont("sys", "DejaVu Sans", 14, true))
            font->Release();
        CGUIRoot& root = CGUIRoot::GetInstance();
        root.InitDeviceObjects(device.Get());
        root.RestoreDeviceObjects(device.Get());
        for (int i = 0; i < kButtons; ++i)
        {
            auto* button = new CGUIButton();
            button->InitObject(("b" + std::to_string(i)).c_str(), "_lt", (i % 10) * 100,
                               (i / 10) * 36, 96, 32);
            button->SetTextA(("Button " + std::to_string(i)).c_str());
            root.AdoptControl(button);
            root.AttachGUIElement(nullptr, button);
            buttons.push_back(button);
        }
        root.Render(0.0f);
        return true;
    }
    // Before exit: the root and the prototypes outlive this object otherwise.
    void TearDown()
    {
        CGUIRoot::GetInstance().Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
        CGUIRoot::GetInstance().DeleteDeviceObjects();
        EngineGlobals::SetAssetManager(nullptr);
        assets.reset();
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
};

std::unique_ptr<BenchGui> g_gui;

BenchGui& Gui()
{
    if (!g_gui)
    {
        g_gui = std::make_unique<BenchGui>();
        g_gui->SetUp();
    }
    return *g_gui;
}

void Frame(IRenderDevice* device)
{
    device->EndScene();
    device->Present();
    device->BeginScene();
}

void BM_ButtonsThroughTheGui(benchmark::State& state)
{
    BenchGui& gui = Gui();
    if (!gui.device)
    {
        state.SkipWithError("no GL 3.3 device");
        return;
    }
    gui.device->BeginScene();
    for (auto _ : state)
    {
        CGUIRoot::GetInstance().Render(0.016f);
        Frame(gui.device.Get());
    }
    gui.device->EndScene();
}

void BM_ButtonsStraightThroughSpriteAndFont(benchmark::State& state)
{
    BenchGui& gui = Gui();
    if (!gui.device)
    {
        state.SkipWithError("no GL 3.3 device");
        return;
    }
    CSprite2D sprite(gui.device.Get());
    GUIRenderState drawing{gui.device.Get(), &sprite};
    struct Item
    {
        GUITextureElement background;
        GUIFontElement font;
        RenderRect rect;
        std::string text;
    };
    std::vector<Item> items;
    for (CGUIButton* button : gui.buttons)
    {
        CGUIResource* resource = button->GetResource();
        resource->SetCurrentState("normal");
        items.push_back({*resource->GetTextureElement(0), *resource->GetFontElement(0),
                         resource->GetDrawingRect(0), button->GetTextA()});
    }
    gui.device->BeginScene();
    for (auto _ : state)
    {
        sprite.Begin(SPRITE_ALPHABLEND);
        for (const Item& item : items)
        {
            DrawSprite(drawing, &item.background, item.rect, 0.0f);
            DrawText(drawing, item.text, &item.font, item.rect, 0.0f);
        }
        sprite.End();
        Frame(gui.device.Get());
    }
    gui.device->EndScene();
}

BENCHMARK(BM_ButtonsThroughTheGui)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ButtonsStraightThroughSpriteAndFont)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter(
        "ButtonsThroughTheGui", "ButtonsStraightThroughSpriteAndFont",
        "200 captioned buttons, GUI over sprite and font", 2, "(aim below 1.5)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_gui)
        g_gui->TearDown();
    g_gui.reset();
    benchmark::Shutdown();
    return 0;
}
