/*
 * Pins down the templates that the engine registers on top of the standard ones, and the lifetime
 * of the objects that hold them. Tables of expected ids, sizes and member offsets are compared
 * with what the registered templates report, and small text files show how members with strings
 * are packed. The remaining tests create and release the process-wide file object, and check that
 * a parsed object stays usable after its owners are gone. That process-wide object is shared
 * state, so the test using it releases it both before and after.
 */
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tests/platform/xfile/XFileTestSupport.h"

#include <gtest/gtest.h>

using namespace VornEngine;

// Model files are read by these layouts: names, ids and packed sizes must not drift.
TEST(XFileTemplates, VornXTemplatesHaveTheirIdsAndSizes)
{
    struct Case
    {
        const char* name;
        const char* id;
        size_t size; // 0: holds text or member-sized arrays
    };
    const Case cases[] = {
        {"VornEngine", "00000000-0000-0000-0000-123456789000", 0},
        {"VornXHeader", "10000000-0000-0000-0000-123456789000", 44},
        {"VornXRefObject", "10000000-1234-0000-0000-123456789000", 0},
        {"VornXRefSection", "10000000-1234-0001-0000-123456789000", 0},
        {"ModelAnimation", "10000002-0000-0000-0000-123456789000", 68},
        {"AnimationBlock", "10000003-0000-0000-0000-123456789000", 28},
        {"ModelBoneDef", "10000004-0000-0000-0000-123456789000", 108},
        {"ModelTexAnimDef", "10000005-0000-0000-0000-123456789000", 84},
        {"ModelVertex", "10000006-0000-0000-0000-123456789000", 48},
        {"ModelView", "10000007-0000-0000-0000-123456789000", 44},
        {"ModelGeoset", "10000008-0000-0000-0000-123456789000", 32},
        {"ModelColorDef", "1000000B-0000-0000-0000-123456789000", 56},
        {"ModelTransDef", "1000000C-0000-0000-0000-123456789000", 28},
        {"ModelTextureDef", "1000000D-0000-0000-0000-123456789000", 0},
        {"ModelLightDef", "1000000E-0000-0000-0000-123456789000", 212},
        {"ModelCameraDef", "1000000F-0000-0000-0000-123456789000", 124},
        {"ModelParticleParams", "10000010-0000-0000-0000-123456789000", 144},
        {"ModelParticleEmitterDef", "10000011-0000-0000-0000-123456789000", 504},
        {"ModelRibbonEmitterDef", "10000012-0000-0000-0000-123456789000", 220},
        {"ModelAttachmentDef", "10000014-0000-0000-0000-123456789000", 48},
        {"ModelRenderPass", "10000015-0000-0000-0000-123456789000", 36},
        {"VornXBody", "20000000-0000-0000-0000-123456789000", 0},
        {"XVertices", "20000001-0000-0000-0000-123456789000", 16},
        {"XTextures", "20000002-0000-0000-0000-123456789000", 0},
        {"XAttachments", "20000003-0000-0000-0000-123456789000", 0},
        {"XColors", "20000004-0000-0000-0000-123456789000", 0},
        {"XViews", "20000005-0000-0000-0000-123456789000", 0},
        {"XIndices0", "20000006-0000-0000-0000-123456789000", 8},
        {"XGeosets", "20000007-0000-0000-0000-123456789000", 0},
        {"XRenderPass", "20000008-0000-0000-0000-123456789000", 0},
        {"XBones", "20000009-0000-0000-0000-123456789000", 0},
        {"XTexAnims", "2000000A-0000-0000-0000-123456789000", 0},
        {"XParticleEmitters", "2000000B-0000-0000-0000-123456789000", 0},
        {"XRibbonEmitters", "2000000C-0000-0000-0000-123456789000", 0},
        {"XCameras", "2000000D-0000-0000-0000-123456789000", 0},
        {"XLights", "2000000E-0000-0000-0000-123456789000", 0},
        {"XAnimations", "2000000F-0000-0000-0000-123456789000", 0},
        {"XDWORDArray", "20000010-0000-0000-0000-123456789000", 0},
        {"XTransparency", "20000011-0000-0000-0000-123456789000", 0},
    };
    auto xfile = VornTest::MakeEngineXFile();
    // A standard template must be there next to the engine's own.
    ASSERT_TRUE(xfile->GetTemplates().FindByName("Vector"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CXTemplate* tmpl = xfile->GetTemplates().FindByName(c.name);
        // Stops the test at a missing template, since the lines below use the pointer.
        ASSERT_TRUE(tmpl);
        EXPECT_EQ(tmpl->id.ToString(), c.id);
        // Both lookups must lead to the same template object, not just to equal ones.
        EXPECT_EQ(xfile->GetTemplates().FindById(tmpl->id), tmpl);
        EXPECT_EQ(tmpl->FixedSize(), c.size);
    }
    // An open template takes children of any type, while a closed one takes none. Changing either
    // would alter which model files are accepted.
    EXPECT_EQ(xfile->GetTemplates().FindByName("VornXBody")->openness, XTemplateOpenness::Open);
    EXPECT_EQ(xfile->GetTemplates().FindByName("VornXHeader")->openness, XTemplateOpenness::Closed);
}

namespace
{

// Byte offset of a member in the packed data of a fixed-size template; -1 when absent.
long MemberOffset(const CXTemplate& tmpl, const std::string& name)
{
    // Adds up the sizes of the members before the wanted one, without padding. This works just for
    // members whose size is known from the template alone; behind a string or an array sized by
    // another member there is no fixed offset.
    size_t offset = 0;
    for (const XTemplateMember& member : tmpl.members)
    {
        if (member.name == name)
            return static_cast<long>(offset);
        size_t size = member.nested ? member.nested->FixedSize() : XPrimitiveSize(member.type);
        // Dimensions multiply, so a WORD member with one dimension of 3 adds 2 x 3 = 6 bytes. A
        // member without dimensions keeps its plain size.
        for (const XArrayDimension& dim : member.dimensions)
            size *= dim.size;
        offset += size;
    }
    // No real offset is negative, so a renamed member fails the comparison and can't pass as one
    // at offset 0.
    return -1;
}

} // namespace

// Sizes alone miss two members of one size trading places.
TEST(XFileTemplates, VornXMembersSitAtTheirOffsets)
{
    struct Case
    {
        const char* tmpl;
        const char* member;
        long offset;
    };
    const Case cases[] = {
        {"VornXHeader", "AnimationBitwise", 12},
        {"VornXHeader", "maxExtent", 28},
        {"ModelAnimation", "loopType", 16},
        {"ModelAnimation", "playSpeed", 32},
        {"ModelAnimation", "s", 64},
        {"AnimationBlock", "nRanges", 4},
        {"AnimationBlock", "ofsTimes", 16},
        {"AnimationBlock", "ofsKeys", 24},
        {"ModelBoneDef", "geoid", 10},
        {"ModelBoneDef", "scaling", 68},
        {"ModelBoneDef", "pivot", 96},
        {"ModelVertex", "bones", 16},
        {"ModelVertex", "normal", 20},
        {"ModelVertex", "color1", 44},
        {"ModelView", "nSub", 24},
        {"ModelView", "lod", 40},
        {"ModelGeoset", "icount", 10},
        {"ModelGeoset", "v", 20},
        {"ModelLightDef", "intensity", 100},
        {"ModelLightDef", "unk1", 184},
        {"ModelCameraDef", "pos", 44},
        {"ModelCameraDef", "target", 84},
        {"ModelParticleParams", "d", 28},
        {"ModelParticleParams", "slowdown", 72},
        {"ModelParticleEmitterDef", "texture", 22},
        {"ModelParticleEmitterDef", "rows", 50},
        {"ModelParticleEmitterDef", "p", 332},
        {"ModelParticleEmitterDef", "unk", 476},
        {"ModelRibbonEmitterDef", "nUnknown", 28},
        {"ModelRibbonEmitterDef", "below", 120},
        {"ModelRibbonEmitterDef", "s2", 162},
        {"ModelRibbonEmitterDef", "unk2", 192},
        {"ModelAttachmentDef", "bone", 4},
        {"ModelRenderPass", "vertexEnd", 6},
        {"ModelRenderPass", "p", 12},
        {"ModelRenderPass", "blendmode", 22},
        {"ModelRenderPass", "geoset", 28},
        {"ModelRenderPass", "renderstateBitWise", 32},
        {"XVertices", "nVertices", 8},
        {"XIndices0", "ofsIndices", 4},
    };
    auto xfile = VornTest::MakeEngineXFile();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tmpl) + "." + c.member);
        const CXTemplate* tmpl = xfile->GetTemplates().FindByName(c.tmpl);
        ASSERT_TRUE(tmpl);
        // A change of size in an early member shifts all the later ones, so one such edit can fail
        // several cases of the same template.
        EXPECT_EQ(MemberOffset(*tmpl, c.member), c.offset);
    }
    // Array objects: the count, then the elements.
    const CXTemplate* attachments = xfile->GetTemplates().FindByName("XAttachments");
    // Must hold before members 2 and 3 are indexed below.
    ASSERT_EQ(attachments->members.size(), 4u);
    EXPECT_EQ(attachments->members[2].typeName, "ModelAttachmentDef");
    // The array takes its length from another member, which it refers to by name.
    EXPECT_EQ(attachments->members[2].dimensions[0].memberName, "nAttachments");
    EXPECT_EQ(attachments->members[3].dimensions[0].memberName, "nAttachLookup");
}

