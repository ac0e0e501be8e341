// Particle systems of a VornX model: one list per owner, emission from a plane or a sphere on
// the parent bone, ageing, and drawing camera-facing quads or streaks through the shared
// particle buffer in runs.
#include "core/assets/BufferEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/EngineRandom.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/ModelParticleStep.h"
#include "models/vornx/VornXMath.h"
#include "models/vornx/VornXModel.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/objects/BaseObject.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{
namespace
{

// Must match the layout of ParticleVertex: position 12 bytes, colour 4 and one texture coordinate
// pair 8.
constexpr uint32_t kParticleFormat = VF_XYZ | VF_DIFFUSE | VF_TEX1;
const Vector2 kWholeTexture[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};

IRenderDevice* DeviceOf(const SceneState* state)
{
    return state && state->device ? state->device : EngineGlobals::GetRenderDevice();
}

float Value(const KeyframeTrack<float>& track, int32_t a, int32_t t)
{
    return track.GetValue(a, t);
}

Vector4 Lerp4(const Vector4& a, const Vector4& b, float r)
{
    return Vector4(a.x + (b.x - a.x) * r, a.y + (b.y - a.y) * r, a.z + (b.z - a.z) * r,
                   a.w + (b.w - a.w) * r);
}

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives floor(127.5 + 0.5) = 128.
uint32_t Channel(float c)
{
    if (c >= 1)
        return 255;
    if (c <= 0)
        return 0;
    return uint32_t(std::floor(c * 255 + 0.5f));
}

} // namespace

// Alpha goes in the top byte: red 1 with alpha 0.5 packs to 0x80FF0000.
uint32_t PackParticleColor(const Vector4& c)
{
    return (Channel(c.w) << 24) | (Channel(c.x) << 16) | (Channel(c.y) << 8) | Channel(c.z);
}

// The step keeps plain pointers, so a system must leave it before its memory goes.
ParticleSystem::~ParticleSystem()
{
    ModelParticleStep::Leave(this);
}

// Calls without a current object share the one list kept under the empty owner.
ParticleOwner ParticleSystem::OwnerOf(const SceneState* state)
{
    if (!state || !state->currentObject)
        return ParticleOwner();
    const VornScripting::CWeakTarget* target = state->currentObject;
    return target->GetWeakToken();
}

ParticleList* ParticleSystem::GetParticleList(const SceneState* state, bool create)
{
    const ParticleOwner owner = OwnerOf(state);
    auto it = lists.find(owner);
    if (it != lists.end())
        return &it->second;
    if (!create)
        return nullptr;
    ParticleList& list = lists[owner];
    // An empty owner counts as expired too; this flag lets StepLists tell it from an owner that
    // was deleted.
    list.hasOwner = !owner.expired();
    // Starting at the current origin makes the first shift zero.
    list.lastOrigin = ISceneServices::Get().GetRenderOrigin();
    return &list;
}

