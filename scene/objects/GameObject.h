#pragma once

#include <string>

namespace VornEngine
{

class CSceneTile;

// The part of a game object (characters with event scripts and perception) that the scene's
// tiles and placement call. The character classes implement it; CBaseObject::QueryIGameObject
// hands it out. Every step here runs on the main thread.
class IGameObject
{
public:
    virtual ~IGameObject() = default;

    // Puts the object into the game-object list of the leaf tile under its position.
    virtual void UpdateTileContainer() = 0;
    // Called once the object is in the scene; a global object registers with the simulator.
    virtual void On_LoadIfGlobal() = 0;
    // Enters or leaves the scene's sentient list.
    virtual void MakeSentient(bool sentient) = 0;
    // The script reference kept for an event id (0 entering and 1 leaving the sentient area,
    // 2 click, 4 perceived, 5 frame move, 6 network send, 7 network receive); "" for none.
    virtual std::string GetEventScript(int /*id*/) const { return std::string(); }
    // An empty script removes the entry.
    virtual void SetEventScript(int /*id*/, const std::string& /*script*/) {}
};

} // namespace VornEngine
