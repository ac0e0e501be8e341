#pragma once

#include <string>

namespace VornEngine
{

class CBipedObject;

// Casts an effect from a character: recorded into its movie while that records; then an
// empty target attaches it at point 2, "<n>" at point n, and any other target is the name of
// the object a missile of the effect's default model flies to from the character's centre.
void CastCharacterEffect(CBipedObject* biped, int effectId, const std::string& target);

} // namespace VornEngine
