/*
 * Puts models through CVornXSerializer and back, comparing bytes or loaded parts, and checks how
 * damaged, reordered and missing files are handled. Bytes turns a model into a file image, Read
 * turns an image into a model or null, and Rewrite alters the objects of an image between the two.
 * Same and LogHas judge the outcome, the latter from log.txt. Reading and writing .X data depend
 * on the global .X file object, so it has to exist first; one test releases it early to see both
 * directions fail.
 */
#include "models/vornx/VornXSerializer.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXTemplateIds.h"
#include "platform/xfile/XFileObject.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/BinaryModelFixtures.h"
#include "tools/modelgen/VornXFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

using Edit = std::function<void(const XGuid& id, std::vector<uint8_t>& data)>;

class VornXSerializerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateEngineXFileObject()); }
    void TearDown() override { ReleaseXFileObject(); }

    // A failed write is recorded but does not stop the test, so the caller still gets whatever is
    // in the string.
    static std::string Bytes(const CVornXModel& model, uint8_t format = 0)
    {
        std::string out;
        EXPECT_TRUE(CVornXSerializer::WriteToMemory(out, model, format));
        return out;
    }
    static std::unique_ptr<CVornXModel> Read(const std::string& bytes)
    {
        return CVornXSerializer::Read(bytes.data(), bytes.size());
    }
    // Equal bytes, or where they first differ.
    static testing::AssertionResult Same(const std::string& a, const std::string& b)
    {
        if (a == b)
            return testing::AssertionSuccess();
        // If one string is a prefix of the other, the walk stops at the shorter length. The
        // excerpt starts up to 40 characters earlier, so a difference at 100 shows characters 60
        // to 139. That start is never past the end of either string, which substr would answer
        // with an exception.
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        size_t from = at > 40 ? at - 40 : 0;
        return testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size()
                                           << ", first difference at " << at << ":\n"
                                           << a.substr(from, 80) << "\n----\n"
                                           << b.substr(from, 80);
    }
    // The whole log is searched, so a match is not tied to the latest call. A test that loops over
    // failures needs a different message for each.
    static bool LogHas(const std::string& text)
    {
        return VornTest::ReadFile("log.txt").find(text) != std::string::npos;
    }

    // The file again with each body object's data passed through edit; the header goes last
    // when headerLast is set.
    static std::string Rewrite(const std::string& bytes, const Edit& edit, bool headerLast = false)
    {
        // The copy is saved with format 0 whatever the encoding of the input, and the name given
        // to the save object does not matter because the result goes to memory.
        auto file = GetXFileObject()->CreateEnumObject(bytes.data(), bytes.size());
        EXPECT_TRUE(file);
        auto save = GetXFileObject()->CreateSaveObject("unused.x", 0);
        auto copy = [&](const CXFileData& object)
        {
            // Top-level objects are copied unchanged, raw data included, so offsets into the raw
            // data stay valid unless edit spoils them. Just their direct children pass through
            // edit.
            CXFileSaveData* added =
                save->AddDataObject(object.GetTemplateId(), object.GetName(), nullptr,
                                    object.GetData(), object.GetDataSize());
            for (size_t i = 0; added && i < object.GetChildrenCount(); ++i)
            {
                CXFileData child = object.GetChild(i);
                // The data is copied into a vector so that edit can lengthen or shorten an object
                // as well as overwrite bytes in it.
                std::vector<uint8_t> data(child.GetData(), child.GetData() + child.GetDataSize());
                edit(child.GetTemplateId(), data);
                EXPECT_TRUE(added->AddDataObject(child.GetTemplateId(), child.GetName(), nullptr,
                                                 data.data(), data.size()));
            }
        };
        // Relies on the header being the first top-level object of the input: index 0 is skipped
        // here and appended after the rest.
        for (size_t i = headerLast ? 1 : 0; i < file->GetChildrenCount(); ++i)
            copy(file->GetChild(i));
        if (headerLast)
            copy(file->GetChild(0));
        std::string out;
        EXPECT_TRUE(save->SaveToMemory(out));
        return out;
    }
};

} // namespace

