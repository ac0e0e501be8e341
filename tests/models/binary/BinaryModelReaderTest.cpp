/*
 * Feeds binary models built in memory to CBinaryModelReader and checks the CVornXModel that comes
 * out, along with the bounds-checked span and cursor types. The fixtures supply whole files as
 * byte arrays, so nothing is read from disk. Expected positions are in the model's axes, not the
 * file's: a file position (x, y, z) is expected as (x, z, -y). Damaged input has two accepted
 * outcomes, a null model or a model whose bad part was cut away.
 */
#include "models/binary/BinaryModelReader.h"
#include "models/binary/ByteSpan.h"
#include "models/vornx/ModelEmitters.h"
#include "tools/modelgen/BinaryModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

// The reader returns null for a file it refuses, so callers assert on the result before using it.
// The force flag keeps bones that would otherwise be dropped, as the still bone cases show.
std::unique_ptr<CVornXModel> ReadBytes(const Bytes& bytes, bool force = false)
{
    return CBinaryModelReader::Read(bytes.data(), bytes.size(), force);
}

void ExpectNear(const Vector3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

} // namespace

TEST(ByteSpanTest, ReadsOnlyInside)
{
    // Read as little-endian 32-bit values, these bytes are 1 and 2. A four-byte read at offset 4
    // ends exactly at the end; at offset 5 it would need byte 8.
    const uint8_t bytes[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    const CByteSpan span(bytes, sizeof(bytes));
    uint32_t value = 0;
    EXPECT_TRUE(span.Read(4, value));
    EXPECT_EQ(value, 2u);
    EXPECT_FALSE(span.Read(5, value));
    // The offset is 2^64 - 2, and adding the four bytes to read wraps round to 2. A bounds test on
    // that sum would accept it.
    EXPECT_FALSE(span.Read(~uint64_t(0) - 1, value));
    CByteSpan sub;
    EXPECT_TRUE(span.SubArray(0, 2, 4, sub));
    // Two elements of four bytes from offset 4 would end at 12, past the 8 bytes of the span.
    EXPECT_FALSE(span.SubArray(4, 2, 4, sub));
    EXPECT_FALSE(span.SubArray(0, ~uint64_t(0), 8, sub)); // count * size overflows
    // An empty array may start right at the end of the span.
    EXPECT_TRUE(span.SubArray(8, 0, 4, sub));
    EXPECT_TRUE(sub.Empty());
    CByteCursor cursor(span);
    EXPECT_TRUE(cursor.Skip(6));
    EXPECT_FALSE(cursor.Read(value));
    // The refused read needed bytes 6 to 9 and leaves the cursor where it was.
    EXPECT_EQ(cursor.Position(), 6u);
}

TEST(BinaryModelReaderTest, FileAndTextureNames)
{
    // The expected names fit cutting the last two characters and adding "2": "a.mdx" becomes
    // "a.m2" and "ab" becomes "2". A name already ending in ".m2" stays, and so does one shorter
    // than two characters.
    const struct
    {
        const char* name;
        const char* file;
    } files[] = {{"a.mdx", "a.m2"}, {"a.m2", "a.m2"}, {"ab", "2"}, {"a", "a"}, {"", ""}};
    for (const auto& c : files)
        EXPECT_EQ(CBinaryModelReader::FileNameFor(c.name), c.file) << c.name;
    // The extension has to include its dot and be wholly lower or wholly upper case to be
    // replaced; "blp" and "Body.Blp" stay as stored.
    const struct
    {
        const char* stored;
        const char* loaded;
    } textures[] = {{"Body.blp", "Body.dds"}, {"Body.BLP", "Body.dds"}, {"x.tga", "x.tga"},
                    {"blp", "blp"},           {"Body.Blp", "Body.Blp"}, {"a.blp", "a.dds"}};
    for (const auto& c : textures)
        EXPECT_EQ(CBinaryModelReader::TextureNameFor(c.stored), c.loaded) << c.stored;
}

TEST(BinaryModelReaderTest, StaticTriangleConvertsAxesAndBox)
{
    auto model = ReadBytes(MakeBinaryTriangle());
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->IsValid());
    EXPECT_EQ(model->m_header.AnimationBitwise, 0u);
    EXPECT_FALSE(model->IsAnimated());
    EXPECT_EQ(model->m_drawMode, CVornXModel::DRAW_STATIC);
    ASSERT_EQ(model->m_vertices.size(), 3u);
    ExpectNear(model->m_vertices[2].pos, 0, 2, -1); // file (0, 1, 2)
    ExpectNear(model->m_vertices[0].normal, 0, 1, 0);
    // Negating the file's y swaps the ends of that axis: the largest y, 1, becomes the smallest z,
    // -1.
    EXPECT_EQ(model->m_header.minExtent[2], -1.0f);
    EXPECT_EQ(model->m_header.maxExtent[0], 1.0f);
    EXPECT_EQ(model->m_header.maxExtent[1], 2.0f);
    // Half the diagonal of a box measuring 1 by 2 by 1: sqrt(1 + 4 + 1) / 2.
    EXPECT_NEAR(model->GetBoundingRadius(), std::sqrt(6.0f) / 2, 1e-5f);
    EXPECT_EQ(model->m_indices, (std::vector<uint16_t>{0, 1, 2}));
    ASSERT_EQ(model->m_passes.size(), 1u);
    EXPECT_EQ(model->m_passes[0].indexCount, 3);
    EXPECT_EQ(model->m_passes[0].vertexEnd, 3);
    EXPECT_EQ(model->m_passes[0].tex, 0);
    EXPECT_TRUE(model->m_passes[0].renderstateBitWise & RENDERPASS_CULL);
    ASSERT_EQ(model->m_textures.size(), 1u);
    EXPECT_EQ(model->m_textures[0].name, "x.tga");
    EXPECT_TRUE(model->m_bones.empty());
}

