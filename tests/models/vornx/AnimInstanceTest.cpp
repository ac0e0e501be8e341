/*
 * Tests how an animation instance picks, queues, blends and advances animations, and how its
 * attachment tree updates, draws and releases child models. Prepared models wait in a queue behind
 * the global loader slot, and an entity's first model request takes the one at the front. An
 * instance is then bound to the entity and driven through calls such as LoadAnimation and
 * AdvanceTime, with results read from the instance, the model or the entity's reference count. The
 * loader slot and the model clock are global, so tests that change them reset them at the end.
 */
#include "core/assets/StoreEntities.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXAnimInstance.h"
#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXModel.h"
#include "tests/models/vornx/ModelDrawFixture.h"
#include "tools/modelgen/VornXFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <deque>
#include <functional>

using namespace VornEngine;
using namespace VornFixtures;
using VornTest::DrawFixture;

namespace
{

// Hands out prepared models in the order the entities first load.
struct QueueLoader : IVornXLoader
{
    std::deque<std::unique_ptr<CVornXModel>> models;
    std::unique_ptr<IVornXModel> LoadModel(const std::string&) override
    {
        // The key plays no part in the choice, so a model has to be queued before the entity asks
        // for it; an empty queue gives null.
        if (models.empty())
            return nullptr;
        std::unique_ptr<CVornXModel> model = std::move(models.front());
        models.pop_front();
        return model;
    }
};

// An entity on the stack with the test's own reference, its model loaded at once.
struct Entity
{
    VornXEntity entity{AssetKey("model")};
    CVornXModel* model = nullptr;
    Entity(QueueLoader& loader, std::unique_ptr<CVornXModel> m)
    {
        // The entity is not heap-allocated, so this reference keeps the count above zero when
        // instances and nodes let go. A count of 1 therefore means that nobody else holds it.
        entity.AddRef();
        // Queueing and requesting back to back pairs this model with this entity, however many
        // entities a test creates.
        loader.models.push_back(std::move(m));
        model = GetVornXModel(entity);
    }
};

// Gives each pair a 1000 ms range straight after the previous one, so {{0, 0}, {17, 1}} becomes 0
// to 1000 and 1000 to 2000. The id doubles as the movement speed, so a reported speed tells which
// animation was chosen. A second value of 1 marks an animation that plays once, 0 one that loops.
std::unique_ptr<CVornXModel>
ModelWithAnimations(const std::vector<std::pair<uint32_t, uint32_t>>& idsAndLoops)
{
    VornXModelBuilder b(0x5);
    b.AddBone(-1, Vector3(0, 0, 0));
    uint32_t start = 0;
    for (const auto& [id, loop] : idsAndLoops)
    {
        b.AddAnimation(id, start, start + 1000, float(id), loop);
        start += 1000;
    }
    return b.Build();
}

struct InstanceTest : testing::Test
{
    // Entities are locals of the test body and are gone before TearDown runs, while the loader is
    // a fixture member and outlives both.
    void SetUp() override { AssetLoaders::VornX() = &loader; }
    void TearDown() override { AssetLoaders::VornX() = nullptr; }
    QueueLoader loader;
};

} // namespace

TEST_F(InstanceTest, MissingAnimationsFallBackAlongTheChain)
{
    Entity walkOnly(loader, ModelWithAnimations({{4, 0}}));
    CVornXAnimInstance instance;
    EXPECT_EQ(1.0f, instance.GetSizeScale());
    EXPECT_EQ(-1, instance.GetNextSequence());
    instance.SetModel(&walkOnly.entity);
    float speed = -1;
    instance.LoadAnimation(5, &speed, false); // Run falls back to Walk
    EXPECT_EQ(4, instance.GetCurrentAnimation());
    EXPECT_EQ(4.0f, speed);

    Entity attackOnly(loader, ModelWithAnimations({{17, 1}, {69, 0}}));
    CVornXAnimInstance other;
    other.SetModel(&attackOnly.entity);
    // Takes an index, not an id: 1 is animation 69. Starting it first gives the failed lookup
    // below a running animation to keep.
    other.PlaySequence(1, nullptr, false);
    // No animation here has a negative speed, so a remaining -1 proves that nothing was written.
    speed = -1;
    other.LoadAnimation(5, &speed, false); // neither 5, 4 nor 0
    EXPECT_EQ(69, other.GetCurrentAnimation());
    EXPECT_EQ(-1.0f, speed) << "untouched";
}

