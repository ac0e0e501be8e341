/*
 * Checks the selection manager, which keeps selected objects and UI controls in numbered groups,
 * trims each group to its maximum and posts an event for its calls. The fixture gives the manager
 * a CountingPoster, so tests read the number of posts while the poster checks the content of each
 * one. Whether an object is selected is read from the object's own technique, which shows that the
 * manager really told it.
 */
#include <gtest/gtest.h>

#include "krt/ai/CSceneEventRegistry.h"
#include "scene/selection/SelectableControl.h"
#include "scene/selection/SelectionManager.h"
#include "tests/scene/SceneTestSupport.h"

using namespace VornTest;

namespace
{
struct CountingPoster : ISelectionEventPoster
{
    bool PostEvent(const CSceneEvent& event, bool unique) override
    {
        ++posts;
        EXPECT_EQ(2, event.type);
        EXPECT_EQ(0, event.id);
        EXPECT_EQ("event_type = 2; event_id = 0;", event.text);
        EXPECT_TRUE(unique);
        return true;
    }
    int posts = 0;
};

struct FakeControl : ISelectableControl
{
    void SetSelectionFlag(bool on) override { selected = on; }
    bool selected = false;
};

// A selectable object whose technique shows its selection (3 normal, 10 selected).
struct Selectable : CPlacedObject
{
    explicit Selectable(const std::string& name) : CPlacedObject(name)
    {
        SetPrimaryTechniqueHandle(TECHNIQUE_NORMAL);
    }
    bool IsSelected() { return GetPrimaryTechniqueHandle() == TECHNIQUE_SELECTED; }
};

struct SelectionFixture : testing::Test
{
    SelectionFixture() { manager.SetEventPoster(&poster); }
    // Declared before the manager, so it is destroyed after it and the manager's pointer to it
    // stays good to the end.
    CountingPoster poster;
    CSelectionManager manager;
};

// Null both when the group has no such item and when the item is a control.
CBaseObject* ItemObject(const CSelectionManager& m, int group, int index)
{
    CSelectionManager::Item item;
    return m.GetObject(group, index, item) ? item.AsObject() : nullptr;
}
} // namespace

TEST_F(SelectionFixture, DefaultMaximumKeepsOnlyTheNewest)
{
    Selectable a("a"), b("b");
    manager.AddObject(&a, 3);
    EXPECT_TRUE(a.IsSelected());
    // The default maximum is 1, so adding b pushes out a and deselects it.
    manager.AddObject(&b, 3);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(1, manager.GetItemNumInGroup(3));
    EXPECT_EQ(&b, ItemObject(manager, 3, 0));
    manager.AddObject(&b, 3); // present: selected again, not added
    EXPECT_EQ(1, manager.GetItemNumInGroup(3));
    // One post for each of the three AddObject calls; the trim inside the second adds none.
    EXPECT_EQ(3, poster.posts);

    CSelectionManager::Item item;
    EXPECT_FALSE(manager.GetObject(3, 1, item));
    EXPECT_FALSE(manager.GetObject(3, -1, item));
    EXPECT_FALSE(manager.GetObject(9, 0, item));
    EXPECT_EQ(0, manager.GetItemNumInGroup(9));
    EXPECT_EQ(1, manager.GetMaxItemNumberInGroup(9));
}

