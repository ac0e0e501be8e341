/*
 * Builds VornX models in code: a fully equipped humanoid, a boxy figure on the same rig, two
 * simple props and three particle effects. The Make functions fill a VornXModelBuilder and return
 * what Build gives. AddHumanoidRig supplies both characters with the same bones and animations,
 * and its key lists are given per animation in the order in which the animations are added.
 * Passes, colours and texture animations refer to each other by index, so the order of the
 * additions is part of each model's meaning.
 */
#include "tools/modelgen/VornXFixtures.h"

#include "tools/modelgen/CharacterFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <cmath>
#include <utility>

namespace VornFixtures
{
namespace
{

const float kPi = 3.14159265f;

Quaternion Turn(const Vector3& axis, float degrees)
{
    // RotationAxis takes radians; angles in the tables below are in degrees.
    return Quaternion::RotationAxis(axis, degrees * kPi / 180);
}

// The outer list has one entry per animation; the inner pairs are a time on the model's shared
// timeline and a value.
template <class T> using AnimKeys = std::vector<std::vector<std::pair<int32_t, T>>>;

// Keys given per animation, concatenated, with one range per animation.
template <class T>
void Animated(KeyframeTrack<T>& track, int32_t kind, const AnimKeys<T>& perAnimation)
{
    std::vector<int32_t> times;
    std::vector<T> keys;
    std::vector<KeyRange> ranges;
    for (const auto& animation : perAnimation)
    {
        KeyRange range;
        // Lists of 1 and 3 keys give the ranges {0, 0} and {1, 3}. Ranges are needed because
        // neighbouring animations both hold a key at the time where they meet.
        range.first = uint32_t(keys.size());
        for (const auto& key : animation)
        {
            times.push_back(key.first);
            keys.push_back(key.second);
        }
        // The last index is inclusive, so each animation needs at least one key; an empty one
        // would get a last index below its first.
        range.last = uint32_t(keys.size() - 1);
        ranges.push_back(range);
    }
    SetKeys(track, kind, times, keys, ranges);
}

// A swing about the z axis (left-right) through the four animations; phase 1 or -1 mirrors it.
AnimKeys<Quaternion> Swing(float walkDegrees, float attackDegrees, float phase)
{
    // Each animation ends on the angle it starts with, so it can loop. Swing(25, 0, -1) gives -25
    // degrees at 1000, 25 at 1500 and -25 again at 2000. The attack angle is not multiplied by
    // phase: its sign is the caller's.
    const Vector3 z(0, 0, 1);
    return {{{0, Turn(z, 0)}, {500, Turn(z, 2 * phase)}, {1000, Turn(z, 0)}},
            {{1000, Turn(z, walkDegrees * phase)},
             {1250, Turn(z, 0)},
             {1500, Turn(z, -walkDegrees * phase)},
             {1750, Turn(z, 0)},
             {2000, Turn(z, walkDegrees * phase)}},
            {{2000, Turn(z, 0)}, {2300, Turn(z, attackDegrees)}, {2600, Turn(z, 0)}},
            {{2600, Turn(z, 0)},
             {3100, Turn(z, 20 * phase)},
             {3600, Turn(z, 0)},
             {4100, Turn(z, -20 * phase)},
             {4600, Turn(z, 0)}}};
}

void AddSkeleton(VornXModelBuilder& b)
{
    struct BoneDef
    {
        int32_t parent;
        Vector3 pivot;
    };
    // The row order has to match the BONE_ constants, because the bones are added in this order
    // and then looked up by constant. Parents stand before their children. Pivots are in model
    // space, not relative to the parent: y is up, and the left side has positive z.
    const BoneDef bones[HUMANOID_BONE_COUNT] = {
        {-1, {0, 0, 0}},                      // root
        {BONE_ROOT, {0, 1.0f, 0}},            // hips
        {BONE_HIPS, {0, 1.08f, 0}},           // waist
        {BONE_WAIST, {0, 1.2f, 0}},           // spine
        {BONE_SPINE, {0, 1.35f, 0}},          // chest
        {BONE_CHEST, {0, 1.55f, 0}},          // neck
        {BONE_NECK, {0, 1.65f, 0}},           // head
        {BONE_HEAD, {0.05f, 1.62f, 0}},       // jaw
        {BONE_CHEST, {0, 1.5f, 0.12f}},       // left shoulder
        {BONE_L_SHOULDER, {0, 1.5f, 0.22f}},  // left upper arm
        {BONE_L_UPPERARM, {0, 1.25f, 0.22f}}, // left forearm
        {BONE_L_FOREARM, {0, 1.0f, 0.22f}},   // left hand
        {BONE_CHEST, {0, 1.5f, -0.12f}},
        {BONE_R_SHOULDER, {0, 1.5f, -0.22f}},
        {BONE_R_UPPERARM, {0, 1.25f, -0.22f}},
        {BONE_R_FOREARM, {0, 1.0f, -0.22f}},
        {BONE_HIPS, {0, 0.95f, 0.1f}},    // left thigh
        {BONE_L_THIGH, {0, 0.52f, 0.1f}}, // left shin
        {BONE_L_SHIN, {0, 0.1f, 0.1f}},   // left foot
        {BONE_HIPS, {0, 0.95f, -0.1f}},
        {BONE_R_THIGH, {0, 0.52f, -0.1f}},
        {BONE_R_SHIN, {0, 0.1f, -0.1f}},
        {BONE_L_HAND, {0, 0.92f, 0.22f}}, // left fingers
        {BONE_R_HAND, {0, 0.92f, -0.22f}},
    };
    for (const BoneDef& bone : bones)
        b.AddBone(bone.parent, bone.pivot);

    // Limbs swing in mirrored phase (kind 1, linear).
    Animated(b.Bone(BONE_L_THIGH).rotation, KEYFRAME_LINEAR, Swing(25, 0, 1));
    // Opposite phases make the thighs alternate. Each shin and upper arm runs against the thigh of
    // its own side, as in a natural walk.
    Animated(b.Bone(BONE_R_THIGH).rotation, KEYFRAME_LINEAR, Swing(25, 0, -1));
    Animated(b.Bone(BONE_L_SHIN).rotation, KEYFRAME_LINEAR, Swing(10, 0, -1));
    Animated(b.Bone(BONE_R_SHIN).rotation, KEYFRAME_LINEAR, Swing(10, 0, 1));
    Animated(b.Bone(BONE_L_UPPERARM).rotation, KEYFRAME_LINEAR, Swing(20, 0, -1));
    // Only the right arm has an attack angle: at 2300 the upper arm reaches -110 degrees and the
    // forearm a further -30, together with the spine's twist of -40 below.
    Animated(b.Bone(BONE_R_UPPERARM).rotation, KEYFRAME_LINEAR, Swing(20, -110, 1));
    Animated(b.Bone(BONE_R_FOREARM).rotation, KEYFRAME_LINEAR, Swing(5, -30, 1));
    Animated(b.Bone(BONE_L_FOREARM).rotation, KEYFRAME_LINEAR, Swing(5, 0, -1));

    // The hips bob (kind 2, Hermite, with tangents).
    const Vector3 up(0, 0.02f, 0), zero;
    KeyframeTrack<Vector3>& bob = b.Bone(BONE_HIPS).translation;
    Animated(bob, KEYFRAME_HERMITE,
             AnimKeys<Vector3>{{{0, zero}, {1000, zero}},
                               {{1000, zero}, {1250, up}, {1500, zero}, {1750, up}, {2000, zero}},
                               {{2000, zero}, {2600, zero}},
                               {{2600, zero}, {3100, up * 2}, {3600, zero}, {4600, zero}}});
    // Has to follow Animated, since the tangents are set by key index on lists that exist only
    // once the keys do. The in-tangents cycle through 0, 0.01 and 0.02 and the out-tangents
    // through 0 and -0.01, so swapping them changes the curve.
    for (size_t i = 0; i < bob.keys.size(); ++i)
    {
        bob.inTangents[i] = Vector3(0, 0.01f * float(i % 3), 0);
        bob.outTangents[i] = Vector3(0, -0.01f * float(i % 2), 0);
    }

    // The head looks round in steps while dancing (kind 3: keys 20 ms apart step).
    const Vector3 y(0, 1, 0);
    // Stand and Walk hold one key each, so the head keeps still there. The ranges come out as {0,
    // 0}, {1, 1}, {2, 4} and {5, 9}. The 20 ms gaps are 2600 to 2620 and 3600 to 3620; the last
    // stretch back to 0 takes 980 ms.
    Animated(b.Bone(BONE_HEAD).rotation, KEYFRAME_LINEAR_STEPS,
             AnimKeys<Quaternion>{{{0, Turn(y, 0)}},
                                  {{1000, Turn(y, 0)}},
                                  {{2000, Turn(y, 0)}, {2300, Turn(y, -15)}, {2600, Turn(y, 0)}},
                                  {{2600, Turn(y, 0)},
                                   {2620, Turn(y, 30)},
                                   {3600, Turn(y, 30)},
                                   {3620, Turn(y, -30)},
                                   {4600, Turn(y, 0)}}});
    Animated(b.Bone(BONE_SPINE).rotation, KEYFRAME_LINEAR,
             AnimKeys<Quaternion>{{{0, Turn(y, 0)}},
                                  {{1000, Turn(y, 5)}, {1500, Turn(y, -5)}, {2000, Turn(y, 5)}},
                                  {{2000, Turn(y, 0)}, {2300, Turn(y, -40)}, {2600, Turn(y, 0)}},
                                  {{2600, Turn(y, 0)}, {3600, Turn(y, 45)}, {4600, Turn(y, 0)}}});
    // A scale track that stays at one: switched off when the model loads.
    Animated(b.Bone(BONE_CHEST).scale, KEYFRAME_LINEAR,
             AnimKeys<Vector3>{{{0, Vector3(1, 1, 1)}},
                               {{1000, Vector3(1, 1, 1)}},
                               {{2000, Vector3(1, 1, 1)}},
                               {{2600, Vector3(1, 1, 1)}}});
}

// The humanoid's global sequence, its four animations and its animated skeleton.
void AddHumanoidRig(VornXModelBuilder& b)
{
    // This becomes global sequence 0, the index that the cloak's scroll track uses in
    // MakeHumanoid.
    b.Model().m_globalSequences.push_back(kHumanoidGlobalSequence);
    // The order is the one in which the key lists are written, as range n belongs to animation n.
    // The key times in Swing and AddSkeleton are literals, so a change to these start and end
    // times has to be made there too.
    b.AddAnimation(0, kHumanoidStand[0], kHumanoidStand[1]);
    b.AddAnimation(4, kHumanoidWalk[0], kHumanoidWalk[1], 1.5f);
    b.AddAnimation(17, kHumanoidAttack[0], kHumanoidAttack[1], 0, 1);
    b.AddAnimation(69, kHumanoidDance[0], kHumanoidDance[1]);
    AddSkeleton(b);
}

} // namespace

std::unique_ptr<CVornXModel> MakeHumanoid()
{
    VornXModelBuilder b(0xF);
    b.Extent(Vector3(-0.3f, 0, -0.6f), Vector3(0.3f, 1.8f, 0.6f));
    // The rig comes first because the attachments, geosets and emitters below name its bones.
    AddHumanoidRig(b);

    const int32_t body = b.AddTexture("character/humanoid/body.dds");
    const int32_t skin = b.AddTexture("", 1);
    const int32_t cloak = b.AddTexture("", 2);
    const int32_t hair = b.AddTexture("", 6);
    const int32_t extra1 = b.AddTexture("", 7);
    const int32_t extra2 = b.AddTexture("", 8);
    const int32_t spark = b.AddTexture("character/humanoid/spark.dds");

    b.AddAttachment(0, BONE_L_HAND, Vector3(0.05f, -0.1f, 0));
    b.AddAttachment(1, BONE_R_HAND, Vector3(0, -0.1f, 0));
    b.AddAttachment(2, BONE_L_HAND, Vector3(0, -0.1f, 0));
    b.AddAttachment(5, BONE_R_SHOULDER, Vector3(0, 0.05f, -0.05f));
    b.AddAttachment(6, BONE_L_SHOULDER, Vector3(0, 0.05f, 0.05f));
    b.AddAttachment(11, BONE_HEAD, Vector3(0, 0.2f, 0));

    // One quad per geoset, on the bone it belongs to.
    struct GeosetDef
    {
        uint16_t id;
        int bone;
        Vector3 centre;
        int32_t texture;
    };
    // The row order matters: the passes are addressed by position further down, where the last one
    // is the cloak (1501) and number 9 is geoset 702. A row inserted before either of them changes
    // which geoset gets the special settings.
    const GeosetDef geosets[] = {
        {0, BONE_CHEST, {0.1f, 1.35f, 0}, skin},
        {1, BONE_HIPS, {0.1f, 1.0f, 0}, skin},
        {2, BONE_SPINE, {0.1f, 1.15f, 0}, skin},
        {101, BONE_HEAD, {0.05f, 1.75f, 0}, hair},
        {201, BONE_HEAD, {0.1f, 1.7f, 0}, skin},
        {301, BONE_HEAD, {0.1f, 1.65f, 0.05f}, skin},
        {302, BONE_HEAD, {0.1f, 1.65f, -0.05f}, skin},
        {401, BONE_L_HAND, {0.02f, 1.0f, 0.22f}, body},
        {501, BONE_L_FOOT, {0.05f, 0.1f, 0.1f}, body},
        {702, BONE_HEAD, {0, 1.7f, 0.1f}, extra1},
        {801, BONE_R_FOREARM, {0.02f, 1.25f, -0.22f}, body},
        {901, BONE_R_SHIN, {0.02f, 0.52f, -0.1f}, body},
        {1501, BONE_CHEST, {-0.1f, 1.2f, 0}, cloak},
    };
    const std::vector<uint16_t> quadIndices = {0, 1, 2, 0, 2, 3};
    for (const GeosetDef& g : geosets)
        b.AddGeoset(g.id, VornXModelBuilder::Quad(g.centre, 0.1f, uint8_t(g.bone)), quadIndices,
                    g.texture);
    CVornXModel& model = b.Model();
    // An index into m_texAnims, whose entry 0 is added below. The indices of pass 9 work the same
    // way, into m_colors and m_transparency; all three lists must be filled before Build.
    model.m_passes.back().texanim = 0; // the cloak scrolls
    model.m_passes.back().blendmode = 2;
    model.m_passes[9].color = 0;
    model.m_passes[9].opacity = 0;
    model.m_passes[9].order = 1;
    (void)extra2;

    // The cloak's texture scrolls on the global sequence.
    ModelTextureAnim scroll;
    // The ranges are empty and the last argument is global sequence 0, so the track runs on its
    // own clock instead of the current animation's. The offset goes from 0 to 1, a full texture
    // width, so a repeating texture shows no jump when it starts over.
    SetKeys(scroll.trans, KEYFRAME_LINEAR, {0, int32_t(kHumanoidGlobalSequence)},
            {Vector3(0, 0, 0), Vector3(1, 0, 0)}, {}, 0);
    model.m_texAnims.push_back(scroll);

    ModelColor tint;
    // Times shared by two animations appear twice, once for each. At 2600 the attack ends on red
    // while the dance starts on blue; the ranges {4, 5} and {6, 7} keep them from blending into
    // each other.
    SetKeys(tint.color, KEYFRAME_LINEAR, {0, 1000, 1000, 2000, 2000, 2600, 2600, 4600},
            {Vector3(1, 1, 1), Vector3(1, 0.5f, 0.5f), Vector3(1, 1, 1), Vector3(1, 1, 1),
             Vector3(1, 1, 1), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
            {{0, 1}, {2, 3}, {4, 5}, {6, 7}});
    SetConstant(tint.opacity, 1.0f);
    model.m_colors.push_back(tint);
    KeyframeTrack<float> fade;
    // A constant, so pass 9 has this value in all four animations.
    SetConstant(fade, 0.75f);
    model.m_transparency.push_back(fade);

    ModelLight light;
    light.type = 1;
    light.bone = BONE_HEAD;
    light.pos = Vector3(0.2f, 1.8f, 0);
    SetConstant(light.diffColor, Vector3(1, 0.9f, 0.7f));
    SetConstant(light.ambColor, Vector3(0.1f, 0.1f, 0.1f));
    SetConstant(light.diffIntensity, 1.0f);
    SetConstant(light.ambIntensity, 0.25f);
    model.m_lights.push_back(light);

    model.m_hasCamera = true;
    model.m_camera.valid = 1;
    model.m_camera.fov = 0.8f;
    model.m_camera.nearclip = 0.1f;
    model.m_camera.farclip = 50;
    model.m_camera.pos = Vector3(3, 1.6f, 0);
    model.m_camera.target = Vector3(0, 1.2f, 0);
    SetConstant(model.m_camera.tPos, Vector3(0, 0, 0));
    SetConstant(model.m_camera.tTarget, Vector3(0, 0, 0));
    SetConstant(model.m_camera.rot, 0.0f);

    ParticleSystem& sparks = b.AddParticleSystem();
    sparks.emitterType = ParticleSystem::EMITTER_PLANE;
    sparks.parentBone = BONE_R_HAND;
    sparks.texture = spark;
    // In model space like the pivots: 0.05 below the right hand's pivot at (0, 1.0, -0.22). The
    // ribbon's position mirrors it at the left hand.
    sparks.pos = Vector3(0, 0.95f, -0.22f);
    sparks.blend = 1;
    sparks.type = 0;
    sparks.order = 0;
    sparks.billboard = true;
    sparks.InitTiles(2, 2);
    sparks.mid = 0.5f;
    sparks.colors[0] = Vector4(1, 1, 0.5f, 1);
    sparks.colors[1] = Vector4(1, 0.5f, 0, 0.5f);
    sparks.colors[2] = Vector4(0.5f, 0, 0, 0);
    sparks.sizes[0] = 0.05f;
    sparks.sizes[1] = 0.1f;
    sparks.sizes[2] = 0.02f;
    sparks.rotation = 0.3f;
    // The speed jumps from 0.5 to 3.0 at 2300, the moment when the attacking arm is furthest out.
    Animated(sparks.params[ParticleSystem::PARAM_SPEED], KEYFRAME_LINEAR,
             AnimKeys<float>{{{0, 0.5f}},
                             {{1000, 0.5f}},
                             {{2000, 0.5f}, {2300, 3.0f}, {2600, 0.5f}},
                             {{2600, 1.0f}}});
    const float constants[ParticleSystem::PARAM_COUNT] = {0,    0.2f, 0.1f, 0.1f, 2.0f,
                                                          0.8f, 30,   0.1f, 0.1f, 0};
    // Starts at 1 so that the animated speed in slot 0 is not overwritten; the first number in
    // constants is only a placeholder. The others follow the order of the PARAM_ values.
    for (int i = 1; i < ParticleSystem::PARAM_COUNT; ++i)
        SetConstant(sparks.params[i], constants[i]);

    RibbonEmitter& trail = b.AddRibbon();
    trail.parentBone = BONE_L_HAND;
    trail.texture = spark;
    trail.pos = Vector3(0, 0.95f, 0.22f);
    trail.numsegs = 12;
    trail.seglen = 0.05f;
    // Follows from the two values above: 12 segments of 0.05 make 0.6.
    trail.length = trail.numsegs * trail.seglen;
    SetConstant(trail.color, Vector3(1, 1, 1));
    SetConstant(trail.opacity, 1.0f);
    SetConstant(trail.above, 0.05f);
    SetConstant(trail.below, 0.05f);
    return b.Build();
}

bool WriteHumanoidPictures(const std::string& root)
{
    // The two names match the textures that MakeHumanoid gives by path. The second picture is not
    // tried if the first fails.
    const std::string dir = root + "/character/humanoid/";
    const PictureColour leather = {40, 85, 140}, spark = {120, 225, 255};
    return WritePicture(dir + "body.dds", 32, 32, leather) &&
           WritePicture(dir + "spark.dds", 16, 16, spark);
}

namespace
{
// A box of six faces of four vertices each with outward normals, skinned to one bone; its
// texture coordinates span the rectangle (u0, v0) to (u1, v1).
void AddBox(std::vector<ModelVertex>& vertices, std::vector<uint16_t>& indices,
            const Vector3& centre, const Vector3& half, uint8_t bone, float u0 = 0, float v0 = 0,
            float u1 = 1, float v1 = 1)
{
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3& n : normals)
    {
        // u has to be perpendicular to the normal. With y for the top and bottom faces the cross
        // product would be zero and the face would collapse to a line.
        const Vector3 u = std::fabs(n.y) > 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(n, u);
        // Indices count from the vertices already in the list, so several boxes can share one:
        // each adds 24 vertices and 36 indices, and a second box starts at 24.
        const uint16_t first = uint16_t(vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
        {
            ModelVertex vertex;
            // A corner of the cube from -1 to 1, scaled by half and moved to centre. For the +x
            // face and corner (-1, -1) it is (1, -1, -1); with half 0.5 and centre (0, 0.5, 0)
            // that becomes (0.5, 0, -0.5).
            const Vector3 unit = n + u * c[0] + v * c[1];
            vertex.pos = centre + Vector3(unit.x * half.x, unit.y * half.y, unit.z * half.z);
            vertex.normal = n;
            vertex.weights[0] = 255;
            vertex.bones[0] = bone;
            // Maps -1 to u0 and 1 to u1, so every face shows the whole rectangle.
            vertex.texcoords[0] = u0 + (u1 - u0) * (c[0] + 1) / 2;
            vertex.texcoords[1] = v0 + (v1 - v0) * (c[1] + 1) / 2;
            vertices.push_back(vertex);
        }
        // u, v and n form a right-handed set, so both triangles run counter-clockwise when seen
        // from outside.
        for (uint16_t k : {0, 1, 2, 0, 2, 3})
            indices.push_back(uint16_t(first + k));
    }
}
} // namespace

std::unique_ptr<CVornXModel> MakeStaticProp()
{
    VornXModelBuilder b(0);
    b.Extent(Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 1, 0.5f));
    const int32_t crate = b.AddTexture("props/crate.dds");
    std::vector<ModelVertex> vertices;
    std::vector<uint16_t> indices;
    AddBox(vertices, indices, Vector3(0, 0.5f, 0), Vector3(0.5f, 0.5f, 0.5f), 0);
    // AddBox gives full weight to bone 0, but this model adds no bones, so the weights are cleared
    // again.
    for (ModelVertex& vertex : vertices)
        vertex.weights[0] = 0;
    b.AddGeoset(0, vertices, indices, crate);
    return b.Build();
}

std::unique_ptr<CVornXModel> MakeDemoFigure(const std::string& texture)
{
    VornXModelBuilder b(0x5);
    b.Extent(Vector3(-0.3f, 0, -0.4f), Vector3(0.3f, 1.85f, 0.4f));
    AddHumanoidRig(b);
    // The texture's rows: skin (0 to 0.25), shirt (0.25 to 0.6), trousers (0.6 to 1).
    struct Part
    {
        int bone;
        Vector3 centre, half;
        float v0, v1;
    };
    const float skin[2] = {0, 0.25f}, shirt[2] = {0.25f, 0.6f}, legs[2] = {0.6f, 1};
    // Each box is rigid on one bone and lies around the limb between that bone's pivot and the
    // next: the left thigh box spans y 0.5 to 0.94, between pivots at 0.52 and 0.95. The bands v0
    // to v1 choose the part of the texture it shows.
    const Part parts[] = {
        {BONE_HEAD, {0, 1.72f, 0}, {0.11f, 0.12f, 0.1f}, skin[0], skin[1]},
        {BONE_CHEST, {0, 1.3f, 0}, {0.12f, 0.23f, 0.19f}, shirt[0], shirt[1]},
        {BONE_HIPS, {0, 0.98f, 0}, {0.11f, 0.08f, 0.18f}, legs[0], legs[1]},
        {BONE_L_UPPERARM, {0, 1.37f, 0.25f}, {0.05f, 0.13f, 0.05f}, shirt[0], shirt[1]},
        {BONE_L_FOREARM, {0, 1.1f, 0.25f}, {0.045f, 0.13f, 0.045f}, skin[0], skin[1]},
        {BONE_R_UPPERARM, {0, 1.37f, -0.25f}, {0.05f, 0.13f, 0.05f}, shirt[0], shirt[1]},
        {BONE_R_FOREARM, {0, 1.1f, -0.25f}, {0.045f, 0.13f, 0.045f}, skin[0], skin[1]},
        {BONE_L_THIGH, {0, 0.72f, 0.09f}, {0.07f, 0.22f, 0.07f}, legs[0], legs[1]},
        {BONE_L_SHIN, {0.02f, 0.28f, 0.09f}, {0.06f, 0.22f, 0.06f}, legs[0], legs[1]},
        {BONE_R_THIGH, {0, 0.72f, -0.09f}, {0.07f, 0.22f, 0.07f}, legs[0], legs[1]},
        {BONE_R_SHIN, {0.02f, 0.28f, -0.09f}, {0.06f, 0.22f, 0.06f}, legs[0], legs[1]},
    };
    std::vector<ModelVertex> vertices;
    std::vector<uint16_t> indices;
    // The eleven boxes go into one vertex list, giving a single geoset of 264 vertices and 396
    // indices with one texture.
    for (const Part& part : parts)
        AddBox(vertices, indices, part.centre, part.half, uint8_t(part.bone), 0, part.v0, 1,
               part.v1);
    b.AddGeoset(0, vertices, indices, b.AddTexture(texture));
    return b.Build();
}

std::unique_ptr<CVornXModel> MakeTwoBoneProp()
{
    VornXModelBuilder b(0x4);
    b.Extent(Vector3(-0.2f, 0, -0.2f), Vector3(0.2f, 2, 0.2f));
    // Starts at 1000 instead of 0, so the keys below must be given in timeline time and not
    // relative to the start.
    b.AddAnimation(0, 1000, 3000);
    const int32_t base = b.AddBone(-1, Vector3(0, 0, 0));
    const int32_t top = b.AddBone(base, Vector3(0, 1, 0));
    // Only the top bone has keys: at 2000 it has turned 45 degrees while the lower quad on the
    // base stands still.
    SetKeys(b.Bone(top).rotation, KEYFRAME_LINEAR, {1000, 3000},
            {Quaternion(0, 0, 0, 1), Turn(Vector3(0, 1, 0), 90)}, {{0, 1}});
    const int32_t pole = b.AddTexture("props/pole.dds");
    const std::vector<uint16_t> quad = {0, 1, 2, 0, 2, 3};
    b.AddGeoset(0, VornXModelBuilder::Quad(Vector3(0, 0.5f, 0), 0.2f, uint8_t(base)), quad, pole);
    b.AddGeoset(1, VornXModelBuilder::Quad(Vector3(0, 1.5f, 0), 0.2f, uint8_t(top)), quad, pole);
    return b.Build();
}

namespace
{

// The Make functions below fill this by position, so reordering the fields would silently give
// numbers to the wrong ones.
struct ParticleLook
{
    int32_t emitter;
    int32_t blend;
    float rate, lifespan, speed, gravity, area;
    float rotation;
    Vector4 colors[3];
    float sizes[3];
};

// A model of one particle emitter on one bone at the origin, looping a one-second Stand.
std::unique_ptr<CVornXModel> MakeParticleOnly(const ParticleLook& look)
{
    VornXModelBuilder b(0x8);
    b.Extent(Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 1, 0.5f));
    b.AddAnimation(0, 0, 1000);
    const int32_t bone = b.AddBone(-1, Vector3(0, 0, 0));
    ParticleSystem& p = b.AddParticleSystem();
    p.emitterType = look.emitter;
    p.parentBone = bone;
    p.blend = look.blend;
    p.type = 0;
    p.order = 0;
    p.billboard = true;
    p.InitTiles(1, 1);
    p.mid = 0.5f;
    p.rotation = look.rotation;
    for (int i = 0; i < 3; ++i)
    {
        p.colors[i] = look.colors[i];
        p.sizes[i] = look.sizes[i];
    }
    // Zeroed first, so parameters not named below are written as constant 0 and not left without a
    // key. Naming the slots keeps this independent of their order.
    float values[ParticleSystem::PARAM_COUNT] = {};
    values[ParticleSystem::PARAM_SPEED] = look.speed;
    values[ParticleSystem::PARAM_GRAVITY] = look.gravity;
    values[ParticleSystem::PARAM_LIFESPAN] = look.lifespan;
    values[ParticleSystem::PARAM_RATE] = look.rate;
    values[ParticleSystem::PARAM_AREA_LENGTH] = look.area;
    // One number serves for both sides, so the area is square.
    values[ParticleSystem::PARAM_AREA_WIDTH] = look.area;
    for (int i = 0; i < ParticleSystem::PARAM_COUNT; ++i)
        SetConstant(p.params[i], values[i]);
    return b.Build();
}

} // namespace

