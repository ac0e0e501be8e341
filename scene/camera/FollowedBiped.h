#pragma once

namespace VornEngine
{

class CBaseObject;

// What the auto camera reads of a followed character and the orders it gives it: the
// characters implement it (the scene does not see them), and the camera finds it on a
// followed object of a character category.
class IFollowedBiped
{
public:
    // The state manager's action codes the camera sends.
    enum Action : int
    {
        ACTION_STOP = 0,
        ACTION_FORWARD = 5,
        ACTION_LEFT = 7,
        ACTION_RIGHT = 8,
        ACTION_TURN = 10,
        ACTION_BACKWARD = 11,
    };

    virtual ~IFollowedBiped() = default;

    virtual float GetSpeed() const = 0;
    virtual float GetPhysicsHeight() const = 0;
    virtual float GetHeadFacing() = 0;
    // To the character's state manager, made when missing.
    virtual void AddStateAction(int action) = 0;
    // The turn that the state manager's turn action applies.
    virtual void SetStateTargetFacing(float facing) = 0;

    // The object's followed-biped side, or null.
    static IFollowedBiped* Of(CBaseObject* object);
};

} // namespace VornEngine
