#pragma once

// Argument readers the VornScene rows share.

#include "platform/math/Matrix4.h"

namespace VornEngine
{
class MeshEntity;
}

namespace VornScripting
{

class VornAssetObject;

// Twelve numbers "%f,%f,..." fill the first three columns of the four rows (the fourth
// column is 0, 0, 0, 1); fewer (or no text) give the identity.
VornEngine::Matrix4 ParseLocalTransform(const char* text);
// The handle's static mesh when it is a valid mesh asset, else null.
VornEngine::MeshEntity* MeshOf(const VornAssetObject& asset);
// The static mesh registered under the key (find only), or null.
VornEngine::MeshEntity* MeshByKey(const char* key);

} // namespace VornScripting
