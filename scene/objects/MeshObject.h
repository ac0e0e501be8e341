#pragma once

// A scene object that draws one static mesh asset with a position, a facing, a local
// transform, per-object replaceable textures and a construction progress; the suffixes of the
// mesh's name choose how it draws. Its XRef queries place the scripts the mesh file carries.

#include "scene/objects/BaseObject.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CBoxClippingObject;
class MeshEntity;
class TextureEntity;
struct XRefObjectRecord;
class IXRefInstance;

// The script line that loads a static mesh into the variable "asset" of an on-load script.
std::string MeshAssetLine(const AssetEntity& mesh);

class CMeshObject : public CBaseObject
{
public:
    enum MeshFlags : int32_t
    {
        FLAG_BILLBOARD = 0x100,
        FLAG_SHADOW_RECEIVER_MESH = 0x200,
        FLAG_VEGETATION_MESH = 0x400,
    };
    static constexpr int kMaxReplaceableSlot = 32;

    CMeshObject();
    ~CMeshObject() override;

    int GetType() override { return TYPE_MESH; }
    bool IsTransparent() override { return m_transparent; }
    void SetTransparent(bool transparent) override { m_transparent = transparent; }
    int Draw(SceneState* state) override;
    void GetRenderMatrix(Matrix4& out) override;
    void GetPosition(Vector3& out) override { out = m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    void Rotate(float x, float y, float z) override;
    void SetRotation(const Quaternion& rotation) override;
    void GetRotation(Quaternion& out) override;
    void SetScaling(float scaling) override;
    float GetScaling() override;
    void Reset() override { m_local = Matrix4::Identity(); }
    AssetEntity* GetPrimaryAsset() override;
    // The script that makes this mesh again (MeshObjectScript.cpp).
    void ToString(std::string& out, int32_t flags) override;
    float GetCtorPercentage() override { return m_progress; }
    void SetCtorPercentage(float percentage) override { m_progress = percentage; }
    CBaseObject* GetViewClippingObject() override;
    // Kept after GetVerticesWithOrigin for the slot order; answers 0.
    virtual int32_t ReservedMeshOperation() { return 0; }

    // Takes one reference of each asset and reads the mesh name's suffixes.
    int InitObject(MeshEntity* mesh, AssetEntity* second, float x, float y, float z);
    void SetLocalTransform(const Matrix4& local) { m_local = local; }
    void GetLocalTransform(Matrix4& out) const { out = m_local; }
    const Matrix4& GetLocalTransform() const { return m_local; }
    bool IsUnlit() const { return m_unlit; }

    int GetNumReplaceableTextures();
    TextureEntity* GetDefaultReplaceableTexture(int slot);
    TextureEntity* GetReplaceableTexture(int slot);
    bool SetReplaceableTexture(int slot, TextureEntity* texture);
    size_t GetReplaceableArraySize() const { return m_textures.size(); }

    // The XRef scripts (records of kind 2), in record order.
    int GetXRefScriptCount();
    const char* GetXRefScript(int index);
    Vector3 GetXRefScriptPosition(int index);
    Vector3 GetXRefScriptScaling(int index);
    float GetXRefScriptFacing(int index);
    // "%f,%f,%f,%f,%f,%f,%f,%f,%f,0,0,0" of the upper 3x3, in one buffer the next call
    // overwrites; null out of range.
    const char* GetXRefScriptLocalMatrix(int index);
    // The kind-0 records the mesh object keeps for the model instances.
    const std::vector<const XRefObjectRecord*>& GetXRefModels();
    // The drawn models of those records, made with them (through the models' loader).
    const std::vector<std::unique_ptr<IXRefInstance>>& GetXRefInstances();

private:
    // The mesh's data when the mesh is valid (loaded on demand), else null.
    class IStaticMesh* ValidMesh();
    const XRefObjectRecord* XRefScript(int index);
    // record matrix x render matrix, with the render offset taken off the translation.
    Matrix4 XRefMatrix(const XRefObjectRecord& record);
    void AdvanceProgress(double elapsed, float height);
    void DropXRefInstances();

    Vector3 m_position;
    Matrix4 m_local = Matrix4::Identity();
    MeshEntity* m_mesh = nullptr;
    std::vector<TextureEntity*> m_textures;
    bool m_xrefBuilt = false;
    std::vector<const XRefObjectRecord*> m_xrefModels;
    std::vector<std::unique_ptr<IXRefInstance>> m_xrefInstances;
    AssetEntity* m_second = nullptr;
    float m_progress = 0;
    bool m_transparent = false;
    bool m_unlit = false;
};

// The mesh asset's box clipping object, made from its bounding box on first use; null for a
// null or invalid mesh.
CBoxClippingObject* GetMeshClippingObject(MeshEntity* mesh);

} // namespace VornEngine
