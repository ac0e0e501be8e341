/*
 * Keeps a fixed number of slots, each holding at most one player, and finds or starts a movie by
 * file name. Texture and size requests go through LoadFlashPlayer, so asking for a movie is enough
 * to start it, or to restart it after a time-out. RenderFlashWindows has to run each frame to
 * drive repaints and time-outs. The slots own the players; pointers handed out end with the slot's
 * player.
 */
#include "media/flash/CFlashTextureManager.h"

#include "core/globals/EngineGlobals.h"
#include "core/timing/FrameTimer.h"

#include <algorithm>

namespace VornEngine
{

CFlashTextureManager::CFlashTextureManager(std::unique_ptr<IFlashHost> host,
                                           std::function<double()> clock)
    : m_host(host ? std::move(host) : CreateNullFlashHost())
{
    m_context.host = m_host.get();
    m_context.clock = clock ? std::move(clock)
                            : []
    {
        // Looked up at each call, so the timer may appear later; without one the time is 0.
        FrameTimer* timer = EngineGlobals::GetFrameTimer(FrameTimer::kRender);
        return timer ? double(timer->lastTime) : 0.0;
    };
    m_slots.resize(2);
}

CFlashTextureManager::~CFlashTextureManager()
{
    Cleanup();
}

CFlashPlayer* CFlashTextureManager::LoadFlashPlayer(const std::string& fileName)
{
    // The name is searched in all slots before a free one is taken, so a movie never plays in two
    // slots at once.
    for (auto& slot : m_slots)
        if (slot && slot->GetFileName() == fileName)
        {
            if (slot->IsFree())
                slot->LoadMovie(fileName);
            return slot.get();
        }
    for (auto& slot : m_slots)
    {
        // Players are made on first need. A new one is free, so it is loaded right below.
        if (!slot)
            slot = std::make_unique<CFlashPlayer>(m_context);
        if (slot->IsFree())
        {
            slot->LoadMovie(fileName);
            return slot.get();
        }
    }
    // Every slot is busy with another movie; a playing one is not displaced.
    return nullptr;
}

IRenderTexture* CFlashTextureManager::GetTexture(const std::string& fileName)
{
    CFlashPlayer* player = LoadFlashPlayer(fileName);
    return player ? player->GetTexture() : nullptr;
}

bool CFlashTextureManager::GetTextureInfo(const std::string& fileName, int& width, int& height)
{
    CFlashPlayer* player = LoadFlashPlayer(fileName);
    return player && player->GetTextureInfo(width, height);
}

int CFlashTextureManager::GetFlashPlayerIndex(const std::string& fileName) const
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i] && m_slots[i]->GetFileName() == fileName)
            return int(i);
    return -1;
}

CFlashPlayer* CFlashTextureManager::GetFlashPlayer(int index) const
{
    return index >= 0 && index < int(m_slots.size()) ? m_slots[size_t(index)].get() : nullptr;
}

bool CFlashTextureManager::UnloadTexture(const std::string& fileName)
{
    // Destroys the player with its window and texture, unlike a time-out, which only frees it. An
    // unknown name also counts as success.
    for (auto& slot : m_slots)
        if (slot && slot->GetFileName() == fileName)
            slot.reset();
    return true;
}

void CFlashTextureManager::SetMaxFlashPlayers(int count)
{
    // Shrinking destroys the players in the slots cut off at the end, even playing ones; a
    // negative count leaves no slots.
    m_slots.resize(size_t(std::max(count, 0)));
}

IRenderBaseTexture* CFlashTextureManager::GetMovieTexture(const std::string& name)
{
    return GetTexture(name);
}

bool CFlashTextureManager::GetMovieSize(const std::string& name, int32_t& width, int32_t& height)
{
    // The locals start with the caller's values, so these come back unchanged when no player is
    // available.
    int w = width, h = height;
    const bool found = GetTextureInfo(name, w, h);
    width = w;
    height = h;
    return found;
}

void CFlashTextureManager::RenderFlashWindows()
{
    const double now = m_context.clock();
    for (auto& slot : m_slots)
        if (slot)
            slot->RenderFrame(now);
}

void CFlashTextureManager::InvalidateDeviceObjects()
{
    for (auto& slot : m_slots)
        if (slot)
            slot->InvalidateDeviceObjects();
}

void CFlashTextureManager::UnloadAll()
{
    for (auto& slot : m_slots)
        slot.reset();
}

void CFlashTextureManager::Cleanup()
{
    // The players' windows must go before the control is unloaded. Clearing the flag afterwards
    // makes the next LoadMovie load the control again, and a second Cleanup does not unload it
    // twice.
    UnloadAll();
    if (m_context.controlLoaded)
        m_host->UnloadControl();
    m_context.controlLoaded = false;
}

} // namespace VornEngine
