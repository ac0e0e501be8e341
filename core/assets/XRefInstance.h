#pragma once

// The models an XRef record of a static mesh file places on its mesh object: the mesh object
// of the scene makes them through the factory the models register (the scene does not see the
// models), draws them with the mesh and drops them with it.

#include "core/assets/AssetLoaders.h"

#include <memory>

namespace VornEngine
{

class CBaseObject;

class IXRefInstance
{
public:
    virtual ~IXRefInstance() = default;
    // Advances the model's animation by the frame's time and draws it at the owner's matrix.
    virtual int Draw(SceneState* state) = 0;
    // A replaceable texture of the owner, passed to the model.
    virtual bool SetReplaceableTexture(int /*slot*/, TextureEntity* /*texture*/) { return false; }
    // Destroys the animation instance and gives the model back.
    virtual void Cleanup() = 0;
};

class IXRefInstanceFactory
{
public:
    virtual ~IXRefInstanceFactory() = default;
    // The drawn instance of a model record on the owner.
    virtual std::unique_ptr<IXRefInstance> Create(CBaseObject* owner,
                                                  const XRefObjectRecord& record) = 0;
};

// Registered by the models when they start; null until then (no XRef model is drawn).
IXRefInstanceFactory*& XRefInstanceFactory();

} // namespace VornEngine
