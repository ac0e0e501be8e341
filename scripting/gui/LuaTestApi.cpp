// Namespace VornLuaTest, for the engine-level tests only (registered when the command line
// names a test with "luatest"): input pushed into the window's event queue as the platform
// delivers it, so it takes the production road from there; the window size; a pixel of the
// last frame; the frame count; the time spent in a profiler section.
#include <SDL2/SDL.h>
#include <cstdio>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "core/assets/TextureEntity.h"
#include "core/globals/EngineGlobals.h"
#include "core/profiler/Profiler.h"
#include "core/settings/EngineStatics.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "platform/image/Image.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/TextureLoader.h"
#include "platform/window/Window.h"
#include "scripting/asset/VornAssetObject.h"

#include <cstring>
#include <string>

using namespace VornEngine;

namespace VornScripting
{
namespace
{

void PushMouseMove(int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// button: 0 left, 1 right, 2 middle.
void PushMouseButton(int button, bool down, int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button =
        button == 1 ? SDL_BUTTON_RIGHT : (button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Notches of the wheel, positive away from the user.
void PushMouseWheel(int notches)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

// A key by its SDL name ("F11"), pressed or released. An Alt key held down marks the keys
// pushed after it, as the desktop's modifier state does.
void PushKey(const char* name, bool down)
{
    static Uint16 modifiers = 0;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_GetScancodeFromName(name ? name : "");
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    const Uint16 alt = e.key.keysym.scancode == SDL_SCANCODE_LALT   ? KMOD_LALT
                       : e.key.keysym.scancode == SDL_SCANCODE_RALT ? KMOD_RALT
                                                                    : 0;
    modifiers = down ? (modifiers | alt) : (modifiers & ~alt);
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

// The GL swap interval in use (0 immediate, 1 synchronised), -1 without a GL context.
int GetSwapInterval()
{
    return SDL_GL_GetCurrentContext() ? SDL_GL_GetSwapInterval() : -1;
}

// Text the input method finished, as the desktop sends it.
void PushTextInput(const char* text)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text ? text : "");
    SDL_PushEvent(&e);
}

// The input method's composition, its caret at start and length code points selected.
void PushTextEditing(const char* text, int start, int length)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTEDITING;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", text ? text : "");
    e.edit.start = start;
    e.edit.length = length;
    SDL_PushEvent(&e);
}

void ResizeWindow(int width, int height)
{
    if (CWindow* window = EngineGlobals::GetMainWindow())
        window->SetClientSize(width, height);
}

// The packed ARGB colour of the back buffer at (x, y); -1 without a device or outside it.
double ReadPixel(int x, int y)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    RefPtr<IRenderSurface> back;
    if (!device || RenderFailed(device->GetBackBuffer(back)) || !back)
        return -1;
    const SurfaceDesc desc = back->GetDesc();
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= desc.width ||
        static_cast<uint32_t>(y) >= desc.height)
        return -1;
    RefPtr<IRenderSurface> copy;
    if (RenderFailed(device->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format,
                                                         ResourcePool::SystemMem, copy)) ||
        RenderFailed(device->GetRenderTargetData(back.Get(), copy.Get())))
        return -1;
    LockedRect locked;
    if (RenderFailed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
        return -1;
    uint32_t pixel = 0;
    std::memcpy(&pixel,
                static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch +
                    static_cast<size_t>(x) * 4,
                4);
    copy->UnlockRect();
    return static_cast<double>(pixel);
}

// The ARGB colour of level 0 of a texture at (x, y); -1 without one or outside it.
double ReadTexturePixel(const VornAssetObject& asset, int x, int y)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    AssetEntity* entity = asset.IsValid() ? asset.GetEntity() : nullptr;
    if (!device || !entity || entity->GetType() != VornEngine::AssetType::Texture)
        return -1;
    auto* texture =
        dynamic_cast<IRenderTexture*>(static_cast<TextureEntity*>(entity)->GetTexture());
    RefPtr<IRenderSurface> surface;
    Image image;
    if (!texture || RenderFailed(texture->GetSurfaceLevel(0, surface)) ||
        RenderFailed(ReadSurfaceImage(device, surface.Get(), image)) || x < 0 || y < 0 ||
        static_cast<uint32_t>(x) >= image.width || static_cast<uint32_t>(y) >= image.height)
        return -1;
    const uint8_t* p = &image.Level(0, 0)[(static_cast<size_t>(y) * image.width + x) * 4];
    return static_cast<double>(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 |
                               p[0]);
}

double GetFrameCount()
{
    return static_cast<double>(TextureEntity::GetFrameCounter());
}

double GetProfileSeconds(const char* section)
{
    return VornEngine::GetProfileSeconds(section);
}

} // namespace

// The GUI draws the cursor itself, as it does for movie frames.
void SetRenderCursor(bool on)
{
    VornEngine::CGUIRoot::GetInstance().SetRenderCursor(on);
}

// "scissor" or "stencil": how slow containers clip, whatever the device's capabilities.
void SetClipMode(const char* mode)
{
    using VornEngine::GUIClipMode;
    const std::string name = mode ? mode : "";
    VornEngine::CGUIContext::Get().SetClipMode(name == "stencil"   ? GUIClipMode::Stencil
                                               : name == "scissor" ? GUIClipMode::Scissor
                                                                   : GUIClipMode::None);
}

void RegisterLuaTestApi(lua_State* L)
{
    const char* test = CEngineStatics::GetAppCommandLineByParam("luatest", "");
    if (!test || !*test)
        return;
    using luabind::def;
    luabind::module(L)[luabind::namespace_(
        "VornLuaTest")[def("PushMouseMove", &PushMouseMove),       // (x, y)
                       def("PushMouseButton", &PushMouseButton),   // (0|1|2, down, x, y)
                       def("PushMouseWheel", &PushMouseWheel),     // (notches)
                       def("PushKey", &PushKey),                   // (SDL key name, down)
                       def("PushTextInput", &PushTextInput),       // (UTF-8 text)
                       def("PushTextEditing", &PushTextEditing),   // (text, start, length)
                       def("ResizeWindow", &ResizeWindow),         // (width, height)
                       def("ReadPixel", &ReadPixel),               // (x, y) -> ARGB or -1
                       def("ReadTexturePixel", &ReadTexturePixel), // (texture, x, y) -> ARGB
                       def("GetFrameCount", &GetFrameCount),
                       def("GetProfileSeconds", &GetProfileSeconds), // (section) -> seconds
                       def("GetSwapInterval", &GetSwapInterval),
                       def("SetRenderCursor", &SetRenderCursor), // (on)
                       def("SetClipMode", &SetClipMode)]];       // ("scissor" | "stencil")
}

} // namespace VornScripting
