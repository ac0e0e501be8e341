/*
 * Checks the order of asset keys, the keyed store with its names, and the reference counting that
 * decides when an entity dies. An entity type that counts its own unloads and cleanups makes those
 * events visible, even after the object is gone. The store test is one continuous run over two
 * entities: each step relies on the reference counts and name bindings left by the steps before
 * it, so its blocks cannot be reordered.
 */
#include "core/assets/AssetManager.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{
// Counts how often it is cleaned up and unloaded.
struct CountingEntity : AssetEntity
{
    explicit CountingEntity(const AssetKey& key) : AssetEntity(key) {}
    RenderResult InvalidateDeviceObjects() override
    {
        ++invalidated;
        return RENDER_OK;
    }
    void Cleanup() override { ++*cleanups; }
    int invalidated = 0;
    // Reached through a pointer so that the count outlives the entity: a test can aim it at a
    // local and read it after the entity has been deleted.
    int* cleanups = &s_cleanups;
    static int s_cleanups;
};
int CountingEntity::s_cleanups = 0;
} // namespace

TEST(AssetKey, OrdersIdsBeforeNamesAndIdsUnsigned)
{
    struct Case
    {
        AssetKey a, b;
        int order;
    };
    // Read as signed, 0xFFFFFFFF would be -1 and sort before 1, so the fourth row passes only with
    // an unsigned comparison.
    const Case cases[] = {
        {AssetKey::FromId(5), AssetKey::FromId(7), -1},
        {AssetKey::FromId(7), AssetKey("a"), -1},
        {AssetKey("a"), AssetKey("b"), -1},
        {AssetKey::FromId(1), AssetKey::FromId(0xFFFFFFFFu), -1},
        {AssetKey("b"), AssetKey("a"), 1},
        {AssetKey("same"), AssetKey("same"), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.order, AssetKey::Compare(c.a, c.b)) << c.a.ToString() << " " << c.b.ToString();
        // Swapping the operands must flip the sign, so one row covers both directions.
        EXPECT_EQ(-c.order, AssetKey::Compare(c.b, c.a));
    }
    EXPECT_EQ("5", AssetKey::FromId(5).ToString());
    EXPECT_EQ("", AssetKey().ToString());
}

TEST(AssetManager, NamesBindOnceAndTheStoreAloneDeletes)
{
    AssetManager<CountingEntity> store;
    auto [first, created] = store.GetOrCreate(AssetKey("k1"), "one");
    ASSERT_TRUE(created);
    auto [again, createdAgain] = store.GetOrCreate(AssetKey("k1"), "alias");
    EXPECT_FALSE(createdAgain);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, store.GetEntity("alias"));
    EXPECT_EQ(0, first->GetRefCount()) << "the store adds no reference";

    // An existing entity does not take over a bound name; a new one does.
    CountingEntity* second = store.GetOrCreate(AssetKey("k2"), "one").first;
    EXPECT_EQ(second, store.GetEntity("one"));
    store.GetOrCreate(AssetKey("k1"), "one");
    EXPECT_EQ(second, store.GetEntity("one"));
    EXPECT_EQ(nullptr, store.GetOrCreate(AssetKey(), "none").first);

    // Releasing the last reference of a held entity keeps it.
    first->AddRef();
    EXPECT_EQ(0, first->Release());
    EXPECT_EQ(first, store.Find(AssetKey("k1")));

    // Garbage collection unloads and keeps keys and names.
    first->LoadAsset();
    // The reference shields this entity from the collection below, while first is back at zero
    // references and gets unloaded.
    second->AddRef();
    second->LoadAsset();
    store.GarbageCollect();
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(1, first->invalidated);
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_EQ(first, store.GetEntity("alias"));

    // DeleteEntity: with two references one is dropped; with one the entity goes.
    second->AddRef();
    EXPECT_FALSE(store.DeleteEntity(second));
    EXPECT_EQ(1, second->GetRefCount());
    // The static count is shared by the entities that were not redirected, so the check compares
    // with a snapshot instead of a fixed number.
    int before = CountingEntity::s_cleanups;
    EXPECT_TRUE(store.DeleteEntity(second));
    EXPECT_EQ(before + 1, CountingEntity::s_cleanups);
    EXPECT_EQ(nullptr, store.Find(AssetKey("k2")));
    EXPECT_EQ(nullptr, store.GetEntity("one"));
    EXPECT_EQ(1u, store.GetEntities().size());

    // By name or key: what is not there is left alone.
    EXPECT_FALSE(store.DeleteEntityByKey("k2"));
    EXPECT_EQ(first, store.Lookup("k1"));
    // This goes through the bound name, not the key, and takes the entity's names with it.
    EXPECT_TRUE(store.DeleteEntityByKey("alias"));
    EXPECT_TRUE(store.GetEntities().empty());
    EXPECT_TRUE(store.GetNames().empty());
}

TEST(AssetEntity, AnEntityNoStoreHoldsIsDeletedAtItsLastRelease)
{
    int cleanups = 0;
    auto* entity = new CountingEntity(AssetKey("loose"));
    entity->cleanups = &cleanups;
    entity->AddRef();
    entity->AddRef();
    EXPECT_EQ(1, entity->Release());
    EXPECT_EQ(0, cleanups);
    // The count goes from 1 to 0 here and the entity deletes itself, so nothing may touch it
    // afterwards.
    EXPECT_EQ(0, entity->Release());
    EXPECT_EQ(1, cleanups);
}
