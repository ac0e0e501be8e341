#include "app/engine/VideoTextureSlot.h"

#include "core/video/VideoTexture.h"
#include "media/video/CVideoTexture.h"

namespace VornEngine
{

void RegisterVideoTextureSlot()
{
    SetVideoTextureFactory([] { return std::make_unique<CVideoTexture>(); });
}

} // namespace VornEngine