TEST(XFileTemplates, NamesPackInline)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto file = VornTest::ReadX(*xfile, "xof 0303txt 0032\n"
                                        "XTextures { 2; 0;0;\"skin.dds\";, 2;0;\"\";; }\n");
    ASSERT_TRUE(file);
    CXFileData textures = file->GetChild(0);
    // Each entry is 9 + name length bytes.
    ASSERT_EQ(textures.GetDataSize(), 4u + (9 + 8) + 9);
    // The first name starts at 12, after the count and the entry's two values. Building the string
    // from a bare pointer depends on the terminator being part of the packed data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(textures.GetData()) + 12), "skin.dds");

    // Each object a static mesh refers to: its file name inline, then 104 bytes.
    auto refs = VornTest::ReadX(*xfile, "xof 0303txt 0032\nVornXRefSection { 2;\n"
                                        "\"tree.x\"; 1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; 0;0;0;; "
                                        "0; 0; 0; 0; 0; 0;,\n"
                                        "\"a.x\"; 1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; 0;0;0;; "
                                        "0; 0; 0; 0; 0; 0;; }\n");
    ASSERT_TRUE(refs);
    // The names take 6 + 1 and 3 + 1 bytes. Behind each follow 26 values of 4 bytes: one flag-like
    // number, 16 for the matrix, 3 for the vector and 6 more, which makes 104.
    EXPECT_EQ(refs->GetChild(0).GetDataSize(), 4u + (7 + 104) + (4 + 104));
}

