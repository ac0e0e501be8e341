#pragma once

// The data of a static mesh asset: the meshes of a .X file read through the engine's .X layer
// and built into one indexed mesh (StaticMeshGeometry) kept in system memory, its device copy
// in managed buffers, the materials with their textures and replaceable slots, and the XRef
// objects of the file. It draws through the fixed function or with the current effect and
// hands its triangles to physics.

#include "core/assets/AssetLoaders.h"
#include "models/staticmesh/StaticMeshGeometry.h"
#include "models/staticmesh/StaticMeshMaterial.h"
#include "platform/render/RenderResources.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CXFileEnumObject;

class CStaticMesh : public IStaticMesh
{
public:
    explicit CStaticMesh(std::string fileName = std::string());
    ~CStaticMesh() override;
    CStaticMesh(const CStaticMesh&) = delete;
    CStaticMesh& operator=(const CStaticMesh&) = delete;

    // Reads the file through the file system; the result of the mesh's build. Errors are
    // logged with the file's name.
    RenderResult Load(IRenderDevice* device, const std::string& fileName);
    // Builds from the bytes of a .X file (the loader's second half, and the fuzzer's way in).
    RenderResult LoadFromMemory(const void* data, size_t size);

    RenderResult InitDeviceObjects(IRenderDevice* device, const std::string& file) override
    {
        return Load(device, file);
    }
    RenderResult RestoreDeviceObjects(IRenderDevice* device) override;
    RenderResult InvalidateDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

    int GetNumReplaceableTextures() const override { return static_cast<int>(m_slots.size()); }
    TextureEntity* GetDefaultReplaceableTexture(int slot) const override;
    TextureEntity* GetReplaceableTexture(int slot) const override;
    bool SetReplaceableTexture(int slot, TextureEntity* texture) override;
    int GetXRefObjectCount() const override { return static_cast<int>(m_xrefs.size()); }
    const XRefObjectRecord* GetXRefObject(int index) const override;

    RenderResult Draw(IRenderDevice* device, bool drawOpaque, bool drawTransparent) override;
    RenderResult DrawWithEffect(CEffectFile* effect, bool drawOpaque,
                                bool drawTransparent) override;
    RenderResult GetTriangleData(std::vector<float>& positions,
                                 std::vector<uint16_t>& indices) override;

    void SetUseMaterials(bool use) { m_useMaterials = use; }
    // Off: a load builds the geometry and loads no textures (inspecting a file).
    void SetLoadTextures(bool load) { m_loadTextures = load; }
    const std::string& GetFileName() const { return m_fileName; }
    // The system-memory mesh, null until loaded.
    const StaticMeshGeometry* GetGeometry() const { return m_mesh.get(); }
    size_t GetMaterialCount() const { return m_materials.size(); }
    const StaticMeshMaterial* GetMaterial(size_t i) const
    {
        return i < m_materials.size() ? m_materials[i].get() : nullptr;
    }
    bool HasDeviceObjects() const { return m_vertexBuffer != nullptr; }

    // The geometry and XRef objects of a read file; false with the reason in error.
    static bool BuildFromFile(const CXFileEnumObject& file, StaticMeshGeometry& geometry,
                              std::vector<XRefObjectRecord>& xrefs, std::string& error);

private:
    void LoadMaterials();
    // The texture a material draws with: its slot's when that has a device texture, else its
    // own; null without.
    IRenderBaseTexture* TextureOf(const StaticMeshMaterial& material) const;
    void ReleaseMaterials();

    std::string m_fileName;
    std::unique_ptr<StaticMeshGeometry> m_mesh;
    RefPtr<IRenderVertexBuffer> m_vertexBuffer;
    RefPtr<IRenderIndexBuffer> m_indexBuffer;
    std::vector<XRefObjectRecord> m_xrefs;
    std::vector<std::unique_ptr<StaticMeshMaterial>> m_materials;
    std::vector<TextureEntity*> m_slots;
    bool m_useMaterials = true;
    bool m_loadTextures = true;
};

// Reads the XRef section's packed data: a count, then per object a NUL-terminated file name
// and 104 bytes of the other members. False when the data does not hold what it claims.
bool ReadXRefSection(const uint8_t* data, size_t size, std::vector<XRefObjectRecord>& out);

} // namespace VornEngine
