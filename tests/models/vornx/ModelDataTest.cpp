/*
 * Builds small models in memory, mostly through VornXModelBuilder, and compares the arrays,
 * lookups and log text they end up with against values worked out in advance. The damage tests put
 * bad parents, indices or key ranges into a model before Build and expect it back mended; the long
 * chain test fills its model by hand and calls CheckModel itself. In mended data -1 stands for
 * none. The last two tests cover tile coordinates and the random sequence, which a seeded particle
 * test relies on.
 */
#include "core/globals/EngineRandom.h"
#include "models/vornx/VornXModel.h"
#include "models/vornx/VornXModelCheck.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/VornXFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{
// Searches the whole text returned for log.txt, so a hit shows that the message is there but not
// which model caused it; a bone or pass number in the text narrows it down.
bool LogHas(const std::string& text)
{
    return VornTest::ReadFile("log.txt").find(text) != std::string::npos;
}
} // namespace

TEST(VornXModelTest, HeaderGivesDrawModeAndFlags)
{
    struct Case
    {
        uint32_t bits;
        int32_t drawMode;
        uint8_t flags;
    };
    // Each non-zero row selects skinned drawing and sets flag bit 0. The low three header bits
    // also move up by one: 0x4 gives 0x8 plus 0x1, so 0x9, and 0x2 gives 0x5. Bit 0x8 adds no flag
    // of its own.
    const Case cases[] = {{0, CVornXModel::DRAW_STATIC, 0},
                          {0x4, CVornXModel::DRAW_SKINNED, 0x9},
                          {0x1, CVornXModel::DRAW_SKINNED, 0x3},
                          {0x2, CVornXModel::DRAW_SKINNED, 0x5},
                          {0x8, CVornXModel::DRAW_SKINNED, 0x1}};
    for (const Case& c : cases)
    {
        VornXHeader header;
        header.AnimationBitwise = c.bits;
        CVornXModel model(header);
        EXPECT_EQ(model.m_drawMode, c.drawMode) << c.bits;
        EXPECT_EQ(model.m_animFlags, c.flags) << c.bits;
        EXPECT_TRUE(model.IsValid());
        EXPECT_EQ(model.GetBoundingRadius(), 1.0f);
        EXPECT_EQ(model.m_currentFrame, 1);
        EXPECT_EQ(model.m_nextAnim, -1);
        EXPECT_EQ(model.m_blendTime, 0.25f);
        EXPECT_EQ(model.m_attLookup[39], -1);
        EXPECT_EQ(model.GetReplaceableSlot(0), -1);
    }
}

TEST(VornXModelTest, AnimationLookups)
{
    VornXModelBuilder b(0x4);
    // Id 4 is stored at index 0 and again at index 2; the lookup by id must give the first.
    b.AddAnimation(4, 0, 10);
    b.AddAnimation(7, 10, 20);
    b.AddAnimation(4, 20, 30);
    auto model = b.Build();
    EXPECT_EQ(model->GetAnimIndexByID(4), 0);
    EXPECT_EQ(model->GetAnimIndexByID(7), 1);
    EXPECT_EQ(model->GetAnimIndexByID(5), -1);
    EXPECT_EQ(model->GetAnimIDByIndex(1), 7u);
    // An index below 0 or at the count of 3 gives 0 instead of reading outside the array. As 0 is
    // also a usable id, the result alone does not tell a bad index from animation 0.
    EXPECT_EQ(model->GetAnimIDByIndex(-1), 0u);
    EXPECT_EQ(model->GetAnimIDByIndex(3), 0u);
}

TEST(VornXModelTest, HumanoidFixture)
{
    auto model = MakeHumanoid();
    EXPECT_EQ(model->m_bones.size(), 24u);
    EXPECT_EQ(model->m_bones[BONE_HIPS].parent, BONE_ROOT);
    EXPECT_GT(model->m_bones[BONE_L_HAND].pivot.z, 0); // left on +z
    EXPECT_EQ(model->m_bones[BONE_L_HAND].pivot.z, -model->m_bones[BONE_R_HAND].pivot.z);
    for (uint32_t id : {0u, 4u, 17u, 69u})
        EXPECT_GE(model->GetAnimIndexByID(id), 0) << id;
    EXPECT_EQ(model->GetAnimIndexByID(5), -1); // no Run
    EXPECT_EQ(model->m_anims[1].moveSpeed, 1.5f);
    EXPECT_EQ(model->m_anims[2].loopType, 1u);
    for (int id : {0, 1, 2, 5, 6, 11})
        EXPECT_GE(model->m_attLookup[id], 0) << id;
    // An attachment id the model lacks gives -1, so the entry has to be tested before it serves as
    // an index.
    EXPECT_EQ(model->m_attLookup[3], -1);
    for (int slot : {1, 2, 6, 7, 8})
        EXPECT_TRUE(model->m_useReplaceTextures[slot]) << slot;
    EXPECT_EQ(model->m_geosets.size(), 13u);
    EXPECT_EQ(model->m_geosets.back().id, 1501);
    EXPECT_EQ(model->m_particleSystems[0]->emitterType, ParticleSystem::EMITTER_PLANE);
    EXPECT_EQ(model->m_ribbons.size(), 1u);
    EXPECT_EQ(model->m_counts.nBones, 24u);
    EXPECT_EQ(model->m_showGeosets.size(), 13u);
}