TEST_F(VornXSerializerTest, RoundTripsAreByteIdenticalInEveryEncoding)
{
    using Maker = std::unique_ptr<CVornXModel> (*)();
    for (Maker make : {Maker(MakeHumanoid), Maker(MakeStaticProp), Maker(MakeTwoBoneProp)})
    {
        auto built = make();
        const std::string text = Bytes(*built);
        for (uint8_t format : {0, 1, 2, 3})
        {
            // Writing the loaded model again must give the same bytes, which catches values that
            // are lost, reordered or rounded on the way even when no other test looks at them.
            const std::string first = Bytes(*built, format);
            auto read = Read(first);
            ASSERT_TRUE(read) << int(format);
            EXPECT_TRUE(Same(Bytes(*read, format), first)) << int(format);
            // Through the other encoding and back to text.
            EXPECT_TRUE(Same(Bytes(*read), text)) << int(format);
        }
    }
}

TEST_F(VornXSerializerTest, HumanoidReadsBackItsParts)
{
    auto built = MakeHumanoid();
    auto model = Read(Bytes(*built, CVornXSerializer::kFormatBinary));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_bones.size(), 24u);
    EXPECT_EQ(model->m_bones[BONE_ROOT].parent, -1);
    EXPECT_EQ(model->m_bones[BONE_HEAD].rotation.kind, KEYFRAME_LINEAR_STEPS);
    EXPECT_EQ(model->m_bones[BONE_HIPS].translation.kind, KEYFRAME_HERMITE);
    EXPECT_EQ(model->m_bones[BONE_HIPS].translation.outTangents,
              built->m_bones[BONE_HIPS].translation.outTangents);
    // The scale track that stays at one is switched off when read.
    EXPECT_TRUE(built->m_bones[BONE_CHEST].scale.IsUsed());
    // The round-trip test covers this model too, so both hold only if the writer gives the same
    // bytes for a track that is switched off as for one in use.
    EXPECT_FALSE(model->m_bones[BONE_CHEST].scale.IsUsed());
    EXPECT_EQ(model->m_globalSequences, built->m_globalSequences);
    EXPECT_EQ(model->m_texAnims[0].trans.globalSequence, 0);
    // Tracks refer to the global sequences by pointer. It has to lead to the vector of the loaded
    // model, since one to the source model would dangle once that is destroyed.
    EXPECT_EQ(model->m_texAnims[0].trans.globalSequences, &model->m_globalSequences);
    for (int id : {0, 1, 2, 5, 6, 11})
        EXPECT_EQ(model->m_attLookup[id], built->m_attLookup[id]) << id;
    for (int slot : {1, 2, 6, 7, 8})
        EXPECT_TRUE(model->m_useReplaceTextures[slot]) << slot;
    EXPECT_EQ(model->m_textures[0].name, "character/humanoid/body.dds");
    EXPECT_TRUE(model->m_hasCamera);
    EXPECT_EQ(model->m_lights[0].bone, BONE_HEAD);
    const ParticleSystem& sparks = *model->m_particleSystems[0];
    EXPECT_EQ(sparks.emitterType, ParticleSystem::EMITTER_PLANE);
    EXPECT_EQ(sparks.tiles.size(), 4u);
    // The system points back to its owner, which must be the newly read model.
    EXPECT_EQ(sparks.model, model.get());
    EXPECT_NEAR(sparks.colors[1].x, 1, 1e-6);
    EXPECT_NEAR(sparks.colors[1].w, 128 / 255.0f, 1e-6);
    const RibbonEmitter& trail = *model->m_ribbons[0];
    EXPECT_EQ(trail.numsegs, 12);
    // The length is the segment count times the segment length: 12 * 0.05 = 0.6.
    EXPECT_FLOAT_EQ(trail.length, 12 * 0.05f);
    EXPECT_EQ(trail.parentBone, BONE_L_HAND);

    // It animates as the model it was written from.
    for (CVornXModel* m : {built.get(), model.get()})
    {
        // Both models are set to the same animation and frame, and the bone matrices are then
        // compared exactly, without a tolerance. Tracks, pivots and parents must therefore all
        // have come through unchanged.
        m->m_currentAnim = 1;
        m->m_currentFrame = 1300;
        m->Animate(nullptr);
    }
    for (int b = 0; b < HUMANOID_BONE_COUNT; ++b)
        EXPECT_EQ(model->m_bones[b].matrix, built->m_bones[b].matrix) << b;
}

