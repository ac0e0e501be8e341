/*
 * Feeds MDX files built in memory to the model's reader and checks the tables it fills: sequences,
 * materials, textures, geosets, cameras, emitters and nodes. One reference file covers the normal
 * path, while small files assembled chunk by chunk cover chunk order, sequence lookup, damage and
 * the empty model. A load can succeed and still keep only part of a file, so the damage cases
 * check the return value first and then what was kept.
 */
#include "models/mdx/MDXModel.h"
#include "tools/modelgen/MdxFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

// The name is only a label here, as the bytes come from memory.
bool Read(CMDXModel& model, const Bytes& bytes)
{
    return model.LoadFromMemory(bytes.data(), bytes.size(), "test.mdx");
}

// Matrices act on row vectors, so the translation sits in the fourth row.
void ExpectTranslation(const Matrix4& m, float x, float y, float z)
{
    EXPECT_NEAR(m.m[3][0], x, 1e-4f);
    EXPECT_NEAR(m.m[3][1], y, 1e-4f);
    EXPECT_NEAR(m.m[3][2], z, 1e-4f);
}

} // namespace

TEST(MdxReaderTest, ReadsTheReferenceModel)
{
    CMDXModel model;
    ASSERT_TRUE(Read(model, MakeMdxReference()));
    // Counts are asserted before elements are read, because a short table would otherwise be
    // indexed past its end.
    ASSERT_EQ(model.GetSequenceCount(), 3);
    EXPECT_STREQ(model.m_sequences[1].name, "Walk Fast");
    EXPECT_EQ(model.m_standSequence, 0);
    EXPECT_EQ(model.m_walkSequence, 1); // the first name starting with "Walk"

    ASSERT_EQ(model.m_materials.size(), 3u);
    ASSERT_EQ(model.m_materials[0].layers.size(), 2u);
    EXPECT_EQ(model.m_materials[0].layers[0].filterMode, 1u);
    EXPECT_TRUE(model.m_materials[0].layers[0].hasAlphaTrack);
    EXPECT_EQ(model.m_materials[0].layers[0].alphaTrack.Count(), 2u);
    EXPECT_FALSE(model.m_materials[0].layers[1].hasAlphaTrack);
    EXPECT_TRUE(model.m_materials[2].layers.empty()); // no "LAYS"

    ASSERT_EQ(model.m_textures.size(), 2u);
    EXPECT_EQ(model.m_textures[0].fileName, ""); // replaceable id 1: no texture
    EXPECT_EQ(model.m_textures[1].fileName, "Textures\\Own.blp");

    ASSERT_EQ(model.m_geosets.size(), 2u);
    const MDXGeoset& quad = model.m_geosets[0];
    EXPECT_EQ(quad.VertexCount(), 4u);
    EXPECT_EQ(quad.TriangleCount(), 2u);
    EXPECT_EQ(quad.groupSizes, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(quad.texCoords.size(), 4u);
    EXPECT_EQ(model.m_geosets[1].materialId, 1);

    ASSERT_EQ(model.m_geosetAnims.size(), 1u);
    EXPECT_EQ(model.m_geosetAnims[0].alphaTrack.Count(), 3u);
    ASSERT_EQ(model.m_cameras.size(), 1u);
    EXPECT_EQ(model.m_cameras[0].name, "Camera01");
    EXPECT_FLOAT_EQ(model.m_cameras[0].farClip, 1000);

    ASSERT_EQ(model.m_emitters.size(), 1u);
    const MDXParticleEmitter2& e = model.m_emitters[0];
    EXPECT_FLOAT_EQ(e.emissionRate, 5); // the first emission-rate key
    // 20.7 is cut to 20 before the 1 is added.
    EXPECT_EQ(e.particleCount, 21);     // the largest key (20.7) plus 1
    EXPECT_FLOAT_EQ(e.visibility, 1);   // every visibility key 0: the track is dropped
    EXPECT_FALSE(e.hasVisibilityTrack);
    EXPECT_FLOAT_EQ(e.particles[0].gravityStep, 2 * 0.00025f);
}

TEST(MdxReaderTest, NodesAreRenumberedIntoEvaluationOrder)
{
    // Bones Root (id 1) and Arm (id 2, child of 1), then a helper of id 0 under Arm; the
    // bone Arm lists its rotation track before its translation track.
    CMDXModel model;
    ASSERT_TRUE(Read(model, MakeMdxReference()));
    ASSERT_EQ(model.m_nodes.size(), 3u);
    // The file's ids 1, 2 and 0 become 0, 1 and 2, and parent links are rewritten to match. The
    // next links form a chain from m_firstNode, 0 to 1 to 2, ended by -1. A parent comes before
    // its children in it, so its world matrix is ready when a child needs it.
    const struct
    {
        const char* name;
        int32_t parent;
        int32_t next;
    } expected[] = {{"Root", -1, 1}, {"Arm", 0, 2}, {"Helper", 1, -1}};
    EXPECT_EQ(model.m_firstNode, 0);
    for (size_t i = 0; i < 3; ++i)
    {
        const MDXNode& n = model.m_nodes[i];
        EXPECT_EQ(n.name, expected[i].name);
        EXPECT_EQ(n.objectId, int32_t(i));
        EXPECT_EQ(n.parentId, expected[i].parent) << n.name;
        EXPECT_EQ(n.next, expected[i].next) << n.name;
    }
    const MDXNode& arm = model.m_nodes[1];
    EXPECT_EQ(arm.rotation.Count(), 2u);
    ASSERT_EQ(arm.translation.Count(), 2u);
    EXPECT_EQ(arm.geosetId, 0);
    EXPECT_EQ(arm.geosetAnimId, 0);
    EXPECT_EQ(model.m_nodes[2].geosetId, -1); // helpers get no geoset ids
    // Pivots: Arm at (0, 0, 100) under Root at the origin; the helper at (0, 0, 150).
    ExpectTranslation(arm.local, 0, 0, 100);
    // The inverse pivot is taken in model space, while the local matrix is relative to the
    // parent's pivot. For the helper that is 150 - 100 = 50.
    ExpectTranslation(arm.inversePivot, 0, 0, -100);
    ExpectTranslation(model.m_nodes[2].local, 0, 0, 50);
    // Storing 20 + 100 in the key lets a track value stand in for the local offset directly,
    // without adding the pivot on each frame.
    EXPECT_FLOAT_EQ(arm.translation.values[1].z, 120); // key 20 plus the pivot offset
}

TEST(MdxReaderTest, PivotsBeforeTheBonesChangeNothing)
{
    // Pivots are applied to the nodes read so far. With PIVT ahead of BONE there are none yet, so
    // the (5, 5, 5) must not reach the bone.
    CMdxBytes pivots;
    pivots.Floats({5, 5, 5});
    CMdxBytes bone = MdxNode("Bone", 0, -1, 256, CMdxBytes());
    // A bone record carries two more words after the node, here both -1 for no geoset and no
    // geoset animation.
    bone.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu);
    CMDXModel model;
    ASSERT_TRUE(Read(model, CMdxFile().Chunk("PIVT", pivots).Chunk("BONE", bone).Data()));
    ASSERT_EQ(model.m_nodes.size(), 1u);
    EXPECT_EQ(model.m_nodes[0].local, Matrix4::Identity());
    EXPECT_EQ(model.m_nodes[0].inversePivot, Matrix4::Identity());
}

