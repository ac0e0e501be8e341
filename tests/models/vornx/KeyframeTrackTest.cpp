/*
 * Checks how a keyframe track turns an animation number and a time into a value, and how the
 * quaternion helpers blend and convert rotations. A track's result depends on its keys and ranges
 * and, for global sequences, on a table of lengths and the engine's model clock. That clock is
 * shared by the whole process, so the fixture sets it back to 0 after each test.
 */
#include "models/vornx/KeyframeTrack.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXMath.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

// A sequence of -1 means no global sequence: the animation's range and the given time decide.
// Tangents are left empty, so a test that needs them must set them itself.
KeyframeTrack<float> Track(int32_t kind, std::vector<int32_t> times, std::vector<float> keys,
                           std::vector<KeyRange> ranges, int32_t sequence = -1)
{
    KeyframeTrack<float> track;
    VornFixtures::SetKeys(track, kind, times, keys, ranges, sequence);
    track.inTangents.clear();
    track.outTangents.clear();
    return track;
}

class KeyframeTrackTest : public testing::Test
{
protected:
    void TearDown() override { EngineGlobals::SetModelClock(0); }
};

} // namespace

TEST_F(KeyframeTrackTest, EvaluatesKindsAndRanges)
{
    // Sequence 0 has length 0 and sequence 1 has length 400. With the clock at 500 the latter is
    // at 500 - 400 = 100, a quarter of the way from 0 to 40, which gives 10. The tracks hold a
    // pointer to this table, so it must outlive them.
    static const std::vector<uint32_t> sequences = {0, 400};
    struct Case
    {
        const char* what;
        KeyframeTrack<float> track;
        // The clock counts only for rows with a global sequence, and those ignore time. For -2 the
        // first range lasts 300 - 100 = 200, so clock 450 is 50 into it: 50 / 200 * 20 = 5.
        int32_t anim, time, clock;
        float expected;
    };
    // Ranges are pairs of key indices with both ends included, one pair for each animation. {2, 3}
    // covers the keys at 200 and 300, so time 250 gives 15.
    const std::vector<KeyRange> one = {{0, 1}};
    Case cases[] = {
        {"linear middle", Track(1, {0, 100}, {0, 10}, one), 0, 50, 0, 5},
        {"linear first key", Track(1, {0, 100}, {0, 10}, one), 0, 0, 0, 0},
        {"extrapolates the last segment", Track(1, {0, 100}, {0, 10}, one), 0, 150, 0, 15},
        {"extrapolates before the first", Track(1, {0, 100}, {0, 10}, one), 0, -50, 0, -5},
        {"kind 3, 30 ms apart, steps", Track(3, {0, 30}, {2, 8}, one), 0, 20, 0, 2},
        {"kind 3, 35 ms apart, interpolates", Track(3, {0, 35}, {0, 7}, one), 0, 10, 0, 2},
        {"kind 0 of several keys steps", Track(0, {0, 100, 200}, {1, 2, 3}, {{0, 2}}), 0, 150, 0,
         2},
        {"kind 0 of one key", Track(0, {0}, {4}, {}), 3, 50, 0, 4},
        {"no range for the animation: first key", Track(1, {0, 100}, {6, 10}, one), 1, 50, 0, 6},
        {"negative animation: first key", Track(1, {0, 100}, {6, 10}, one), -1, 50, 0, 6},
        {"second animation's range", Track(1, {0, 100, 200, 300}, {0, 1, 10, 20}, {{0, 1}, {2, 3}}),
         1, 250, 0, 15},
        {"range of one key", Track(1, {0, 100, 200}, {1, 2, 3}, {{0, 1}, {2, 2}}), 1, 50, 0, 3},
        {"search finds the middle segment",
         Track(1, {0, 10, 20, 30, 40}, {0, 1, 2, 3, 4}, {{0, 4}}), 0, 35, 0, 3.5f},
        {"global sequence of length 0: time 0", Track(1, {0, 100}, {3, 9}, {}, 0), 0, 50, 250, 3},
        {"global sequence loops on the clock", Track(1, {0, 400}, {0, 40}, {}, 1), 0, 0, 500, 10},
        {"global sequence past the table: time 0", Track(1, {0, 100}, {3, 9}, {}, 7), 0, 50, 50, 3},
        {"loops its first range on the clock", Track(1, {100, 300}, {0, 20}, {{0, 1}}, -2), 0, 0,
         450, 5},
        {"unknown global sequence kind: first key", Track(1, {0, 100}, {3, 9}, one, -3), 0, 50, 0,
         3},
        {"equal times do not divide by zero", Track(1, {0, 0}, {1, 2}, one), 0, 0, 0, 1},
    };
    for (Case& c : cases)
    {
        c.track.globalSequences = &sequences;
        EngineGlobals::SetModelClock(c.clock);
        EXPECT_FLOAT_EQ(c.track.GetValue(c.anim, c.time), c.expected) << c.what;
    }
}

