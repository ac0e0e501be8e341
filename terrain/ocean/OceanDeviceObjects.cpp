/*
 * Creates, fills and releases the buffers and surfaces the ocean is drawn with. Init makes the
 * Managed grid and strip indices and then calls Restore, which makes the Default-pool objects;
 * Invalidate drops what Restore made, so the pair can be repeated while the grid stays. Each
 * creation step is skipped when its object already exists, so a call that failed halfway can be
 * repeated and continues with what is absent. m_n, set by Init and Restore, is the grid size that
 * later writes are checked against.
 */
#include "terrain/ocean/OceanDeviceObjects.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log/OutputLog.h"
#include "terrain/ocean/OceanWaves.h"

namespace VornEngine
{

// Emits 2n indices per row of cells, zigzagging between two point rows, plus two joining indices
// before each row but the first. For n = 3 the result is 0 3 1 4 2 5, 5 3, 3 6 4 7 5 8: 14
// indices. The caller must provide room for 2n(n-1) + 2(n-2) of them.
void BuildOceanGridStrip(int n, uint16_t* out, uint32_t& count)
{
    count = 0;
    for (int r = 0; r + 1 < n; ++r)
    {
        if (r > 0)
        {
            // Repeat the last index of the previous row and the first of this one.
            out[count] = out[count - 1];
            ++count;
            out[count++] = static_cast<uint16_t>(r * n);
        }
        for (int c = 0; c < n; ++c)
        {
            out[count++] = static_cast<uint16_t>(r * n + c);
            out[count++] = static_cast<uint16_t>((r + 1) * n + c);
        }
    }
}

RenderResult OceanDeviceObjects::Init(IRenderDevice* device, int n, float tile,
                                      const OceanWaves& waves, int technique)
{
    // Above 256 the point numbers would no longer fit 16-bit indices: 256 * 256 - 1 is 65535.
    // Below 2 there is no cell, and n - 1 would divide by zero.
    if (device == nullptr || n < 2 || n > 256)
        return RENDER_FAIL;
    m_n = n;
    // An existing grid is kept as it is, so a different n or tile takes effect only after Delete.
    if (!m_grid)
    {
        const uint32_t bytes = static_cast<uint32_t>(n * n * 2 * sizeof(float));
        if (device->CreateVertexBuffer(bytes, USAGE_WRITEONLY, 0, ResourcePool::Managed, m_grid) !=
            RENDER_OK)
        {
            m_grid = nullptr;
            return RENDER_FAIL;
        }
        void* data = nullptr;
        if (m_grid->Lock(0, bytes, &data, 0) == RENDER_OK && data != nullptr)
        {
            auto* v = static_cast<float*>(data);
            for (int row = 0; row < n; ++row)
                for (int col = 0; col < n; ++col)
                {
                    *v++ = static_cast<float>(col) / (n - 1) * tile;
                    *v++ = static_cast<float>(row) / (n - 1) * tile;
                }
            m_grid->Unlock();
        }
    }
    if (!m_indices)
    {
        std::vector<uint16_t> strip(static_cast<size_t>(2 * n * (n - 1) + 2 * (n - 2)));
        uint32_t count = 0;
        BuildOceanGridStrip(n, strip.data(), count);
        const uint32_t bytes = count * sizeof(uint16_t);
        if (device->CreateIndexBuffer(bytes, USAGE_WRITEONLY, ResourcePool::Managed, m_indices) !=
            RENDER_OK)
        {
            m_indices = nullptr;
            return RENDER_FAIL;
        }
        void* data = nullptr;
        if (m_indices->Lock(0, bytes, &data, 0) == RENDER_OK && data != nullptr)
        {
            std::memcpy(data, strip.data(), bytes);
            m_indices->Unlock();
        }
        // A strip of count indices holds count - 2 triangles, including the joining ones: 14
        // indices give 12, of which 8 cover the cells.
        m_primitiveCount = count - 2;
    }
    return Restore(device, n, waves, technique);
}

RenderResult OceanDeviceObjects::Restore(IRenderDevice* device, int n, const OceanWaves& waves,
                                         int technique)
{
    if (device == nullptr || n < 2)
        return RENDER_FAIL;
    // Must precede the loop, because WriteAnimation compares the wave size with m_n.
    m_n = n;
    // 12 bytes are the three floats that WriteVertices stores per point.
    const uint32_t animationBytes = static_cast<uint32_t>(n * n * 12);
    for (int i = 0; i < 3; ++i)
    {
        if (m_animation[i])
            continue;
        if (device->CreateVertexBuffer(animationBytes, USAGE_DYNAMIC | USAGE_WRITEONLY, 0,
                                       ResourcePool::Default, m_animation[i]) != RENDER_OK)
        {
            m_animation[i] = nullptr;
            OutputLog("ocean animation buffer failed to create\n");
            return RENDER_FAIL;
        }
        // Fills each new buffer at once, so whichever one the rotation reaches has content before
        // its first regular update.
        WriteAnimation(i, waves);
    }
    if (!m_terrain)
    {
        if (device->CreateVertexBuffer(static_cast<uint32_t>(n * n * 4),
                                       USAGE_DYNAMIC | USAGE_WRITEONLY, 0, ResourcePool::Default,
                                       m_terrain) != RENDER_OK)
        {
            m_terrain = nullptr;
            OutputLog("ocean terrain buffer failed to create\n");
            return RENDER_FAIL;
        }
    }
    // Lower techniques need no reflection target. Going from below 2 to 2 or more therefore takes
    // another Restore before the target exists.
    if (technique < 2)
        return RENDER_OK;
    const PresentParameters& screen = device->GetPresentParameters();
    // Colour and depth share this clamped size: a 512 x 512 request on a 1280 x 400 back buffer
    // gives 512 x 400.
    const uint32_t width = std::min(m_requestedWidth, screen.backBufferWidth);
    const uint32_t height = std::min(m_requestedHeight, screen.backBufferHeight);
    if (!m_reflection)
    {
        if (device->CreateTexture(width, height, 1, USAGE_RENDERTARGET, PixelFormat::X8R8G8B8,
                                  ResourcePool::Default, m_reflection) != RENDER_OK)
        {
            m_reflection = nullptr;
            OutputLog("CreateTexture m_waveReflectionTexture\n");
            return RENDER_FAIL;
        }
    }
    if (!m_reflectionSurface)
    {
        // The surface is level 0 of the texture itself, so whatever is drawn to it can be sampled
        // from the texture.
        if (m_reflection->GetSurfaceLevel(0, m_reflectionSurface) != RENDER_OK)
        {
            m_reflectionSurface = nullptr;
            OutputLog("GetSurfaceLevel m_waveReflectionSurface\n");
            return RENDER_FAIL;
        }
    }
    if (!m_reflectionDepth)
    {
        if (device->CreateDepthStencilSurface(width, height, PixelFormat::D16, 0, 0, false,
                                              m_reflectionDepth) != RENDER_OK)
        {
            m_reflectionDepth = nullptr;
            OutputLog("failed creating depth stencil buffer\n");
            return RENDER_FAIL;
        }
    }
    return RENDER_OK;
}

// Clearing the pointers gives up this object's references. The Managed grid and indices stay, so
// Restore alone is enough afterwards.
void OceanDeviceObjects::Invalidate()
{
    for (auto& buffer : m_animation)
        buffer = nullptr;
    m_terrain = nullptr;
    m_reflectionDepth = nullptr;
    m_reflectionSurface = nullptr;
    m_reflection = nullptr;
}

// Leaves the reflection texture and its surfaces to Invalidate; a full release needs both calls.
void OceanDeviceObjects::Delete()
{
    m_indices = nullptr;
    m_grid = nullptr;
    m_primitiveCount = 0;
    for (auto& buffer : m_animation)
        buffer = nullptr;
    m_terrain = nullptr;
}

bool OceanDeviceObjects::WriteAnimation(int index, const OceanWaves& waves)
{
    // An index outside 0 to 2 is treated like an absent buffer.
    IRenderVertexBuffer* buffer = index >= 0 && index < 3 ? m_animation[index].Get() : nullptr;
    // The size test protects the locked memory: WriteVertices writes as many points as the waves
    // have, while the lock covers m_n * m_n.
    if (buffer == nullptr || !waves.IsReady() || waves.GetSize() != m_n)
        return false;
    const uint32_t bytes = static_cast<uint32_t>(m_n * m_n * 12);
    void* data = nullptr;
    // Discarding the old contents is fine because the whole buffer is rewritten.
    if (buffer->Lock(0, bytes, &data, LOCK_DISCARD) != RENDER_OK || data == nullptr)
        return false;
    waves.WriteVertices(static_cast<float*>(data));
    buffer->Unlock();
    return true;
}

bool OceanDeviceObjects::WriteTerrainHeights(const float* heights, int count)
{
    // An exact match is required, as a smaller count would leave part of the discarded buffer
    // undefined and a larger one would run past its end.
    if (!m_terrain || count != m_n * m_n)
        return false;
    void* data = nullptr;
    const uint32_t bytes = static_cast<uint32_t>(count * sizeof(float));
    if (m_terrain->Lock(0, bytes, &data, LOCK_DISCARD) != RENDER_OK || data == nullptr)
        return false;
    std::memcpy(data, heights, bytes);
    m_terrain->Unlock();
    return true;
}

} // namespace VornEngine
