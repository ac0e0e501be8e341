#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "tools/modelgen/VornXFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

const float kPi = 3.14159265f;

Quaternion AboutY(float degrees)
{
    float half = degrees * kPi / 360;
    return Quaternion(0, std::sin(half), 0, std::cos(half));
}

void ExpectMatrix(const Matrix4& m, const float (&rows)[3][4], const char* what)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], rows[r][c], 1e-5) << what << " [" << r << "][" << c << "]";
    EXPECT_NEAR(m.m[3][3], 1, 1e-6) << what;
}

// Bone 0 moved by (1, 0, 0); bone 1 under it, pivot (0, 1, 0.5), turning about Y from 0 to 90
// degrees over animation 0 (0 to 1000 ms) and held at 90 degrees in animation 1.
std::unique_ptr<CVornXModel> TwoBoneChain()
{
    VornXModelBuilder b(0x4);
    b.AddAnimation(0, 0, 1000);
    b.AddAnimation(1, 2000, 3000);
    int32_t base = b.AddBone(-1, Vector3(0, 0, 0));
    int32_t top = b.AddBone(base, Vector3(0, 1, 0.5f));
    SetConstant(b.Bone(base).translation, Vector3(1, 0, 0));
    SetKeys(b.Bone(top).rotation, KEYFRAME_LINEAR, {0, 1000, 2000},
            {AboutY(0), AboutY(90), AboutY(90)}, {{0, 1}, {2, 2}});
    return b.Build();
}

} // namespace

