#pragma once

// The out-parameter forms of VornScene rows, for engine callers only (no script sees them):
// each writes the handle its namesake returns into the handle passed.

#include "scripting/asset/VornAssetObject.h"
#include "scripting/global/VornAttributeObject.h"
#include "scripting/scene/VornObject.h"

namespace VornScripting
{
namespace VornSceneNative
{

void GetPlayer_(VornObject& out);
void GetObject_(VornObject& out, const char* name);
void GetAttributeObject_(VornAttributeObject& out);
void GetAttributeObjectSky_(VornAttributeObject& out);
void GetAttributeObjectPlayer_(VornAttributeObject& out);
void GetAttributeObjectOcean_(VornAttributeObject& out);
// The index of the canvas handle VornScene.Get3DCanvas gives (-1: invalid).
void Get3DCanvas__(int& outIndex, int index);
void CreateMeshPhysicsObject__(VornObject& out, const char* name, const VornAssetObject& mesh,
                               float obbX, float obbY, float obbZ, bool solid,
                               const char* localTransform);
void CreateCharacter__(VornObject& out, const char* name, const VornAssetObject& model,
                       const char* onLoadScript, bool isGlobal, float physicsRadius, float facing,
                       float scaling);

} // namespace VornSceneNative
} // namespace VornScripting
