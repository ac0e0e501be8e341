/*
 * Passes script calls on drawings and pens to the CGDIGraphics and CGDIPen objects behind the
 * handles. Drawing methods first resolve their weak handle through Target, which warns when the
 * drawing is gone; pen methods use Get, which says nothing, and both then fall back to a neutral
 * result. A pen handle points at a pen inside its drawing, so changes to it act on the drawing
 * directly. Colours are single words with alpha in the top byte, then red, green and blue, and
 * ParseRgb reads them for both pens and Clear.
 */
#include "scripting/gui/VornUIGraphics.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderDevice.h"
#include "platform/text/NumberText.h"
#include "scripting/handles/InvalidHandle.h"
#include "scripting/io/ScriptPaths.h"

#include <luabind/luabind.hpp>

using namespace VornEngine;

namespace VornScripting
{

namespace
{

// The type is tested before the static_cast, which checks nothing itself. An invalid handle, one
// without an entity and an asset of another type all give null.
TextureEntity* AsTexture(const VornAssetObject& asset)
{
    AssetEntity* entity = asset.IsValid() ? asset.GetEntity() : nullptr;
    return entity && entity->GetType() == AssetType::Texture ? static_cast<TextureEntity*>(entity)
                                                             : nullptr;
}

} // namespace

bool ParseRgb(const char* text, uint32_t& rgb)
{
    int r = 0, g = 0, b = 0;
    // On failure rgb is left untouched, and VornUIPen::SetColor relies on this for its default.
    if (!text || ScanText(text, "%d %d %d", &r, &g, &b) != 3)
        return false;
    // Converting to unsigned before masking makes negative numbers well defined: -1 becomes 255.
    // "255 128 0" gives 0x00FF8000.
    rgb = (uint32_t(r) & 0xff) << 16 | (uint32_t(g) & 0xff) << 8 | (uint32_t(b) & 0xff);
    return true;
}

int VornUIPen::GetTransparency() const
{
    CGDIPen* pen = Get();
    return pen ? static_cast<int>(pen->colour >> 24) : 0;
}

void VornUIPen::SetTransparency(int alpha)
{
    // With alpha 128 a colour of 0xFF102030 becomes 0x80102030; values beyond a byte wrap, so 256
    // is stored as 0.
    if (CGDIPen* pen = Get())
        pen->colour = (pen->colour & 0x00ffffff) | (uint32_t(alpha) & 0xff) << 24;
}

std::string VornUIPen::GetColor() const
{
    CGDIPen* pen = Get();
    if (!pen)
        return std::string();
    return FormatText("%d %d %d", int(pen->colour >> 16 & 0xff), int(pen->colour >> 8 & 0xff),
                      int(pen->colour & 0xff));
}

void VornUIPen::SetColor(const char* text)
{
    CGDIPen* pen = Get();
    if (!pen)
        return;
    // White is set beforehand and the result of ParseRgb is ignored, so null or unreadable text
    // turns the pen white.
    uint32_t rgb = 0x00ffffff;
    ParseRgb(text, rgb);
    pen->colour = (pen->colour & 0xff000000) | rgb;
}

float VornUIPen::GetWidth() const
{
    CGDIPen* pen = Get();
    return pen ? pen->width : 0.0f;
}

void VornUIPen::SetWidth(float width)
{
    if (CGDIPen* pen = Get())
        pen->width = width;
}

std::string VornUIPen::GetTexture() const
{
    CGDIPen* pen = Get();
    return pen && pen->texture ? pen->texture->GetKey().ToString() : std::string();
}

void VornUIPen::SetTexture(const luabind::object& name)
{
    CGDIPen* pen = Get();
    if (!pen)
        return;
    // Any Lua value that is not a string, a number included, counts as an empty name and removes
    // the texture.
    const std::string file =
        luabind::type(name) == LUA_TSTRING ? luabind::object_cast<std::string>(name) : "";
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (file.empty() || !assets)
    {
        pen->texture = nullptr;
        return;
    }
    // The pen does not count its texture; the asset store keeps the entity.
    TextureEntity* texture = assets->LoadTexture("", file, TextureEntity::KIND_FILE);
    if (texture)
        texture->Release();
    // A failed load stores null, so the pen loses its former texture and does not keep it.
    pen->texture = texture;
}

// method is the name scripts use, so the warning tells which call met the dead handle.
CGDIGraphics* VornUIGraphics::Target(const char* method) const
{
    CGDIGraphics* graphics = m_graphics.Get();
    if (!graphics)
        WarnInvalidHandle("VornUIGraphics", method);
    return graphics;
}

bool VornUIGraphics::GetInvalidate() const
{
    CGDIGraphics* g = Target("invalidate");
    return g && g->IsInvalidated();
}

void VornUIGraphics::SetInvalidate(bool on)
{
    if (CGDIGraphics* g = Target("invalidate"))
        g->SetInvalidated(on);
}

void VornUIGraphics::SetRenderTarget(const VornAssetObject& texture)
{
    CGDIGraphics* g = Target("SetRenderTarget");
    if (!g)
        return;
    TextureEntity* target = AsTexture(texture);
    // Null is refused like any other unsuitable texture, so this call cannot be used to remove the
    // render target.
    if (!target || target->GetKind() != TextureEntity::KIND_RENDER_TARGET)
    {
        OutputLog("error:VornUIGraphics::SetRenderTarget->input must be a texture of render "
                  "target\r\n");
        return;
    }
    g->SetRenderTarget(target);
}

VornAssetObject VornUIGraphics::GetRenderTarget() const
{
    CGDIGraphics* g = Target("GetRenderTarget");
    return VornAssetObject(g ? g->GetRenderTarget() : nullptr);
}

void VornUIGraphics::Render()
{
    CGDIGraphics* g = Target("Render");
    if (!g)
        return;
    // Scripts run between frames: the device draws only inside a scene.
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    // True only if this call opened the scene, so EndScene does not close one that was begun
    // elsewhere. The drawing is rendered even when BeginScene fails or there is no device.
    const bool ownScene = device && !RenderFailed(device->BeginScene());
    g->Render();
    if (ownScene)
        device->EndScene();
}

VornUIPen VornUIGraphics::GetCurrentPen() const
{
    CGDIGraphics* g = Target("GetCurrentPen");
    // Hands out the address of the drawing's own current pen, not a copy: setting the width on the
    // result changes what the drawing uses next.
    return g ? VornUIPen(g, &g->GetCurrentPen()) : VornUIPen();
}

void VornUIGraphics::SetCurrentPen(const VornUIPen& pen)
{
    CGDIGraphics* g = Target("SetCurrentPen");
    // The settings are copied into the current pen, so later edits to the given pen do not reach
    // it. An invalid pen is ignored.
    if (g && pen.Get())
        g->GetCurrentPen().CopyFrom(*pen.Get());
}

VornUIPen VornUIGraphics::CreatePen(const char* name)
{
    CGDIGraphics* g = Target("CreatePen");
    // A null name, or a null pen from the drawing, gives a handle whose IsValid is false.
    return g && name ? VornUIPen(g, g->CreatePen(name)) : VornUIPen();
}

VornUIPen VornUIGraphics::GetPen(const char* name) const
{
    CGDIGraphics* g = Target("GetPen");
    return g && name ? VornUIPen(g, g->GetPen(name)) : VornUIPen();
}

void VornUIGraphics::Clear(const char* colour)
{
    CGDIGraphics* g = Target("Clear");
    if (!g)
        return;
    // Three numbers give a fully transparent clear of that colour.
    uint32_t rgb = 0;
    g->Clear(ParseRgb(colour, rgb) ? rgb : 0xffffffff);
}

void VornUIGraphics::DrawLine(float x1, float y1, float x2, float y2)
{
    CGDIGraphics* g = Target("DrawLine");
    if (!g)
        return;
    // The comparison is exact: end points that differ by the smallest fraction still record a
    // line.
    if (x1 != x2 || y1 != y2)
        g->DrawLine(nullptr, x1, y1, x2, y2);
    else
        g->DrawPoint(nullptr, x1, y1);
}

void VornUIGraphics::DrawPoint(float x, float y)
{
    if (CGDIGraphics* g = Target("DrawPoint"))
        g->DrawPoint(nullptr, x, y);
}

bool VornUIGraphics::SaveAs(const char* fileName)
{
    CGDIGraphics* g = Target("SaveAs");
    std::string path;
    // CheckWritePath runs last, once there is a drawing and a name. It fills path, and that is
    // what gets saved to, not the name as the script gave it.
    if (!g || !fileName || !CheckWritePath(fileName, "save graphics to", path))
        return false;
    return g->SaveAs(path);
}

bool VornUIGraphics::LoadFromTexture(const VornAssetObject& texture)
{
    // Target runs before the texture is examined, so a dead drawing is reported even if the
    // texture is unusable too.
    CGDIGraphics* g = Target("LoadFromTexture");
    TextureEntity* entity = AsTexture(texture);
    return g && entity && g->LoadFromTexture(entity);
}

VornAssetObject VornUIGraphics::GetDiskTexture() const
{
    CGDIGraphics* g = Target("GetDiskTexture");
    return VornAssetObject(g ? g->GetDiskTexture() : nullptr);
}

void VornUIGraphics::Undo(int count)
{
    if (CGDIGraphics* g = Target("Undo"))
        g->Undo(count);
}

void VornUIGraphics::Reset()
{
    if (CGDIGraphics* g = Target("Reset"))
        g->Reset();
}

} // namespace VornScripting