// Builds the particle in model space from the parent bone's matrices; Simulate moves it to render
// space where needed. Its size stays 0 until the first Update sets size and colour from its age.
Particle ParticleSystem::NewParticle(int32_t a, int32_t t) const
{
    Particle p;
    const Matrix4& m =
        model ? model->GetSkinningMatrix(parentBone) : EngineGlobals::GetIdentityMatrix();
    const Matrix4& mr =
        model ? model->GetSkinningRotation(parentBone) : EngineGlobals::GetIdentityMatrix();
    Vector3 direction;
    if (emitterType == EMITTER_PLANE)
    {
        // Halved because the offsets run to both sides of the emitter's centre.
        const float w = Value(params[PARAM_AREA_WIDTH], a, t) / 2;
        const float l = Value(params[PARAM_AREA_LENGTH], a, t) / 2;
        const float dx = EngineRandom::RandomFloat(-w, w);
        const float dz = EngineRandom::RandomFloat(-l, l);
        p.pos = ColumnTransformPoint(m, Vector3(pos.x + dx, pos.y, pos.z + dz));
        direction = ColumnTransformPoint(mr, Vector3(0, -1, 0)).Normalized();
        p.down = Vector3(0, -1, 0);
    }
    else
    {
        // One angle serves both position and direction, so a particle starts on the rim and leaves
        // towards its own side of the cone. A rotation of 0 gives (0, -1, 0), straight along the
        // axis, and larger angles open the cone.
        const float theta = EngineRandom::RandomFloat(0, 6.2831855f);
        p.pos = ColumnTransformPoint(
            m, Vector3(pos.x + std::cos(theta) * Value(params[PARAM_AREA_LENGTH], a, t), pos.y,
                       pos.z + std::sin(theta) * Value(params[PARAM_AREA_WIDTH], a, t)));
        const Vector3 cone(std::sin(rotation) * std::cos(theta), -std::cos(rotation),
                           std::sin(rotation) * std::sin(theta));
        direction = ColumnTransformPoint(mr, cone.Normalized()).Normalized();
        p.down = ColumnTransformPoint(mr, Vector3(0, -1, 0));
    }
    // The variation is a share of the speed: speed 10 with variation 0.2 gives 8 to 12.
    const float v = Value(params[PARAM_VARIATION], a, t);
    p.speed =
        direction * (Value(params[PARAM_SPEED], a, t) * (1 + EngineRandom::RandomFloat(-v, v)));
    p.origin = p.pos;
    p.maxlife = Value(params[PARAM_LIFESPAN], a, t);
    // A grid of 2 x 4 tiles draws an index from 0 to 7.
    p.tile = EngineRandom::RandomInt(0, rows * cols - 1);
    return p;
}

bool ParticleSystem::Update(float dt, const Vector3& shift, ParticleList& list) const
{
    // Gravity comes from the animation state stored in the list, so a list whose owner no longer
    // simulates keeps the value of its last frame.
    const float g = Value(params[PARAM_GRAVITY], list.anim, list.frame);
    // Moves and ages one particle, then tells whether its life is over.
    auto dies = [&](Particle& p)
    {
        p.speed += p.down * (g * dt);
        // The decay scales this step's movement and leaves the stored speed alone. With slowdown 2
        // at 0.5 seconds, the particle moves at exp(-1), about 0.37 of its speed.
        const float m = slowdown > 0 ? std::exp(-slowdown * p.life) : 1.0f;
        p.pos += p.speed * (m * dt);
        if (list.worldSpace)
        {
            // Render space moves with the render origin, so both points shift to stay at the same
            // world place. If the origin goes from 100 to 110 the shift is -10, and a particle at
            // 5 moves to -5.
            p.pos += shift;
            p.origin += shift;
        }
        p.life += dt;
        // A lifespan of 0 or less ends the particle at its first update.
        const float r = p.maxlife > 0 ? p.life / p.maxlife : 1.0f;
        if (r >= 1)
            return true;
        // Two legs: birth to mid, then mid to death. The test on mid avoids dividing by zero, and
        // with mid at 1 the second leg is never reached because r is below 1. For mid 0.5 and r
        // 0.75, q is 0.5, halfway between the middle and the last values.
        if (r <= mid && mid > 0)
        {
            p.size = sizes[0] + (sizes[1] - sizes[0]) * (r / mid);
            p.color = Lerp4(colors[0], colors[1], r / mid);
        }
        else
        {
            const float q = (r - mid) / (1 - mid);
            p.size = sizes[1] + (sizes[2] - sizes[1]) * q;
            p.color = Lerp4(colors[1], colors[2], q);
        }
        return false;
    };
    list.particles.erase(std::remove_if(list.particles.begin(), list.particles.end(), dies),
                         list.particles.end());
    return !list.particles.empty();
}

