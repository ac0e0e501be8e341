// The skeleton marker file: reading names into joint slots, its refusals, and the automatic
// naming that writes it.

#include "models/bvh/BvhExporter.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/VornXFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornFixtures;
using VornTest::ReadFile;
using VornTest::WriteFile;

namespace
{

std::string LogText()
{
    CloseLogFile();
    return ReadFile(GetLogFileName());
}

// Gives a test its own humanoid and an initialised exporter, so names and slots from one test
// cannot reach the next. Read replaces the same marker file on each call and passes on the
// reader's result.
class BvhMarkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_model = MakeHumanoid();
        ASSERT_TRUE(m_exporter.Init(m_model.get()));
    }
    bool Read(const std::string& text)
    {
        WriteFile("case.marker", text);
        return m_exporter.ReadMarkerFile("case.marker");
    }
    const std::string& Name(int bone) const { return m_exporter.GetBones()[size_t(bone)].name; }

    // Declared before the exporter, which is handed a raw pointer to it: members are destroyed in
    // reverse order, so the model goes last.
    std::unique_ptr<CVornXModel> m_model;
    BvhExporter m_exporter;
};

TEST_F(BvhMarkerTest, NamedLinesTieBonesAndOtherLinesAreIgnored)
{
    // Covers leading tabs and spaces, a line with an index but no name, a name outside the joint
    // table, one joint named twice, and a name of 300 characters. The unnamed and the overlong
    // lines are skipped without making the read fail.
    EXPECT_TRUE(Read("\tLeftHip 12: ChildCount 1 SubBones 3 SubLevel 3 vAbsPos(0.1 0.9 0.0) "
                     "BoneLength:0.10\r\n"
                     "7: ChildCount 0 SubBones 0 SubLevel 0 vAbsPos(0.0 0.0 0.0) "
                     "BoneLength:0.00\r\n"
                     "Tail1 3: ChildCount 1\r\n"
                     "Neck 5: x\r\n"
                     "   Neck 6: x\r\n" +
                     std::string(300, 'N') + " 2: too long a name\r\n"));
    EXPECT_EQ(m_exporter.GetJointBone(JOINT_LEFT_HIP), 12);
    EXPECT_EQ(Name(12), "LeftHip");
    EXPECT_EQ(Name(7), "");
    EXPECT_EQ(Name(2), "");
    // A name outside the table names its bone without a slot, and counts as an ancestor.
    EXPECT_EQ(Name(3), "Tail1");
    for (int joint = 0; joint < BVH_JOINT_SLOTS; ++joint)
        EXPECT_NE(m_exporter.GetJointBone(joint), 3) << joint;
    EXPECT_EQ(m_exporter.FindNamedAncestor(BONE_CHEST), BONE_SPINE);
    EXPECT_EQ(m_exporter.GetJointBone(JOINT_NECK), 6); // the later line wins
}

TEST_F(BvhMarkerTest, AnIndexOutsideTheSkeletonStopsTheReading)
{
    // Reading stops at the bad line but keeps what came before it: Hips stays tied to bone 1, and
    // the Neck line is not reached.
    EXPECT_FALSE(Read("Hips 1: x\r\nHead 24: x\r\nNeck 5: x\r\n"));
    EXPECT_EQ(m_exporter.GetJointBone(JOINT_HIPS), 1);
    EXPECT_EQ(m_exporter.GetJointBone(JOINT_NECK), -1);
    EXPECT_NE(LogText().find("Bone index out of range when reading animation marker file. \r\n"),
              std::string::npos);
    EXPECT_FALSE(Read("Neck -1: x\r\n"));
}

TEST_F(BvhMarkerTest, AMissingOrEmptyFileSetsNoSlot)
{
    // Fills a slot first, so the check below shows that a failed read clears slots left by an
    // earlier one.
    Read("Hips 1: x\r\n");
    EXPECT_FALSE(m_exporter.ReadMarkerFile("missing.marker"));
    EXPECT_EQ(m_exporter.GetJointBone(JOINT_HIPS), -1);
    EXPECT_FALSE(Read(""));
}

