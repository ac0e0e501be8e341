/*
 * Checks how the model turns key tracks into node matrices and alphas, and how an instance drives
 * playback on top of it. The model cases put a sequence window and a frame into the model's
 * animation state, run Animate and read the nodes' world or skin matrices; alphas are asked for
 * directly with a frame. The instance cases go through a model handed to SetModel, which holds the
 * sequences while the instance scales speed and queues the next one. Geoset visibility ends up in
 * a static table shared between instances, so the case that changes it puts it back.
 */
#include "models/mdx/MDXAnimInstance.h"
#include "models/mdx/MDXModel.h"
#include "tools/modelgen/MdxFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

// Builds a sequence from zeroed memory, so fields not named here are 0. Flags 0 makes a looping
// sequence; 1 makes one that plays once.
MDXSequence Sequence(const char* name, uint32_t start, uint32_t end, uint32_t flags = 0,
                     float speed = 0)
{
    MDXSequence s;
    std::memset(&s, 0, sizeof(s));
    // Copying at most size - 1 characters leaves the zeroed last byte as the terminator, even for
    // a name that fills the field.
    std::strncpy(s.name, name, sizeof(s.name) - 1);
    s.startTime = start;
    s.endTime = end;
    s.flags = flags;
    s.moveSpeed = speed;
    return s;
}

// One node with one translation track and sequences 0 (0 to 1000) and 1 (2000 to 3000).
struct OneNode
{
    // The local offset (0, 0, 5) tells the outcomes apart: a track value replaces it, so z reads
    // as the key's z, while z = 5 means the track gave nothing.
    OneNode(std::vector<uint32_t> times, std::vector<Vector3> values, uint32_t type = 1)
    {
        model.m_sequences = {Sequence("Stand", 0, 1000), Sequence("Other", 2000, 3000)};
        MDXNode node;
        node.objectId = 0;
        node.local = Matrix4::Translation(0, 0, 5);
        node.translation.interpolation = type;
        node.translation.times = std::move(times);
        node.translation.values = std::move(values);
        model.m_nodes.push_back(node);
        model.m_firstNode = 0;
    }
    // Poses the node at one frame and returns its world position. The frame is written after
    // SetSequence so that the frame asked for is the one in force when Animate runs.
    Vector3 At(int32_t frame, int32_t sequence = 0)
    {
        model.SetSequence(sequence);
        model.m_state.frame = frame;
        model.Animate();
        return model.m_nodes[0].world.GetTranslation();
    }
    CMDXModel model;
};

} // namespace

