/*
 * Gives mesh, MDX, VornX and database entities their content through loaders registered at run
 * time. Init records the file name and marks the entity not valid when the file or its loader is
 * missing, so it has to run before the first load. Meshes and VornX models are made when device
 * objects are initialised, MDX models in the constructor, and databases at the first request.
 */
#include "core/assets/StoreEntities.h"

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

// Returns a reference to the static pointer, so a subsystem registers by assigning to the call:
// AssetLoaders::Mesh() = loader. It is null until then.
IMeshLoader*& AssetLoaders::Mesh()
{
    static IMeshLoader* loader = nullptr;
    return loader;
}

IMdxLoader*& AssetLoaders::Mdx()
{
    static IMdxLoader* loader = nullptr;
    return loader;
}

IVornXLoader*& AssetLoaders::VornX()
{
    static IVornXLoader* loader = nullptr;
    return loader;
}

IModelParticleStep*& AssetLoaders::ParticleStep()
{
    static IModelParticleStep* step = nullptr;
    return step;
}

IDatabaseOpener*& AssetLoaders::Database()
{
    static IDatabaseOpener* opener = nullptr;
    return opener;
}

// Mesh

void MeshEntity::Init(const std::string& fileName)
{
    m_fileName = fileName;
    IMeshLoader* loader = AssetLoaders::Mesh();
    if (!loader)
    {
        SetValid(false);
        OutputLog("error: static meshes are not available: %s\n", fileName.c_str());
        return;
    }
    if (!loader->InspectMeshFile(fileName, m_facts))
    {
        SetValid(false);
        OutputLog("failed loading mesh file\n%s\n", fileName.c_str());
        return;
    }
    // Two texture sets take precedence: a file that has them gets 11 with or without normals.
    m_technique = m_facts.hasTwoTextureSets ? 11 : (m_facts.hasNormal ? 3 : 2);
}

RenderResult MeshEntity::InitDeviceObjects()
{
    if (IsLoaded())
        return RENDER_OK;
    // An entity that is not valid is marked loaded too, so repeated loads return at the top.
    SetLoaded(true);
    if (!IsValid())
        return RENDER_OK;
    IMeshLoader* loader = AssetLoaders::Mesh();
    if (!m_mesh && loader)
        m_mesh = loader->CreateMesh();
    if (m_mesh)
        m_mesh->InitDeviceObjects(EngineGlobals::GetRenderDevice(), m_fileName);
    return RENDER_OK;
}

RenderResult MeshEntity::RestoreDeviceObjects()
{
    if (IsValid() && m_mesh)
        m_mesh->RestoreDeviceObjects(EngineGlobals::GetRenderDevice());
    return RENDER_OK;
}

RenderResult MeshEntity::InvalidateDeviceObjects()
{
    // The mesh object and the loaded mark stay, so RestoreDeviceObjects can work on the same mesh
    // afterwards.
    if (m_mesh)
        m_mesh->InvalidateDeviceObjects();
    return RENDER_OK;
}

RenderResult MeshEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    // The mesh gives up its device objects before it is destroyed; the next load creates a new
    // one.
    if (m_mesh)
        m_mesh->DeleteDeviceObjects();
    m_mesh.reset();
    return RENDER_OK;
}

IStaticMesh* MeshEntity::GetMesh()
{
    // The result can be null, for example after a failed Init, so callers must check it.
    LoadAsset();
    return m_mesh.get();
}

// MDX

MultiAnimationEntity::MultiAnimationEntity(const AssetKey& key) : AssetEntity(key)
{
    // The MDX loader must be registered before the entity is constructed, because Init does not
    // look for it again.
    if (IMdxLoader* loader = AssetLoaders::Mdx())
        m_model = loader->CreateModel();
}

void MultiAnimationEntity::Init(const std::string& fileName, int32_t option)
{
    m_fileName = fileName;
    if (!m_model)
    {
        SetValid(false);
        OutputLog("error: MDX models are not available: %s\n", fileName.c_str());
        return;
    }
    m_model->SetLoadOption(option);
    if (!m_model->Load(fileName))
    {
        SetValid(false);
        WriteLogText("failed loading MDX file");
        m_model.reset();
    }
}

std::unique_ptr<IAnimInstance> MultiAnimationEntity::CreateAnimInstance()
{
    IMdxLoader* loader = AssetLoaders::Mdx();
    return loader ? loader->CreateAnimInstance(*this) : nullptr;
}

RenderResult MultiAnimationEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    // The model itself stays, unlike a mesh or VornX model, because its file is read in Init and
    // not at load.
    if (m_model)
        m_model->ReleaseDeviceObjects();
    return RENDER_OK;
}

// VornX

void VornXEntity::Init(const std::string& fileName)
{
    m_fileName = fileName;
    // Checks only that the file exists; it is parsed at the first load.
    if (!CVornFile::DoesFileExist(fileName.c_str(), true))
    {
        SetValid(false);
        OutputLog("VornX Entity not found:%s\n", fileName.c_str());
    }
}

RenderResult VornXEntity::InitDeviceObjects()
{
    if (IsLoaded())
        return RENDER_OK;
    // Set before the attempt and kept when it fails, so a bad file is read and logged once, not at
    // every call.
    SetLoaded(true);
    if (!IsValid())
        return RENDER_FAIL;
    if (!m_model)
    {
        IVornXLoader* loader = AssetLoaders::VornX();
        if (!loader)
        {
            SetValid(false);
            OutputLog("error: VornX models are not available: %s\n", m_fileName.c_str());
            return -1;
        }
        // The model reader may throw on a damaged file.
        try
        {
            m_model = loader->LoadModel(m_fileName);
        }
        catch (...)
        {
            m_model.reset();
        }
    }
    // A null result, a caught exception and a model that reports itself invalid all end here as a
    // failed load.
    SetValid(m_model && m_model->IsValid());
    if (!IsValid())
    {
        WriteLogText("failed initialize VornX model\n");
        return -1;
    }
    return RENDER_OK;
}

RenderResult VornXEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    m_model.reset();
    return RENDER_OK;
}

IVornXModel* VornXEntity::GetModel()
{
    LoadAsset();
    return m_model.get();
}

std::unique_ptr<IAnimInstance> VornXEntity::CreateAnimInstance()
{
    IVornXLoader* loader = AssetLoaders::VornX();
    return loader ? loader->CreateAnimInstance(*this) : nullptr;
}

// Database

void DatabaseEntity::Cleanup()
{
    // Once a database has been asked for, m_tried stays set through Cleanup, so GetDatabase
    // answers null afterwards and does not reopen the file.
    if (m_database)
        m_database->Close();
    m_database.reset();
}

IDatabaseObject* DatabaseEntity::GetDatabase()
{
    if (m_database || m_tried)
        return m_database.get();
    // Set before the attempt, so a missing opener or a failed open is not tried again.
    m_tried = true;
    IDatabaseOpener* opener = AssetLoaders::Database();
    if (!opener)
    {
        OutputLog("error: databases are not available: %s\n", m_fileName.c_str());
        return nullptr;
    }
    m_database = opener->Open(m_fileName);
    return m_database.get();
}

} // namespace VornEngine
