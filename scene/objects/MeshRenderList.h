#pragma once

// The batch drawer of render lists: objects draw under their technique handles, a handle
// begun only when it changes, and runs of more than ten objects that share a plain mesh
// under handle 3 draw as one instanced draw under handle 5.

#include <vector>

namespace VornEngine
{

class CBaseObject;
class EffectLibrary;
struct SceneState;

// Runs longer than this are split: the instance buffer holds this many records.
constexpr unsigned kMaxInstancesPerDraw = 4000;
// The shortest run drawn instanced.
constexpr unsigned kMinInstancedRun = 11;

// Draws the objects in order through the library (null: the engine's); returns how many were
// drawn.
int DrawRenderList(const std::vector<CBaseObject*>& objects, SceneState* state,
                   EffectLibrary* library = nullptr);

} // namespace VornEngine