// Expects SetAnimState to have stored the current animation state and, for render-space lists, the
// model's world matrix on top of the stack. Old particles age before new ones are emitted, so a
// newborn is first aged in the next step.
void ParticleSystem::Simulate(const SceneState* state, float dt)
{
    ParticleList& list = *GetParticleList(state, true);
    list.anim = anim;
    list.frame = frame;
    ModelParticleStep::Join(this);
    // Tells StepLists that this list has already been aged in this frame.
    list.state |= ParticleList::STATE_UPDATED;
    Vector3 shift(0, 0, 0);
    if (list.worldSpace)
    {
        const Vector3 origin = ISceneServices::Get().GetRenderOrigin();
        shift = list.lastOrigin - origin;
        list.lastOrigin = origin;
    }
    Update(dt, shift, list);
    // Particles already alive have aged above; an unknown emitter type just adds none.
    if (emitterType != EMITTER_PLANE && emitterType != EMITTER_SPHERE)
        return;
    // The fraction left over is carried on, so low rates still emit. A rate of 25 at 0.05 seconds
    // gives 1.25: one particle now and 0.25 kept for the next step.
    const float e = Value(params[PARAM_RATE], list.anim, list.frame) * dt + list.remainder;
    if (e < 1)
    {
        list.remainder = e > 0 ? e : 0;
        return;
    }
    const float n = std::floor(e);
    list.remainder = e - n;
    // Birth points are fixed in render space with the matrix of this moment, so later movement of
    // the model leaves the particles behind.
    const Matrix4& world = EngineGlobals::GetWorldMatrixStack()->Top();
    for (int64_t i = 0; i < int64_t(n); ++i)
    {
        Particle p = NewParticle(list.anim, list.frame);
        if (list.worldSpace)
        {
            p.pos = Vector3::TransformCoord(p.pos, world);
            p.origin = Vector3::TransformCoord(p.origin, world);
        }
        // A full list drops newcomers and keeps the particles it has.
        if (list.particles.size() < kMaxParticles)
            list.particles.push_back(p);
    }
}

// Render-space lists are only marked here and drawn by StepLists. Others are drawn at once,
// because they need the model's matrix that is on the stack now.
void ParticleSystem::DrawCurrent(const SceneState* state)
{
    ParticleList* list = GetParticleList(state, false);
    if (!list)
        return;
    list->state |= ParticleList::STATE_DRAWN;
    if (!list->worldSpace)
        Draw(state, *list);
}

// A list simulated this frame is drawn only if it was also asked to draw. One that was not
// simulated is aged here without new emission, so its trail fades out after its owner stops
// updating.
int ParticleSystem::StepLists(const SceneState* state, const Vector3& renderOrigin)
{
    int drawn = 0;
    const float dt = state ? float(state->elapsedTime) : 0.0f;
    for (auto it = lists.begin(); it != lists.end();)
    {
        // An owner the scene deleted takes its particles with it.
        if (it->second.hasOwner && it->first.expired())
        {
            // erase gives the next list, so the loop must skip its own increment.
            it = lists.erase(it);
            continue;
        }
        ParticleList& list = it->second;
        if (list.state & ParticleList::STATE_UPDATED)
        {
            list.state &= uint8_t(~ParticleList::STATE_UPDATED);
            if (list.worldSpace && (list.state & ParticleList::STATE_DRAWN))
            {
                Draw(state, list);
                ++drawn;
                list.state &= uint8_t(~ParticleList::STATE_DRAWN);
            }
        }
        else if (list.worldSpace)
        {
            const Vector3 shift = list.lastOrigin - renderOrigin;
            list.lastOrigin = renderOrigin;
            if (Update(dt, shift, list))
            {
                Draw(state, list);
                ++drawn;
            }
        }
        ++it;
    }
    return drawn;
}