std::unique_ptr<CVornXModel> MakeWhiteMissile()
{
    // The last colour has alpha 0 here and in the two effects below, so particles fade out instead
    // of vanishing at once.
    return MakeParticleOnly(
        {ParticleSystem::EMITTER_SPHERE,
         1,
         60,
         0.5f,
         0.5f,
         0,
         0.1f,
         0.3f,
         {Vector4(1, 1, 1, 1), Vector4(0.9f, 0.9f, 1, 0.6f), Vector4(1, 1, 1, 0)},
         {0.3f, 0.2f, 0.05f}});
}

std::unique_ptr<CVornXModel> MakeLevelUp()
{
    // The speed is 0, so particles start at rest and only the gravity of -2 sets them moving.
    return MakeParticleOnly(
        {ParticleSystem::EMITTER_PLANE,
         4,
         40,
         1.5f,
         0,
         -2,
         1,
         0,
         {Vector4(1, 0.9f, 0.3f, 1), Vector4(1, 0.8f, 0.2f, 0.8f), Vector4(1, 0.6f, 0.1f, 0)},
         {0.2f, 0.3f, 0.1f}});
}

std::unique_ptr<CVornXModel> MakeSummonNew()
{
    // Speed and gravity are both positive here, in contrast to the resting start of MakeLevelUp.
    return MakeParticleOnly(
        {ParticleSystem::EMITTER_SPHERE,
         1,
         50,
         1,
         1.5f,
         1,
         0.3f,
         0.5f,
         {Vector4(0.6f, 0.3f, 1, 1), Vector4(0.4f, 0.2f, 1, 0.7f), Vector4(0.2f, 0.1f, 0.8f, 0)},
         {0.25f, 0.35f, 0.1f}});
}

const std::vector<ContentModel>& ContentModels()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries hold the functions and not finished models: each call through one builds
    // a new model that the caller owns.
    static const std::vector<ContentModel> models = {
        {"character/particles/white_missile.x", MakeWhiteMissile},
        {"character/particles/LevelUp.x", MakeLevelUp},
        {"character/particles/summonNew.x", MakeSummonNew},
    };
    return models;
}

} // namespace VornFixtures
