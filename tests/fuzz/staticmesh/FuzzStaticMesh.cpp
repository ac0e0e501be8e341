// Builds a static mesh from bytes: the .X readers, the index checks, welding and the XRef
// section. What builds must keep its indices inside its vertices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "models/staticmesh/StaticMesh.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] { return VornEngine::CreateEngineXFileObject(); }();
    (void)ready;
    VornEngine::CStaticMesh mesh("fuzz.x");
    mesh.SetLoadTextures(false);
    if (mesh.LoadFromMemory(data, size) != VornEngine::RENDER_OK)
        return 0;
    const VornEngine::StaticMeshGeometry& g = *mesh.GetGeometry();
    const uint32_t vertices = g.GetVertexCount();
    for (uint16_t index : g.indices)
        if (index >= vertices)
            std::abort();
    for (const auto& r : g.ranges)
        if (r.vertexStart + r.vertexCount > vertices ||
            (r.faceStart + r.faceCount) * 3 > g.indices.size())
            std::abort();
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    mesh.GetTriangleData(positions, indices);
    for (int i = 0; i < mesh.GetXRefObjectCount(); ++i)
        (void)mesh.GetXRefObject(i)->fileName.size();
    return 0;
}
