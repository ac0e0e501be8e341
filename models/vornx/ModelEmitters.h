#pragma once

// The particle and ribbon emitters of a VornX model as its files describe them: tracks,
// shapes, colours and texture tiles. Emission and drawing build on these records.

#include "models/vornx/KeyframeTrack.h"
#include "platform/math/Vector.h"

#include <vector>

namespace VornEngine
{

class CVornXModel;

// The four texture coordinates of a tile's quad corners, in drawing order.
struct ParticleTile
{
    Vector2 tc[4];
};

class ParticleSystem
{
public:
    // The ten float tracks, in the order of the file's params.
    enum Param
    {
        PARAM_SPEED = 0,
        PARAM_VARIATION,
        PARAM_VERTICAL_RANGE, // read, not used
        PARAM_HORIZONTAL_RANGE,
        PARAM_GRAVITY,
        PARAM_LIFESPAN,
        PARAM_RATE,
        PARAM_AREA_LENGTH,
        PARAM_AREA_WIDTH,
        PARAM_DECELERATION,
        PARAM_COUNT
    };
    enum EmitterType
    {
        EMITTER_NONE = 0,
        EMITTER_PLANE = 1,
        EMITTER_SPHERE = 2,
    };

    KeyframeTrack<float> params[PARAM_COUNT];
    float slowdown = 0; // speed decay over life, 0 none
    float rotation = 0; // cone half-angle of the sphere emitter, radians
    float mid = 0.5f;   // life fraction of the middle colour and size
    Vector4 colors[3];  // r, g, b, a at birth, mid and death
    float sizes[3] = {0, 0, 0};
    Vector3 pos;       // in the bone's space
    int32_t blend = 0; // 0 opaque, 1 additive, 2 alpha blend, 3 alpha test, 4 additive alpha
    int32_t order = 0; // tile corner rotation: -1 when the particle type is above 0
    int32_t type = 0;  // particle type: 0 and 2 quads, 1 streaks
    bool billboard = true;
    int32_t rows = 1;
    int32_t cols = 1;
    std::vector<ParticleTile> tiles;
    int32_t texture = -1;    // index into the model's textures
    int32_t parentBone = -1; // index into the model's bones
    int32_t emitterType = EMITTER_NONE;
    CVornXModel* model = nullptr;
    float randomValue = 0; // VornGlobal.random, drawn when the emitter is read

    // The animation state of the last Animate.
    int32_t anim = 0;
    int32_t frame = 0;

    // More tiles than this make one tile (a damaged file must not ask for gigabytes).
    static const int32_t kMaxTiles = 65536;

    // rows x columns tiles; corner j of a tile goes to place (j - order) mod 4.
    void InitTiles(int32_t rowCount, int32_t columnCount);
    // Records the animation state the model was animated with.
    void SetAnimState(int32_t animIndex, int32_t animFrame);
};

class RibbonEmitter
{
public:
    KeyframeTrack<Vector3> color;
    KeyframeTrack<float> opacity;
    KeyframeTrack<float> above; // half-width above the path
    KeyframeTrack<float> below;
    int32_t parentBone = -1; // index into the model's bones
    Vector3 pos;             // in the bone's space
    float length = 0;        // maximum trail length: segment count x segment length
    float seglen = 0;        // a segment closes once longer than this
    int32_t numsegs = 0;
    int32_t texture = -1; // index into the model's textures
    CVornXModel* model = nullptr;
    // The animation state of the last Setup.
    int32_t anim = 0;
    int32_t time = 0;

    void Setup(int32_t animIndex, int32_t animTime);
};

} // namespace VornEngine