TEST_F(SelectionFixture, TrimRules)
{
    struct Case
    {
        bool keepOldest;
        int newMax;
        std::vector<std::string> kept;
    };
    // Items stay in the order they were added. With a, b, c, d and a new maximum of 2, the first
    // case drops from the front and keeps c, d, while the second drops from the back and keeps a,
    // b.
    const Case cases[] = {
        {false, 2, {"c", "d"}},
        {true, 2, {"a", "b"}},
        {false, 0, {}},
        {true, 4, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases)
    {
        CSelectionManager m;
        m.SetEventPoster(&poster);
        Selectable objects[4] = {Selectable("a"), Selectable("b"), Selectable("c"),
                                 Selectable("d")};
        // Raised before the adds, since the default of 1 would trim the group to one item at once.
        m.SetMaxItemNumberInGroup(6, 10);
        m.SetKeepOldestInGroup(6, c.keepOldest);
        for (auto& o : objects)
            m.AddObject(&o, 6);
        m.SetMaxItemNumberInGroup(6, c.newMax);
        ASSERT_EQ(int(c.kept.size()), m.GetItemNumInGroup(6));
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(c.kept[i], ItemObject(m, 6, int(i))->GetIdentifier());
        for (auto& o : objects)
        {
            const bool kept =
                std::find(c.kept.begin(), c.kept.end(), o.GetIdentifier()) != c.kept.end();
            EXPECT_EQ(kept, o.IsSelected()) << o.GetIdentifier();
        }
    }
}

TEST_F(SelectionFixture, ClearGroupKeepsTheLowGroupsSettings)
{
    Selectable a("a"), b("b");
    manager.SetMaxItemNumberInGroup(2, 5);
    manager.SetMaxItemNumberInGroup(5, 5);
    manager.AddObject(&a, 2);
    manager.AddObject(&b, 5);
    const int before = poster.posts;
    // Group 2 is emptied but keeps its maximum of 5. Group 5 loses its settings too and reports
    // the default of 1 again, like a group that was never made.
    manager.ClearGroup(2);
    manager.ClearGroup(5);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(b.IsSelected());
    EXPECT_EQ(0, manager.GetItemNumInGroup(2));
    EXPECT_EQ(5, manager.GetMaxItemNumberInGroup(2));
    EXPECT_EQ(1, manager.GetMaxItemNumberInGroup(5));
    manager.ClearGroup(17); // absent: only posts
    EXPECT_EQ(before + 3, poster.posts);

    manager.AddObject(&a, 0);
    manager.AddObject(&b, 1);
    // One call with -1 empties both groups.
    manager.ClearGroup(-1);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(b.IsSelected());
    EXPECT_EQ(0, manager.GetItemNumInGroup(0) + manager.GetItemNumInGroup(1));
}

TEST_F(SelectionFixture, OutOfRangeGroupsLogAndOnlyPost)
{
    LogCapture log;
    Selectable a("a");
    manager.AddObject(&a, 40);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_EQ(0, manager.GetItemNumInGroup(40));
    EXPECT_EQ(1, poster.posts);
    // The log was emptied when LogCapture was built, so the count covers just the add to group 40.
    EXPECT_EQ(1, LogCapture::Count(LogCapture::Take(), "error: group ID can not exceed 32\r\n"));

    manager.AddObject(&a, -1);
    EXPECT_EQ(2, poster.posts);

    // An absent group is made only for a maximum of 2 or more.
    manager.SetMaxItemNumberInGroup(7, 1);
    // This also reads 1 for an absent group, so it proves little by itself. The failed SelectGroup
    // below shows that no group was made.
    EXPECT_EQ(1, manager.GetMaxItemNumberInGroup(7));
    manager.SelectGroup(7, true);
    EXPECT_FALSE(manager.IsGroupSelected(7)) << "group 7 does not exist";
    manager.SetMaxItemNumberInGroup(7, 2);
    EXPECT_EQ(2, manager.GetMaxItemNumberInGroup(7));
    manager.SelectGroup(7, true);
    EXPECT_TRUE(manager.IsGroupSelected(7));
}

TEST_F(SelectionFixture, ControlsAndRemoval)
{
    FakeControl button, edit;
    Selectable a("a");
    manager.SetMaxItemNumberInGroup(1, 3);
    manager.AddUIObject(&button, 1);
    // The button now holds two entries, and with the object the group is exactly at its maximum of
    // 3, so nothing is trimmed.
    manager.AddUIObject(&button, 1); // no duplicate test for controls
    manager.AddObject(&a, 1);
    manager.AddUIObject(&edit, 4);
    EXPECT_TRUE(button.selected);
    EXPECT_EQ(3, manager.GetItemNumInGroup(1));
    CSelectionManager::Item item;
    ASSERT_TRUE(manager.GetObject(1, 0, item));
    EXPECT_EQ(CSelectionManager::ITEM_CONTROL, item.kind);
    EXPECT_EQ(&button, item.AsControl());
    EXPECT_EQ(nullptr, item.AsObject());

    // Removes both entries of the button in one call, taking the group from 3 items to 1.
    manager.RemoveUIObject(&button);
    EXPECT_FALSE(button.selected);
    EXPECT_EQ(1, manager.GetItemNumInGroup(1));
    manager.RemoveObject(&a);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_EQ(0, manager.GetItemNumInGroup(1));
    EXPECT_TRUE(edit.selected);
    manager.ClearGroup(4);
    EXPECT_FALSE(edit.selected);
    // One post per call: four adds, two removals and one ClearGroup. Dropping two entries at once
    // still posts once.
    EXPECT_EQ(7, poster.posts);
}

TEST(SelectionManager, PostsToTheSceneEventRegistryByDefault)
{
    CSceneEventRegistry& registry = CSceneEventRegistry::GetInstance();
    const size_t before = registry.PendingCount();
    CSelectionManager manager;
    manager.ClearGroup(0);
    manager.ClearGroup(0); // the same id is pending: not queued twice
    // The registry is shared, so the count is relative. If events were pending already, the check
    // expects this one to be among them and the count to stay the same.
    EXPECT_EQ(before + (before == 0 ? 1 : 0), registry.PendingCount());
}

TEST(SelectionManager, AReleasedObjectLeavesItsGroups)
{
    CountingPoster poster;
    CSelectionManager& manager = CSelectionManager::GetInstance();
    manager.SetEventPoster(&poster);
    manager.SetMaxItemNumberInGroup(8, 4);
    // Made with new because Release ends their lives; neither pointer may be used after its
    // Release.
    auto* kept = new Selectable("kept");
    auto* gone = new Selectable("gone");
    manager.AddObject(kept, 8);
    manager.AddObject(gone, 8);
    const int before = poster.posts;
    gone->Release(); // not through the scene's delete
    EXPECT_EQ(before + 1, poster.posts);
    ASSERT_EQ(1, manager.GetItemNumInGroup(8));
    EXPECT_EQ(kept, ItemObject(manager, 8, 0));
    kept->Release();
    EXPECT_EQ(0, manager.GetItemNumInGroup(8));
    // An object in no group dies without a post, so the total stays at two, one each for gone and
    // kept.
    delete new Selectable("never selected");
    EXPECT_EQ(before + 2, poster.posts) << "nothing to forget: no post";
    // The shared manager outlives this test and its local poster, so the poster must be taken out
    // again. The group is cleared first, while posts still go to the local poster and not to the
    // registry.
    manager.ClearGroup(8);
    manager.SetEventPoster(nullptr);
}