TEST(XFileTemplates, ProcessObjectRegistersStandardThenEngineTemplates)
{
    // An object left from earlier in the process would make the create calls below return early,
    // so the test starts without one.
    ReleaseXFileObject();
    EXPECT_EQ(GetXFileObject(), nullptr);

    // The search below starts from this position, so an older message of the same kind can't
    // satisfy it.
    size_t logBefore = VornTest::ReadLog().size();
    const std::string broken = "xof 0303txt 0032\ntemplate Broken {";
    EXPECT_FALSE(CreateXFileObject(broken.data(), broken.size()));
    // A failed attempt must not leave a half-filled object behind, since the next create call
    // would then keep it.
    EXPECT_EQ(GetXFileObject(), nullptr);
    EXPECT_NE(VornTest::ReadLog().find("error register vornengine x file template", logBefore),
              std::string::npos);
    // No data at all is refused as well, not taken as an empty set of templates.
    EXPECT_FALSE(CreateXFileObject(nullptr, 0));

    ASSERT_TRUE(CreateEngineXFileObject()); // the embedded ":IDR_VORNXTEMPLATE"
    CXFile* xfile = GetXFileObject();
    ASSERT_NE(xfile, nullptr);
    EXPECT_TRUE(xfile->GetTemplates().FindByName("Mesh"));
    EXPECT_TRUE(xfile->GetTemplates().FindByName("XDWORDArray"));
    // Once per process: a second call keeps the object.
    EXPECT_TRUE(CreateXFileObject(broken.data(), broken.size()));
    EXPECT_EQ(GetXFileObject(), xfile);
    // Leaves the process without an object, as the test began.
    ReleaseXFileObject();
    EXPECT_EQ(GetXFileObject(), nullptr);
}

TEST(XFileTemplates, ObjectsOutliveTheirFileObject)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto file = VornTest::ReadX(*xfile, "xof 0303txt 0032\nVector v { 1; 2; 3; }\n");
    ASSERT_TRUE(file);
    // The handle is taken while both owners are alive. It has to keep the data and the template
    // alive by itself, because the file object and the parsed file are both released before it is
    // used.
    CXFileData vector = file->GetChild(0);
    xfile.reset();
    file.reset();
    EXPECT_EQ(vector.GetTemplate()->name, "Vector");
    EXPECT_EQ(vector.GetDataSize(), 12u);
}