TEST_F(VornXSerializerTest, HandWrittenFileReadsToItsCountsAndKeys)
{
    const std::string bytes =
        VornTest::ReadFile(VornTest::SourcePath("tests/models/vornx/fixtures/hand_written.x"));
    auto model = Read(bytes);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_drawMode, CVornXModel::DRAW_SKINNED);
    EXPECT_EQ(model->m_animFlags, CVornXModel::ANIM_ANIMATED | CVornXModel::ANIM_BONES);
    ASSERT_EQ(model->m_anims.size(), 1u);
    EXPECT_EQ(model->m_anims[0].timeEnd, 1000u);
    EXPECT_EQ(model->m_anims[0].rad, 1.5f);
    ASSERT_EQ(model->m_bones.size(), 1u);
    const ModelBone& bone = model->m_bones[0];
    EXPECT_EQ(bone.parent, -1);
    EXPECT_FALSE(bone.translation.IsUsed());
    EXPECT_EQ(bone.translation.keys.size(), 1u); // a default key
    ASSERT_EQ(bone.rotation.keys.size(), 2u);
    EXPECT_EQ(bone.rotation.times, (std::vector<int32_t>{0, 1000}));
    // A range holds the first and last key index, both included, so {0, 1} spans the two keys.
    EXPECT_EQ(bone.rotation.ranges[0], (KeyRange{0, 1}));
    EXPECT_FLOAT_EQ(bone.rotation.keys[1].y, 0.70710677f);
    EXPECT_EQ(bone.pivot, Vector3(0, 0.5f, 0));
    EXPECT_TRUE(bone.flags & ModelBone::FLAG_PIVOT);
    // The second key has y = sin(45 degrees), a quarter turn about y. Time 500 is halfway between
    // the keys at 0 and 1000, so an eighth of a turn is expected: y = sin(22.5 degrees), about
    // 0.3827.
    Quaternion q = bone.rotation.GetValue(0, 500);
    EXPECT_NEAR(q.y, std::sin(3.14159265f / 8), 1e-6);
    ASSERT_EQ(model->m_textures.size(), 2u);
    EXPECT_EQ(model->m_textures[0].name, "props/hand.dds");
    EXPECT_EQ(model->GetReplaceableSlot(1), 1);
    EXPECT_EQ(model->m_indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(model->m_vertices.size(), 4u);
    EXPECT_EQ(model->m_vertices[2].pos, Vector3(0.5f, 1, 0));
    EXPECT_EQ(model->m_vertices[3].weights[0], 255);
    EXPECT_EQ(model->m_passes.size(), 1u);
    EXPECT_EQ(model->m_geosets[0].icount, 6);
}

