// BVH export of skeletons: frame sampling, file names, the standard hierarchy and its
// fallbacks, the bone tree, and the humanoid's files against committed golden files.

#include "models/bvh/BvhEuler.h"
#include "models/bvh/BvhExporter.h"
#include "platform/log/OutputLog.h"
#include "tests/models/bvh/BvhTestSupport.h"
#include "tools/modelgen/VornXFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// Closes the log before reading it, so that messages still held in a buffer reach the file first.
std::string LogText()
{
    CloseLogFile();
    return ReadFile(GetLogFileName());
}

// Marker text tying bone 0 to Hips, so the standard skeleton is used.
const char* kHipsOnly = "Hips 0: ChildCount 0 SubBones 0 SubLevel 0 vAbsPos(0.0 0.0 0.0) "
                        "BoneLength:0.00\r\n";

TEST(BvhEulerTest, AnglesOfKnownRotations)
{
    // Both values are sqrt(0.5), so a quaternion made of one s and one c is a quarter turn about a
    // single axis.
    const float s = std::sin(3.14159265f / 4), c = std::cos(3.14159265f / 4);
    // At a pole heading and bank turn about the same axis, so bank is set to 0 and heading carries
    // the whole turn. For four halves, xy + zw is 0.5, past the limit. For four twos it is 8
    // against a squared length of 16, again 0.5, which is why the limit has to scale with the
    // length.
    struct Case
    {
        Quaternion q;
        float heading, attitude, bank; // degrees
    } cases[] = {
        {{0, 0, 0, 1}, 0, 0, 0},
        {{0, s, 0, c}, 90, 0, 0},
        {{s, 0, 0, c}, 0, 0, 90},
        // xy + zw past 0.499 of the squared length, either sign: the poles.
        {{0.5f, 0.5f, 0.5f, 0.5f}, 90, 90, 0},
        {{0.5f, -0.5f, -0.5f, 0.5f}, -90, -90, 0},
        {{2, 2, 2, 2}, 90, 90, 0}, // not of unit length
    };
    for (const Case& k : cases)
    {
        const EulerAngles e = QuaternionToEuler(k.q);
        // The factor is 180 / pi: the converter returns radians, the table holds degrees.
        EXPECT_NEAR(e.heading * 57.295776f, k.heading, 1e-3f);
        EXPECT_NEAR(e.attitude * 57.295776f, k.attitude, 1e-3f);
        EXPECT_NEAR(e.bank * 57.295776f, k.bank, 1e-3f);
    }
}

TEST(BvhExportTest, FramesSampleTheSpanAndEndAtItsLastMillisecond)
{
    // Samples lie 33 ms apart, and the expected counts fit (end - start - 1) / 33 rounded down:
    // 999 / 33 gives 30, 32 / 33 gives 0 and 33 / 33 gives 1. A span of exactly one step therefore
    // has no frame.
    struct Case
    {
        uint32_t start, end;
        const char* frames;
        std::vector<std::string> firstValues; // x of the hips: time / 1000
    } cases[] = {
        {500, 1500, "Frames: 30", {"0.500000", "0.533000"}},
        {0, 33, "Frames: 0", {}},
        {0, 34, "Frames: 1", {"0.034000"}},
        {2000, 1000, "Frames: 0", {}}, // an end before the start has no frames
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.frames);
        auto model = MakeClockModel({{k.start, k.end}});
        // The marker file has to exist before the export. Without one, the first call writes the
        // marker and no motion, as the humanoid test shows.
        WriteFile("clock.bvh.marker", kHipsOnly);
        BvhExporter exporter;
        ASSERT_TRUE(exporter.Init(model.get()));
        // False is no error here: ExportBVH returns true when it has written a new marker file and
        // false when it went on to the BVH files.
        EXPECT_FALSE(exporter.ExportBVH("clock.bvh", ""));
        const std::string bvh = ReadFile("clock(0).bvh");
        const std::vector<std::string> lines = Lines(bvh);
        auto motion = std::find(lines.begin(), lines.end(), "MOTION");
        ASSERT_NE(motion, lines.end());
        EXPECT_EQ(motion[1], k.frames);
        EXPECT_EQ(motion[2], "Frame Time: 0.033333");
        // Takes off the "MOTION" line itself and the two header lines after it, leaving one line
        // per frame.
        const size_t motionLines = size_t(lines.end() - motion) - 3;
        // The 30-frame case lists just its first two values, so its line count is given
        // separately.
        ASSERT_EQ(motionLines, std::string(k.frames) == "Frames: 30" ? 30u : k.firstValues.size());
        for (size_t i = 0; i < k.firstValues.size(); ++i)
            EXPECT_EQ(motion[3 + i].substr(0, 8), k.firstValues[i]);
        if (motionLines == 30)
        {
            // The last sample is moved to the end of the span. Plain steps would put frame 29 at
            // 500 + 29 * 33 = 1457 ms, not 1500.
            EXPECT_EQ(motion[3 + 29].substr(0, 8), "1.500000");
        }
    }
}

