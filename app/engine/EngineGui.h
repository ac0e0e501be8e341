#pragma once

// The GUI root in the engine's GUI slot: its frame step and user input, its drawing after the
// scene, its device objects, the window's messages, and the queue of control scripts that the
// AI simulator runs.

namespace VornEngine
{

// Fills EngineSubsystems' GUI slot with the GUI root.
void RegisterEngineGui();

} // namespace VornEngine