TEST(BoneEvaluationTest, TwoBoneChainBlendsAgainstHandWorkedMatrices)
{
    auto model = TwoBoneChain();
    // At 500 ms animation 0 gives 45 degrees; animation 1 gives 90. Factor 0.5 slerps to 67.5.
    struct Case
    {
        float factor;
        float degrees;
    };
    for (Case c : {Case{0, 45}, Case{0.5f, 67.5f}, Case{1, 90}})
    {
        model->CalcBones(nullptr, 0, 500, 1, 2500, c.factor);
        const float a = c.degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
        // T(1, 0, 0) T(p) R T(-p): R has rows (c, 0, -s), (0, 1, 0), (s, 0, c); the pivot
        // adds p - R p = (0.5 s, 0, 0.5 - 0.5 c).
        const float top[3][4] = {
            {cs, 0, -sn, 1 + 0.5f * sn}, {0, 1, 0, 0}, {sn, 0, cs, 0.5f - 0.5f * cs}};
        const float base[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
        ExpectMatrix(model->m_bones[1].matrix, top, "top");
        ExpectMatrix(model->m_bones[0].matrix, base, "base");
        // Normals turn by the rotation alone (the parent has no rotation track).
        const float rotation[3][4] = {{cs, 0, -sn, 0}, {0, 1, 0, 0}, {sn, 0, cs, 0}};
        ExpectMatrix(model->m_bones[1].rotationMatrix, rotation, "rotation");
    }
}

TEST(BoneEvaluationTest, AttachmentMatrixIsRowVectorWithOffsetFirst)
{
    auto model = TwoBoneChain();
    model->m_attachments.push_back({3, Vector3(0, 0, 1), 1});
    model->m_attLookup[3] = 0;
    Matrix4 out;
    ASSERT_TRUE(model->GetAttachmentMatrix(out, 3, 0, 1000, 0, 0, 0));
    // At 90 degrees: (0, 0, 1) in bone space goes to R (0, 0, 1) + (1.5, 0, 0.5) = (0.5, 0, 0.5).
    Vector3 p = Vector3::TransformCoord(Vector3(0, 0, 0), out);
    EXPECT_NEAR(p.x, 0.5f, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    EXPECT_NEAR(p.z, 0.5f, 1e-5);
    EXPECT_FALSE(model->GetAttachmentMatrix(out, 4, 0, 0, 0, 0, 0));
    EXPECT_FALSE(model->GetAttachmentMatrix(out, 40, 0, 0, 0, 0, 0));
    EXPECT_FALSE(model->GetAttachmentMatrix(out, -1, 0, 0, 0, 0, 0));

    // The world transform pushes offset x bone x world top.
    MatrixStack* world = EngineGlobals::GetWorldMatrixStack();
    world->Clear();
    world->Push(Matrix4::Translation(0, 10, 0));
    ASSERT_TRUE(model->SetupAttachmentTransform(3));
    Vector3 w = Vector3::TransformCoord(Vector3(0, 0, 0), world->Top());
    EXPECT_NEAR(w.y, 10, 1e-5);
    EXPECT_NEAR(w.x, 0.5f, 1e-5);
    EXPECT_FALSE(model->SetupAttachmentTransform(41));
    world->Clear();
}

TEST(BoneEvaluationTest, TurningAngleTurnsTheFourBonesAboveAttachment11)
{
    // Six bones in a vertical chain, pivots on the Y axis; attachment 11 on the last.
    VornXModelBuilder b(0x4);
    b.AddAnimation(0, 0, 1000);
    int32_t parent = -1;
    for (int i = 0; i < 6; ++i)
        parent = b.AddBone(parent, Vector3(0, float(i), 0));
    b.AddAttachment(11, 5, Vector3(0, 0, 1));
    auto model = b.Build();

    const float angle = 0.8f;
    model->CalcBones(&angle, 0, 0, 0, 0, 0);
    // Bone 0 is above the chain of four (bones 1 to 4) and stays; bone 5 inherits the whole
    // angle, negated: a rotation about Y by -0.8.
    EXPECT_TRUE(model->m_bones[0].matrix.IsIdentity());
    const float c = std::cos(-angle), s = std::sin(-angle);
    const float whole[3][4] = {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}};
    ExpectMatrix(model->m_bones[5].matrix, whole, "bone 5");
    const float quarter = -angle / 4, qc = std::cos(quarter), qs = std::sin(quarter);
    const float one[3][4] = {{qc, 0, -qs, 0}, {0, 1, 0, 0}, {qs, 0, qc, 0}};
    ExpectMatrix(model->m_bones[1].matrix, one, "bone 1");
    // Each chained bone's normals turn by its own quarter; a bone without a rotation track
    // below them keeps the identity.
    ExpectMatrix(model->m_bones[4].rotationMatrix, one, "bone 4 rotation");
    EXPECT_TRUE(model->m_bones[5].rotationMatrix.IsIdentity());

    // The turning angle does not reach the attachment query, and 0 turns nothing.
    const float none = 0;
    model->CalcBones(&none, 0, 0, 0, 0, 0);
    EXPECT_TRUE(model->m_bones[5].matrix.IsIdentity());
    // Without attachment 11 the angle is ignored.
    model->m_attLookup[11] = -1;
    model->CalcBones(&angle, 0, 0, 0, 0, 0);
    EXPECT_TRUE(model->m_bones[5].matrix.IsIdentity());
}

TEST(BoneEvaluationTest, HumanoidTurnsItsUpperBodyAndKeepsItsLegs)
{
    auto model = MakeHumanoid();
    const float angle = 1.0f;
    model->CalcBones(nullptr, 0, 0, 0, 0, 0);
    Matrix4 legStill = model->m_bones[BONE_L_FOOT].matrix;
    Matrix4 headStill = model->m_bones[BONE_HEAD].matrix;
    model->CalcBones(&angle, 0, 0, 0, 0, 0);
    EXPECT_EQ(model->m_bones[BONE_L_FOOT].matrix, legStill);
    EXPECT_NE(model->m_bones[BONE_HEAD].matrix, headStill);
    // The head's chain is neck, chest, spine and hips: its point on the Y axis stays put.
    Vector3 top = ColumnTransformPoint(model->m_bones[BONE_HEAD].matrix, Vector3(0, 1.65f, 0));
    EXPECT_NEAR(top.x, 0, 1e-5);
    EXPECT_NEAR(top.z, 0, 1e-5);
}

TEST(BoneEvaluationTest, AnimateMovesLightsAndTextureAnimations)
{
    auto model = MakeHumanoid();
    EngineGlobals::SetModelClock(int32_t(kHumanoidGlobalSequence) + 750);
    model->m_currentAnim = 3;
    model->m_currentFrame = 3100;
    model->Animate(nullptr);
    // The texture scrolls a quarter of its way on the global sequence.
    EXPECT_NEAR(model->m_texAnims[0].tval.x, 0.25f, 1e-6);
    const ModelLight& light = model->m_lights[0];
    Vector3 expected = ColumnTransformPoint(model->m_bones[BONE_HEAD].matrix, light.pos);
    EXPECT_EQ(light.tpos, expected);
    EXPECT_EQ(model->m_particleSystems[0]->frame, 3100);
    EXPECT_EQ(model->m_ribbons[0]->anim, 3);

    // An animation index outside the animations does nothing.
    model->m_texAnims[0].tval = Vector3(9, 9, 9);
    model->m_currentAnim = 4;
    model->Animate(nullptr);
    EXPECT_EQ(model->m_texAnims[0].tval, Vector3(9, 9, 9));
    EngineGlobals::SetModelClock(0);
}