TEST(MdxReaderTest, FindSequenceMatchesLeadingCharactersAndBlanks)
{
    // The first fitting name wins, even over a later exact one: "Walk" finds "Walk Fast" at 1 and
    // not "Walk" at 2. Index 0 is also the answer when nothing fits or there are no sequences, so
    // a caller cannot tell a miss from a match in first place.
    const struct
    {
        std::vector<std::string> names;
        std::string sought;
        int32_t index;
    } cases[] = {
        {{"Stand", "Walk Fast", "Walk"}, "Walk", 1},
        {{"Attack", "Death"}, "Stand", 0},
        {{"Stand", "Stand Ready"}, "StandReady", 1}, // a blank stands in for one character
        {{"Stand", "Stand Ready"}, "Stand Ready", 1},
        {{"Attack", "Death"}, "De", 1},
        {{"Attack", "Death"}, "D", 0}, // one character is not enough
        {{std::string(80, 'W'), "Walk"}, std::string(90, 'W'), 0},
        {{}, "Walk", 0},
    };
    for (const auto& c : cases)
    {
        // One SEQS chunk holds the records back to back; their number follows from the chunk's
        // size.
        CMdxBytes seqs;
        for (const std::string& name : c.names)
            seqs.Raw(MdxSequence(name, 0, 1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}).Data());
        CMDXModel model;
        ASSERT_TRUE(Read(model, CMdxFile().Chunk("SEQS", seqs).Data()));
        EXPECT_EQ(model.FindSequence(c.sought.c_str()), c.index) << c.sought;
    }
}

