#pragma once

// The content behind the entities whose formats later subsystems own (static meshes, MDX and
// VornX models, databases). Each owning subsystem implements its loader and
// registers it here when it starts; until then those entities fail to load with a logged
// "not available" error.

#include "core/render/DeviceObjectRegistry.h"
#include "platform/math/Matrix4.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

struct SceneState;
class VornXEntity;
class CEffectFile;
class TextureEntity;

// An object a static mesh file places with its mesh: kind 0 a referenced model drawn with the
// mesh, kind 2 a script placed in the world.
struct XRefObjectRecord
{
    enum Kind : uint32_t
    {
        KIND_MODEL = 0,
        KIND_SCRIPT = 2,
    };
    std::string fileName;
    uint32_t type = 0;
    Matrix4 localTransform = Matrix4::Identity();
    Vector3 origin;
    uint32_t animID = 0;
    uint32_t color = 0;
    uint32_t reserved0 = 0;
    float reserved1 = 0, reserved2 = 0, reserved3 = 0;
};

// Static .X mesh data of a mesh entity.
class IStaticMesh
{
public:
    virtual ~IStaticMesh() = default;
    virtual RenderResult InitDeviceObjects(IRenderDevice* device, const std::string& file) = 0;
    virtual RenderResult RestoreDeviceObjects(IRenderDevice* device) = 0;
    virtual RenderResult InvalidateDeviceObjects() = 0;
    virtual RenderResult DeleteDeviceObjects() = 0;

    // Replaceable textures: the slots the file's texture names number; a slot's texture is
    // used for the next draws.
    virtual int GetNumReplaceableTextures() const { return 0; }
    virtual TextureEntity* GetDefaultReplaceableTexture(int /*slot*/) const { return nullptr; }
    virtual TextureEntity* GetReplaceableTexture(int /*slot*/) const { return nullptr; }
    virtual bool SetReplaceableTexture(int /*slot*/, TextureEntity* /*texture*/) { return false; }
    // The XRef objects of the file, in file order.
    virtual int GetXRefObjectCount() const { return 0; }
    virtual const XRefObjectRecord* GetXRefObject(int /*index*/) const { return nullptr; }
    // Draws with the world matrix on top of the world stack: through the fixed function, or
    // with the current effect. drawOpaque and drawTransparent choose the passes.
    virtual RenderResult Draw(IRenderDevice* /*device*/, bool /*drawOpaque*/,
                              bool /*drawTransparent*/)
    {
        return RENDER_FAIL;
    }
    virtual RenderResult DrawWithEffect(CEffectFile* /*effect*/, bool /*drawOpaque*/,
                                        bool /*drawTransparent*/)
    {
        return RENDER_FAIL;
    }
    // The physics triangles: positions (x, y, z) and three 16-bit indices per triangle.
    virtual RenderResult GetTriangleData(std::vector<float>& /*positions*/,
                                         std::vector<uint16_t>& /*indices*/)
    {
        return RENDER_FAIL;
    }
};

// What the scene keeps with a mesh entity (its box clipping object); owned by the entity.
class IMeshSceneData
{
public:
    virtual ~IMeshSceneData() = default;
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

// The per-character playing state of a model entity; the models define its operations.
class IAnimInstance
{
public:
    virtual ~IAnimInstance() = default;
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

class MultiAnimationEntity;

class IMdxLoader
{
public:
    virtual ~IMdxLoader() = default;
    virtual std::unique_ptr<IMdxModel> CreateModel() = 0;
    // An animation instance bound to the entity; null when the models offer none.
    virtual std::unique_ptr<IAnimInstance> CreateAnimInstance(MultiAnimationEntity& /*entity*/)
    {
        return nullptr;
    }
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
    // The number of particle lists drawn.
    virtual int RunParticleStep(SceneState* state) = 0;
    // True when no particle system is registered (the scene then skips the pass).
    virtual bool IsEmpty() const { return false; }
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
