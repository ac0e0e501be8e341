#pragma once

namespace VornEngine
{

// Puts the audio engine into the engine object's audio slot.
void RegisterAudioEngineSlot();

} // namespace VornEngine
