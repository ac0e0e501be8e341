#pragma once

#include "scene/objects/BaseObject.h"

namespace VornEngine
{

class SpriteEntity;
class IRenderDevice;
class TextureEntity;

// A textured, frame-animated quad: a floor (mode 0), a billboard (modes other than 0 and 2)
// or drawn by its own matrix (mode 2). Its sprite's buffer holds four vertices per frame in
// the scene's batch format: position, colour, uv (24 bytes). In the main frame's solid and far
// passes it joins the batch list; in the batch pass it draws under the batch's bindings; anywhere
// else it binds its own buffer, texture and format.
class CFloorObject : public CBaseObject
{
public:
    enum FloorFlags : int32_t
    {
        MODE_MASK = 0x7,
        MODE_FLOOR = 0,
        MODE_OWN_MATRIX = 2,
        FLOOR_ALPHA_BLENDED = 0x8,
    };
    static constexpr uint32_t kStride = 24;
    static constexpr int32_t kTechnique = 15;

    CFloorObject();
    ~CFloorObject() override;

    int GetType() override { return TYPE_FLOOR; }
    int Draw(SceneState* state) override;
    void GetPosition(Vector3& out) override { out = m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    AssetEntity* GetPrimaryAsset() override;

    // One reference of each asset; the frames are the sprite's.
    void InitObject(SpriteEntity* sprite, TextureEntity* texture, float a, float b, float c,
                    float width, float height, int32_t floorFlags);
    void SetMatrix(const Matrix4& m) { m_matrix = m; }
    int32_t GetFloorFlags() const { return m_floorFlags; }
    void SetFrames(int32_t count, int32_t first, int32_t last);
    void SetLoop(bool loop) { m_loop = loop; }
    void SetAnimated(bool animated) { m_animated = animated; }
    void SetFrameInterval(double seconds) { m_interval = seconds; }
    // The floor's colour; the sprite's vertices carry their own, which drawing uses.
    uint32_t GetColour() const { return m_colour; }
    void SetColour(uint32_t argb) { m_colour = argb; }
    int32_t GetFrameOffset() const { return m_offset; }
    // Advances the frame by the elapsed time.
    void Animate(double elapsed) override;
    // The world matrix of the mode (the animation advanced in modes other than 2).
    Matrix4 ComputeWorld(SceneState* state);

    // The batch pass's states for a floor: culling off, depth writes on, blending by flag 8;
    // End puts them back.
    static void BeginBatch(IRenderDevice* device, int32_t floorFlags);
    static void EndBatch(IRenderDevice* device, int32_t floorFlags);
    // The batch pass over the state's batch list: no shader, the batch format, and per new
    // buffer its buffer and texture bound and its batch begun. Returns the floors drawn.
    static int DrawBatch(SceneState* state);

private:
    SpriteEntity* m_sprite = nullptr;
    TextureEntity* m_texture = nullptr;
    float m_unused[3] = {0, 0, 0};
    float m_quadWidth = 1, m_quadHeight = 1;
    Matrix4 m_matrix = Matrix4::Identity();
    int32_t m_floorFlags = 0;
    uint32_t m_colour = 0xFF000000;
    int32_t m_frameCount = 1, m_offset = 0, m_first = 0, m_last = 0;
    bool m_loop = true, m_animated = true;
    double m_interval = 0.1, m_time = 0;
    Vector3 m_position;
};

} // namespace VornEngine
