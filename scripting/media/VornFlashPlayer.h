#pragma once

// Script handle on a Flash player slot of the asset manager's Flash texture manager. It holds
// the slot index only (-1 invalid) and looks the player up again on every call.

#include <cstdint>

namespace VornEngine
{
class CFlashPlayer;
class CFlashTextureManager;
} // namespace VornEngine

struct lua_State;

namespace VornScripting
{

class VornFlashPlayer
{
public:
    VornFlashPlayer() = default;
    explicit VornFlashPlayer(int index) : m_index(index) {}

    // Null when the slot holds no player; the movie file name.
    const char* GetFileName() const;
    int GetIndex() const { return m_index; }
    bool IsFree() const;
    void LoadMovie(const char* fileName);
    void UnloadMovie();
    void InvalidateDeviceObjects();
    // The movie size; 0, 0 without a player.
    void GetTextureInfo(int& width, int& height) const;
    // Message 0 double-clicks the left button at x = wParam, y = lParam (movie pixels);
    // others do nothing. Always 0.
    int SendMessage(int message, int wParam, int lParam);
    bool IsValid() const;

    // The asset manager's Flash texture manager, null without one.
    static VornEngine::CFlashTextureManager* GetManager();

private:
    VornEngine::CFlashPlayer* Player() const;

    int m_index = -1;
};

void RegisterFlashPlayerApi(lua_State* L);

} // namespace VornScripting
