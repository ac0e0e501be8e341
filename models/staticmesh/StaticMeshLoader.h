#pragma once

// The mesh loader of the asset manager's mesh entities: CStaticMesh for the data, and the
// file inspection that gives an entity its box and technique.

#include "core/assets/AssetLoaders.h"

namespace VornEngine
{

class CStaticMeshLoader : public IMeshLoader
{
public:
    bool InspectMeshFile(const std::string& file, MeshFileFacts& facts) override;
    std::unique_ptr<IStaticMesh> CreateMesh() override;
};

// Registers the process's loader with the asset entities (once; later calls do nothing).
void RegisterStaticMeshLoader();

} // namespace VornEngine
