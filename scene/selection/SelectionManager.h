#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace VornEngine
{

class CBaseObject;
class ISelectableControl;
struct CSceneEvent;

// Where selection changes are announced: the scene-event registry unless a test puts its own.
class ISelectionEventPoster
{
public:
    virtual ~ISelectionEventPoster() = default;
    virtual bool PostEvent(const CSceneEvent& event, bool unique) = 0;
};

// Up to 32 numbered groups of selected scene objects and GUI controls, for scripts, the
// editor and the 3D canvas. A group is made on first use and keeps at most its maximum item
// count (1 unless set), dropping the oldest items (or, when it keeps the oldest, the newest).
// Every change posts the scene event of type 2 and id 0.
class CSelectionManager
{
public:
    static constexpr int kMaxGroups = 32;

    enum ItemKind : int32_t
    {
        ITEM_OBJECT = 0,
        ITEM_CONTROL = 1,
    };

    struct Item
    {
        void* pointer = nullptr;
        int32_t kind = ITEM_OBJECT;
        int32_t reserved = 0;

        CBaseObject* AsObject() const
        {
            return kind == ITEM_OBJECT ? static_cast<CBaseObject*>(pointer) : nullptr;
        }
        ISelectableControl* AsControl() const
        {
            return kind == ITEM_CONTROL ? static_cast<ISelectableControl*>(pointer) : nullptr;
        }
    };

    struct Group
    {
        std::vector<Item> items;
        uint8_t selected = 0;
        int maxItems = 1;
        uint8_t keepOldest = 0;
    };

    CSelectionManager() = default;
    CSelectionManager(const CSelectionManager&) = delete;
    CSelectionManager& operator=(const CSelectionManager&) = delete;

    static CSelectionManager& GetInstance();

    // Null posts to the scene-event registry. Not owned.
    void SetEventPoster(ISelectionEventPoster* poster) { m_poster = poster; }

    bool GetObject(int group, int index, Item& out) const;
    int GetItemNumInGroup(int group) const;
    void SelectGroup(int group, bool selected);
    bool IsGroupSelected(int group) const;
    int GetMaxItemNumberInGroup(int group) const;
    // Creates a missing group only for n >= 2; then trims the group.
    void SetMaxItemNumberInGroup(int group, int n);
    // Whether trimming drops the newest items instead of the oldest.
    void SetKeepOldestInGroup(int group, bool keepOldest);

    void AddObject(CBaseObject* object, int group);
    void AddUIObject(ISelectableControl* control, int group);
    // Takes the pointer out of every group.
    void RemoveObject(CBaseObject* object);
    void RemoveUIObject(ISelectableControl* control);
    // Drops every item of a pointer that is going away, without telling it; posts the change
    // when there was one. Scene objects call it as they are destroyed.
    bool ForgetPointer(const void* pointer);
    // -1 empties every group; groups 0 to 3 keep their settings, higher ones are forgotten.
    void ClearGroup(int group);

private:
    // The group, created when missing; null (logged above 31) for a number out of range.
    Group* GetGroup(int group);
    const Group* FindGroup(int group) const;
    Group* FindGroup(int group)
    {
        return const_cast<Group*>(static_cast<const CSelectionManager*>(this)->FindGroup(group));
    }
    void Trim(Group& group);
    bool RemovePointer(const void* pointer);
    static void Deselect(const Item& item);
    void PostChange();

    std::vector<std::unique_ptr<Group>> m_groups;
    ISelectionEventPoster* m_poster = nullptr;
};

} // namespace VornEngine
