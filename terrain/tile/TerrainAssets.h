#pragma once

#include <string>

namespace VornEngine
{

class TextureEntity;

// The texture asset of a file from the asset manager (its key is the file name), without a
// reference kept; null without an asset manager or a name.
TextureEntity* LoadTerrainTextureAsset(const std::string& fileName);

} // namespace VornEngine
