/*
 * Adapts the process-wide CGUIRoot to the engine's GUI slot, so that the engine object reaches the
 * GUI through IEngineGui alone. The adapter has no state of its own: its calls go to the root
 * singleton, and what persists between frames lives there or in CGUIContext. Control scripts take
 * a separate path: InitApp hands the AI simulator a callback that empties the context's script
 * queue whenever the simulator calls it.
 */
#include "app/engine/EngineGui.h"

#include "app/engine/EngineSubsystems.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIText.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "krt/ai/CAISimulator.h"
#include "platform/window/ImeBackend.h"

namespace VornEngine
{

namespace
{

// Serves as both the lookup key and the name given at creation, so the two uses must stay
// identical or every call of SetStatisticsText would build another control.
constexpr const char* kStatisticsControl = "_debug_str1_";

class EngineGui : public IEngineGui
{
public:
    void InitApp(CAISimulator* simulator) override
    {
        if (!simulator)
            return;
        simulator->SetGuiScriptSource(
            [](std::vector<CQueuedScript>& out)
            {
                // Taken by reference, because the loop moves the strings out of the queued
                // messages and the clear below must empty the context's own list. A message
                // without a control is passed on with an empty name.
                std::list<GUIScriptMessage>& queue = CGUIContext::Get().GetScripts();
                for (GUIScriptMessage& message : queue)
                    out.push_back({message.control ? message.control->GetName() : std::string(),
                                   std::move(message.file), std::move(message.code)});
                // The entries have lost their strings by now. Clearing also keeps the next call
                // from delivering them a second time.
                queue.clear();
            });
    }
    void Initialize() override { Root().Initialize(EngineGlobals::GetMainWindow()); }
    void Activate(bool foreground) override
    {
        if (foreground)
            Root().ActivateRoot();
        else
            Root().InactivateRoot();
    }
    void FrameMove(float) override
    {
        CGUIRoot& root = Root();
        root.UpdateLifeTime();
        root.HandleUserInput();
    }
    void Render(float step) override { Root().Render(step); }
    void SetRenderCursor(bool on) override { Root().SetRenderCursor(on); }
    intptr_t MsgProc(const WindowMessage& message, bool& handled) override
    {
        if (IsImeMessage(message.message))
        {
            handled = Root().ImeMsgProc(message.message, message.wParam, message.lParam);
            return handled ? 1 : 0;
        }
        // Both bounds belong to the range that is queued: 0x200 and 0x20D go on to the root, while
        // 0x100 leaves here with 0 and `handled` as the caller set it.
        if (message.message < 0x200 || message.message > 0x20D)
            return 0;
        GUIMsg queued;
        queued.message = static_cast<int>(message.message);
        queued.wParam = static_cast<intptr_t>(message.wParam);
        queued.lParam = message.lParam;
        queued.time = message.time;
        if (!Root().QueueWindowMouseMessage(queued))
            return 0;
        handled = true;
        return 1;
    }
    void SetMouseInClient(bool inClient) override { Root().SetMouseInClient(inClient); }
    void SetVisible(bool visible) override { Root().SetVisible(visible); }
    void SetStatisticsText(const std::string& text) override
    {
        CGUIRoot& root = Root();
        // The control is made on the first call and found by name afterwards, so no pointer to it
        // is kept here.
        auto* control = dynamic_cast<CGUIText*>(root.GetUIObject(kStatisticsControl));
        if (!control)
        {
            control = new CGUIText();
            control->InitObject(kStatisticsControl, "_lt", 2, 20, 450, 20);
            if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
                if (FontEntity* font = assets->LoadGUIFont("System;11", "System", 11, false))
                {
                    if (GUIFontElement* element = control->GetResource()->GetFontElement(0))
                        element->SetElement(font, 0xFF00FFFF, element->format);
                    // Gives back the reference from LoadGUIFont on both paths, whether or not the
                    // control had a font element 0 to set.
                    font->Release();
                }
            root.AdoptControl(control);
            root.AttachGUIElement(nullptr, control);
        }
        // The text is set only when it differs, so calling this with the same statistics again
        // costs one comparison.
        if (control->GetTextA() != text)
            control->SetTextA(text.c_str());
    }
    void Cleanup() override
    {
        Root().Shutdown();
        // The prototypes hold assets: they go while the asset manager still exists.
        DefaultObjectRegistry::GetInstance().ReleaseAll();
    }

    RenderResult InitDeviceObjects(IRenderDevice* device) override
    {
        // The root reports success as 0; any other value becomes RENDER_FAIL.
        return Root().InitDeviceObjects(device) == 0 ? RENDER_OK : RENDER_FAIL;
    }
    RenderResult RestoreDeviceObjects(IRenderDevice* device) override
    {
        return Root().RestoreDeviceObjects(device) == 0 ? RENDER_OK : RENDER_FAIL;
    }
    RenderResult InvalidateDeviceObjects() override
    {
        Root().InvalidateDeviceObjects();
        return RENDER_OK;
    }
    RenderResult DeleteDeviceObjects() override
    {
        Root().DeleteDeviceObjects();
        return RENDER_OK;
    }

private:
    static CGUIRoot& Root() { return CGUIRoot::GetInstance(); }
};

} // namespace

void RegisterEngineGui()
{
    static EngineGui gui;
    EngineSubsystems::Get().gui = &gui;
}

} // namespace VornEngine