TEST(BinaryModelReaderTest, TwoBoneModelReadsBonesTracksAndTextures)
{
    auto model = ReadBytes(MakeBinaryTwoBone());
    ASSERT_TRUE(model);
    // Skinned vertices on an animated bone: skinned and bones.
    EXPECT_EQ(model->m_header.AnimationBitwise, 1u + 4u);
    EXPECT_EQ(model->m_drawMode, CVornXModel::DRAW_SKINNED);
    ASSERT_EQ(model->m_bones.size(), 2u);
    const ModelBone& upper = model->m_bones[1];
    EXPECT_EQ(upper.parent, 0);
    ExpectNear(upper.pivot, 0, 1, 0);
    EXPECT_TRUE(upper.flags & ModelBone::FLAG_PIVOT);
    // Kind 1 without ranges: one range over its keys; kind 0 without a sequence: off.
    EXPECT_TRUE(upper.rotation.IsUsed());
    EXPECT_EQ(upper.rotation.ranges, (std::vector<KeyRange>{{0, 1}}));
    EXPECT_EQ(upper.rotation.times, (std::vector<int32_t>{0, 1000}));
    ASSERT_EQ(upper.rotation.keys.size(), 2u);
    // Rotations do not follow the rule for positions, which would turn the vector part (0, 0, s)
    // into (0, s, 0). The sign comes out opposite, with s = sqrt(0.5) for a quarter turn.
    const Quaternion q = upper.rotation.keys[1]; // file (0, 0, s, s) becomes (0, -s, 0, s)
    EXPECT_NEAR(q.y, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_FALSE(model->m_bones[0].translation.IsUsed());
    EXPECT_FALSE(upper.translation.IsUsed());
    ASSERT_EQ(model->m_textures.size(), 2u);
    EXPECT_EQ(model->m_textures[0].name, "Body.dds");
    EXPECT_EQ(model->m_textures[1].name, "");
    // Texture 1 has an empty name and reports a replaceable slot instead; texture 0 is loaded by
    // name and reports -1.
    EXPECT_EQ(model->GetReplaceableSlot(1), 1);
    EXPECT_EQ(model->GetReplaceableSlot(0), -1);
    EXPECT_EQ(model->m_passes[0].renderstateBitWise & (RENDERPASS_SWRAP | RENDERPASS_TWRAP),
              RENDERPASS_SWRAP | RENDERPASS_TWRAP);
    ASSERT_EQ(model->m_anims.size(), 1u);
    EXPECT_EQ(model->m_anims[0].timeEnd, 1000u);
    ASSERT_NE(model->FindAttachment(0), nullptr);
    EXPECT_EQ(model->FindAttachment(0)->bone, 1);
    ExpectNear(model->FindAttachment(0)->pos, 0, 2, 0);

    // At the end of Stand the upper vertices have turned a quarter about the pivot.
    model->m_currentAnim = 0;
    // The sequence and frame have to be set before Animate, which poses the bones from them. Frame
    // 1000 is the time of the last rotation key.
    model->m_currentFrame = 1000;
    model->Animate(CVornXModel::kNoTurningAngle);
    const Vector3 turned = model->GetSkinnedVertexPosition(2);
    // A rotation keeps the distance to the pivot, here sqrt(2). Since an unmoved vertex would pass
    // this too, the next check asks for real movement: a quarter turn about y shifts the vertex by
    // about 1.41.
    EXPECT_NEAR((turned - Vector3(0, 1, 0)).Length(),
                (Vector3(1, 2, 0) - Vector3(0, 1, 0)).Length(), 1e-4f);
    EXPECT_GT((turned - Vector3(1, 2, 0)).Length(), 0.5f);
}

TEST(BinaryModelReaderTest, AnimationBitsAndForce)
{
    // A bone without motion is dropped unless forced. When forced, the model counts as animated
    // although its header bits stay 0, so IsAnimated cannot be replaced by a test of those bits.
    const struct
    {
        const char* name;
        Bytes bytes;
        bool force;
        uint32_t bits;
        bool animated;
        size_t bones;
    } cases[] = {
        {"lights only", MakeBinaryLightsOnly(), false, 4 + 8, true, 0},
        {"still bone", MakeBinaryTriangleWithStillBone(), false, 0, false, 0},
        {"still bone, forced", MakeBinaryTriangleWithStillBone(), true, 0, true, 1},
    };
    for (const auto& c : cases)
    {
        auto model = ReadBytes(c.bytes, c.force);
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(model->m_header.AnimationBitwise, c.bits) << c.name;
        EXPECT_EQ(model->IsAnimated(), c.animated) << c.name;
        EXPECT_EQ(model->m_bones.size(), c.bones) << c.name;
    }
    auto lights = ReadBytes(MakeBinaryLightsOnly());
    ASSERT_EQ(lights->m_lights.size(), 1u);
    ExpectNear(lights->m_lights[0].pos, 0, 2, -1);
    // A light that hangs on no bone has index -1.
    EXPECT_EQ(lights->m_lights[0].bone, -1);
}

TEST(BinaryModelReaderTest, DamagedFilesAreRefusedOrCut)
{
    EXPECT_FALSE(CBinaryModelReader::Read(nullptr, 0, false));
    for (const DamagedBinaryModel& damaged : MakeDamagedBinaryModels())
    {
        auto model = ReadBytes(damaged.bytes);
        // The fixture states whether its damage is fatal, so a new damaged model needs no change
        // in this loop.
        EXPECT_EQ(model != nullptr, damaged.loads) << damaged.name;
    }
    // What was cut stays inside the model's tables.
    const auto models = MakeDamagedBinaryModels();
    // The checks from here on pick the last three fixtures by position: attachment lookup,
    // replaceable slot, long name. A fixture appended to the list would shift them.
    auto lookup = ReadBytes(models[models.size() - 3].bytes);
    ASSERT_TRUE(lookup);
    for (int id = 0; id < CVornXModel::kAttachmentIds; ++id)
        EXPECT_EQ(lookup->FindAttachment(id), nullptr);
    auto slot = ReadBytes(models[models.size() - 2].bytes);
    ASSERT_TRUE(slot);
    // With the slot refused, the texture falls back to being an ordinary one with its stored name.
    EXPECT_EQ(slot->GetReplaceableSlot(0), -1);
    EXPECT_EQ(slot->m_textures[0].name, "slot.tga");
    auto name = ReadBytes(models.back().bytes);
    ASSERT_TRUE(name);
    // The overlong name is cut to 255 characters, not refused.
    EXPECT_EQ(name->m_textures[0].name, std::string(255, 'n'));
}

TEST(BinaryModelReaderTest, ParticleAndRibbonEmitters)
{
    auto model = ReadBytes(MakeBinaryEmitters());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->m_particleSystems.size(), 1u);
    const ParticleSystem& p = *model->m_particleSystems[0];
    ExpectNear(p.pos, 1, 3, -2); // the file's (x, y, z) as (x, z, -y)
    EXPECT_FALSE(p.billboard);
    EXPECT_EQ(p.emitterType, ParticleSystem::EMITTER_SPHERE);
    EXPECT_EQ(p.order, -1);
    EXPECT_EQ(p.tiles.size(), 4u);
    EXPECT_EQ(p.parentBone, 0);
    EXPECT_FLOAT_EQ(p.params[ParticleSystem::PARAM_RATE].GetValue(0, 0), 25);
    EXPECT_NEAR(p.colors[0].x, 1, 1e-6f);
    // Opacity is stored as a byte and scaled by 255, so 128 gives about 0.502.
    EXPECT_NEAR(p.colors[0].w, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.sizes[2], 3);
    ASSERT_EQ(model->m_ribbons.size(), 1u);
    const RibbonEmitter& r = *model->m_ribbons[0];
    ExpectNear(r.pos, 0, 0, -1);
    // The previous position starts equal to the current one, after the same axis change.
    ExpectNear(r.lastPos, 0, 0, -1);
    EXPECT_EQ(r.numsegs, 8);
    EXPECT_FLOAT_EQ(r.length, 2);
    EXPECT_EQ(r.texture, 0);
}
