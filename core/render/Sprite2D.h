#pragma once

// Screen-space sprites drawn in batches: each Draw adds a textured quad, and quads that share
// a texture go to the device in one draw when the texture changes, at Flush or at End. The
// 2D drawing of the GUI and the font entity's sprite use it.

#include "platform/render/IRenderDevice.h"

#include <vector>

namespace VornEngine
{

enum SpriteFlags : uint32_t
{
    SPRITE_DONOTSAVESTATE = 0x1,          // End leaves the states as the batch set them
    SPRITE_DONOTMODIFY_RENDERSTATE = 0x2, // Begin sets no state: the caller has
    SPRITE_ALPHABLEND = 0x10,
};

struct SpriteVertex
{
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

class CSprite2D
{
public:
    explicit CSprite2D(IRenderDevice* device = nullptr) : m_device(device) {}
    ~CSprite2D();
    CSprite2D(const CSprite2D&) = delete;
    CSprite2D& operator=(const CSprite2D&) = delete;

    void SetDevice(IRenderDevice* device) { m_device = device; }
    RenderResult Begin(uint32_t flags);
    // Adds a quad: source rectangle of the texture (null: all of it), its point that lands on
    // position (null: the top-left corner), position with z (null: the origin), and colour.
    RenderResult Draw(IRenderBaseTexture* texture, const RenderRect* source, const Float3* center,
                      const Float3* position, RenderColor color);
    RenderResult Flush();
    RenderResult End();

    // A 2D transform of the positions (row vectors: x' = x m11 + y m21 + m41).
    void SetTransform(const RenderMatrix& transform) { m_transform = transform; }
    const RenderMatrix& GetTransform() const { return m_transform; }
    bool InBatch() const { return m_begun; }
    const std::vector<SpriteVertex>& PendingVertices() const { return m_vertices; }

private:
    void SaveStates();
    void SetStates();
    void RestoreStates();

    IRenderDevice* m_device;
    bool m_begun = false;
    uint32_t m_flags = 0;
    RenderMatrix m_transform;
    RefPtr<IRenderBaseTexture> m_batchTexture;
    std::vector<SpriteVertex> m_vertices;

    struct Saved
    {
        uint32_t renderStates[9];
        uint32_t stageStates[6];
        uint32_t samplerStates[4];
        RefPtr<IRenderBaseTexture> texture;
        RefPtr<IRenderVertexLayout> layout;
        uint32_t vertexFormat = 0;
    } m_saved;
};

} // namespace VornEngine
