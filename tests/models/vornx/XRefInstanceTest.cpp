/*
 * Checks models that a mesh object carries through its cross references: where they are drawn, how
 * a model that failed to load behaves, and who holds references to it. Some tests build an
 * XRefAnimInstance by hand on the fixture's owner, and the last goes through the records that the
 * owner took from the stand's file. Draw calls are counted on a recorder, so a draw is judged by
 * whether that count rises. The animation instance and character model exist only after a
 * successful draw.
 */
#include <gtest/gtest.h>

#include "models/vornx/XRefAnimInstance.h"
#include "platform/log/OutputLog.h"
#include "scene/objects/MeshObject.h"
#include "tests/models/vornx/CharacterFixture.h"

namespace VornTest
{
namespace
{

using namespace VornEngine;

constexpr const char* kStand = "character/v3/Props/Stand/Stand.x";
constexpr const char* kBarrel = "character/v3/Props/Barrel/Barrel.x";

// Holds one stand mesh and the object that owns the instances. The owner lets go of the mesh
// before the mesh is released and the base fixture shuts down.
struct XRefInstanceTest : CharacterFixture
{
    void SetUp() override
    {
        CharacterFixture::SetUp();
        mesh = assets.LoadMesh(std::string(), kStand);
        ASSERT_TRUE(mesh->IsValid());
        owner.InitObject(mesh, nullptr, 3, 1, 2);
        // The turn matters: with an unrotated owner, an origin applied along the world axes would
        // look the same as one applied along the owner's.
        owner.Rotate(0, 0.5f, 0);
    }
    void TearDown() override
    {
        owner.InitObject(nullptr, nullptr, 0, 0, 0);
        mesh->Release();
        CharacterFixture::TearDown();
    }
    void ExpectMatrix(const Matrix4& a, const Matrix4& b)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << r << c;
    }

    MeshEntity* mesh = nullptr;
    CMeshObject owner;
};

TEST_F(XRefInstanceTest, IdentityRecordDrawsAtTheOwnersRenderMatrix)
{
    VornXEntity* barrel = assets.LoadVornXModel(std::string(), kBarrel);
    XRefAnimInstance instance(&owner, barrel, Vector3(0, 0, 0), Matrix4::Identity());
    Matrix4 render;
    owner.GetRenderMatrix(render);
    ExpectMatrix(instance.GetWorldMatrix(), render);
    // An origin moves the model along the owner's axes.
    XRefAnimInstance moved(&owner, barrel, Vector3(1, 0, 0), Matrix4::Identity());
    // With its translation removed, the matrix turns the origin (1, 0, 0) into the owner's axes.
    // The result is then added to the owner's position.
    Matrix4 turn = render;
    turn.SetTranslation(Vector3());
    Matrix4 expected = render;
    expected.SetTranslation(render.GetTranslation() +
                            Vector3::TransformCoord(Vector3(1, 0, 0), turn));
    ExpectMatrix(moved.GetWorldMatrix(), expected);
    const uint32_t before = scope.recorder->GetDrawCallCount();
    instance.Draw(&state);
    EXPECT_GT(scope.recorder->GetDrawCallCount(), before);
    EXPECT_EQ(state.currentObject, &owner);
    barrel->Release();
}

TEST_F(XRefInstanceTest, FailedModelNeverDraws)
{
    VornXEntity* missing = assets.LoadVornXModel(std::string(), "character/v3/Props/Missing.x");
    XRefAnimInstance instance(&owner, missing, Vector3(), Matrix4::Identity());
    // Taken after the constructor, so the count covers just the three calls below, which together
    // leave three traces.
    const int traces = GetDebugTraceCount();
    const uint32_t before = scope.recorder->GetDrawCallCount();
    EXPECT_EQ(instance.GetAnimInstance(), nullptr);
    instance.Draw(&state);
    EXPECT_EQ(instance.GetCharModel(), nullptr);
    EXPECT_EQ(GetDebugTraceCount(), traces + 3);
    EXPECT_EQ(scope.recorder->GetDrawCallCount(), before);
    missing->Release();
}

TEST_F(XRefInstanceTest, CleanupWithoutDrawOnlyReleases)
{
    VornXEntity* barrel = assets.LoadVornXModel(std::string(), kBarrel);
    const int32_t references = barrel->GetRefCount();
    // The instance takes a reference of its own, which Cleanup gives back. The test's reference is
    // separate and still has to be released.
    XRefAnimInstance instance(&owner, barrel, Vector3(), Matrix4::Identity());
    EXPECT_EQ(barrel->GetRefCount(), references + 1);
    instance.Cleanup();
    EXPECT_EQ(barrel->GetRefCount(), references);
    // The pointer is cleared along with the reference, so the destructor, which runs after the
    // last release here, has no model left to release.
    EXPECT_EQ(instance.GetModel(), nullptr);
    EXPECT_EQ(instance.GetAnimInstance(), nullptr);
    barrel->Release();
}

TEST_F(XRefInstanceTest, MeshObjectDrawsItsModelRecordsAndPassesTextures)
{
    // The stand's file: a type-0 record of the barrel, a type-0 record of a missing model and
    // a type-2 script.
    const auto& instances = owner.GetXRefInstances();
    // The record of the missing model still gets an instance, while the script is counted
    // separately.
    ASSERT_EQ(instances.size(), 2u);
    auto* barrel = static_cast<XRefAnimInstance*>(instances[0].get());
    EXPECT_EQ(barrel->GetModel()->GetFileName(), kBarrel);
    EXPECT_EQ(owner.GetXRefScriptCount(), 1);
    const uint32_t before = scope.recorder->GetDrawCallCount();
    owner.Draw(&state);
    EXPECT_GT(scope.recorder->GetDrawCallCount(), before);
    ASSERT_NE(barrel->GetAnimInstance(), nullptr); // made by the draw
    ASSERT_NE(barrel->GetCharModel(), nullptr);
    TextureEntity* wood = assets.LoadTexture("wood", "wood.dds");
    // This has to follow the draw, since the texture is looked up in the character model that the
    // draw creates. Slot 1 of the owner ends up as texture 0 of the barrel.
    EXPECT_TRUE(owner.SetReplaceableTexture(1, wood));
    EXPECT_EQ(barrel->GetCharModel()->GetTexture(0), wood);
    wood->Release();
}

} // namespace
} // namespace VornTest
