#pragma once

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
};

} // namespace VornEngine