TEST(VornXModelCheckTest, ParentCycleAndParentPastTheBonesEvaluate)
{
    VornXModelBuilder b(0x4);
    b.AddAnimation(0, 0, 100);
    b.AddBone(2, Vector3(0, 0, 0));
    b.AddBone(0, Vector3(0, 1, 0));
    b.AddBone(1, Vector3(0, 2, 0)); // 0 -> 2 -> 1 -> 0
    b.AddBone(77, Vector3(0, 3, 0));
    SetConstant(b.Bone(1).translation, Vector3(0, 1, 0));
    auto model = b.Build();
    EXPECT_TRUE(LogHas("closes a parent cycle"));
    EXPECT_TRUE(LogHas("warning: VornX bone 3 has parent 77 outside the bones"));
    EXPECT_EQ(model->m_bones[3].parent, -1);
    // Which bone of the loop becomes a root is left open. Cutting the loop of bones 0, 1 and 2
    // once gives one root, and bone 3, whose parent is gone, is the second.
    int roots = 0;
    for (const ModelBone& bone : model->m_bones)
        roots += bone.parent < 0;
    EXPECT_EQ(roots, 2);
    model->m_currentAnim = 0;
    model->Animate(nullptr); // ends
    for (const ModelBone& bone : model->m_bones)
        EXPECT_TRUE(bone.calculated);
}

TEST(VornXModelCheckTest, LongBoneChainsEvaluateWithoutRecursion)
{
    VornXHeader header;
    header.AnimationBitwise = 0x4;
    CVornXModel model(header);
    // Each bone hangs on the one before it, so a recursive walk from the last bone to the root
    // would nest 60000 calls.
    model.m_bones.resize(60000);
    for (size_t i = 0; i < model.m_bones.size(); ++i)
    {
        model.m_bones[i].parent = int32_t(i) - 1;
        model.m_bones[i].flags = ModelBone::FLAG_BILLBOARD;
    }
    model.m_bones[0].pivot = Vector3(0, 1, 0);
    SetConstant(model.m_bones[0].translation, Vector3(0, 0, 2));
    CheckModel(model);
    model.CalcBones(nullptr, 0, 0, 0, 0, 0);
    // Nothing turns or scales, so the root's pivot cancels out and only its translation of (0, 0,
    // 2) reaches the last bone.
    EXPECT_EQ(ColumnTransformPoint(model.m_bones.back().matrix, Vector3()), Vector3(0, 0, 2));
}