TEST_F(VornXSerializerTest, MendedExportsSurvive)
{
    // A static model keeps its geometry.
    auto prop = MakeStaticProp();
    auto readProp = Read(Bytes(*prop));
    ASSERT_TRUE(readProp);
    EXPECT_EQ(readProp->m_drawMode, CVornXModel::DRAW_STATIC);
    EXPECT_EQ(readProp->m_vertices.size(), 24u);
    EXPECT_EQ(readProp->m_indices.size(), 36u);
    EXPECT_EQ(readProp->m_passes.size(), 1u);

    // A named texture in slot 3, and a lone range that does not cover every key.
    VornXModelBuilder b(0x4);
    b.AddAnimation(0, 0, 1000);
    // This texture has both a name and a replaceable slot, and the next has a slot alone. Neither
    // property may push out the other on the way through the file.
    b.AddTexture("skins/named.dds", 3);
    b.AddTexture("", 2);
    int32_t bone = b.AddBone(-1, Vector3(0, 0, 0));
    std::vector<int32_t> times = {0, 100, 200, 300, 400, 500, 600, 700};
    std::vector<Vector3> keys(8, Vector3(1, 2, 3));
    // The range {2, 5} leaves out four of the eight keys, so it has to be stored or the reader
    // would take the track to run over all of them. {0, 7} says nothing the key count does not.
    SetKeys(b.Bone(bone).translation, KEYFRAME_LINEAR, times, keys, {{2, 5}});
    SetKeys(b.Bone(bone).scale, KEYFRAME_LINEAR, times, keys, {{0, 7}});
    auto model = b.Build();
    auto read = Read(Bytes(*model));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_textures[0].name, "skins/named.dds");
    EXPECT_EQ(read->GetReplaceableSlot(0), 3);
    EXPECT_TRUE(read->m_useReplaceTextures[3]);
    EXPECT_EQ(read->m_textures[1].name, "");
    EXPECT_EQ(read->GetReplaceableSlot(1), 2);
    EXPECT_EQ(read->m_bones[0].translation.ranges, (std::vector<KeyRange>{{2, 5}}));
    // The lone range over all keys is written as no range and read back the same.
    EXPECT_EQ(read->m_bones[0].scale.ranges, (std::vector<KeyRange>{{0, 7}}));
    // The translation track has the same eight times but a range that must be written, so the text
    // searched for belongs to the scale track.
    const std::string text = Bytes(*model);
    EXPECT_NE(text.find("1;65535;0;0;8;"), std::string::npos); // nRanges 0, ofsRanges 0
}

TEST_F(VornXSerializerTest, FilesThatGiveNoModel)
{
    auto model = MakeTwoBoneProp();
    const std::string bytes = Bytes(*model);
    // The edit does nothing, so the order of the top-level objects is the one thing that can make
    // this read fail.
    EXPECT_FALSE(Read(Rewrite(
        bytes, [](const XGuid&, std::vector<uint8_t>&) {}, true)));
    // The writer accepts a header type it cannot read back: Bytes expects the write to succeed,
    // and it is Read that turns the type away.
    VornXHeader header = model->m_header;
    header.type = 5;
    CVornXModel typed(header);
    EXPECT_FALSE(Read(Bytes(typed)));
    EXPECT_FALSE(Read(std::string("xof 0303txt 0032\nVornXHeader {")));
    EXPECT_FALSE(Read(std::string()));
    // The bytes were made while the object existed, so the failures below come from its absence
    // and not from bad data.
    ReleaseXFileObject();
    EXPECT_FALSE(Read(bytes)); // no .X file object
    EXPECT_FALSE(CVornXSerializer::Write("nothing.x", *model, nullptr));
}

TEST_F(VornXSerializerTest, DamagedObjectsAreLoggedAndSkipped)
{
    auto model = MakeHumanoid();
    const std::string bytes = Bytes(*model);
    // Counts that size the objects' own arrays always match them (the .X layer checks data
    // against its template); offsets and counts into the raw data can be anything.
    struct Case
    {
        const XGuid* id;
        size_t offset; // of a DWORD to spoil, from the object's start
        const char* log;
    };
    // Where an object is a list, the 4 skips its count, the middle number leads to a track inside
    // the first entry, and 24 leads to ofsKeys inside that track. For the bones this gives 4 + 12
    // + 24 = 40. Colors, texture animations and transparency have no middle number because their
    // entries begin with the track.
    const Case cases[] = {
        {&kXBonesId, 4 + 12 + 24, "error loading XBones"}, // a translation's ofsKeys
        {&kXVerticesId, 12, "error loading vertices"},     // ofsVertices
        {&kXIndices0Id, 0, "error loading XIndices0"},     // nIndices
        {&kXParticleEmittersId, 4 + 52 + 24, "error loading XParticleEmitters"},
        {&kXRibbonEmittersId, 4 + 36 + 24, "error loading XRibbonEmitters"},
        {&kXLightsId, 4 + 16 + 24, "error loading XLights"},
        {&kXColorsId, 4 + 24, "error loading XColors"},
        {&kXCamerasId, 4 + 16 + 24, "error loading XCameras"},
        {&kXTexAnimsId, 4 + 24, "error loading XTexAnims"},
        {&kXTransparencyId, 4 + 24, "error loading XTransparency"},
    };
    for (const Case& c : cases)
    {
        // Far beyond the raw data, yet positive when taken as signed, so a test for negative
        // values would miss it. As a count of 2-byte indices it doubles to 0xffffffe0, which is
        // -32 in signed 32-bit arithmetic.
        const uint32_t huge = 0x7ffffff0;
        auto read = Read(Rewrite(bytes,
                                 [&](const XGuid& id, std::vector<uint8_t>& data)
                                 {
                                     if (id == *c.id)
                                         std::memcpy(data.data() + c.offset, &huge, 4);
                                 }));
        // One bad object costs that object and not the model. The log check also shows that the
        // humanoid contains the object: without it nothing would be spoiled and no error raised.
        ASSERT_TRUE(read) << c.log;
        EXPECT_TRUE(LogHas(c.log)) << c.log;
        EXPECT_TRUE(read->IsValid());
        read->m_currentAnim = 1;
        read->Animate(nullptr); // what was read still evaluates
    }
}

