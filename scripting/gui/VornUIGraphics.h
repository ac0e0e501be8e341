#pragma once

// Script handles on the GUI's recorded 2D drawings and their pens. A drawing handle is weak: once
// the drawing is deleted (ResetUI) every method does nothing and gives its neutral value. A pen
// handle is valid while the drawing that owns the pen lives.

#include "2dengine/vorngdi/GDIGraphics.h"
#include "core/handles/WeakTarget.h"
#include "scripting/asset/VornAssetObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/object.hpp>
#include <string>

namespace VornScripting
{

class VornUIPen
{
public:
    VornUIPen() = default;
    VornUIPen(VornEngine::CGDIGraphics* owner, VornEngine::CGDIPen* pen)
        : m_owner(owner), m_pen(owner ? pen : nullptr)
    {
    }

    bool IsValid() const { return Get() != nullptr; }
    VornEngine::CGDIPen* Get() const { return m_owner.IsValid() ? m_pen : nullptr; }

    // The alpha byte; setting keeps red, green and blue.
    int GetTransparency() const;
    void SetTransparency(int alpha);
    // "r g b" in decimal; setting keeps the alpha, fewer than three numbers give white.
    std::string GetColor() const;
    void SetColor(const char* text);
    float GetWidth() const;
    void SetWidth(float width);
    // The key of the pen's texture; nil or "" removes it, a name loads that file.
    std::string GetTexture() const;
    void SetTexture(const luabind::object& name);

private:
    CScriptHandle<VornEngine::CGDIGraphics> m_owner;
    VornEngine::CGDIPen* m_pen = nullptr;
};

class VornUIGraphics
{
public:
    VornUIGraphics() = default;
    explicit VornUIGraphics(VornEngine::CGDIGraphics* graphics) : m_graphics(graphics) {}

    bool IsValid() const { return m_graphics.IsValid(); }
    VornEngine::CGDIGraphics* Get() const { return m_graphics.Get(); }

    bool GetInvalidate() const;
    void SetInvalidate(bool on);
    // Only a render-target texture is taken; anything else is logged and the target kept.
    void SetRenderTarget(const VornAssetObject& texture);
    VornAssetObject GetRenderTarget() const;
    void Render();
    VornUIPen GetCurrentPen() const;
    void SetCurrentPen(const VornUIPen& pen);
    VornUIPen CreatePen(const char* name);
    VornUIPen GetPen(const char* name) const;
    // "r g b" records a transparent clear of that colour, anything else an opaque white one.
    void Clear(const char* colour);
    // Equal end points record a point.
    void DrawLine(float x1, float y1, float x2, float y2);
    void DrawPoint(float x, float y);
    // Only inside the working folder (the script path rule).
    bool SaveAs(const char* fileName);
    bool LoadFromTexture(const VornAssetObject& texture);
    VornAssetObject GetDiskTexture() const;
    void Undo(int count);
    // There is no redo.
    void Redo(int) {}
    void Reset();

private:
    VornEngine::CGDIGraphics* Target(const char* method) const;

    CScriptHandle<VornEngine::CGDIGraphics> m_graphics;
};

// "r g b" as r << 16 | g << 8 | b of their low bytes (alpha 0); false with fewer than three
// numbers.
bool ParseRgb(const char* text, uint32_t& rgb);

// VornUI.CreateGraphics, VornUI.GetGraphics and the classes VornUIGraphics and VornUIPen.
void RegisterGuiGraphicsApi(lua_State* L);

} // namespace VornScripting
