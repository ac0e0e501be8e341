/*
 * Connects the VornX model code to the asset system by filling three hooks: the model loader, the
 * factory for referenced models and the particle step. RegisterVornXLoader has to run before those
 * hooks lead here. From then on the loader picks a reader by file name and makes animation
 * instances for entities, while GetVornXModel gives callers the concrete model behind an entity.
 */
#include "models/vornx/VornXLoader.h"

#include "core/assets/AssetLoaders.h"
#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/binary/BinaryModelReader.h"
#include "models/vornx/ModelParticleStep.h"
#include "models/vornx/VornXAnimInstance.h"
#include "models/vornx/VornXModel.h"
#include "models/vornx/VornXSerializer.h"
#include "models/vornx/XRefAnimInstance.h"
#include "platform/log/OutputLog.h"

#include <typeinfo>

namespace VornEngine
{
namespace
{

bool EndsWithDotX(const std::string& name)
{
    // The length test comes first because compare throws when its start lies past the end, as
    // size() - 2 would for a one-character name.
    return name.size() > 3 && name.compare(name.size() - 2, 2, ".x") == 0;
}

class CVornXLoader : public IVornXLoader
{
public:
    std::unique_ptr<IVornXModel> LoadModel(const std::string& file) override
    {
        if (!EndsWithDotX(file))
            return CBinaryModelReader::ReadFile(file, false);
        return CVornXSerializer::ReadFile(file);
    }
    std::unique_ptr<IAnimInstance> CreateAnimInstance(VornXEntity& entity) override
    {
        auto instance = std::make_unique<CVornXAnimInstance>();
        instance->SetModel(&entity);
        return instance;
    }
};

class CXRefFactory : public IXRefInstanceFactory
{
public:
    std::unique_ptr<IXRefInstance> Create(CBaseObject* owner,
                                          const XRefObjectRecord& record) override
    {
        WorldAssetManager* assets = EngineGlobals::GetAssetManager();
        VornXEntity* model =
            assets ? assets->LoadVornXModel(std::string(), record.fileName) : nullptr;
        // A model that could not be loaded still yields an instance, built with a null model.
        auto instance =
            std::make_unique<XRefAnimInstance>(owner, model, record.origin, record.localTransform);
        if (model)
            model->Release(); // the instance holds its own
        return instance;
    }
};

} // namespace

CVornXModel* GetVornXModel(VornXEntity& entity)
{
    IVornXModel* model = entity.GetModel();
    // The exact class first: a dynamic_cast is slow and this is asked for every character.
    if (model != nullptr && typeid(*model) == typeid(CVornXModel))
        return static_cast<CVornXModel*>(model);
    // Null stays null here, and a class derived from CVornXModel is still found.
    return dynamic_cast<CVornXModel*>(model);
}

void RegisterVornXLoader()
{
    // Function-local statics live until the program exits, so the plain pointers in the hooks stay
    // valid, and a repeated call stores the same addresses.
    static CVornXLoader loader;
    AssetLoaders::VornX() = &loader;
    static CXRefFactory xrefs;
    XRefInstanceFactory() = &xrefs;
    AssetLoaders::ParticleStep() = &ModelParticleStep::Get();
}

} // namespace VornEngine
