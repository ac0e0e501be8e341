// Animating an MDX model: key look-up within a sequence window, blending of the current and
// the fading sequence, node transforms along the evaluation order, the clock, and the alpha
// of layers and geoset animations.
#include "models/mdx/MDXModel.h"

#include <optional>

namespace VornEngine
{
namespace
{

// The window and frame a look-up runs in.
struct Window
{
    // All three are on the time scale of the keys, milliseconds, and both bounds belong to the
    // window. The keys of all sequences share one track, so the window tells which of them count.
    int32_t frame, start, end;
};

// The interval of keys around t, by binary search; false when t lies outside the keys.
bool FindInterval(const std::vector<uint32_t>& times, int64_t t, size_t& left)
{
    // One key makes no interval, so such a track gives no value.
    if (times.size() < 2)
        return false;
    size_t lo = 0, hi = times.size() - 1;
    while (lo < hi)
    {
        // mid is below hi, so mid + 1 is a valid index. With keys at 0, 100, 200 and 300, t = 150
        // gives mid 1 and left 1; t = 350 moves lo to 2, then 3, and ends without an interval.
        const size_t mid = (lo + hi) / 2;
        if (t < int64_t(times[mid]))
            hi = mid;
        else if (t <= int64_t(times[mid + 1]))
        {
            left = mid;
            return true;
        }
        else
            lo = mid + 1;
    }
    return false;
}

// The value of a track at the window's frame, or nothing when the keys do not cover it. A key
// exactly on the frame is taken before the window is looked at; interpolate is called only
// strictly between two keys.
template <class T, class Interpolate>
std::optional<T> LookUp(const MDXKeyTrack<T>& track, const Window& w, Interpolate interpolate)
{
    size_t l = 0;
    if (!FindInterval(track.times, w.frame, l))
        return std::nullopt;
    const int64_t lt = track.times[l], rt = track.times[l + 1], t = w.frame;
    if (t == lt)
        return track.values[l];
    if (t == rt)
        return track.values[l + 1];
    if (lt < w.start)
    {
        // Both keys lie outside the window, as with keys at 0 and 500 for a window of 100 to 200,
        // so the sequence has no value of its own.
        if (rt > w.end)
            return std::nullopt;
        return track.values[l];
    }
    // The next key belongs beyond this sequence, so the left one holds: with keys at 180 and 260
    // and a window ending at 200, frame 190 takes the value at 180.
    if (rt > w.end)
        return track.values[l];
    // t differs from both keys here, so rt is greater than lt and the division is never by zero.
    const float f = float(t - lt) / float(rt - lt);
    return interpolate(l, f);
}

std::optional<Vector3> LookUpVector(const MDXKeyTrack<Vector3>& track, const Window& w)
{
    if (track.interpolation == MDX_INTERP_NONE)
        return std::nullopt;
    return LookUp(track, w,
                  [&](size_t l, float f)
                  { return track.values[l] + (track.values[l + 1] - track.values[l]) * f; });
}

std::optional<Quaternion> LookUpRotation(const MDXKeyTrack<Quaternion>& track, const Window& w)
{
    // Tracks of the other kinds give no rotation.
    if (track.interpolation != MDX_INTERP_LINEAR && track.interpolation != MDX_INTERP_HERMITE)
        return std::nullopt;
    return LookUp(track, w,
                  [&](size_t l, float f)
                  {
                      const Quaternion& a = track.values[l];
                      const Quaternion& b = track.values[l + 1];
                      if (track.interpolation == MDX_INTERP_LINEAR)
                          return Quaternion::Normalize(Quaternion::Slerp(a, b, f));
                      Quaternion qa, qb, qc;
                      Quaternion::SquadSetup(a, track.inTangents[l], b, track.outTangents[l + 1],
                                             qa, qb, qc);
                      return Quaternion::Squad(a, qa, qb, qc, f);
                  });
}

Window Current(const MDXAnimState& s)
{
    return {s.frame, s.start, s.end};
}
Window Blending(const MDXAnimState& s)
{
    return {s.blendFrame, s.blendStart, s.blendEnd};
}

// Blends the current and the fading state's values of one component.
template <class T, class LookUpFn, class Mix>
std::optional<T> Blend(const MDXAnimState& s, LookUpFn lookUp, Mix mix, bool scaling)
{
    // The weight of the fading state: 0 is the current sequence alone, 1 the fading one alone, and
    // 0.25 lies a quarter of the way from current to fading.
    const float b = s.blendFactor;
    if (b == 0)
        return lookUp(Current(s));
    if (b == 1)
    {
        std::optional<T> blend = lookUp(Blending(s));
        // Only scaling falls back to the current sequence when the fading one has no value; other
        // components then report none.
        return blend || !scaling ? blend : lookUp(Current(s));
    }
    std::optional<T> current = lookUp(Current(s));
    std::optional<T> blend = lookUp(Blending(s));
    if (!blend)
        return current;
    // A component the current sequence does not animate is not faded either; the caller goes on
    // without it.
    if (!current)
        return std::nullopt;
    return mix(*current, *blend, b);
}

// f = 0 gives p0 and f = 1 gives p3.
float CubicBezier(float p0, float p1, float p2, float p3, float f)
{
    // de Casteljau
    const float a = p0 + (p1 - p0) * f, b = p1 + (p2 - p1) * f, c = p2 + (p3 - p2) * f;
    const float d = a + (b - a) * f, e = b + (c - b) * f;
    return d + (e - d) * f;
}

} // namespace

// An index without a sequence changes nothing. The frame goes back to the start even if the
// sequence is already current, and the fade fields are not touched.
void CMDXModel::SetSequence(int32_t index)
{
    const MDXSequence* s = GetSequence(index);
    if (!s)
        return;
    m_state.sequence = index;
    m_state.frame = int32_t(s->startTime);
    m_state.start = int32_t(s->startTime);
    m_state.end = int32_t(s->endTime);
}

void CMDXModel::AdvanceTime(double seconds)
{
    // Seconds become whole milliseconds, so 0.05 moves the frame by 50.
    m_state.frame += int32_t(seconds * 1000);
    if (m_state.blendFactor > 0)
    {
        // The factor falls from 1 to 0 over kBlendTime seconds and stops at 0. The fading frame
        // does not move, so the old pose is held while it fades.
        m_state.blendFactor -= float(seconds / kBlendTime);
        if (m_state.blendFactor < 0)
            m_state.blendFactor = 0;
    }
    // The end frame itself is still shown. Past it the frame returns to exactly the start, with
    // the overshoot dropped; CMDXAnimInstance::AdvanceTime compares the two to notice the wrap.
    if (m_state.frame > m_state.end)
    {
        const MDXSequence* s = GetSequence(m_state.sequence);
        if (s && s->PlaysOnce())
            SetSequence(m_standSequence);
        else
            m_state.frame = m_state.start;
    }
}

// Sets the node's world and skin matrices from its tracks and the parent's world matrix, which
// must already be up to date for this frame.
void CMDXModel::ComputeNode(MDXNode& node, const Matrix4& parent)
{
    if (node.flags == MDXNode::kBillboarded)
    {
        // Faces the camera: the parent's and the view's rotation are undone about the pivot.
        Matrix4 turn = parent * m_billboardRotation;
        // Without its translation, the inverse undoes only the turning and leaves the node in its
        // place.
        turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0;
        Matrix4 undo;
        // A matrix that cannot be inverted leaves the node unturned.
        if (!Matrix4::Inverse(turn, undo))
            undo = Matrix4::Identity();
        node.world = undo * node.local * parent;
        node.skin = node.inversePivot * node.world;
        return;
    }
    const auto rotation =
        node.rotation.Count() == 0
            ? std::nullopt
            : Blend<Quaternion>(
                  m_state, [&](const Window& w) { return LookUpRotation(node.rotation, w); },
                  [](const Quaternion& c, const Quaternion& b, float f)
                  { return Quaternion::Normalize(Quaternion::Slerp(c, b, f)); },
                  false);
    auto mixVector = [](const Vector3& c, const Vector3& b, float f) { return c + (b - c) * f; };
    const auto scaling =
        node.scaling.Count() == 0
            ? std::nullopt
            : Blend<Vector3>(
                  m_state, [&](const Window& w) { return LookUpVector(node.scaling, w); },
                  mixVector, true);
    const auto translation =
        node.translation.Count() == 0
            ? std::nullopt
            : Blend<Vector3>(
                  m_state, [&](const Window& w) { return LookUpVector(node.translation, w); },
                  mixVector, false);
    // A node with no value at this frame keeps its rest transform and just follows its parent.
    if (!rotation && !scaling && !translation)
        node.world = node.local * parent;
    else
    {
        Matrix4 m = Matrix4::Identity();
        if (rotation)
            m = Matrix4::RotationQuaternion(*rotation);
        if (scaling)
            m = m * Matrix4::Scaling(scaling->x, scaling->y, scaling->z);
        // A translation value replaces the rest offset; without one the rest offset still has to
        // be applied, since m holds only rotation and scaling.
        const Vector3 t = translation ? *translation : node.local.GetTranslation();
        node.world = m * Matrix4::Translation(t) * parent;
    }
    // Skinning first moves a vertex into the space of the node's pivot, then out through the
    // animated world matrix.
    node.skin = node.inversePivot * node.world;
}

// Follows the chain from m_firstNode, which has to reach parents before their children, because a
// child reads its parent's finished world matrix.
void CMDXModel::Animate()
{
    const Matrix4 root = Matrix4::Identity();
    // Counting the steps ends the walk even if the next links form a loop.
    size_t steps = 0;
    for (int32_t n = m_firstNode; n >= 0 && size_t(n) < m_nodes.size() && steps < m_nodes.size();
         n = m_nodes[size_t(n)].next, ++steps)
    {
        MDXNode& node = m_nodes[size_t(n)];
        const int32_t p = node.parentId;
        // A node with no valid parent, or named as its own, hangs from the identity.
        const Matrix4& parent =
            p >= 0 && size_t(p) < m_nodes.size() && p != n ? m_nodes[size_t(p)].world : root;
        ComputeNode(node, parent);
        node.visibility = GetGeosetAnimAlpha(node.geosetAnimId, m_state);
    }
}

// The alpha steps from key to key without interpolation, and 1 stands for no animation, no keys or
// no key that applies.
float CMDXModel::GetGeosetAnimAlpha(int32_t index, const MDXAnimState& state) const
{
    if (index < 0 || size_t(index) >= m_geosetAnims.size())
        return 1;
    const MDXKeyTrack<float>& track = m_geosetAnims[size_t(index)].alphaTrack;
    const size_t count = track.Count();
    if (count == 0)
        return 1;
    const int64_t t = state.frame;
    const size_t last = count - 1;
    if (t < int64_t(track.times[last]))
    {
        if (t < int64_t(track.times[0]))
            return 1;
        // The left key must lie within the sequence, so that a key of an earlier sequence does not
        // carry over into this one.
        for (size_t i = 0; i + 1 < count; ++i)
            if (int64_t(track.times[i]) <= t && t <= int64_t(track.times[i + 1]) &&
                int64_t(track.times[i]) >= state.start && int64_t(track.times[i]) <= state.end)
                return track.values[i];
        return 1;
    }
    // From the last key on, its value counts only if it sits right at the sequence start, as a
    // single constant key does; otherwise the alpha is 1.
    return int64_t(track.times[last]) == state.start ? track.values[last] : 1.0f;
}

float MDXMaterial::GetLayerAlpha(int32_t frame, size_t layerIndex) const
{
    if (layerIndex >= layers.size())
        return 1;
    const MDXLayer& layer = layers[layerIndex];
    const MDXKeyTrack<float>& track = layer.alphaTrack;
    if (!layer.hasAlphaTrack || track.interpolation == MDX_INTERP_NONE)
        return 1;
    const int64_t t = frame;
    // Relies on the order of the enum: the kinds from MDX_INTERP_HERMITE on are the ones whose
    // tangents are read.
    const bool tangents = track.interpolation >= MDX_INTERP_HERMITE;
    for (size_t i = 0; i + 1 < track.Count(); ++i)
    {
        const int64_t lt = track.times[i], rt = track.times[i + 1];
        if (t == lt)
            return track.values[i];
        if (t == rt)
            return track.values[i + 1];
        if (t < lt || t > rt)
            continue;
        // The frame is strictly between the keys here, so rt - lt is not zero. Linear keys of 0.2
        // at 0 and 0.6 at 100 give 0.3 at frame 25.
        const float f = float(t - lt) / float(rt - lt);
        const float a = track.values[i], b = track.values[i + 1];
        if (!tangents)
            return a + (b - a) * f;
        const float in = track.inTangents[i], out = track.outTangents[i];
        // The vector routine serves for a single number: all three components are alike and x is
        // read back.
        if (track.interpolation == MDX_INTERP_HERMITE)
            return Vector3::Hermite(Vector3(a, a, a), Vector3(in, in, in), Vector3(b, b, b),
                                    Vector3(out, out, out), f)
                .x;
        return CubicBezier(a, in, b, out, f);
    }
    return 0;
}

} // namespace VornEngine