TEST_F(InstanceTest, AdvanceBlendsQueuesAndFallsBack)
{
    // Stand 0 (0-1000), Attack 17 played once (1000-2000), Walk 4 (2000-3000).
    Entity e(loader, ModelWithAnimations({{0, 0}, {17, 1}, {4, 0}}));
    CVornXAnimInstance instance;
    instance.SetModel(&e.entity);
    EXPECT_EQ(0, instance.GetCurrentFrame()) << "the default animation's start";

    instance.LoadAnimation(17, nullptr, false);
    EXPECT_EQ(1.0f, instance.GetBlendingFactor());
    instance.SetSpeedScale(2);
    // 0.1 s at speed scale 2 is 200 ms, which takes the frame from 1000 to 1200.
    instance.AdvanceTime(0.1);
    EXPECT_EQ(1200, instance.GetCurrentFrame());
    EXPECT_NEAR(0.2f, instance.GetBlendingFactor(), 1e-6f);
    instance.AdvanceTime(0.1);
    // The first step took the factor from 1 to 0.2; a second one of that size would pass zero, so
    // the factor stops at 0.
    EXPECT_EQ(0.0f, instance.GetBlendingFactor());

    // Appended during the play-once attack, Walk waits for its end.
    instance.LoadAnimation(4, nullptr, true);
    EXPECT_EQ(17, instance.GetCurrentAnimation());
    // Sequences are indices into the model's animations: Walk is sequence 2 but animation 4.
    EXPECT_EQ(2, instance.GetNextSequence());
    instance.AdvanceTime(0.4); // 1400 + 800 passes 2000
    EXPECT_EQ(4, instance.GetCurrentAnimation());
    EXPECT_EQ(1, instance.GetBlendingSequence()) << "the attack blends out";
    // Walk begins at its own first frame; the 200 ms by which the attack overran its end are not
    // carried over.
    EXPECT_EQ(2000, instance.GetCurrentFrame());

    // A play-once animation ends in the default animation; one that is the default loops.
    instance.SetSpeedScale(1);
    instance.LoadAnimation(17, nullptr, false);
    // 1000 + 1500 = 2500 lies past the attack's end at 2000.
    instance.AdvanceTime(1.5);
    EXPECT_EQ(0, instance.GetCurrentAnimation());
    instance.SetDefaultAnimation(17);
    instance.LoadAnimation(17, nullptr, false);
    instance.AdvanceTime(1.5);
    EXPECT_EQ(17, instance.GetCurrentAnimation());
    // A loop does keep the overrun: 1500 ms into a 1000 ms range leaves 500, so the frame is 1000
    // + 500.
    EXPECT_EQ(1500, instance.GetCurrentFrame());
}

TEST_F(InstanceTest, BindingGivesThePreviousModelBack)
{
    Entity a(loader, ModelWithAnimations({{0, 0}}));
    Entity b(loader, ModelWithAnimations({{0, 0}}));
    {
        // The inner scope destroys the instance while both entities still exist, so their final
        // counts can be read.
        CVornXAnimInstance instance;
        instance.SetModel(&a.entity);
        // The test's own reference plus the three taken by binding.
        const int32_t held = a.entity.GetRefCount();
        instance.SetModel(&b.entity);
        EXPECT_EQ(held - 3, a.entity.GetRefCount()) << "instance, tree and root node give it back";
    }
    EXPECT_EQ(1, a.entity.GetRefCount());
    EXPECT_EQ(1, b.entity.GetRefCount());
}

TEST_F(InstanceTest, AttachmentMatrixScalesOutsideTheTolerance)
{
    Entity e(loader, MakeHumanoid());
    CVornXAnimInstance instance;
    instance.SetModel(&e.entity);
    Matrix4 plain, slightly, doubled;
    ASSERT_NE(nullptr, instance.GetAttachmentMatrix(&plain, 11));
    // Close enough to 1 to count as unscaled, so the matrix must come out exactly equal.
    instance.SetSizeScale(1.0005f);
    instance.GetAttachmentMatrix(&slightly, 11);
    EXPECT_EQ(plain, slightly);
    instance.SetSizeScale(2);
    instance.GetAttachmentMatrix(&doubled, 11);
    // Row 3 holds the translation, so doubling the size doubles the attachment's height.
    EXPECT_FLOAT_EQ(plain.m[3][1] * 2, doubled.m[3][1]);
    EXPECT_FALSE(instance.HasAttachmentPoint(3));
}

TEST_F(InstanceTest, TreeKeepsAndDropsChildrenBySlot)
{
    Entity base(loader, MakeHumanoid());
    Entity prop(loader, MakeTwoBoneProp());
    CharModelTree tree;
    ASSERT_TRUE(tree.SetBaseModel(&base.entity));
    ModelAttachmentNode& root = tree.GetRoot();
    // A negative attachment id or a null entity adds no child and takes no reference.
    EXPECT_EQ(nullptr, root.AddModelChild(&prop.entity, -1, 1, 1));
    EXPECT_EQ(nullptr, root.AddModelChild(nullptr, 1, 1, 1));
    root.AddModelChild(&prop.entity, 1, 7, 1);
    root.AddModelChild(&prop.entity, 2, 8, 1);
    // Slot keys need not be unique: 7 is used twice, and removing it later drops both children.
    root.AddModelChild(&prop.entity, 5, 7, 1);
    EXPECT_EQ(4, prop.entity.GetRefCount());
    root.RemoveChildrenBySlot(9);
    EXPECT_EQ(3u, root.GetChildren().size());
    root.RemoveChildrenBySlot(7);
    ASSERT_EQ(1u, root.GetChildren().size());
    EXPECT_EQ(8, root.GetChildren()[0]->GetSlotKey());
    // Binding the same entity again still counts as a new base, and the root reference stays
    // usable.
    tree.SetBaseModel(&base.entity);
    EXPECT_TRUE(root.GetChildren().empty()) << "a new base model drops every attachment";
    EXPECT_EQ(1, prop.entity.GetRefCount());
}