TEST_F(BvhMarkerTest, HipsBelowAChestAncestor)
{
    Read("Chest 0: x\r\nHips 1: x\r\n");
    EXPECT_TRUE(m_exporter.IsHipsBelowChest());
    // A read resets the joint slots but not the bone names. Without this call bone 0 would still
    // be called "Chest" and the second check would see it.
    m_exporter.Init(m_model.get()); // names stay on the bones until then
    Read("Hips 1: x\r\n");          // the topmost ancestor is unnamed
    EXPECT_FALSE(m_exporter.IsHipsBelowChest());
}

// Hips, two legs whose second hip bone lies on z = 0, and a deep spine.
std::unique_ptr<CVornXModel> MakeCentredLegs()
{
    // Bones are numbered in the order they are added: root 0, hips 1, spine 2 to 6, then the legs
    // at 7 to 9 and 10 to 12. The naming test below relies on this order.
    VornXModelBuilder b(0x4);
    const int32_t root = b.AddBone(-1, Vector3(0, 0, 0));
    const int32_t hips = b.AddBone(root, Vector3(0, 1, 0));
    int32_t spine = hips;
    for (int i = 1; i <= 5; ++i)
        spine = b.AddBone(spine, Vector3(0, 1 + 0.1f * float(i), 0));
    // The first hip lies on x = 0 and the second on z = 0. Shin and foot hang straight below at
    // 0.4 and 0.8, so both legs have the depth of a real leg and differ from one in their
    // position.
    for (const Vector3& hip : {Vector3(0, 0.95f, 0.1f), Vector3(0.1f, 0.95f, 0)})
    {
        const int32_t thigh = b.AddBone(hips, hip);
        const int32_t shin = b.AddBone(thigh, hip - Vector3(0, 0.4f, 0));
        b.AddBone(shin, hip - Vector3(0, 0.8f, 0));
    }
    return b.Build();
}

TEST(BvhAutoNamingTest, HipBonesOnTheCentreGetNoLegNames)
{
    auto model = MakeCentredLegs();
    BvhExporter exporter;
    exporter.Init(model.get());
    exporter.NameBonesAutomatically();
    EXPECT_EQ(exporter.GetBones()[1].name, "Hips");
    // Bone 7 is the first thigh, so the loop covers both legs down to the feet.
    for (size_t bone = 7; bone < exporter.GetBones().size(); ++bone)
        EXPECT_EQ(exporter.GetBones()[bone].name, "") << bone;
}

TEST(BvhAutoNamingTest, TheHumanoidIsNamedFromItsShape)
{
    auto model = MakeHumanoid();
    BvhExporter exporter;
    exporter.Init(model.get());
    EXPECT_EQ(exporter.GetRootBone(), BONE_ROOT);
    exporter.NameBonesAutomatically();
    // The names given are those of the joint table, not of the fixture: the shoulder becomes
    // "LeftCollar" and the hand "RightWrist". Empty entries matter as much as the others, since
    // they show that root, waist and jaw are left unnamed.
    const struct
    {
        int bone;
        const char* name;
    } expected[] = {{BONE_ROOT, ""},
                    {BONE_HIPS, "Hips"},
                    {BONE_WAIST, ""},
                    {BONE_CHEST, "Chest"},
                    {BONE_NECK, "Neck"},
                    {BONE_HEAD, "Head"},
                    {BONE_JAW, ""},
                    {BONE_L_SHOULDER, "LeftCollar"},
                    {BONE_R_HAND, "RightWrist"},
                    {BONE_L_FINGERS, "LeftFinger0"},
                    {BONE_L_THIGH, "LeftHip"},
                    {BONE_R_SHIN, "RightKnee"},
                    {BONE_L_FOOT, "LeftAnkle"}};
    for (const auto& e : expected)
        EXPECT_EQ(exporter.GetBones()[size_t(e.bone)].name, e.name) << e.bone;
}

} // namespace