TEST_F(KeyframeTrackTest, HermiteUsesTangents)
{
    KeyframeTrack<float> track = Track(2, {0, 100}, {1, 3}, {{0, 1}});
    // Both nonzero tangents belong to the segment's first key: 4 is weighted by h3 and -2 by h4,
    // and the sum is 1.96875.
    track.inTangents = {4, 0};
    track.outTangents = {-2, 0};
    // r = 0.25: h1 = 0.84375, h2 = 0.15625, h3 = 0.140625, h4 = -0.046875.
    EXPECT_FLOAT_EQ(track.GetValue(0, 25), 0.84375f + 3 * 0.15625f + 4 * 0.140625f + 0.09375f);
    // Without tangents the track steps instead of reading past them.
    track.inTangents.clear();
    // Clearing one of the two lists is enough to make it step, and stepping gives the first key's
    // value.
    EXPECT_FLOAT_EQ(track.GetValue(0, 25), 1);
}

TEST_F(KeyframeTrackTest, BlendsTwoAnimations)
{
    // Each animation has a range of a single key, so the time plays no part and only the last
    // argument, the weight of the second animation, changes the result.
    KeyframeTrack<Vector3> track;
    track.used = 1;
    track.kind = 1;
    track.times = {0, 100};
    track.keys = {Vector3(0, 0, 0), Vector3(10, 20, 30)};
    track.ranges = {{0, 0}, {1, 1}};
    EXPECT_EQ(track.GetBlendedValue(0, 0, 1, 0, 0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(track.GetBlendedValue(0, 0, 1, 0, 1.0f), Vector3(10, 20, 30));
    EXPECT_EQ(track.GetBlendedValue(0, 0, 1, 0, 0.5f), Vector3(5, 10, 15));
}

TEST(VornXMathTest, SlerpAsPrinted)
{
    // A quaternion holds half the angle, so 90 degrees needs the sine and cosine of 45, both
    // sqrt(0.5). Half of that turn is 45 degrees, hence pi / 8 in the checks.
    const float s = std::sqrt(0.5f);
    const Quaternion a(0, 0, 0, 1), b(0, s, 0, s); // 0 and 90 degrees about Y
    Quaternion half = SlerpValue(a, b, 0.5f);
    EXPECT_NEAR(half.y, std::sin(3.14159265f / 8), 1e-6);
    EXPECT_NEAR(half.w, std::cos(3.14159265f / 8), 1e-6);
    // The far way round is taken the near way: b negated.
    Quaternion flipped = SlerpValue(a, -b, 0.5f);
    EXPECT_NEAR(flipped.y, half.y, 1e-6);
    EXPECT_NEAR(flipped.w, half.w, 1e-6);
    // Close quaternions mix linearly and stay unnormalised.
    const Quaternion c(0, 0.01f, 0, 0.9999f);
    // The parts are plain averages: 0.01 / 2 and (1 + 0.9999) / 2. A caller that needs unit length
    // must normalise the result.
    Quaternion near = SlerpValue(a, c, 0.5f);
    EXPECT_FLOAT_EQ(near.y, 0.005f);
    EXPECT_FLOAT_EQ(near.w, 0.99995f);
}

TEST(VornXMathTest, QuaternionMatrixAndBack)
{
    const float s = std::sqrt(0.5f);
    // 90 degrees about Y: rows (0, 0, -1), (0, 1, 0), (1, 0, 0) in column-vector form.
    Matrix4 m = QuaternionToColumnMatrix(Quaternion(0, s, 0, s));
    const float expected[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-6) << r << "," << c;
    // The z result is the third row times the point, 1 * 1, so the point turns from +x to +z.
    EXPECT_NEAR(ColumnTransformPoint(m, Vector3(1, 0, 0)).z, 1, 1e-6);

    // Back to the quaternion, through the positive-trace branch and each largest-diagonal one.
    const Quaternion cases[] = {Quaternion(0, s, 0, s), Quaternion(1, 0, 0, 0),
                                Quaternion(0, 1, 0, 0), Quaternion(0, 0, 1, 0),
                                Quaternion(0.5f, 0.5f, -0.5f, 0.5f)};
    // The last case has a trace of 4 * 0.25 - 1 = 0, so it also covers a trace that is neither
    // positive nor negative.
    for (const Quaternion& q : cases)
    {
        Quaternion back = MatrixToQuaternion(QuaternionToColumnMatrix(q));
        // q and -q are the same rotation, and the way back may give either, so the signs are
        // matched before comparing.
        float sign = Quaternion::Dot(back, q) < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.x * sign, q.x, 1e-5);
        EXPECT_NEAR(back.y * sign, q.y, 1e-5);
        EXPECT_NEAR(back.z * sign, q.z, 1e-5);
        EXPECT_NEAR(back.w * sign, q.w, 1e-5);
    }
}
