#pragma once

// The content behind the entities whose formats later subsystems own (static meshes, MDX and
// VornX models, databases). Each owning subsystem implements its loader and
// registers it here when it starts; until then those entities fail to load with a logged
// "not available" error.

#include "core/render/DeviceObjectRegistry.h"

#include <memory>
#include <string>

namespace VornEngine
{

struct SceneState;
class VornXEntity;

// Static .X mesh data of a mesh entity.
class IStaticMesh
{
public:
    virtual ~IStaticMesh() = default;
    virtual RenderResult InitDeviceObjects(IRenderDevice* device, const std::string& file) = 0;
    virtual RenderResult RestoreDeviceObjects(IRenderDevice* device) = 0;
    virtual RenderResult InvalidateDeviceObjects() = 0;
    virtual RenderResult DeleteDeviceObjects() = 0;
};

struct MeshFileFacts
{
    float minimum[3] = {0, 0, 0};
    float maximum[3] = {0, 0, 0};
    bool hasNormal = false;
    bool hasTwoTextureSets = false;
};

class IMeshLoader
{
public:
    virtual ~IMeshLoader() = default;
    // Reads the file once for its bounding box and vertex layout; false when it cannot be read
    // or parsed as a mesh.
    virtual bool InspectMeshFile(const std::string& file, MeshFileFacts& facts) = 0;
    virtual std::unique_ptr<IStaticMesh> CreateMesh() = 0;
};

// An MDX model, created empty with its entity.
class IMdxModel
{
public:
    virtual ~IMdxModel() = default;
    virtual void SetLoadOption(int32_t option) = 0;
    virtual bool Load(const std::string& file) = 0;
    virtual void ReleaseDeviceObjects() = 0;
};

class IMdxLoader
{
public:
    virtual ~IMdxLoader() = default;
    virtual std::unique_ptr<IMdxModel> CreateModel() = 0;
};

class IVornXModel
{
public:
    virtual ~IVornXModel() = default;
    virtual bool IsValid() const = 0;
    // The animation table: count, and the start and end of animation i in milliseconds.
    virtual int GetAnimationCount() const { return 0; }
    virtual bool GetAnimationRange(int /*index*/, int& /*startMs*/, int& /*endMs*/) const
    {
        return false;
    }
    // Plays the animation at the time (milliseconds), without blending.
    virtual void SetAnimationState(int /*animation*/, int /*timeMs*/) {}
    // Advance and draw with the world matrix on top of the world stack.
    virtual void Animate(SceneState* /*state*/) {}
    virtual void Draw(SceneState* /*state*/) {}
};

// The per-character playing state of a model entity; the models define its operations.
class IAnimInstance
{
public:
    virtual ~IAnimInstance() = default;
};

class IVornXLoader
{
public:
    virtual ~IVornXLoader() = default;
    // Null when the file gives no model.
    virtual std::unique_ptr<IVornXModel> LoadModel(const std::string& file) = 0;
    // An animation instance bound to the entity; null when the models offer none.
    virtual std::unique_ptr<IAnimInstance> CreateAnimInstance(VornXEntity& /*entity*/)
    {
        return nullptr;
    }
};

// The frame's particle step of the models' particle systems: the scene root runs it once a
// frame after drawing its objects. Lists that live in render space are drawn there, and the
// lists of owners not drawn this frame keep ageing.
class IModelParticleStep
{
public:
    virtual ~IModelParticleStep() = default;
    virtual void RunParticleStep(SceneState* state) = 0;
};

class IDatabaseObject
{
public:
    virtual ~IDatabaseObject() = default;
    virtual void Close() = 0;
};

class IDatabaseOpener
{
public:
    virtual ~IDatabaseOpener() = default;
    virtual std::unique_ptr<IDatabaseObject> Open(const std::string& file) = 0;
};

// Where the entities find their loaders. Not owned; the registering subsystem keeps them
// alive while the asset manager exists.
struct AssetLoaders
{
    static IMeshLoader*& Mesh();
    static IMdxLoader*& Mdx();
    static IVornXLoader*& VornX();
    static IDatabaseOpener*& Database();
    static IModelParticleStep*& ParticleStep();
};

} // namespace VornEngine
