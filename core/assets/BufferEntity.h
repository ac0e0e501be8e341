#pragma once

// A shared dynamic vertex buffer filled in runs: each Lock takes the next run after the ones
// already used (no-overwrite), and starts again from the front (discard) when the rest is too
// short. Streams that draw more than fits lock several runs.

#include "core/assets/AssetEntity.h"
#include "platform/render/RenderResources.h"

namespace VornEngine
{

class BufferEntity : public AssetEntity
{
public:
    enum VertexKind : int32_t
    {
        KIND_POSITION_NORMAL_COLOR_TEX = 0, // 36 bytes
        KIND_POSITION_NORMAL_TEX = 1,       // 32 bytes
        KIND_POSITION_COLOR_TEX = 2,        // 24 bytes
        KIND_CUSTOM = 3,                    // stride set by the owner, no fixed-function format
    };

    BufferEntity() = default;
    explicit BufferEntity(const AssetKey& key) : AssetEntity(key) {}
    BufferEntity(int32_t kind, uint32_t stride, uint32_t vertexCount = 10240);

    AssetType GetType() const override { return AssetType::Buffer; }
    RenderResult RestoreDeviceObjects() override;
    RenderResult InvalidateDeviceObjects() override;

    // Locks count vertices; answers count, or 0 (with out null) when the lock fails or count
    // is more than the buffer holds.
    uint32_t Lock(uint32_t count, void** out);
    // Locks as much of count as the buffer holds, rounded down to a multiple of unit (3 for
    // triangle lists); answers the vertices locked, 0 (with out null) when none could be.
    uint32_t LockUpTo(uint32_t count, uint32_t unit, void** out);
    void Unlock();

    IRenderVertexBuffer* GetBuffer();
    // The first vertex of the last locked run.
    uint32_t GetRunStart() const { return m_runStart; }
    uint32_t GetUsedCount() const { return m_used; }
    uint32_t GetStride() const { return m_stride; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    int32_t GetVertexKind() const { return m_kind; }
    void Setup(int32_t kind, uint32_t stride, uint32_t vertexCount);
    // The fixed-function vertex format of the kind (0 for custom and unknown kinds).
    static uint32_t FormatOfKind(int32_t kind);

private:
    RefPtr<IRenderVertexBuffer> m_buffer;
    int32_t m_kind = KIND_POSITION_NORMAL_COLOR_TEX;
    uint32_t m_runStart = 0;
    uint32_t m_used = 0;
    uint32_t m_vertexCount = 10240;
    uint32_t m_stride = 36;
};

} // namespace VornEngine