TEST_F(VornXSerializerTest, AnimatedObjectEdgeCases)
{
    VornXModelBuilder b(0x8); // other parts animated: no animated bones
    b.AddAnimation(0, 0, 100);
    b.AddBone(-1, Vector3(0, 0, 0));
    int32_t texture = b.AddTexture("fx.dds");
    ParticleSystem& system = b.AddParticleSystem();
    // A type the reader does not know is replaced by EMITTER_NONE with a warning, and the system
    // itself is kept.
    system.emitterType = 3;
    system.texture = texture;
    // Colors are stored as bytes, so values are clamped and rounded: 1.2 becomes 255, -0.5 becomes
    // 0, and 0.5 * 255 = 127.5 becomes 128. Without the clamp, 306 would wrap to 50 in a byte.
    system.colors[0] = Vector4(1.2f, -0.5f, 0.5f, 1);
    RibbonEmitter& ribbon = b.AddRibbon();
    ribbon.numsegs = 12;
    ribbon.seglen = 0.5f;
    CVornXModel& m = b.Model();
    // The camera is needed so that the file has an XCameras object for the edit further down to
    // extend.
    m.m_hasCamera = true;
    m.m_camera.fov = 0.7f;
    auto model = b.Build();
    const std::string bytes = Bytes(*model);
    // The model does have a bone, but without animated bones in its flags no bone object is
    // written.
    EXPECT_EQ(bytes.find("XBones"), std::string::npos);

    auto read = Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(LogHas("warning: particle system contains unknown emitter type"));
    EXPECT_EQ(read->m_particleSystems[0]->emitterType, ParticleSystem::EMITTER_NONE);
    const Vector4 color = read->m_particleSystems[0]->colors[0]; // 255, 0, 128
    EXPECT_EQ(color.x, 1.0f);
    EXPECT_EQ(color.y, 0.0f);
    EXPECT_EQ(color.z, 128 / 255.0f);
    EXPECT_EQ(read->m_ribbons[0]->numsegs, 12);
    EXPECT_EQ(read->m_ribbons[0]->length, 6.0f);

    // A file with two cameras keeps the first; lookups past 40 are cut.
    auto edited = Read(Rewrite(bytes,
                               [](const XGuid& id, std::vector<uint8_t>& data)
                               {
                                   if (id == kXCamerasId)
                                   {
                                       // Bytes 0 to 3 are the count, so the entry is copied from
                                       // byte 4. It goes through a separate vector because a
                                       // vector cannot insert a range of its own elements into
                                       // itself.
                                       std::vector<uint8_t> second(data.begin() + 4, data.end());
                                       float fov = 2.5f;
                                       std::memcpy(second.data() + 4, &fov, 4);
                                       data.insert(data.end(), second.begin(), second.end());
                                       // The count has to match the number of entries, or the .X
                                       // layer would reject the object before the serializer saw
                                       // it. Setting the low byte is enough for a little-endian
                                       // DWORD this small.
                                       data[0] = 2;
                                   }
                               }));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->m_camera.fov, 0.7f);

    VornXModelBuilder many(0x4);
    many.AddBone(-1, Vector3(0, 0, 0));
    many.AddAttachment(0, 0, Vector3(1, 0, 0));
    const std::string attached = Bytes(*many.Build());
    auto cut = Read(Rewrite(attached,
                            [](const XGuid& id, std::vector<uint8_t>& data)
                            {
                                if (id == kXAttachmentsId)
                                {
                                    // The object is two counts, one 48-byte attachment and then
                                    // the lookups. The second count becomes 45, the resize to 56
                                    // bytes drops the old lookups, and 45 zero DWORDs take their
                                    // place.
                                    data[4] = 45;
                                    data.resize(8 + 48, 0);
                                    std::vector<uint8_t> lookups(45 * 4, 0);
                                    data.insert(data.end(), lookups.begin(), lookups.end());
                                }
                            }));
    ASSERT_TRUE(cut);
    EXPECT_TRUE(LogHas("has 45 attachment lookups: the first 40 are kept"));
    // The stored count shrinks along with the data, so later code that loops up to it stays inside
    // the 40 kept entries. Index 39 is the last of them.
    EXPECT_EQ(cut->m_counts.nAttachLookup, 40u);
    EXPECT_EQ(cut->m_attLookup[39], 0);
}

