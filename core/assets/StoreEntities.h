#pragma once

// The entities whose content later subsystems build: static meshes, MDX and VornX models
// and databases. Here they have their keys, file names and lifecycle; their
// content comes through the loaders of AssetLoaders.h.

#include "core/assets/AssetEntity.h"
#include "core/assets/AssetLoaders.h"

namespace VornEngine
{

class MeshEntity : public AssetEntity
{
public:
    explicit MeshEntity(const AssetKey& key) : AssetEntity(key) {}
    AssetType GetType() const override { return AssetType::Mesh; }
    RenderResult InitDeviceObjects() override;
    RenderResult RestoreDeviceObjects() override;
    RenderResult InvalidateDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

    // Stores the name and reads the file once for its box and technique.
    void Init(const std::string& fileName);
    int32_t GetPrimaryTechniqueHandle() const { return m_technique; }
    const std::string& GetFileName() const { return m_fileName; }
    const MeshFileFacts& GetFacts() const { return m_facts; }
    IStaticMesh* GetMesh();
    // The mesh data when loaded, without loading it.
    IStaticMesh* GetLoadedMesh() const { return m_mesh.get(); }
    // The scene's data of this mesh, kept for the entity's lifetime.
    IMeshSceneData* GetSceneData() const { return m_sceneData.get(); }
    void SetSceneData(std::unique_ptr<IMeshSceneData> data) { m_sceneData = std::move(data); }

private:
    std::unique_ptr<IStaticMesh> m_mesh;
    std::unique_ptr<IMeshSceneData> m_sceneData;
    std::string m_fileName;
    MeshFileFacts m_facts;
    int32_t m_technique = 2;
};

class MultiAnimationEntity : public AssetEntity
{
public:
    explicit MultiAnimationEntity(const AssetKey& key);
    AssetType GetType() const override { return AssetType::MultiAnimation; }
    RenderResult InitDeviceObjects() override { return RENDER_OK; }
    RenderResult DeleteDeviceObjects() override;
    void Cleanup() override { m_model.reset(); }

    void Init(const std::string& fileName, int32_t option);
    IMdxModel* GetModel() { return m_model.get(); }
    const std::string& GetFileName() const { return m_fileName; }
    // An animation instance bound to this entity; null without a loader.
    std::unique_ptr<IAnimInstance> CreateAnimInstance();

private:
    std::unique_ptr<IMdxModel> m_model;
    std::string m_fileName;
};

class VornXEntity : public AssetEntity
{
public:
    explicit VornXEntity(const AssetKey& key) : AssetEntity(key) {}
    AssetType GetType() const override { return AssetType::VornX; }
    RenderResult InitDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;
    void Cleanup() override { m_model.reset(); }

    void Init(const std::string& fileName);
    IVornXModel* GetModel();
    const std::string& GetFileName() const { return m_fileName; }
    // An animation instance bound to this entity (both names make the same kind); null
    // without a loader.
    std::unique_ptr<IAnimInstance> CreateAnimInstance();
    std::unique_ptr<IAnimInstance> CreateCharModelInstance() { return CreateAnimInstance(); }

private:
    std::unique_ptr<IVornXModel> m_model;
    std::string m_fileName;
};

class DatabaseEntity : public AssetEntity
{
public:
    explicit DatabaseEntity(const AssetKey& key) : AssetEntity(key) {}
    AssetType GetType() const override { return AssetType::Database; }
    void Cleanup() override;

    void SetFileName(const std::string& fileName) { m_fileName = fileName; }
    const std::string& GetFileName() const { return m_fileName; }
    // Opened on first use; null when it cannot be.
    IDatabaseObject* GetDatabase();

private:
    std::unique_ptr<IDatabaseObject> m_database;
    std::string m_fileName;
    bool m_tried = false;
};

} // namespace VornEngine
