// 200 captioned buttons drawn through the GUI root (layout, per-state elements, the one sprite
// stream, the saved and restored device state) against the same quads and captions drawn
// straight through the sprite batch and the font, on the GL backend offscreen. The ratio of
// the two frame times is the GUI's overhead.
#include <benchmark/benchmark.h>

#include "bench/gui/GuiBenchDevice.h"
#include "bench/support/RatioReporter.h"
#include "gui/controls/GUIButton.h"

#include <string>
#include <vector>

using namespace VornEngine;

namespace
{
// Times one frame of a button grid drawn in two ways. Gui() builds the device and the buttons on
// first use and both benchmarks share them, so either can run first or alone. The GUI path just
// calls the root's Render, while the direct path first copies what each button shows into a flat
// list and then paints that list. main hands the results to the reporter and tears the device down
// after the last run.
constexpr int kButtons = 200;

struct BenchGui : VornBench::GuiBenchDevice
{
    std::vector<CGUIButton*> buttons;

    bool SetUp()
    {
        if (!GuiBenchDevice::SetUp())
            return false;
        CGUIRoot& root = CGUIRoot::GetInstance();
        // Ten buttons to a row, 100 apart across and 36 down: button 57 lands at x 700, y 180. At
        // 96 by 32 no two overlap.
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
        // Draws one frame during set-up, so work done only by a first Render stays out of the
        // timed loops.
        root.Render(0.0f);
        return true;
    }
};

std::unique_ptr<BenchGui> g_gui;

BenchGui& Gui()
{
    if (!g_gui)
    {
        g_gui = std::make_unique<BenchGui>();
        // The result is dropped and g_gui stays set, so a failed set-up is not tried again; the
        // benchmarks look at device instead.
        g_gui->SetUp();
    }
    return *g_gui;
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
        gui.Frame();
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
        // The state is chosen before the elements are read, so the copies below are those of
        // "normal".
        resource->SetCurrentState("normal");
        // Copies by value, so the timed loop reads neither the controls nor their resources.
        items.push_back({*resource->GetTextureElement(0), *resource->GetFontElement(0),
                         resource->GetDrawingRect(0), button->GetTextA()});
    }
    gui.device->BeginScene();
    for (auto _ : state)
    {
        // One Begin and End pair spans all 200 items, each background before its caption so that
        // the text lands on top.
        sprite.Begin(SPRITE_ALPHABLEND);
        for (const Item& item : items)
        {
            DrawSprite(drawing, &item.background, item.rect, 0.0f);
            DrawText(drawing, item.text, &item.font, item.rect, 0.0f);
        }
        sprite.End();
        gui.Frame();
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
    // Null when a filter left out both benchmarks, since only they create it.
    if (g_gui)
        g_gui->TearDown();
    g_gui.reset();
    benchmark::Shutdown();
    return 0;
}
