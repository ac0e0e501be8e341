/*
 * Checks that a loader attaches and detaches its children as one unit, and who owns them at each
 * stage. Children are added while it is detached, and AttachObjects then hands them to the fake
 * scene, which counts them. A detached loader releases its children when deleted; an attached one
 * leaves them to the scene.
 */
#include <gtest/gtest.h>

#include "scene/objects/ManagedLoader.h"
#include "tests/scene/SceneTestSupport.h"

using namespace VornTest;

TEST(ManagedLoader, AttachesAndDetachesItsChildrenAsAUnit)
{
    FakeScene scene;
    auto* loader = new CManagedLoader;
    EXPECT_EQ(17, loader->GetType());
    bool destroyed[2] = {};
    auto* a = new CPlacedObject("a", &destroyed[0]);
    auto* b = new CPlacedObject("b", &destroyed[1]);
    a->progress = 0.25f;
    EXPECT_FALSE(loader->AddChild(nullptr));
    EXPECT_TRUE(loader->AddChild(a));
    EXPECT_TRUE(loader->AddChild(b));
    EXPECT_EQ(0, loader->DetachObjects()) << "not attached";

    loader->AttachObjects();
    EXPECT_TRUE(loader->IsAttached());
    EXPECT_EQ(2, scene.attached);
    EXPECT_EQ(1.0f, a->progress) << "attached fully built";
    loader->AttachObjects();
    EXPECT_EQ(2, scene.attached) << "nothing when attached";
    CPlacedObject late("late");
    EXPECT_FALSE(loader->AddChild(&late)) << "refused while attached";

    a->AddEvent(ObjectEvent("hello"));
    // Detaching also drops the events still queued on the children.
    loader->OnDetach(0xffff);
    EXPECT_TRUE(a->GetEvents().empty());

    // Deleted while attached: the scene holds the children.
    auto* held = new CManagedLoader;
    auto* c = new CPlacedObject("c");
    held->AddChild(c);
    held->AttachObjects();
    held->Release();
    // The child outlived its loader, so the test drops the reference in the scene's place.
    c->Release();

    // Only this loader's two children are counted as detached.
    EXPECT_EQ(1, loader->DetachObjects());
    EXPECT_EQ(2, scene.detached);
    EXPECT_FALSE(loader->IsAttached());
    loader->Release();
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
}

TEST(ManagedLoader, ADetachedLoaderReleasesItsChildrenWhenDeleted)
{
    bool destroyed = false;
    auto* loader = new CManagedLoader;
    loader->AddChild(new CPlacedObject("x", &destroyed));
    delete loader;
    EXPECT_TRUE(destroyed);
}