// Corners are numbered through the whole list, six to a particle, so writing can resume at any of
// them. Corner 15 belongs to particle 2 and is its vertex 3, which uses quad corner 0.
void ParticleSystem::WriteCorners(const ParticleList& list, const Vector3 basis[3],
                                  ParticleVertex* out, size_t firstCorner, size_t count) const
{
    // With 1 / sqrt(2) each corner lies exactly size away from the centre, so size is half the
    // quad's diagonal and not its side.
    const float s = 0.70710677f;
    const Vector3& r = basis[1];
    const Vector3& u = basis[2];
    Vector3 c[4];
    if (billboard)
    {
        c[0] = (u - r) * s;
        c[1] = (u + r) * s;
        c[2] = (r - u) * s;
        c[3] = (r + u) * -s;
    }
    else
    {
        // Without billboarding the quad lies flat in the x-z plane.
        c[0] = Vector3(-s, 0, s);
        c[1] = Vector3(s, 0, s);
        c[2] = Vector3(s, 0, -s);
        c[3] = Vector3(-s, 0, -s);
    }
    // Half-width directions of a streak: sideways on screen, or along y without billboarding.
    const Vector3 e1 = billboard ? -r : Vector3(0, -1, 0);
    const Vector3 e2 = billboard ? r : Vector3(0, 1, 0);
    static const int kCornerOfVertex[6] = {0, 1, 2, 0, 2, 3};
    for (size_t k = 0; k < count; ++k, ++out)
    {
        const size_t corner = firstCorner + k;
        const Particle& p = list.particles[corner / 6];
        const int j = kCornerOfVertex[corner % 6];
        if (type == 1)
        {
            // Streaks from the birth point: p + e1, p + e2, o + e2, o + e1.
            const Vector3 streak[4] = {p.pos + e1 * p.size, p.pos + e2 * p.size,
                                       p.origin + e2 * p.size, p.origin + e1 * p.size};
            out->pos = streak[j];
        }
        else
        {
            out->pos = p.pos + c[j] * p.size;
        }
        // A tile index with no entry, as when InitTiles left the grid empty, shows the whole
        // texture.
        const Vector2* tc =
            p.tile >= 0 && size_t(p.tile) < tiles.size() ? tiles[p.tile].tc : kWholeTexture;
        out->u = tc[j].x;
        out->v = tc[j].y;
        out->color = PackParticleColor(p.color);
    }
}

