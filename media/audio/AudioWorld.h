#pragma once

// What the audio engine reads of the world each frame, registered by the scene and the ocean
// when they exist: until then the listener keeps its start values and the ocean counts as not
// drawn.

#include "platform/audio/AudioDevice.h"

namespace VornEngine
{

class IAudioListenerSource
{
public:
    virtual ~IAudioListenerSource() = default;
    // The current camera's forward and up vectors and eye position; false without a camera.
    virtual bool GetListener(AudioListener& listener) = 0;
};

class IAudioWaterSource
{
public:
    virtual ~IAudioWaterSource() = default;
    virtual bool IsOceanDrawn() = 0;
    // The current player's height above the water level; false without a player.
    virtual bool GetPlayerHeightAboveWater(float& height) = 0;
};

} // namespace VornEngine
