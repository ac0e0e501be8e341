/*
 * Creates a vertex buffer on demand and hands it out in consecutive runs. Lock fetches the buffer
 * through GetBuffer, which makes it when it is missing, and then moves the used count past the run
 * it gave out. The start of that run is kept until the next successful Lock, so a draw must read
 * it before then. Invalidating drops the buffer and resets the used count.
 */
#include "core/assets/BufferEntity.h"

#include "core/globals/EngineGlobals.h"
#include "platform/render/IRenderDevice.h"

namespace VornEngine
{

BufferEntity::BufferEntity(int32_t kind, uint32_t stride, uint32_t vertexCount)
{
    Setup(kind, stride, vertexCount);
}

void BufferEntity::Setup(int32_t kind, uint32_t stride, uint32_t vertexCount)
{
    // Only records the layout: a buffer that already exists keeps its size until it is invalidated
    // and made again.
    m_kind = kind;
    m_stride = stride;
    m_vertexCount = vertexCount;
}

uint32_t BufferEntity::FormatOfKind(int32_t kind)
{
    switch (kind)
    {
    case KIND_POSITION_NORMAL_COLOR_TEX:
        return VF_XYZ | VF_NORMAL | VF_DIFFUSE | VF_TEX1;
    case KIND_POSITION_NORMAL_TEX:
        return VF_XYZ | VF_NORMAL | VF_TEX1;
    case KIND_POSITION_COLOR_TEX:
        return VF_XYZ | VF_DIFFUSE | VF_TEX1;
    default:
        return 0;
    }
}

RenderResult BufferEntity::RestoreDeviceObjects()
{
    // The base init already marks the entity loaded, so the buffer is made whenever it is
    // missing rather than only while the loaded bit is clear.
    SetLoaded(true);
    // A kind outside the enum reports success without a buffer, so Lock then answers 0.
    if (m_buffer || m_kind < KIND_POSITION_NORMAL_COLOR_TEX || m_kind > KIND_CUSTOM)
        return RENDER_OK;
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!device || m_stride == 0 || m_vertexCount == 0)
        return RENDER_FAIL;
    m_used = 0;
    return device->CreateVertexBuffer(m_vertexCount * m_stride, USAGE_DYNAMIC | USAGE_WRITEONLY,
                                      FormatOfKind(m_kind), ResourcePool::Default, m_buffer);
}

RenderResult BufferEntity::InvalidateDeviceObjects()
{
    m_buffer = nullptr;
    m_used = 0;
    SetLoaded(false);
    return RENDER_OK;
}

IRenderVertexBuffer* BufferEntity::GetBuffer()
{
    if (!m_buffer)
        LoadAsset();
    if (!m_buffer)
        RestoreDeviceObjects();
    return m_buffer.Get();
}

uint32_t BufferEntity::Lock(uint32_t count, void** out)
{
    if (out)
        *out = nullptr;
    if (!out || count == 0 || count > m_vertexCount)
        return 0;
    IRenderVertexBuffer* buffer = GetBuffer();
    if (!buffer)
        return 0;
    uint32_t flags = LOCK_NOOVERWRITE;
    // With 100 vertices and 90 used, a run of 10 still fits and starts at 90. A run of 20 does
    // not, so it starts at 0 with discard, which leaves the data of earlier draws intact for the
    // GPU.
    if (m_vertexCount - m_used < count)
    {
        m_used = 0;
        flags = LOCK_DISCARD;
    }
    if (RenderFailed(buffer->Lock(m_used * m_stride, count * m_stride, out, flags)))
    {
        *out = nullptr;
        return 0;
    }
    m_runStart = m_used;
    m_used += count;
    return count;
}

uint32_t BufferEntity::LockUpTo(uint32_t count, uint32_t unit, void** out)
{
    if (unit == 0)
        unit = 1;
    uint32_t take = count < m_vertexCount ? count : m_vertexCount;
    // With room for 100 vertices, a request for 250 in units of 3 takes 99, so no triangle is
    // split between runs.
    take -= take % unit;
    if (take == 0)
    {
        if (out)
            *out = nullptr;
        return 0;
    }
    return Lock(take, out);
}

void BufferEntity::Unlock()
{
    if (m_buffer)
        m_buffer->Unlock();
}

} // namespace VornEngine
