/*
 * Keeps one process-wide video factory, built empty on first use; registering an empty function
 * makes creation return null again.
 */
#include "core/video/VideoTexture.h"

namespace VornEngine
{
namespace
{
VideoTextureFactory& Factory()
{
    static VideoTextureFactory factory;
    return factory;
}
} // namespace

void SetVideoTextureFactory(VideoTextureFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IVideoTexture> CreateVideoTexture()
{
    return Factory() ? Factory()() : nullptr;
}

} // namespace VornEngine
