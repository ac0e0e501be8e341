#pragma once

// What the edit box tests share: a GUI root on a hand-driven input clock with a fake keyboard
// and mouse and a loaded font, and a box kind that keeps the texts it hands to the text draw.

#include <gtest/gtest.h>

#include "core/assets/WorldAssetManager.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "gui/input/GUIMouse.h"
#include "platform/window/InputClock.h"
#include "tests/gui/FakeInputDevices.h"

#include <string>
#include <vector>

namespace VornTest
{

// A box of kind Box whose text draw only records the runs.
template <class Box> class ProbeTextBox : public Box
{
public:
    std::vector<std::u16string> drawn;

protected:
    void DrawTextRun(VornEngine::GUIRenderState&, const std::u16string& text,
                     const VornEngine::GUIFontElement*, const VornEngine::RenderRect&,
                     float) override
    {
        drawn.push_back(text);
    }
};

class EditBoxFixture : public ::testing::Test
{
protected:
    // The input clock's time in milliseconds; each test starts at 1000.
    static inline uint32_t s_now = 0;
    static uint32_t Clock() { return s_now; }

    explicit EditBoxFixture(const char* fontName) : m_fontName(fontName) {}

    void SetUp() override
    {
        VornEngine::SetInputClock(&EditBoxFixture::Clock);
        s_now = 1000;
        VornEngine::GUIInputState::ClearKeyStates();
        root.Initialize(nullptr);
        ASSERT_EQ(VornEngine::S_OK, root.GetKeyboard()->CreateDevice(&keyboard));
        root.GetMouse()->CreateDevice(&mouse);
        root.SetScreenSize(800, 600);
        font = assets.LoadGUIFont(m_fontName, "DejaVu Sans", 16, false);
    }
    void TearDown() override
    {
        root.Shutdown();
        VornEngine::SetInputClock(nullptr);
        VornEngine::DefaultObjectRegistry::GetInstance().ReleaseAll();
        font->Release();
    }

    // Initialises the box at the rectangle, hands it to the root, gives its first fontElements
    // font elements the loaded font and the key focus.
    template <class Box>
    Box* Place(Box* box, const char* name, int x, int y, int width, int height, int fontElements)
    {
        box->InitObject(name, "_lt", x, y, width, height);
        root.AdoptControl(box);
        root.AttachGUIElement(nullptr, box);
        box->GetResource()->SetActiveLayer(VornEngine::GUI_LAYER_ARTWORK);
        for (int i = 0; i < fontElements; ++i)
            if (VornEngine::GUIFontElement* element = box->GetResource()->GetFontElement(i))
                element->font.Reset(font);
        box->UpdateRects();
        root.SetKeyFocus(box);
        return box;
    }

    VornEngine::CGUIRoot& root = VornEngine::CGUIRoot::GetInstance();
    FakeKeyboard keyboard;
    FakeMouse mouse;
    VornEngine::WorldAssetManager assets;
    VornEngine::FontEntity* font = nullptr;

private:
    const char* m_fontName;
};

} // namespace VornTest
