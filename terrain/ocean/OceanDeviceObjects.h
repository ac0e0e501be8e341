#pragma once

// The ocean's device objects: the shared tile grid, the three animation buffers used in
// rotation, the terrain-height stream and the reflection target with its depth surface.

#include <array>
#include <cstdint>

#include "platform/render/IRenderDevice.h"
#include "platform/render/RenderResource.h"

namespace VornEngine
{

class OceanWaves;

class OceanDeviceObjects
{
public:
    // The grid (N x N points spanning 0..tile on x and z) and its strip index buffer, then
    // what Restore makes.
    RenderResult Init(IRenderDevice* device, int n, float tile, const OceanWaves& waves,
                      int technique);
    // The animation buffers (each filled from the waves), the terrain buffer and, at
    // technique 2 and above, the reflection texture, its surface and a D16 depth surface
    // of the requested size clamped to the back buffer.
    RenderResult Restore(IRenderDevice* device, int n, const OceanWaves& waves, int technique);
    void Invalidate();
    void Delete();

    // Writes the waves into animation buffer index with a discard lock; false when it is
    // absent or the lock fails.
    bool WriteAnimation(int index, const OceanWaves& waves);
    // Copies n x n heights into the terrain buffer; false when the lock fails.
    bool WriteTerrainHeights(const float* heights, int count);

    void SetReflectionSize(uint32_t width, uint32_t height)
    {
        m_requestedWidth = width;
        m_requestedHeight = height;
    }

    IRenderVertexBuffer* GetGrid() const { return m_grid.Get(); }
    IRenderIndexBuffer* GetIndices() const { return m_indices.Get(); }
    uint32_t GetPrimitiveCount() const { return m_primitiveCount; }
    IRenderVertexBuffer* GetAnimation(int index) const { return m_animation[index].Get(); }
    IRenderVertexBuffer* GetTerrainBuffer() const { return m_terrain.Get(); }
    IRenderTexture* GetReflectionTexture() const { return m_reflection.Get(); }
    IRenderSurface* GetReflectionSurface() const { return m_reflectionSurface.Get(); }
    IRenderSurface* GetReflectionDepth() const { return m_reflectionDepth.Get(); }

private:
    RefPtr<IRenderVertexBuffer> m_grid;
    RefPtr<IRenderIndexBuffer> m_indices;
    uint32_t m_primitiveCount = 0;
    std::array<RefPtr<IRenderVertexBuffer>, 3> m_animation;
    RefPtr<IRenderVertexBuffer> m_terrain;
    RefPtr<IRenderTexture> m_reflection;
    RefPtr<IRenderSurface> m_reflectionSurface;
    RefPtr<IRenderSurface> m_reflectionDepth;
    uint32_t m_requestedWidth = 512, m_requestedHeight = 512;
    int m_n = 0;
};

// The strip indices of an n x n grid, rows joined by repeated indices.
void BuildOceanGridStrip(int n, uint16_t* out, uint32_t& count);

} // namespace VornEngine
