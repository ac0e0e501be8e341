#pragma once

namespace VornEngine
{

// The AI of one game object: the environment simulator steps it after the object's own time
// step. The controllers (face, follow, movie, sequence) come with the characters.
class CAIModule
{
public:
    virtual ~CAIModule() = default;
    virtual void FrameMove(float elapsedSeconds) = 0;
};

} // namespace VornEngine