TEST(VornXModelCheckTest, MendsIndicesAndRanges)
{
    VornXModelBuilder b(0x5);
    b.AddAnimation(0, 0, 100);
    int32_t bone = b.AddBone(-1, Vector3(0, 0, 0));
    // With two keys the last valid key index is 1, so {0, 5} must become {0, 1} and {3, 1} must
    // become {1, 1}.
    SetKeys(b.Bone(bone).rotation, KEYFRAME_LINEAR, {0, 100}, {Quaternion(), Quaternion()},
            {{0, 5}, {3, 1}});
    b.Bone(bone).scale.used = 1; // used, but no keys
    int32_t texture = b.AddTexture("a.dds");
    b.AddGeoset(0, VornXModelBuilder::Quad(Vector3(0, 0, 0), 1, 9), {0, 1, 2, 0, 2, 3}, texture);
    b.AddGeoset(1, VornXModelBuilder::Quad(Vector3(0, 0, 0), 1, 0), {0, 1, 2}, texture);
    CVornXModel& m = b.Model();
    // The two geosets bring 6 + 3 = 9 indices, so a count of 60 runs off the end.
    m.m_passes[1].indexCount = 60; // past the indices
    ModelRenderPass wild = m.m_passes[0];
    wild.indexStart = 0;
    wild.indexCount = 3;
    m.m_passes.push_back(wild);
    m.m_indices[0] = 500; // now every pass reading index 0 leaves the vertices
    m.m_attLookup[4] = 3;
    ModelLight light;
    light.bone = 8;
    m.m_lights.push_back(light);
    auto model = b.Build();

    ASSERT_EQ(model->m_passes.size(), 0u);
    EXPECT_TRUE(LogHas("render pass 1 leaves the indices or vertices: dropped"));
    EXPECT_EQ(model->m_attLookup[4], -1);
    EXPECT_EQ(model->m_lights[0].bone, -1);
    const KeyframeTrack<Quaternion>& rotation = model->m_bones[0].rotation;
    EXPECT_EQ(rotation.ranges[0], (KeyRange{0, 1}));
    EXPECT_EQ(rotation.ranges[1], (KeyRange{1, 1}));
    // A track marked as used must not stay empty; it comes back with one key.
    EXPECT_EQ(model->m_bones[0].scale.keys.size(), 1u);
    // The track points into the finished model itself, so the address would go stale if the model
    // were copied or moved elsewhere.
    EXPECT_EQ(rotation.globalSequences, &model->m_globalSequences);
    EXPECT_TRUE(LogHas("vertices naming missing bones"));
    EXPECT_EQ(model->GetBoneMatrix(9), Matrix4::Identity());
}

TEST(VornXModelCheckTest, PassIndicesOutsideTheirArraysBecomeNone)
{
    VornXModelBuilder b(0);
    int32_t texture = b.AddTexture("a.dds");
    b.AddGeoset(0, VornXModelBuilder::Quad(Vector3(0, 0, 0), 1, 0), {0, 1, 2}, texture);
    CVornXModel& m = b.Model();
    m.m_passes[0].tex = 5;
    // No colours were added, so even index 0 is out of range. Unlike a bad index run, such a
    // reference does not cost the pass: it is kept with -1.
    m.m_passes[0].color = 0;
    m.m_passes[0].opacity = 2;
    m.m_passes[0].texanim = 1;
    m.m_passes[0].geoset = 9;
    auto model = b.Build();
    ASSERT_EQ(model->m_passes.size(), 1u);
    const ModelRenderPass& pass = model->m_passes[0];
    EXPECT_EQ(pass.tex, -1);
    EXPECT_EQ(pass.color, -1);
    EXPECT_EQ(pass.opacity, -1);
    EXPECT_EQ(pass.texanim, -1);
    EXPECT_EQ(pass.geoset, -1);
}

TEST(ParticleSystemTest, TilesShiftWithTheirOrder)
{
    ParticleSystem system;
    system.InitTiles(2, 2);
    ASSERT_EQ(system.tiles.size(), 4u);
    EXPECT_EQ(system.tiles[3].tc[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(system.tiles[3].tc[2], Vector2(1, 1));
    system.order = -1;
    system.InitTiles(1, 2);
    ASSERT_EQ(system.tiles.size(), 2u);
    // Corner 0 (the tile's first corner) moves one place later.
    EXPECT_EQ(system.tiles[1].tc[1], Vector2(0.5f, 0));
    // Tile 1 spans u from 0.5 to 1. With the order at -1 its last corner, (0.5, 1), wraps round to
    // place 0.
    EXPECT_EQ(system.tiles[1].tc[0], Vector2(0.5f, 1));
    // A damaged file's 65535 x 65535 grid makes one tile.
    system.InitTiles(65535, 65535);
    // The full grid would need 65535 * 65535 = 4294836225 tiles, more than a signed 32-bit count
    // can hold.
    EXPECT_EQ(system.tiles.size(), 1u);
    EXPECT_EQ(system.rows, 1);
}

TEST(EngineRandomTest, RuntimeLibrarySequence)
{
    EngineRandom::Seed(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t value : expected)
        EXPECT_EQ(EngineRandom::Next(), value);
    EngineRandom::Seed(1);
    // The factor is 1 / 32767, so the largest draw of 32767 maps to about 1. Seeding again makes
    // 41 the first draw.
    EXPECT_FLOAT_EQ(EngineRandom::Random(), 41 * 3.0518509e-05f);
    for (int i = 0; i < 1000; ++i)
    {
        // Both bounds belong to the range.
        int32_t n = EngineRandom::RandomInt(3, 5);
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 5);
    }
}
