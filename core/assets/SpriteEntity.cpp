/*
 * Builds a vertex buffer with one quad per frame of a sprite sheet and hands it out on request.
 * Setup must supply the frame count and grid before the first load, because the texture
 * coordinates are written only when the buffer is made. The buffer lives in the managed pool and
 * is dropped by DeleteDeviceObjects.
 */
#include "core/assets/SpriteEntity.h"

#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderDevice.h"

#include <cstring>

namespace VornEngine
{

void SpriteEntity::Setup(int32_t frameCount, int32_t rows, int32_t columns)
{
    m_frameCount = frameCount;
    m_rows = rows;
    m_columns = columns;
}

RenderResult SpriteEntity::InitDeviceObjects()
{
    SetLoaded(true);
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    // A sheet with no frames, rows or columns gets no buffer and still reports success. The test
    // also keeps zero out of the divisions below.
    if (m_buffer || m_frameCount <= 0 || m_rows <= 0 || m_columns <= 0)
        return RENDER_OK;
    if (!device)
        return RENDER_FAIL;
    // The frame count comes from scripts: a huge one would wrap the buffer size.
    if (m_frameCount > kMaxFrames)
    {
        OutputLog("error: a sprite of %d frames is more than the %d it may have\n", m_frameCount,
                  kMaxFrames);
        return RENDER_FAIL;
    }
    RefPtr<IRenderVertexBuffer> buffer;
    // At the limit of 65536 frames the size is 65536 * 4 * 24 = 6291456 bytes, well within 32
    // bits.
    RenderResult result =
        device->CreateVertexBuffer(uint32_t(m_frameCount) * 4 * kStride, USAGE_WRITEONLY,
                                   VF_XYZ | VF_DIFFUSE | VF_TEX1, ResourcePool::Managed, buffer);
    if (RenderFailed(result))
        return result;
    void* bytes = nullptr;
    result = buffer->Lock(0, 0, &bytes, 0);
    if (RenderFailed(result))
        return result;
    struct Vertex
    {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    static_assert(sizeof(Vertex) == kStride, "sprite vertex layout");
    Vertex* out = static_cast<Vertex*>(bytes);
    for (int32_t i = 0; i < m_frameCount; ++i)
    {
        // Frames run left to right, then down. With 4 columns and 2 rows, frame 5 is column 1, row
        // 1: u goes from 0.25 to 0.5 and v from 0.5 to 1.
        float column = float(i % m_columns), row = float(i / m_columns);
        float u0 = column / m_columns, u1 = (column + 1) / m_columns;
        float v0 = row / m_rows, v1 = (row + 1) / m_rows;
        // A strip: top-left, top-right, bottom-left, bottom-right.
        *out++ = {-0.5f, 0.5f, 0.0f, 0xFFFFFFFF, u0, v0};
        *out++ = {0.5f, 0.5f, 0.0f, 0xFFFFFFFF, u1, v0};
        *out++ = {-0.5f, -0.5f, 0.0f, 0xFFFFFFFF, u0, v1};
        *out++ = {0.5f, -0.5f, 0.0f, 0xFFFFFFFF, u1, v1};
    }
    buffer->Unlock();
    // Kept only once it is filled, so a failed create or lock leaves the member null.
    m_buffer = buffer;
    return RENDER_OK;
}

RenderResult SpriteEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    m_buffer = nullptr;
    return RENDER_OK;
}

IRenderVertexBuffer* SpriteEntity::GetBuffer()
{
    LoadAsset();
    return m_buffer.Get();
}

} // namespace VornEngine