TEST(MdxAnimationTest, TranslationKeysWithinTheSequenceWindow)
{
    // Keys of both sequences share one time line, and the sequence's window decides which of them
    // count. The key at 1500 lies in neither sequence, which the cases with a moved window below
    // make use of.
    OneNode n({0, 1000, 1500, 2000, 3000},
              {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    // Frame 2500 of sequence 1 is halfway between the keys 30 at 2000 and 40 at 3000, hence 35.
    const struct
    {
        int32_t sequence;
        int32_t frame;
        float x;
    } cases[] = {
        {0, 0, 0},      // at a key: its value
        {0, 1000, 10},  // the right key of an interval
        {0, 250, 2.5f}, // interpolated
        {1, 2500, 35},  {1, 3000, 40},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(n.At(c.frame, c.sequence).x, c.x, 1e-4f) << c.frame;
    // Between the last key of sequence 0 and the first of sequence 1, inside sequence 1's
    // window (start moved to 1800): the earlier key's value.
    n.model.SetSequence(1);
    // The left key (1500) is before the window and the right key (2000) inside it. The left value
    // 20 is held; interpolating would give 20 + 10 * 400 / 500 = 28.
    n.model.m_state.start = 1800;
    n.model.m_state.frame = 1900;
    n.model.Animate();
    EXPECT_NEAR(n.model.m_nodes[0].world.GetTranslation().x, 20, 1e-4f);
    // A left key before the window and a right key after it: no value, the local offset.
    n.model.m_state.start = 1600;
    // Window 1600 to 1700 contains no key at all: its neighbours are 1500 and 2000.
    n.model.m_state.end = 1700;
    n.model.m_state.frame = 1650;
    n.model.Animate();
    EXPECT_NEAR(n.model.m_nodes[0].world.GetTranslation().z, 5, 1e-4f);
}

TEST(MdxAnimationTest, TracksThatYieldNoValue)
{
    OneNode single({0}, {{9, 9, 9}});
    EXPECT_NEAR(single.At(0).z, 5, 1e-5f); // one key: the pivot offset stays
    OneNode none({0, 1000}, {{9, 9, 9}, {9, 9, 9}}, 0);
    EXPECT_NEAR(none.At(500).x, 0, 1e-5f); // interpolation type 0
    // A rotation track of type 3 gives no rotation.
    OneNode bezier({}, {});
    MDXNode& node = bezier.model.m_nodes[0];
    node.rotation.interpolation = 3;
    node.rotation.times = {0, 1000};
    node.rotation.values = {Quaternion::Identity(), Quaternion(0, 0, 1, 0)};
    // Each key gets tangents, so the missing rotation comes from the type and not from arrays that
    // are too short. The second key is a half turn about z, which would show at the midpoint.
    node.rotation.inTangents = node.rotation.outTangents = node.rotation.values;
    bezier.At(500);
    EXPECT_EQ(bezier.model.m_nodes[0].world, node.local);
}

TEST(MdxAnimationTest, BlendingHalfway)
{
    // Frame 500 gives x = 0 and the blend frame 2500 gives x = 2. The factor is the weight of the
    // blend pose: 0.5 gives 0 * 0.5 + 2 * 0.5 = 1, and 1 gives the blend pose alone.
    OneNode n({0, 1000, 2000, 3000}, {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    n.model.SetSequence(0);
    n.model.m_state.frame = 500;
    n.model.m_state.blendStart = 2000;
    n.model.m_state.blendEnd = 3000;
    n.model.m_state.blendFrame = 2500;
    n.model.m_state.blendFactor = 0.5f;
    n.model.Animate();
    EXPECT_NEAR(n.model.m_nodes[0].world.GetTranslation().x, 1, 1e-5f);
    n.model.m_state.blendFactor = 1;
    n.model.Animate();
    EXPECT_NEAR(n.model.m_nodes[0].world.GetTranslation().x, 2, 1e-5f);
}

TEST(MdxAnimationTest, RotationAboutThePivotAlongTheHierarchy)
{
    // The reference model at the end of Stand: Root turned a quarter about z, Arm moved up 20
    // on top of its pivot offset.
    CMDXModel model;
    const Bytes bytes = MakeMdxReference();
    ASSERT_TRUE(model.LoadFromMemory(bytes.data(), bytes.size(), "reference.mdx"));
    model.SetSequence(0);
    model.m_state.frame = 1000;
    model.Animate();
    // The skin matrix takes a vertex of the unposed model to its posed place. (100, 0, 100) turns
    // a quarter about z to (0, 100, 100), then Arm's 20 lifts it to (0, 100, 120).
    const Vector3 p = Vector3::TransformCoord(Vector3(100, 0, 100), model.m_nodes[1].skin);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f);
    EXPECT_NEAR(p.z, 120, 1e-3f);
    // The helper follows Arm: its pivot (0, 0, 150) ends at (0, 0, 170).
    EXPECT_NEAR(model.m_nodes[2].world.GetTranslation().z, 170, 1e-3f);
}

TEST(MdxAnimationTest, AdvanceTimeLoopsOrFallsBackToStand)
{
    CMDXModel model;
    // Stand loops; Attack has flag 1 and so hands over to Stand when it ends.
    model.m_sequences = {Sequence("Stand", 0, 1000), Sequence("Attack", 2000, 3000, 1)};
    model.SetSequence(0);
    model.m_state.frame = 950;
    // The time is in seconds and frames are milliseconds: 950 + 100 = 1050 passes the end at 1000.
    // The 50 left over are dropped.
    model.AdvanceTime(0.1);
    EXPECT_EQ(model.m_state.frame, 0); // the start, not 50
    model.SetSequence(1);
    model.m_state.frame = 2950;
    model.m_state.blendFactor = 0.5f;
    // 2950 + 100 passes 3000. In the same step the blend factor falls by 0.4, from 0.5 to 0.1,
    // that is 4 per second.
    model.AdvanceTime(0.1);
    EXPECT_EQ(model.m_state.sequence, 0);
    EXPECT_EQ(model.m_state.frame, 0);
    EXPECT_NEAR(model.m_state.blendFactor, 0.1f, 1e-5f);
    // A full second would take off far more than the 0.1 left; the factor stops at exactly 0.
    model.AdvanceTime(1.0);
    EXPECT_EQ(model.m_state.blendFactor, 0);
    model.SetSequence(7); // outside: nothing changes
    EXPECT_EQ(model.m_state.sequence, 0);
}

TEST(MdxAnimationTest, GeosetAnimationAndLayerAlphas)
{
    // The alpha is read from a state passed in by the caller, not from the model's own, so no
    // sequence or Animate call is needed.
    CMDXModel model;
    MDXGeosetAnim anim;
    anim.alphaTrack.times = {0, 500, 1000};
    anim.alphaTrack.values = {1, 0.25f, 0.5f};
    model.m_geosetAnims.push_back(anim);
    MDXAnimState s;
    s.start = 0;
    s.end = 1000;
    // Geoset alphas step from key to key: frame 600 keeps the 0.25 of key 500, where a linear
    // blend would give 0.3. With the window starting at 600, the key at 500 is too early for frame
    // 700 and the alpha is 1. At frame 1000 the last key's 0.5 comes back when the window starts
    // there, and 1 when it starts at 0.
    const struct
    {
        int32_t frame, start;
        float alpha;
    } steps[] = {{0, 0, 1}, {600, 0, 0.25f}, {1000, 0, 1}, {1000, 1000, 0.5f}, {700, 600, 1}};
    for (const auto& c : steps)
    {
        s.frame = c.frame;
        s.start = c.start;
        EXPECT_FLOAT_EQ(model.GetGeosetAnimAlpha(0, s), c.alpha) << c.frame;
    }
    // An index outside the geoset animations, above or below, means opaque.
    EXPECT_FLOAT_EQ(model.GetGeosetAnimAlpha(3, s), 1);
    EXPECT_FLOAT_EQ(model.GetGeosetAnimAlpha(-1, s), 1);

    MDXMaterial material;
    MDXLayer layer;
    layer.hasAlphaTrack = true;
    layer.alphaTrack.times = {0, 1000};
    layer.alphaTrack.values = {0, 1};
    layer.alphaTrack.inTangents = {0.5f, 0.5f};
    layer.alphaTrack.outTangents = {0.5f, 0.5f};
    // Type 0 ignores the keys and gives 1. For type 3 at frame 500 the weights 1/8, 3/8, 3/8 and
    // 1/8 on 0, 0.5, 1 and 0.5 add up to 0 + 0.1875 + 0.375 + 0.0625 = 0.625.
    const struct
    {
        uint32_t type;
        int32_t frame;
        float alpha;
    } layers[] = {
        {0, 500, 1},      {1, 500, 0.5f},      {1, 1000, 1}, {1, 2000, 0},
        {2, 0, 0},        {2, 500, 0.5f},      // hermite with equal tangents: symmetric
        {3, 500, 0.625f}, {3, 250, 0.359375f}, // bezier of 0, 0.5, 1, 0.5
    };
    for (const auto& c : layers)
    {
        layer.alphaTrack.interpolation = c.type;
        // The material holds a copy of the layer, so it is filled again after each change of type.
        material.layers = {layer};
        EXPECT_NEAR(material.GetLayerAlpha(c.frame, 0), c.alpha, 1e-5f)
            << "type " << c.type << " frame " << c.frame;
    }
    EXPECT_FLOAT_EQ(material.GetLayerAlpha(0, 5), 1);
}

TEST(MdxInstanceTest, FreshInstanceAndItsLocalTransform)
{
    CMDXAnimInstance instance;
    EXPECT_FLOAT_EQ(instance.GetSizeScale(), 1);
    EXPECT_FLOAT_EQ(instance.GetSpeedScale(), 1);
    // The local transform scales by 0.01 and turns z-up into y-up: z goes to y, and y goes to -z.
    const Vector3 up = Vector3::TransformCoord(Vector3(0, 0, 100), instance.GetLocalTransform());
    const Vector3 back = Vector3::TransformCoord(Vector3(0, 100, 0), instance.GetLocalTransform());
    EXPECT_NEAR(up.x, 0, 1e-5f);
    EXPECT_NEAR(up.y, 1, 1e-5f);
    EXPECT_NEAR(up.z, 0, 1e-5f);
    EXPECT_NEAR(back.y, 0, 1e-5f);
    EXPECT_NEAR(back.z, -1, 1e-5f);
    EXPECT_EQ(instance.GetCurrentAnimation(), 0);

    instance.ShowGeoset(false, 3);
    EXPECT_EQ(instance.GetGeosetMask(), ~(1u << 3));
    // Geoset 35 lands on bit 3 (35 - 32), so this undoes the hiding of geoset 3.
    instance.ShowGeoset(true, 35);
    EXPECT_EQ(instance.GetGeosetMask(), ~0u);
}

TEST(MdxInstanceTest, SequencesSpeedsAndTheQueue)
{
    CMDXModel model;
    model.m_sequences = {Sequence("Stand", 0, 1000), Sequence("Walk", 2000, 3000, 0, 300)};
    model.m_standSequence = 0;
    model.m_walkSequence = 1;
    CMDXAnimInstance instance;
    instance.SetModel(&model);
    instance.SetSizeScale(2);
    instance.SetSpeedScale(1.5f);
    float speed = -1;
    instance.LoadDefaultWalkAnim(&speed);
    // 300 model units * 0.01 * size 2 * speed 1.5 = 9.
    EXPECT_FLOAT_EQ(speed, 9);
    EXPECT_EQ(instance.GetCurrentSequence(), 1);
    EXPECT_EQ(instance.GetCurrentFrame(), 2000);
    EXPECT_FLOAT_EQ(instance.GetBlendingFactor(), 1);
    float current = 0;
    instance.GetCurrentSpeed(&current);
    EXPECT_FLOAT_EQ(current, 9);
    float other = -1;
    instance.GetSpeedOf("Stand", &other);
    EXPECT_FLOAT_EQ(other, 0);
    // The animation number is kept apart from the sequence index, which is 1 by now.
    EXPECT_EQ(instance.GetCurrentAnimation(), 0);

    // Outside the sequences: nothing changes, the speed is left untouched.
    speed = -1;
    instance.LoadAnimation(5, &speed, false);
    EXPECT_FLOAT_EQ(speed, -1);
    EXPECT_EQ(instance.GetCurrentSequence(), 1);

    // The current sequence again: queued, frame and blending untouched; the wrap restarts it.
    instance.AdvanceTime(0.5 / 1.5);
    // The step of 0.5 / 1.5 s was stretched by the speed scale to about 500 ms, which leaves the
    // frame in mid-sequence.
    const int32_t frame = instance.GetCurrentFrame();
    const float blend = instance.GetBlendingFactor();
    instance.LoadAnimation(1, &speed, false);
    EXPECT_EQ(instance.GetNextSequence(), 1);
    EXPECT_EQ(instance.GetCurrentFrame(), frame);
    EXPECT_FLOAT_EQ(instance.GetBlendingFactor(), blend);
    // One second is 1500 ms at this speed scale, enough to pass the end at 3000. The wrap takes
    // the queued sequence and empties the queue (-1).
    instance.AdvanceTime(1.0);
    EXPECT_EQ(instance.GetCurrentFrame(), 2000);
    EXPECT_EQ(instance.GetNextSequence(), -1);
    EXPECT_EQ(instance.GetBlendingFactor(), 0);
}

TEST(MdxInstanceTest, TheMaskGovernsOnlyNineGeosets)
{
    CMDXModel model;
    model.m_sequences = {Sequence("Stand", 0, 1000)};
    model.m_geosets.resize(12);
    CMDXAnimInstance instance;
    instance.SetModel(&model);
    // Bit 9 belongs to the tenth geoset. Clearing it must leave the nine flags at 1.
    instance.SetGeosetMask(int(~(1u << 9)));
    // A step of zero time is enough to carry the mask into the shared table; setting the mask
    // alone is not relied on.
    instance.AdvanceTime(0);
    for (int i = 0; i < MDXGeosetVisibilityTable::kFlags; ++i)
        EXPECT_EQ(MDXGeosetVisibilityTable::Flags()[i], 1) << i;
    instance.ShowGeoset(false, 4);
    instance.AdvanceTime(0);
    EXPECT_EQ(MDXGeosetVisibilityTable::Flags()[4], 0);
    EXPECT_FALSE(MDXGeosetVisibilityTable::Shown(4));
    EXPECT_TRUE(MDXGeosetVisibilityTable::Shown(11)); // past the ninth: always drawn
    // The table is static and outlives this instance, so a hidden geoset 4 would carry over into
    // later tests.
    instance.SetGeosetMask(-1);
    instance.AdvanceTime(0);
}

TEST(MdxAnimationTest, BillboardedNodesUndoTheViewRotationAboutTheirPivot)
{
    OneNode n({}, {});
    MDXNode& node = n.model.m_nodes[0];
    node.flags = MDXNode::kBillboarded;
    node.local = Matrix4::Translation(0, 0, 5);
    // The inverse pivot has to mirror the local offset, or the pivot check on the skin matrix
    // below would not hold.
    node.inversePivot = Matrix4::Translation(0, 0, -5);
    const Matrix4 view = Matrix4::RotationY(0.7f) * Matrix4::RotationX(0.3f);
    // The rotation must be set before At, because Animate works it into the node's matrices.
    n.model.SetBillboardRotation(view);
    n.At(0);
    // The node's world times the view keeps no rotation, and the pivot stays where it was.
    const Matrix4 seen = node.world * view;
    // Only the upper 3x3 part is compared; the translation row is still turned by the view.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen.m[r][c], r == c ? 1 : 0, 1e-5f) << r << c;
    const Vector3 pivot = Vector3::TransformCoord(Vector3(0, 0, 5), node.skin);
    EXPECT_NEAR(pivot.z, 5, 1e-5f);
    EXPECT_NEAR(pivot.x, 0, 1e-5f);
}