TEST(BvhExportTest, EachAnimationGetsItsSuffix)
{
    // The three animations share id 4, so the id alone would give them one file name. The fourth
    // argument of AddAnimation is added to the name when it is not zero or when the fifth is 1;
    // with both at 0 the suffix is just "(4)".
    VornFixtures::VornXModelBuilder b(0x4);
    b.AddBone(-1, Vector3(0, 0, 0));
    b.AddAnimation(4, 0, 100, 0, 1);
    b.AddAnimation(4, 100, 200, 0, 0);
    b.AddAnimation(4, 200, 300, 2.5f, 0);
    auto model = b.Build();
    WriteFile("out/base.bvh.marker", kHipsOnly);
    BvhExporter exporter;
    exporter.Init(model.get());
    EXPECT_FALSE(exporter.ExportBVH("out/base.bvh", ""));
    for (const char* name :
         {"out/base(4, 0.000000, nonloop).bvh", "out/base(4).bvh", "out/base(4, 2.500000).bvh"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
}

TEST(BvhExportTest, AModelWithoutAnimationsWritesNothing)
{
    VornFixtures::VornXModelBuilder b(0x4);
    b.AddBone(-1, Vector3(0, 0, 0));
    auto model = b.Build();
    WriteFile("still/still.bvh.marker", kHipsOnly);
    BvhExporter exporter;
    exporter.Init(model.get());
    EXPECT_FALSE(exporter.ExportBVH("still/still.bvh", ""));
    // The test has a directory to itself, so a BVH file found here can only come from this export.
    for (const auto& entry : std::filesystem::directory_iterator("still"))
        EXPECT_NE(entry.path().extension(), ".bvh") << entry.path();
}

TEST(BvhExportTest, RefusedOutputNamesWriteNothing)
{
    auto model = VornFixtures::MakeHumanoid();
    // One name climbs out of the working directory, one is absolute and one starts with a drive
    // letter.
    for (const char* name : {"../escape.bvh", "/tmp/escape.bvh", "c:escape.bvh"})
    {
        BvhExporter exporter;
        exporter.Init(model.get());
        EXPECT_FALSE(exporter.ExportBVH(name, "")) << name;
    }
    // An accepted first export would leave a marker file beside its output, so a missing marker
    // shows that the name was refused before anything was written.
    EXPECT_FALSE(std::filesystem::exists("../escape.bvh.marker"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escape.bvh.marker"));
    const std::string log = LogText();
    EXPECT_NE(log.find("Security Alert: BVH export refused for ../escape.bvh"), std::string::npos);
    EXPECT_NE(log.find("Security Alert: BVH export refused for c:escape.bvh"), std::string::npos);
}

// The humanoid's first export writes only the marker file; the second the BVH files, one per
// animation. Set VORN_UPDATE_GOLDEN=1 to rewrite the golden files from this run.
TEST(BvhExportTest, HumanoidMatchesTheGoldenFiles)
{
    auto model = VornFixtures::MakeHumanoid();
    BvhExporter exporter;
    ASSERT_TRUE(exporter.Init(model.get()));
    EXPECT_TRUE(exporter.ExportBVH("humanoid.bvh", ""));
    EXPECT_FALSE(std::filesystem::exists("humanoid(0).bvh"));
    // A fresh exporter holds no names from the first run, so the bones it exports are the ones
    // read back from the marker file.
    BvhExporter second;
    second.Init(model.get());
    EXPECT_FALSE(second.ExportBVH("humanoid.bvh", ""));

    const bool update = std::getenv("VORN_UPDATE_GOLDEN") != nullptr;
    for (const char* name : {"humanoid.bvh.marker", "humanoid(0).bvh", "humanoid(4, 1.500000).bvh",
                             "humanoid(17, 0.000000, nonloop).bvh", "humanoid(69).bvh"})
    {
        SCOPED_TRACE(name);
        const std::string golden = SourcePath(std::string("tests/models/bvh/golden/") + name);
        const std::string written = ReadFile(name);
        // Checked before the golden file is touched, so an empty result cannot overwrite it.
        ASSERT_FALSE(written.empty());
        if (update)
            WriteFile(golden, written);
        // In an update run this compares the output with the copy just written; a run without the
        // variable does the real comparison.
        EXPECT_EQ(written, ReadFile(golden));
        if (std::string(name).find(".marker") != std::string::npos)
            continue;
        const std::vector<int> counts = MotionValueCounts(written);
        ASSERT_FALSE(counts.empty());
        // A motion line has to hold one value for each channel declared in the hierarchy, or the
        // values after a gap would land on the wrong joints.
        for (int n : counts)
            EXPECT_EQ(n, DeclaredChannels(written));
    }
}

TEST(BvhExportTest, AnUnmappedHeadStandsInAboveTheNeck)
{
    auto model = VornFixtures::MakeHumanoid();
    {
        BvhExporter first;
        first.Init(model.get());
        first.ExportBVH("nohead.bvh", "");
    }
    std::string marker = ReadFile("nohead.bvh.marker");
    const size_t head = marker.find("Head ");
    ASSERT_NE(head, std::string::npos);
    // Removing the name and its space leaves a line that starts with the bone index, which the
    // reader takes as unnamed.
    marker.erase(head, 5);
    WriteFile("nohead.bvh.marker", marker);
    BvhExporter exporter;
    exporter.Init(model.get());
    EXPECT_FALSE(exporter.ExportBVH("nohead.bvh", ""));
    EXPECT_EQ(exporter.GetJointBone(JOINT_HEAD), -1);
    const std::string bvh = ReadFile("nohead(0).bvh");
    // The joint is still written with its three channels, 0.2 above the neck, so the hierarchy
    // keeps its shape when no bone is tied to the head.
    EXPECT_NE(bvh.find("\t\t\tJOINT Head\r\n\t\t\t{\r\n\t\t\t\tOFFSET \t\t0.000000 0.200000 "
                       "0.000000\r\n\t\t\t\tCHANNELS 3 Zrotation Xrotation Yrotation\r\n"
                       "\t\t\t\tEnd Site\r\n"),
              std::string::npos);
    for (int n : MotionValueCounts(bvh))
        EXPECT_EQ(n, DeclaredChannels(bvh));
}

TEST(BvhExportTest, WithoutHipsTheNamedBonesFormTheTree)
{
    auto model = VornFixtures::MakeHumanoid();
    using namespace VornFixtures;
    // No line is called "Hips", so the export follows the named bones instead of the standard
    // skeleton.
    std::string marker = "Root 0: x\r\n";
    for (int bone : {BONE_WAIST, BONE_CHEST, BONE_HEAD, BONE_L_THIGH, BONE_L_SHIN, BONE_L_FOOT})
        marker += "Bone" + std::to_string(bone) + " " + std::to_string(bone) + ": x\r\n";
    WriteFile("tree.bvh.marker", marker);
    BvhExporter exporter;
    exporter.Init(model.get());
    EXPECT_FALSE(exporter.ExportBVH("tree.bvh", ""));
    const std::string bvh = ReadFile("tree(0).bvh");
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    EXPECT_EQ(bvh.rfind("HIERARCHY\r\nROOT Root\r\n{\r\n", 0), 0u);
    // The hips are unnamed: their children stand two levels below the root.
    EXPECT_NE(bvh.find("\r\n\t\tJOINT Bone2\r\n"), std::string::npos);
    EXPECT_NE(bvh.find("\r\n\t\tJOINT Bone16\r\n"), std::string::npos);
    EXPECT_EQ(bvh.find("JOINT 1\r\n"), std::string::npos);
    // The second search starts just after the first hit: six channels, position included, belong
    // to the root, and a second joint with them would fail.
    EXPECT_EQ(bvh.find("CHANNELS 6", bvh.find("CHANNELS 6") + 1), std::string::npos);
    for (int n : MotionValueCounts(bvh))
        EXPECT_EQ(n, DeclaredChannels(bvh));
}

// The exported files load in assimp, which refuses motion lines shorter than the channels.
TEST(BvhExportTest, GoldenFilesLoadInAssimp)
{
    if (std::system("command -v assimp >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "assimp is not installed";
    for (const char* name : {"humanoid(0).bvh", "humanoid(4, 1.500000).bvh",
                             "humanoid(17, 0.000000, nonloop).bvh", "humanoid(69).bvh"})
    {
        const std::string path = SourcePath(std::string("tests/models/bvh/golden/") + name);
        // The quotes keep the shell from acting on the spaces and parentheses in the file names.
        const std::string command = "assimp info '" + path + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
}

} // namespace
