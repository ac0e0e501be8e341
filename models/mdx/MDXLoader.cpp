/*
 * Supplies the asset layer with a factory for MDX models and for animation instances already bound
 * to their entity.
 */
#include "models/mdx/MDXLoader.h"

#include "core/assets/AssetLoaders.h"
#include "core/assets/StoreEntities.h"
#include "models/mdx/MDXAnimInstance.h"
#include "models/mdx/MDXModel.h"

namespace VornEngine
{
namespace
{

class CMdxLoader : public IMdxLoader
{
public:
    std::unique_ptr<IMdxModel> CreateModel() override { return std::make_unique<CMDXModel>(); }
    std::unique_ptr<IAnimInstance> CreateAnimInstance(MultiAnimationEntity& entity) override
    {
        auto instance = std::make_unique<CMDXAnimInstance>();
        instance->SetModel(&entity);
        return instance;
    }
};

} // namespace

void RegisterMdxLoader()
{
    // The slot stores a raw pointer, so the loader is static and outlives this call.
    static CMdxLoader loader;
    AssetLoaders::Mdx() = &loader;
}

} // namespace VornEngine
