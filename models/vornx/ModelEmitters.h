#pragma once

// The particle and ribbon emitters of a VornX model as its files describe them: tracks,
// shapes, colours and texture tiles. Emission and drawing build on these records.

#include "core/handles/WeakTarget.h"
#include "models/vornx/KeyframeTrack.h"
#include "platform/math/Vector.h"

#include <map>
#include <memory>
#include <vector>

namespace VornEngine
{

class CVornXModel;
class CEffectFile;
struct SceneState;

struct Particle
{
    Vector3 pos;
    Vector3 speed;
    Vector3 down;
    Vector3 origin; // where it was born
    float size = 0;
    float life = 0; // seconds lived
    float maxlife = 0;
    int32_t tile = 0;
    Vector4 color;
};

// The particles of one owner that shows the model.
struct ParticleList
{
    enum State : uint8_t
    {
        STATE_UPDATED = 0x1, // simulated this frame
        STATE_DRAWN = 0x2,   // asked to draw this frame
    };
    std::vector<Particle> particles; // emission order
    bool worldSpace = true;          // particles live in render space from their birth
    Vector3 lastOrigin;              // the render origin of the last step
    uint8_t state = 0;
    int32_t anim = 0;
    int32_t frame = 0;
    float remainder = 0;   // the fraction of a particle carried to the next step
    bool hasOwner = false; // made for a scene object, not for drawing without one
};

// The owner of a particle list: the scene object's weak token, so a deleted owner's list is
// never taken over by a new object at the same address.
using ParticleOwner = std::weak_ptr<VornScripting::CWeakTarget::Token>;

// The 24-byte vertex of particles and ribbons.
struct ParticleVertex
{
    Vector3 pos;
    uint32_t color = 0; // A, R, G, B bytes
    float u = 0;
    float v = 0;
};
static_assert(sizeof(ParticleVertex) == 24, "device layout");

// A colour as A, R, G, B bytes, each channel clamped and rounded.
uint32_t PackParticleColor(const Vector4& color);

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

    static constexpr size_t kMaxParticles = 10000;
    // The lists by owner; emission and drawing (ModelParticles.cpp).
    std::map<ParticleOwner, ParticleList, std::owner_less<ParticleOwner>> lists;

    ParticleSystem() = default;
    // Leaves the scene's particle step.
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // rows x columns tiles; corner j of a tile goes to place (j - order) mod 4.
    void InitTiles(int32_t rowCount, int32_t columnCount);
    // Records the animation state the model was animated with.
    void SetAnimState(int32_t animIndex, int32_t animFrame);

    // The owner of the scene state's current object (an empty owner without one).
    static ParticleOwner OwnerOf(const SceneState* state);
    // The current owner's list; with create, a missing one is made.
    ParticleList* GetParticleList(const SceneState* state, bool create);
    // Ages the current owner's list, emits for the animation state and joins the particle step.
    void Simulate(const SceneState* state, float dt);
    // Ages and moves a list by dt, shifted by the render-origin change; false once empty.
    bool Update(float dt, const Vector3& shift, ParticleList& list) const;
    // A new particle of the emitter for the animation state (plane or sphere).
    Particle NewParticle(int32_t a, int32_t t) const;
    // Marks the current owner's list drawn; lists in render space wait for the particle step.
    void DrawCurrent(const SceneState* state);
    void Draw(const SceneState* state, ParticleList& list);
    // The particle step of the frame for this system's lists (see ModelParticleStep.h).
    // The number of lists drawn.
    int StepLists(const SceneState* state, const Vector3& renderOrigin);

private:
    // The six corners of each particle, from the first particle on.
    void WriteCorners(const ParticleList& list, const Vector3 basis[3], ParticleVertex* out,
                      size_t firstCorner, size_t count) const;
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

    struct Segment
    {
        Vector3 pos;
        Vector3 up;   // unit
        Vector3 back; // unit, towards the older segment; set when closed
        float len = 0;
        float len0 = 0; // the length when it was closed
    };
    std::vector<Segment> segments; // newest first
    Vector3 lastPos;               // the attachment point's model-space position
    Vector4 currentColor;
    float currentAbove = 0;
    float currentBelow = 0;

    // Moves the trail to the bone's current pose and evaluates the tracks (ModelRibbons.cpp).
    void Setup(int32_t animIndex, int32_t animTime);
    // Nothing for fewer than 2 segments or a length of 0.
    void Draw(const SceneState* state);
};

} // namespace VornEngine
