#pragma once

namespace VornEngine
{

// Makes the media layer's video textures the ones the GUI's video controls get.
void RegisterVideoTextureSlot();

} // namespace VornEngine
