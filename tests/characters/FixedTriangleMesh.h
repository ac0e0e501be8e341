/*
 * Serves a fixed set of triangles through the engine's mesh interfaces, so a test chooses the
 * exact vertex and index data that physics code gets. The loader keeps one position list and one
 * index list and gives a copy of both to each mesh it creates; the mesh copies them out again when
 * asked. The device calls do nothing and report success. The data is not checked, so indices past
 * the vertices reach the caller as given.
 */
#pragma once

#include "core/assets/AssetLoaders.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VornTest
{

// A static mesh that is only its physics triangles, and a loader that makes every mesh file
// one of them (register it as AssetLoaders::Mesh()).
class CFixedTriangleMesh : public VornEngine::IStaticMesh
{
public:
    CFixedTriangleMesh(std::vector<float> positions, std::vector<uint16_t> indices)
        : m_positions(std::move(positions)), m_indices(std::move(indices))
    {
    }
    VornEngine::RenderResult InitDeviceObjects(VornEngine::IRenderDevice*,
                                               const std::string&) override
    {
        return VornEngine::RENDER_OK;
    }
    VornEngine::RenderResult RestoreDeviceObjects(VornEngine::IRenderDevice*) override
    {
        return VornEngine::RENDER_OK;
    }
    VornEngine::RenderResult InvalidateDeviceObjects() override { return VornEngine::RENDER_OK; }
    VornEngine::RenderResult DeleteDeviceObjects() override { return VornEngine::RENDER_OK; }
    VornEngine::RenderResult GetTriangleData(std::vector<float>& positions,
                                             std::vector<uint16_t>& indices) override
    {
        positions = m_positions;
        indices = m_indices;
        return VornEngine::RENDER_OK;
    }

private:
    std::vector<float> m_positions;
    std::vector<uint16_t> m_indices;
};

class CFixedMeshLoader : public VornEngine::IMeshLoader
{
public:
    CFixedMeshLoader(std::vector<float> positions, std::vector<uint16_t> indices)
        : m_positions(std::move(positions)), m_indices(std::move(indices))
    {
    }
    // Accepts whatever name it is given without opening the file, and leaves the facts as the
    // caller passed them.
    bool InspectMeshFile(const std::string&, VornEngine::MeshFileFacts&) override { return true; }
    std::unique_ptr<VornEngine::IStaticMesh> CreateMesh() override
    {
        // Copied, not moved, so the next mesh gets the same triangles.
        return std::make_unique<CFixedTriangleMesh>(m_positions, m_indices);
    }

private:
    std::vector<float> m_positions;
    std::vector<uint16_t> m_indices;
};

} // namespace VornTest
