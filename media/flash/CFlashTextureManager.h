#pragma once

// A small fixed array of Flash player slots (2 at start). Texture assets of Flash movies ask
// it for their texture and size by file name; the asset manager owns it and drives its
// per-frame step, device loss and clean-up; scripts reach players by slot index.

#include "core/assets/TextureEntity.h"
#include "media/flash/CFlashPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CFlashTextureManager : public IFlashTextureProvider
{
public:
    // host null: the null host. clock null: the render frame timer's time.
    explicit CFlashTextureManager(std::unique_ptr<IFlashHost> host = nullptr,
                                  std::function<double()> clock = nullptr);
    ~CFlashTextureManager() override;
    CFlashTextureManager(const CFlashTextureManager&) = delete;
    CFlashTextureManager& operator=(const CFlashTextureManager&) = delete;

    // The slot's player already holding the file (reloaded when free), else the first empty
    // slot (a new player) or free player, loading the file; null when every player is busy.
    CFlashPlayer* LoadFlashPlayer(const std::string& fileName);
    IRenderTexture* GetTexture(const std::string& fileName);
    bool GetTextureInfo(const std::string& fileName, int& width, int& height);
    int GetFlashPlayerIndex(const std::string& fileName) const;
    CFlashPlayer* GetFlashPlayer(int index) const;
    int GetSlotCount() const { return int(m_slots.size()); }
    // Deletes every player of the file.
    bool UnloadTexture(const std::string& fileName);
    void SetMaxFlashPlayers(int count);
    // For tests: the device the players' textures are made on (null: the engine's).
    void SetDevice(IRenderDevice* device) { m_context.device = device; }

    // IFlashTextureProvider
    IRenderBaseTexture* GetMovieTexture(const std::string& name) override;
    bool GetMovieSize(const std::string& name, int32_t& width, int32_t& height) override;
    void UnloadMovie(const std::string& name) override { UnloadTexture(name); }
    void RenderFlashWindows() override;
    void InvalidateDeviceObjects() override;
    void UnloadAll() override;
    void GarbageCollect() override { UnloadAll(); }
    // Deletes every player and unloads the control.
    void Cleanup() override;

private:
    std::unique_ptr<IFlashHost> m_host;
    FlashPlayerContext m_context;
    std::vector<std::unique_ptr<CFlashPlayer>> m_slots;
};

} // namespace VornEngine
