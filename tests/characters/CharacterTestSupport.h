#pragma once

#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <cstdio>
#include <string>

namespace VornTest
{
using namespace VornEngine;

// The log written since the last Take.
inline std::string TakeLog()
{
    CloseLogFile();
    std::string text = ReadFile("log.txt");
    std::remove("log.txt");
    return text;
}

// Static meshes read from files written at test time, through the engine's own loader.
class MeshFiles
{
public:
    MeshFiles()
    {
        EngineGlobals::SetAssetManager(&m_assets);
        RegisterStaticMeshLoader();
    }
    ~MeshFiles() { EngineGlobals::SetAssetManager(nullptr); }

    // A box from lo to hi of six quads; a material power of 128000 or more marks every face
    // as having no physics.
    MeshEntity* Box(const std::string& file, const Vector3& lo, const Vector3& hi, float power = -1)
    {
        VornFixtures::XMeshSpec m;
        for (int corner = 0; corner < 8; ++corner)
        {
            m.positions.push_back(
                (corner == 1 || corner == 2 || corner == 5 || corner == 6) ? hi.x : lo.x);
            m.positions.push_back(
                (corner == 2 || corner == 3 || corner == 6 || corner == 7) ? hi.y : lo.y);
            m.positions.push_back(corner >= 4 ? hi.z : lo.z);
        }
        m.faces = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                   {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
        if (power >= 0)
        {
            m.faceMaterials = {0, 0, 0, 0, 0, 0};
            VornFixtures::XMaterialSpec material;
            material.power = power;
            m.materials = {material};
        }
        WriteFile(file, VornFixtures::XFileText({VornFixtures::XMeshText(m)}));
        MeshEntity* mesh = m_assets.LoadMesh(file, file);
        if (mesh)
            mesh->Release(); // the store keeps its own reference
        return mesh;
    }
    // The unit box: x and z from -0.5 to 0.5, y from 0 to 1.
    MeshEntity* UnitBox(const std::string& file = "box.x")
    {
        return Box(file, Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 1, 0.5f));
    }
    WorldAssetManager& Assets() { return m_assets; }

private:
    WorldAssetManager m_assets;
};

} // namespace VornTest
