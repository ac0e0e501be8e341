// Ribbon emitters of a VornX model: a trail of segments following a bone, drawn as an additive
// triangle strip through the shared particle buffer.
#include "core/assets/BufferEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXMath.h"
#include "models/vornx/VornXModel.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneState.h"

namespace VornEngine
{

// Advances the trail to the bone's position for this pose; segments run from the newest at the
// front to the oldest at the back. The colour and widths sampled here are what Draw uses, so it
// must run before each Draw that should show a new pose.
void RibbonEmitter::Setup(int32_t animIndex, int32_t animTime)
{
    anim = animIndex;
    time = animTime;
    const Matrix4& m =
        model ? model->GetSkinningMatrix(parentBone) : EngineGlobals::GetIdentityMatrix();
    const Vector3 p = ColumnTransformPoint(m, pos);
    // The bone's local z axis as a direction: subtracting p removes the translation, and
    // normalising removes the bone's scale, so the ribbon's width depends only on the above and
    // below tracks.
    const Vector3 u = (ColumnTransformPoint(m, pos + Vector3(0, 0, 1)) - p).Normalized();
    const float d = (p - lastPos).Length();

    if (segments.empty())
    {
        // The first pose starts the trail with one segment of no length.
        Segment first;
        first.pos = p;
        first.up = u;
        segments.push_back(first);
    }
    else if (segments.front().len > seglen)
    {
        // The front segment has grown past seglen, so it is fixed in place and a new one starts at
        // the bone. back points from the new position to the previous one, and len0 keeps the full
        // length before any trimming. All writes through f come before the insert, which
        // invalidates the reference.
        Segment& f = segments.front();
        f.back = (lastPos - p).Normalized();
        f.len0 = f.len;
        Segment newest;
        newest.pos = p;
        newest.up = u;
        newest.len = d;
        segments.insert(segments.begin(), newest);
    }
    else
    {
        // Until then the front segment travels with the bone and adds up the distance moved. With
        // a seglen of 10 and steps of 4 it reaches 4, 8 and 12; the next step starts a new segment
        // of length 4.
        Segment& f = segments.front();
        f.pos = p;
        f.up = u;
        f.len += d;
    }

    float sum = 0;
    for (size_t i = 0; i < segments.size(); ++i)
    {
        sum += segments[i].len;
        if (sum > length)
        {
            segments[i].len = sum - length;
            segments.resize(i + 1);
            break;
        }
    }

    // Stored only now, because both the distance d and the back direction need the previous
    // position.
    lastPos = p;
    const Vector3 c = color.GetValue(anim, time);
    currentColor = Vector4(c.x, c.y, c.z, opacity.GetValue(anim, time));
    currentAbove = above.GetValue(anim, time);
    currentBelow = below.GetValue(anim, time);
}

// Draws the trail as Setup left it and changes no segment, so it can run more than once per pose.
void RibbonEmitter::Draw(const SceneState* state)
{
    IRenderDevice* d = state && state->device ? state->device : EngineGlobals::GetRenderDevice();
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    // At least two segments are needed. length and the oldest segment's len0 are divisors below,
    // and the negated comparisons reject NaN as well as zero. The front segment has no len0 of its
    // own until Setup fixes it.
    if (segments.size() < 2 || !(length > 0) || !(segments.back().len0 > 0) || !d || !assets)
        return;
    BufferEntity* buffer = assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_COLOR_TEX);
    if (!buffer || !buffer->GetBuffer())
        return;

    d->SetRenderState(RenderState::AlphaTestEnable, 0);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    d->SetRenderState(RenderState::DestBlend, BLEND_ONE);
    // Texture alpha is multiplied by vertex alpha, so the opacity track fades the whole ribbon.
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
    d->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    TextureEntity* entity = model && texture >= 0 && size_t(texture) < model->m_textures.size()
                                ? model->m_textures[size_t(texture)].entity
                                : nullptr;
    d->SetTexture(0, entity ? entity->GetTexture() : nullptr);
    d->SetStreamSource(0, buffer->GetBuffer(), 0, sizeof(ParticleVertex));

    // The strip: an upper and a lower vertex per segment from the newest, then the two closing
    // vertices past the oldest.
    const uint32_t color = PackParticleColor(currentColor);
    std::vector<float> texDistance(segments.size(), 0);
    for (size_t i = 1; i < segments.size(); ++i)
        texDistance[i] = texDistance[i - 1] + segments[i].len;
    const size_t pairs = segments.size() + 1;
    auto writePair = [&](size_t pair, ParticleVertex* out)
    {
        // The index one past the last segment is the closing pair, which borrows the oldest
        // segment's position and up vector.
        const Segment& s = segments[pair < segments.size() ? pair : segments.size() - 1];
        Vector3 centre = s.pos;
        float u = 0;
        if (pair < segments.size())
            u = texDistance[pair] / length;
        else
        {
            centre = s.pos + s.back * (s.len / s.len0);
            u = 1;
        }
        // The two vertices lie on either side of the centre along up, with v running from 0 at the
        // upper edge to 1 at the lower.
        out[0].pos = centre + s.up * currentAbove;
        out[0].u = u;
        out[0].v = 0;
        out[1].pos = centre - s.up * currentBelow;
        out[1].u = u;
        out[1].v = 1;
        out[0].color = out[1].color = color;
    };

    // With a current effect the strip is drawn inside its first pass; otherwise the fixed vertex
    // format is set. If the effect or its pass fails to begin, nothing is drawn, but the states
    // below are still restored.
    CEffectFile* effect = nullptr;
    if (EffectLibrary* library = EngineGlobals::GetEffectManager())
        effect = library->GetCurrentEffectFile();
    bool begun = false, passBegun = false;
    if (effect)
    {
        begun = effect->Begin();
        passBegun = begun && effect->BeginPass(0);
    }
    else
        d->SetVertexFormat(VF_XYZ | VF_DIFFUSE | VF_TEX1);
    if (!effect || passBegun)
    {
        // Runs of whole pairs; each run after the first starts again from the pair the last
        // one ended with.
        size_t next = 0;
        // A strip needs two pairs for its first triangles, so the loop stops once only the shared
        // last pair is left.
        while (next + 1 < pairs)
        {
            void* bytes = nullptr;
            const uint32_t n = buffer->LockUpTo(uint32_t((pairs - next) * 2), 2, &bytes);
            // Fewer than four vertices make no full quad, and next would not advance, so the loop
            // has to end. A lock that returned any vertices must still be released.
            if (n < 4)
            {
                if (n)
                    buffer->Unlock();
                break;
            }
            auto* out = static_cast<ParticleVertex*>(bytes);
            for (uint32_t k = 0; k < n / 2; ++k)
                writePair(next + k, out + 2 * k);
            buffer->Unlock();
            if (effect)
                effect->CommitChanges();
            d->DrawPrimitive(PrimitiveType::TriangleStrip, buffer->GetRunStart(), n - 2);
            // Steps back one pair so the runs join without a gap. If 10 pairs are wanted and 12
            // vertices are granted, pairs 0 to 5 are drawn as 10 triangles and the next run begins
            // at pair 5.
            next += n / 2 - 1;
        }
    }
    // Each end call depends on its own begin having succeeded, so an effect whose pass failed is
    // still ended.
    if (passBegun)
        effect->EndPass();
    if (begun)
        effect->End();

    // Puts back the blend factors that mode 2 render passes expect to find, and takes vertex alpha
    // out of the stage again.
    d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
}

} // namespace VornEngine
