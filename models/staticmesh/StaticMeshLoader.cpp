/*
 * Serves mesh entities by creating CStaticMesh objects, and reads a file's box and vertex features
 * through a temporary one that needs no device.
 */
#include "models/staticmesh/StaticMeshLoader.h"

#include "models/staticmesh/StaticMesh.h"

namespace VornEngine
{

bool CStaticMeshLoader::InspectMeshFile(const std::string& file, MeshFileFacts& facts)
{
    CStaticMesh mesh;
    mesh.SetLoadTextures(false);
    if (mesh.Load(nullptr, file) != RENDER_OK)
        return false;
    // The geometry belongs to the local mesh, so its values are copied out. On failure facts stays
    // untouched.
    const StaticMeshGeometry& geometry = *mesh.GetGeometry();
    facts = MeshFileFacts();
    facts.minimum[0] = geometry.minimum.x, facts.minimum[1] = geometry.minimum.y;
    facts.minimum[2] = geometry.minimum.z;
    facts.maximum[0] = geometry.maximum.x, facts.maximum[1] = geometry.maximum.y;
    facts.maximum[2] = geometry.maximum.z;
    facts.hasNormal = geometry.HasNormals();
    facts.hasTwoTextureSets = geometry.HasTwoTextureSets();
    return true;
}

std::unique_ptr<IStaticMesh> CStaticMeshLoader::CreateMesh()
{
    return std::make_unique<CStaticMesh>();
}

void RegisterStaticMeshLoader()
{
    // Static, so the registered pointer stays valid after the return. A loader already registered
    // is kept.
    static CStaticMeshLoader loader;
    if (!AssetLoaders::Mesh())
        AssetLoaders::Mesh() = &loader;
}

} // namespace VornEngine
