#pragma once

#include "platform/math/ShapeAABB.h"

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

    // Perception and sentience. The defaults are those of an object that perceives nothing.
    // a != 0: the click script's code gets the mouse-event text of (button a, x b, y c).
    virtual void On_Click(int /*a*/, int /*b*/, int /*c*/) {}
    virtual bool IsSentient() const { return false; }
    virtual float GetSentientRadius() const { return 0; }
    virtual float GetPerceptiveRadius() const { return 0; }
    // Raises the sentient radius to at least r.
    virtual void SetPerceptiveRadius(float /*r*/) {}
    virtual int GetNumOfPerceivedObject() const { return 0; }
    virtual std::string GetPerceivedObject(int /*index*/) const { return std::string(); }
    virtual bool IsAlwaysSentient() const { return false; }
    virtual void SetAlwaysSentient(bool /*always*/) {}
    virtual void MakeGlobal(bool /*global*/) {}
    // 0..31 for the ids scripts give.
    virtual void SetGroupID(int /*id*/) {}
    virtual int GetGroupID() const { return 0; }
    // isGroupID: adds the bit 1 << value; otherwise the field becomes value.
    virtual void SetSentientField(int /*value*/, bool /*isGroupID*/) {}
    // Whether the other's group bit is in this object's field, or this one is always sentient.
    virtual bool IsSentientWith(const IGameObject& /*other*/) const { return false; }

    // Persistence in the NPC database.
    virtual bool IsPersistent() const { return true; }
    virtual void SetPersistent(bool /*persistent*/) {}
    virtual bool SaveToDB() { return false; }

    // Where the object may move; false when no region is set.
    virtual void SetMovableRegion(const CShapeAABB& /*region*/) {}
    virtual bool GetMovableRegion(CShapeAABB& /*region*/) const { return false; }
};

} // namespace VornEngine