TEST_F(VornXSerializerTest, LoaderReadsDotXAndBinaryNames)
{
    RegisterVornXLoader();
    IVornXLoader* loader = AssetLoaders::VornX();
    ASSERT_TRUE(loader);
    VornTest::WriteFile("prop.x", Bytes(*MakeStaticProp()));
    VornTest::WriteFile("prop.X", Bytes(*MakeStaticProp()));
    auto model = loader->LoadModel("prop.x");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->IsValid());
    EXPECT_FALSE(loader->LoadModel("prop.X")); // a binary model name: opens prop2
    // The qualifier is needed because the fixture's own Bytes function hides the type of that
    // name.
    const VornFixtures::Bytes m2 = VornFixtures::MakeBinaryTwoBone();
    VornTest::WriteFile("twobone.m2", std::string(m2.begin(), m2.end()));
    // The binary file is found by replacing the last two characters of the name with a 2:
    // twobone.mdx opens twobone.m2, just as prop.X led to prop2. The check for .x is therefore
    // case-sensitive.
    auto binary = loader->LoadModel("twobone.mdx");
    ASSERT_TRUE(binary);
    EXPECT_TRUE(binary->IsValid());
    EXPECT_FALSE(loader->LoadModel("missing.x"));
    VornTest::WriteFile("damaged.x", "xof 0303txt 0032\nVornXHeader { 1;");
    EXPECT_FALSE(loader->LoadModel("damaged.x"));
    // The loader slot is global, so it is emptied to keep the registration from reaching tests
    // that run later.
    AssetLoaders::VornX() = nullptr;
}

TEST_F(VornXSerializerTest, WritesFilesAndReportsFailures)
{
    auto model = MakeTwoBoneProp();
    // 0x0D is 1101 in binary; dropping bits 2 and 3 leaves 1, hence the comparison with format 1.
    const uint8_t binary = 0x0D; // bits 2 and 3 are ignored
    ASSERT_TRUE(CVornXSerializer::Write("twobone.x", *model, &binary));
    EXPECT_TRUE(Same(VornTest::ReadFile("twobone.x"), Bytes(*model, 1)));
    // A null format pointer gives the same bytes as format 0.
    ASSERT_TRUE(CVornXSerializer::Write("default.x", *model, nullptr));
    EXPECT_TRUE(Same(VornTest::ReadFile("default.x"), Bytes(*model, 0)));
    EXPECT_FALSE(CVornXSerializer::Write("no/such/folder/x.x", *model, nullptr));
    EXPECT_TRUE(LogHas("failed saving VornX file no/such/folder/x.x"));
}