TEST(MdxReaderTest, DamagedFilesAreRefusedOrCut)
{
    // Each seed states whether its damage should make the load fail or only cut the model short.
    for (const MdxSeed& seed : MakeMdxDamaged())
    {
        CMDXModel model;
        EXPECT_EQ(Read(model, seed.bytes), seed.loads) << seed.name;
    }
    // These seeds load in spite of the damage, and the number is how many geosets are kept. Names
    // must match those in MakeMdxDamaged: a row without a matching seed is never checked.
    const struct
    {
        const char* name;
        size_t geosets;
    } cut[] = {{"geoset-group", 1}, {"geoset-mats", 1}, {"geoset-mtgc", 1}, {"geoset-pvtx", 1},
               {"geoset-uvbs", 1},  {"geoset-ptyp", 2}, {"cams-zero", 0},   {"only-magic", 0}};
    for (const MdxSeed& seed : MakeMdxDamaged())
        for (const auto& c : cut)
        {
            if (std::strcmp(seed.name, c.name) != 0)
                continue;
            {
                CMDXModel model;
                ASSERT_TRUE(Read(model, seed.bytes)) << seed.name;
                EXPECT_EQ(model.m_geosets.size(), c.geosets) << seed.name;
                if (std::strcmp(seed.name, "geoset-ptyp") == 0)
                {
                    // Only the vertices and normals before "PTYP" stay: no triangles.
                    EXPECT_EQ(model.m_geosets[0].VertexCount(), 4u);
                    EXPECT_EQ(model.m_geosets[0].TriangleCount(), 0u);
                }
                if (std::strcmp(seed.name, "cams-zero") == 0)
                {
                    EXPECT_TRUE(model.m_cameras.empty());
                }
            }
        }
    CMDXModel model;
    // One letter away from the real magic "MDLX".
    const Bytes wrongMagic = {'M', 'D', 'L', 'Y'};
    EXPECT_FALSE(Read(model, wrongMagic));
    // With no bytes the data pointer may be null, so the size has to be checked before the magic
    // is read.
    EXPECT_FALSE(Read(model, Bytes()));
}

TEST(MdxReaderTest, AnEmptyModelHasNothingToDraw)
{
    CMDXModel model;
    ASSERT_TRUE(Read(model, CMdxFile().Data()));
    EXPECT_EQ(model.GetSequenceCount(), 0);
    EXPECT_EQ(model.m_standSequence, 0);
    EXPECT_EQ(model.m_walkSequence, 0);
    EXPECT_TRUE(model.m_nodes.empty());
    // The 7s are markers: a return of 0 must leave both corners untouched.
    Vector3 lo(7, 7, 7), hi(7, 7, 7);
    EXPECT_EQ(model.GetBoundingBox(lo, hi), 0);
    EXPECT_EQ(lo.x, 7);
    // The stand index is 0 even without sequences, so code using it has to be ready for null here.
    EXPECT_EQ(model.GetSequence(0), nullptr);
    EXPECT_EQ(model.GetTexture(0), nullptr);
    model.Animate();
    // The null state is fine only because there is no geoset to draw.
    model.Draw(nullptr);
}
