// VornFlashPlayer and the two VornUI.GetFlashPlayer functions, added to the VornUI namespace
// by a module call of their own.
#include "scripting/media/VornFlashPlayer.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "media/flash/CFlashTextureManager.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

using namespace VornEngine;

namespace VornScripting
{

CFlashTextureManager* VornFlashPlayer::GetManager()
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    return assets ? dynamic_cast<CFlashTextureManager*>(assets->GetFlashTextureProvider())
                  : nullptr;
}

CFlashPlayer* VornFlashPlayer::Player() const
{
    CFlashTextureManager* manager = GetManager();
    return manager ? manager->GetFlashPlayer(m_index) : nullptr;
}

const char* VornFlashPlayer::GetFileName() const
{
    CFlashPlayer* player = Player();
    return player ? player->GetFileName().c_str() : nullptr;
}

bool VornFlashPlayer::IsFree() const
{
    CFlashPlayer* player = Player();
    return player && player->IsFree();
}

void VornFlashPlayer::LoadMovie(const char* fileName)
{
    if (CFlashPlayer* player = Player())
        player->LoadMovie(fileName ? fileName : "");
}

void VornFlashPlayer::UnloadMovie()
{
    if (CFlashPlayer* player = Player())
        player->UnloadMovie();
}

void VornFlashPlayer::InvalidateDeviceObjects()
{
    if (CFlashPlayer* player = Player())
        player->InvalidateDeviceObjects();
}

void VornFlashPlayer::GetTextureInfo(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (CFlashPlayer* player = Player())
        player->GetTextureInfo(width, height);
}

int VornFlashPlayer::SendMessage(int message, int wParam, int lParam)
{
    CFlashPlayer* player = Player();
    if (!player || message != 0)
        return 0;
    player->SetFocus();
    const intptr_t position = intptr_t(uint32_t(lParam) << 16 | (uint32_t(wParam) & 0xFFFFu));
    for (uint32_t click : {kFlashMessageLButtonDown, kFlashMessageLButtonUp,
                           kFlashMessageLButtonDown, kFlashMessageLButtonUp})
        player->SendMessage(click, 0, position);
    return 0;
}

bool VornFlashPlayer::IsValid() const
{
    return m_index >= 0 && Player() != nullptr;
}

namespace
{

VornFlashPlayer GetFlashPlayerByName(const char* fileName)
{
    CFlashTextureManager* manager = VornFlashPlayer::GetManager();
    return VornFlashPlayer(manager && fileName ? manager->GetFlashPlayerIndex(fileName) : -1);
}

VornFlashPlayer GetFlashPlayerByIndex(int index)
{
    return VornFlashPlayer(index);
}

} // namespace

void RegisterFlashPlayerApi(lua_State* L)
{
    using luabind::def;
    using luabind::pure_out_value;
    using F = VornFlashPlayer;
    luabind::module(L)[luabind::namespace_(
        "VornUI")[def("GetFlashPlayer", &GetFlashPlayerByName),  // (file name)
                  def("GetFlashPlayer", &GetFlashPlayerByIndex), // (slot index)
                  luabind::class_<F>("VornFlashPlayer")
                      .def(luabind::constructor<>())
                      .def("GetFileName", &F::GetFileName)
                      .def("GetIndex", &F::GetIndex)
                      .def("IsFree", &F::IsFree)
                      .def("LoadMovie", &F::LoadMovie)
                      .def("UnloadMovie", &F::UnloadMovie)
                      .def("InvalidateDeviceObjects", &F::InvalidateDeviceObjects)
                      .def("GetTextureInfo", &F::GetTextureInfo,
                           pure_out_value(_2) + pure_out_value(_3))
                      .def("SendMessage", &F::SendMessage)
                      .def("IsValid", &F::IsValid)]];
}

} // namespace VornScripting
