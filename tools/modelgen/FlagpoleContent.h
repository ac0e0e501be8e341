#pragma once

// The demo's flagpole: a static mesh (model/demo/flagpole.x) whose XRef record places a
// two-bone VornX flag (model/demo/flag.x) at the pole's top. The flag waves on its looping
// stand animation and trails a ribbon from its fly end.

#include "models/vornx/VornXModel.h"

#include <memory>
#include <string>

namespace VornFixtures
{

// The pole's height; the XRef record's origin sits at its top.
constexpr float kFlagpoleHeight = 8.0f;
// The flag's stand animation loops over this many milliseconds: half a period later both
// bones have swung to the other side, so two looks half a second apart always differ.
constexpr uint32_t kFlagWavePeriod = 1000;

// The flag: 3 x 2 units hanging from the pole along +x, its inner half on bone 0 at the pole,
// its outer half on bone 1 in the middle, both turning about the pole's axis, the outer one
// later and further; a ribbon on bone 1 at the fly end.
std::unique_ptr<VornEngine::CVornXModel> MakeFlag();

// Writes the pole mesh, the flag model and their pictures under dir/model/demo; the .X
// templates must be registered. False (with a message on stderr) on a failure.
bool WriteFlagpoleContent(const std::string& dir);

} // namespace VornFixtures
