/*
 * Checks that references between objects exist on both sides. Adding one to a list also enters the
 * owner in the partner's list, and deleting it from either removes both entries. The same holds
 * when an object is released directly, so no list keeps a pointer to a freed partner.
 */
#include <gtest/gtest.h>

#include "tests/scene/SceneTestSupport.h"

using namespace VornTest;

TEST(ObjectRefList, ReferencesAreMirrored)
{
    ObjectRefList a, b;
    b.SetIdentifier("b");
    EXPECT_EQ(0, a.AddReference(nullptr));
    EXPECT_EQ(1, a.AddReference(&b, 5));
    ASSERT_EQ(1, a.GetRefCount());
    ASSERT_EQ(1, b.GetRefCount());
    EXPECT_EQ(&b, a.GetRefObject(0)->object);
    EXPECT_EQ(5, a.GetRefObject(0)->tag);
    EXPECT_EQ(&a, b.GetRefObject(0)->object);
    // The tag stays on the side that added the reference; the mirrored entry has 0.
    EXPECT_EQ(0, b.GetRefObject(0)->tag);
    EXPECT_EQ(nullptr, a.GetRefObject(1));
    EXPECT_EQ(nullptr, a.GetRefObject(-1));

    // Adding a known partner again succeeds but changes nothing: there is still one entry, with
    // its first tag 5.
    EXPECT_EQ(1, a.AddReference(&b, 7));
    EXPECT_EQ(1, a.GetRefCount());
    EXPECT_EQ(5, a.GetRefObject(0)->tag);

    EXPECT_EQ(&b, a.GetRefObjectByName("b"));
    // Names must match in full, and an empty name finds nothing.
    EXPECT_EQ(nullptr, a.GetRefObjectByName("bb"));
    EXPECT_EQ(nullptr, a.GetRefObjectByName(""));

    EXPECT_EQ(1, a.DeleteReference(&b));
    EXPECT_EQ(0, a.GetRefCount());
    EXPECT_EQ(0, b.GetRefCount());
    EXPECT_EQ(0, a.DeleteReference(&b));
    EXPECT_EQ(0, a.DeleteReference(nullptr));
}

TEST(ObjectRefList, DeleteAllRefsTellsEveryPartner)
{
    ObjectRefList a, b, e;
    a.AddReference(&b);
    a.AddReference(&e);
    b.AddReference(&e);
    EXPECT_EQ(1, a.DeleteAllRefs());
    EXPECT_EQ(0, a.GetRefCount());
    EXPECT_FALSE(b.HasReference(&a));
    EXPECT_FALSE(e.HasReference(&a));
    // Only the links of a are cut; the one between its two partners stays.
    EXPECT_TRUE(b.HasReference(&e));
}

// An object released without the scene's delete (by a loader, a parent's DestroyChildren)
// leaves no partner pointing at it; ASan checks that nothing reads the freed object.
TEST(ObjectRefList, ReleasingAPartnerDirectlyLeavesTheOthers)
{
    auto* a = new CPlacedObject("A");
    auto* b = new CPlacedObject("B");
    auto* e = new CPlacedObject("E");
    a->AddReference(b);
    a->AddReference(e);
    b->Release();
    ASSERT_EQ(1, a->GetRefCount());
    EXPECT_EQ(e, a->GetRefObject(0)->object);
    EXPECT_EQ(nullptr, a->GetRefObjectByName("B"));
    EXPECT_EQ(e, a->GetRefObjectByName("E"));

    auto* parent = new CPlacedObject("parent");
    auto* child = new CPlacedObject("child");
    parent->AddChild(child);
    child->AddReference(e);
    // Destroying the child removes its entry from e, which leaves only the reference from a.
    parent->DestroyChildren();
    EXPECT_EQ(1, e->GetRefCount());
    EXPECT_EQ(a, e->GetRefObject(0)->object);
    parent->Release();
    a->Release();
    EXPECT_EQ(0, e->GetRefCount());
    e->Release();
}
