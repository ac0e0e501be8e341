#pragma once

// A sheet of sprite frames: one unit quad per frame (position, colour, texture coordinates),
// cut from a texture laid out in rows and columns.

#include "core/assets/AssetEntity.h"
#include "platform/render/RenderResources.h"

namespace VornEngine
{

class SpriteEntity : public AssetEntity
{
public:
    explicit SpriteEntity(const AssetKey& key) : AssetEntity(key) {}

    AssetType GetType() const override { return AssetType::Sprite; }
    RenderResult InitDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

    void Setup(int32_t frameCount, int32_t rows, int32_t columns);
    int32_t GetFrameCount() const { return m_frameCount; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetColumns() const { return m_columns; }
    // Four vertices per frame, 24 bytes each; frame i starts at vertex 4 i.
    IRenderVertexBuffer* GetBuffer();

    static constexpr uint32_t kStride = 24;
    static constexpr int32_t kMaxFrames = 65536;

private:
    RefPtr<IRenderVertexBuffer> m_buffer;
    int32_t m_frameCount = 0;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
};

} // namespace VornEngine