void ParticleSystem::Draw(const SceneState* state, ParticleList& list)
{
    IRenderDevice* d = DeviceOf(state);
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (list.particles.empty() || !d || !assets || (type != 0 && type != 1 && type != 2))
        return;
    BufferEntity* buffer = assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_COLOR_TEX);
    if (!buffer || !buffer->GetBuffer())
        return;
    MatrixStack* worldStack = EngineGlobals::GetWorldMatrixStack();
    // These particles are already placed in render space, so the model's matrix must not move them
    // again. The early returns lie above this push, which keeps it paired with the pop below.
    if (list.worldSpace)
        worldStack->Push(Matrix4::Identity());

    // The camera-facing basis: d towards the eye, r right, u up, in the particles' space.
    Vector3 basis[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    if (billboard)
    {
        Matrix4 v = EngineGlobals::GetViewMatrixStack()->Top();
        // Adds the world matrix, so that the inverse leads from eye space back into the particles'
        // own space.
        if (!list.worldSpace)
            v = worldStack->Top() * v;
        Matrix4 q;
        // The transpose fits the column-vector helper. If the matrix has no inverse, the plain
        // axes set above remain.
        if (Matrix4::Inverse(Matrix4::Transpose(v), q))
        {
            const Vector3 eye = ColumnTransformPoint(q, Vector3(0, 0, 0));
            // One basis serves the whole list, facing the eye from a single point: the emitter's
            // position, or the particles' average in render space.
            Vector3 reference = pos;
            if (list.worldSpace)
            {
                reference = Vector3(0, 0, 0);
                for (const Particle& p : list.particles)
                    reference += p.pos;
                reference = reference * (1.0f / float(list.particles.size()));
            }
            const Vector3 dir = (eye - reference).Normalized();
            const Vector3 up = (ColumnTransformPoint(q, Vector3(0, 1, 0)) - eye).Normalized();
            const Vector3 right = Vector3::Cross(up, dir).Normalized();
            basis[0] = dir;
            basis[1] = right;
            // Up is worked out again so that it is square to both dir and right even when the view
            // looks at the particles from an angle.
            basis[2] = Vector3::Cross(dir, right).Normalized();
        }
    }

    CEffectFile* effect = nullptr;
    if (EffectLibrary* library = EngineGlobals::GetEffectManager())
        effect = library->GetCurrentEffectFile();
    // Goes through the current effect when there is one, otherwise straight to the device.
    auto alphaTest = [&](bool on)
    {
        if (effect)
            effect->EnableAlphaTesting(on);
        else
            d->SetRenderState(RenderState::AlphaTestEnable, on ? 1 : 0);
    };
    auto alphaBlend = [&](bool on)
    {
        if (effect)
            effect->EnableAlphaBlending(on);
        else
            d->SetRenderState(RenderState::AlphaBlendEnable, on ? 1 : 0);
    };
    alphaTest(blend == 3);
    alphaBlend(blend == 1 || blend == 2 || blend == 4);
    if (blend == 1 || blend == 2 || blend == 4)
    {
        // Source and destination factors: 1 adds the plain colour, 2 mixes by alpha, 4 adds the
        // colour weighted by alpha.
        d->SetRenderState(RenderState::SrcBlend, blend == 1 ? BLEND_ONE : BLEND_SRCALPHA);
        d->SetRenderState(RenderState::DestBlend, blend == 2 ? BLEND_INVSRCALPHA : BLEND_ONE);
    }
    if (blend == 4)
    {
        // Multiplies texture alpha by the particle's alpha: 0.5 and 0.5 blend at 0.25.
        d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
        d->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
        d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    }

    // An index outside the model's textures leaves the device texture null.
    TextureEntity* textureEntity =
        model && texture >= 0 && size_t(texture) < model->m_textures.size()
            ? model->m_textures[size_t(texture)].entity
            : nullptr;
    IRenderBaseTexture* deviceTexture = textureEntity ? textureEntity->GetTexture() : nullptr;
    auto render = [&]()
    {
        d->SetStreamSource(0, buffer->GetBuffer(), 0, sizeof(ParticleVertex));
        const size_t total = list.particles.size() * 6;
        // Counts corners, not particles, so a run may end between the two triangles of a quad.
        // After 9 corners the next run begins with the second triangle of particle 1.
        size_t done = 0;
        while (done < total)
        {
            void* bytes = nullptr;
            const uint32_t n =
                buffer->LockUpTo(uint32_t(std::min<size_t>(total - done, UINT32_MAX)), 3, &bytes);
            // Leaves only the lambda, so the pass, the effect and the matrix stack are still
            // closed below.
            if (n == 0)
                return;
            WriteCorners(list, basis, static_cast<ParticleVertex*>(bytes), done, n);
            buffer->Unlock();
            d->DrawPrimitive(PrimitiveType::TriangleList, buffer->GetRunStart(), n / 3);
            done += n;
        }
    };
    if (effect)
    {
        if (effect->Begin())
        {
            if (effect->BeginPass(0))
            {
                // The texture changes inside an open pass, so CommitChanges has to come before the
                // draw calls.
                effect->SetD3DTexture(0, deviceTexture);
                effect->CommitChanges();
                render();
                effect->EndPass();
            }
            effect->End();
        }
    }
    else
    {
        d->SetTexture(0, deviceTexture);
        d->SetVertexFormat(kParticleFormat);
        if (EffectLibrary* library = EngineGlobals::GetEffectManager())
            library->UpdateD3DPipelineTransform(true, false, false);
        else
            d->SetTransform(TransformKind::World,
                            RenderMatrix::FromFloats(worldStack->Top().Data()));
        render();
    }
    if (list.worldSpace)
        worldStack->Pop();
    // Puts back the alpha stage that blend 4 changed, so that later draws do not inherit it.
    if (blend == 4)
        d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
    // Returns the factors to ordinary alpha blending; blend 2 has set exactly these and needs no
    // reset.
    if (blend == 4 || blend == 1 || blend > 4)
    {
        d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
        d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    }
}

} // namespace VornEngine
