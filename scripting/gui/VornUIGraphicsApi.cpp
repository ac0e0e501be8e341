// VornUI's drawings: CreateGraphics, GetGraphics and the classes VornUIGraphics and VornUIPen.
#include "gui/controls/GUIRoot.h"
#include "scripting/gui/VornUIGraphics.h"

#include <luabind/luabind.hpp>

using namespace VornEngine;

namespace VornScripting
{
namespace
{

// A null name does not reach the GUI root and gives an invalid handle. The handle is weak and does
// not keep the drawing alive, so a script that stores it should ask IsValid before relying on it
// later.
VornUIGraphics CreateGraphics(const char* name)
{
    return VornUIGraphics(name ? CGUIRoot::GetInstance().CreateGraphics(name) : nullptr);
}

// Differs from CreateGraphics only in the call on the root. A null drawing from there becomes an
// invalid handle, not a Lua error.
VornUIGraphics GetGraphics(const char* name)
{
    return VornUIGraphics(name ? CGUIRoot::GetInstance().GetGraphics(name) : nullptr);
}

} // namespace

// luabind reuses an existing VornUI table, so this call and RegisterGuiElementClasses can add to
// it in either order. Methods that take or return a VornAssetObject also need that class
// registered with luabind by the time a script calls them.
void RegisterGuiGraphicsApi(lua_State* L)
{
    using luabind::def;
    using G = VornUIGraphics;
    using P = VornUIPen;
    // The names in quotes are what scripts see, so changing one breaks scripts. Pens and drawings
    // constructed in Lua are empty and invalid; usable ones come from CreateGraphics and
    // GetGraphics, and their pens from CreatePen, GetPen and GetCurrentPen.
    luabind::module(L)[luabind::namespace_(
        "VornUI")[def("CreateGraphics", &CreateGraphics), // (name)
                  def("GetGraphics", &GetGraphics),       // (name)
                  luabind::class_<G>("VornUIGraphics")
                      .def(luabind::constructor<>())
                      .property("invalidate", &G::GetInvalidate, &G::SetInvalidate)
                      .def("SetRenderTarget", &G::SetRenderTarget)
                      .def("GetRenderTarget", &G::GetRenderTarget)
                      .def("Render", &G::Render)
                      .def("GetCurrentPen", &G::GetCurrentPen)
                      .def("SetCurrentPen", &G::SetCurrentPen)
                      .def("CreatePen", &G::CreatePen)
                      .def("GetPen", &G::GetPen)
                      .def("Clear", &G::Clear)         // ("r g b")
                      .def("DrawLine", &G::DrawLine)   // (x1, y1, x2, y2)
                      .def("DrawPoint", &G::DrawPoint) // (x, y)
                      .def("SaveAs", &G::SaveAs)       // (file) -> bool
                      .def("LoadFromTexture", &G::LoadFromTexture)
                      .def("GetDiskTexture", &G::GetDiskTexture)
                      .def("Undo", &G::Undo) // (count)
                      .def("Redo", &G::Redo) // (count): nothing
                      .def("Reset", &G::Reset)
                      .def("IsValid", &G::IsValid),
                  luabind::class_<P>("VornUIPen")
                      .def(luabind::constructor<>())
                      .property("transparency", &P::GetTransparency, &P::SetTransparency)
                      .property("color", &P::GetColor, &P::SetColor)
                      .property("width", &P::GetWidth, &P::SetWidth)
                      .property("texture", &P::GetTexture, &P::SetTexture)
                      .def("IsValid", &P::IsValid)]];
}

} // namespace VornScripting