TEST_F(InstanceTest, AttachedPropsLoopTheirStandOnTheClock)
{
    Entity base(loader, MakeHumanoid());
    Entity prop(loader, MakeTwoBoneProp());
    Entity still(loader, ModelWithAnimations({{4, 0}})); // no stand animation
    CVornXAnimInstance instance;
    instance.SetModel(&base.entity);
    ModelAttachmentNode& root = instance.GetCharModel().GetRoot();
    root.AddModelChild(&prop.entity, 11, 1, 1);
    root.AddModelChild(&still.entity, 1, 2, 1);
    // Spoils the bone first, so that the identity found below must come from the update.
    still.model->m_bones[0].matrix = Matrix4::Translation(5, 5, 5);

    EngineGlobals::SetModelClock(4500);
    instance.GetCharModel().UpdateModel(1, 1500, -1, 0, 1, 0);
    // The prop's stand runs from 1000 for 2000 ms; 4500 % 2000 leaves 500, so the frame is 1500.
    EXPECT_EQ(1000 + 4500 % 2000, prop.model->m_currentFrame);
    EXPECT_EQ(1, base.model->m_currentAnim) << "the root takes the character's state";
    EXPECT_EQ(1500, base.model->m_currentFrame);
    EXPECT_EQ(-1, still.model->m_currentAnim);
    EXPECT_TRUE(still.model->m_bones[0].matrix.IsIdentity()) << "the rest pose";
    EngineGlobals::SetModelClock(0);
}

TEST_F(DrawFixture, TreeDrawBalancesTheWorldStack)
{
    QueueLoader loader;
    // This fixture does not install the queue loader, so the test does it, and the inner block
    // destroys the entities before the slot is cleared.
    AssetLoaders::VornX() = &loader;
    {
        Entity base(loader, MakeHumanoid());
        Entity prop(loader, MakeTwoBoneProp());
        CVornXAnimInstance instance;
        instance.SetModel(&base.entity);
        ModelAttachmentNode& root = instance.GetCharModel().GetRoot();
        root.AddModelChild(&prop.entity, 11, 1, 1);
        // The humanoid has no attachment 3: that child draws at the base's transform.
        ModelAttachmentNode* lost = root.AddModelChild(&prop.entity, 3, 2, 1);
        lost->AddModelChild(&prop.entity, 11, 3, 1);
        MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
        const size_t depth = stack->Size();
        const Matrix4 world = Matrix4::Translation(3, 0, 0);
        EXPECT_EQ(0, instance.Draw(&state, world));
        EXPECT_EQ(depth, stack->Size());
        EXPECT_FALSE(scope.recorder->CallsStartingWith("Draw").empty());
        // The last model drawn is the grandchild under the lost child, so at the base's
        // transform again.
        EXPECT_EQ(RenderMatrix::FromFloats(world.Data()),
                  scope.device->GetTransform(TransformKind::World));
        instance.SetSizeScale(2);
        instance.Draw(&state, world);
        // Drawing at another size must leave the stack as deep as it was, too.
        EXPECT_EQ(depth, stack->Size());
    }
    AssetLoaders::VornX() = nullptr;
}

TEST(VornXEntityInstances, BothCreatorsMakeAVornXInstance)
{
    // Registration replaces the global loader, so the earlier one is kept and put back at the end.
    IVornXLoader* before = AssetLoaders::VornX();
    RegisterVornXLoader();
    {
        VornXEntity entity{AssetKey("none")};
        entity.AddRef();
        auto a = entity.CreateAnimInstance();
        auto b = entity.CreateCharModelInstance();
        EXPECT_NE(nullptr, dynamic_cast<CVornXAnimInstance*>(a.get()));
        EXPECT_NE(nullptr, dynamic_cast<CVornXAnimInstance*>(b.get()));
        // 1 for the test plus 3 for each of the two instances makes 7.
        EXPECT_EQ(7, entity.GetRefCount()) << "each instance, its tree and its root hold it";
        a.reset();
        b.reset();
        EXPECT_EQ(1, entity.GetRefCount());
    }
    AssetLoaders::VornX() = before;
}
