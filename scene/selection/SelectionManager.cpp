/*
 * Keeps numbered groups of selected scene objects and GUI controls, and tells each item when its
 * selection state changes. Adding goes through GetGroup, which creates a group on demand, and then
 * Trim, which enforces the group's maximum; queries use FindGroup, which creates nothing. Items
 * hold plain pointers that the manager does not own, so a dying object or control has to be
 * dropped through ForgetPointer. The add, remove and clear calls end in PostChange, which
 * announces the change as an event.
 */
#include "scene/selection/SelectionManager.h"

#include "krt/ai/CSceneEventRegistry.h"
#include "platform/log/OutputLog.h"
#include "scene/objects/BaseObject.h"
#include "scene/selection/SelectableControl.h"

#include <algorithm>

namespace VornEngine
{

CSelectionManager& CSelectionManager::GetInstance()
{
    // Never destroyed: objects that die during exit still find it.
    static CSelectionManager* instance = new CSelectionManager;
    return *instance;
}

CSelectionManager::Group* CSelectionManager::GetGroup(int group)
{
    if (group < 0)
        return nullptr;
    if (group >= kMaxGroups)
    {
        OutputLog("error: group ID can not exceed %d\r\n", kMaxGroups);
        return nullptr;
    }
    // Growing leaves the slots in between empty: asking for group 5 first makes six slots, of
    // which only the last holds a Group. Loops over m_groups therefore check for null. Resizing
    // moves the owning pointers, not the groups, so Group addresses stay valid.
    if (static_cast<size_t>(group) >= m_groups.size())
        m_groups.resize(static_cast<size_t>(group) + 1);
    auto& slot = m_groups[static_cast<size_t>(group)];
    if (!slot)
        slot = std::make_unique<Group>();
    return slot.get();
}

const CSelectionManager::Group* CSelectionManager::FindGroup(int group) const
{
    if (group < 0 || static_cast<size_t>(group) >= m_groups.size())
        return nullptr;
    return m_groups[static_cast<size_t>(group)].get();
}

// Returns a copy of the item; out is untouched when the group or index does not exist.
bool CSelectionManager::GetObject(int group, int index, Item& out) const
{
    const Group* g = FindGroup(group);
    if (!g || index < 0 || static_cast<size_t>(index) >= g->items.size())
        return false;
    out = g->items[static_cast<size_t>(index)];
    return true;
}

int CSelectionManager::GetItemNumInGroup(int group) const
{
    const Group* g = FindGroup(group);
    return g ? static_cast<int>(g->items.size()) : 0;
}

void CSelectionManager::SelectGroup(int group, bool selected)
{
    if (Group* g = FindGroup(group))
        g->selected = selected ? 1 : 0;
}

bool CSelectionManager::IsGroupSelected(int group) const
{
    const Group* g = FindGroup(group);
    return g && g->selected != 0;
}

int CSelectionManager::GetMaxItemNumberInGroup(int group) const
{
    const Group* g = FindGroup(group);
    // A missing group reports a maximum of 1.
    return g ? g->maxItems : 1;
}

void CSelectionManager::SetMaxItemNumberInGroup(int group, int n)
{
    Group* g = FindGroup(group);
    // Only a maximum of 2 or more is worth creating a group for; a smaller one for a missing group
    // is ignored.
    if (!g && n >= 2)
        g = GetGroup(group);
    if (!g)
        return;
    g->maxItems = n;
    // Lowering the maximum deselects the surplus at once.
    Trim(*g);
}

void CSelectionManager::SetKeepOldestInGroup(int group, bool keepOldest)
{
    // Creates the group if needed. The setting takes effect at the next Trim; nothing is dropped
    // here.
    if (Group* g = GetGroup(group))
        g->keepOldest = keepOldest ? 1 : 0;
}

void CSelectionManager::Deselect(const Item& item)
{
    if (CBaseObject* object = item.AsObject())
        object->OnDeselect();
    else if (ISelectableControl* control = item.AsControl())
        control->SetSelectionFlag(false);
}

// New items are appended, so the front of the list is the oldest. With a maximum of 2 and items A,
// B, C, the default drops A, while keepOldest drops C. Dropped items are told before they leave
// the list.
void CSelectionManager::Trim(Group& group)
{
    // A maximum below 0 keeps nothing, as 0 does.
    const size_t m = static_cast<size_t>(std::max(group.maxItems, 0));
    if (group.items.size() <= m)
        return;
    const size_t excess = group.items.size() - m;
    if (group.keepOldest == 0)
    {
        for (size_t i = 0; i < excess; ++i)
            Deselect(group.items[i]);
        group.items.erase(group.items.begin(),
                          group.items.begin() + static_cast<std::ptrdiff_t>(excess));
    }
    else
    {
        for (size_t i = m; i < group.items.size(); ++i)
            Deselect(group.items[i]);
        group.items.resize(m);
    }
}

void CSelectionManager::AddObject(CBaseObject* object, int group)
{
    Group* g = object ? GetGroup(group) : nullptr;
    if (g)
    {
        // An object already in the group keeps its place and is not added twice, but OnSelect
        // still runs for it.
        const bool present =
            std::any_of(g->items.begin(), g->items.end(),
                        [object](const Item& item) { return item.pointer == object; });
        if (!present)
        {
            g->items.push_back({object, ITEM_OBJECT, 0});
            Trim(*g);
        }
        object->OnSelect();
    }
    PostChange();
}

void CSelectionManager::AddUIObject(ISelectableControl* control, int group)
{
    Group* g = control ? GetGroup(group) : nullptr;
    if (g)
    {
        g->items.push_back({control, ITEM_CONTROL, 0});
        Trim(*g);
        control->SetSelectionFlag(true);
    }
    PostChange();
}

// Compares addresses and never follows the pointer, so it also works for an object being
// destroyed. The address must be the one stored, that of the CBaseObject or ISelectableControl
// part; with several bases another part's address can differ and would not match.
bool CSelectionManager::RemovePointer(const void* pointer)
{
    bool removed = false;
    for (auto& g : m_groups)
        if (g)
        {
            auto end =
                std::remove_if(g->items.begin(), g->items.end(),
                               [pointer](const Item& item) { return item.pointer == pointer; });
            // Must be read before the erase, which invalidates end.
            removed = removed || end != g->items.end();
            g->items.erase(end, g->items.end());
        }
    return removed;
}

// Unlike RemoveObject and RemoveUIObject, it makes no call on the item, and it posts the event
// only if something was removed.
bool CSelectionManager::ForgetPointer(const void* pointer)
{
    if (!pointer || !RemovePointer(pointer))
        return false;
    PostChange();
    return true;
}

void CSelectionManager::RemoveObject(CBaseObject* object)
{
    if (object)
    {
        // Leaves all groups before OnDeselect runs, so a lookup from that callback no longer finds
        // it. OnDeselect runs even if the object was in no group.
        RemovePointer(object);
        object->OnDeselect();
    }
    PostChange();
}

void CSelectionManager::RemoveUIObject(ISelectableControl* control)
{
    if (control)
    {
        RemovePointer(control);
        control->SetSelectionFlag(false);
    }
    PostChange();
}

void CSelectionManager::ClearGroup(int group)
{
    // -1 empties every group but keeps the groups and their settings.
    if (group == -1)
    {
        for (auto& g : m_groups)
            if (g)
            {
                for (const Item& item : g->items)
                    Deselect(item);
                g->items.clear();
            }
    }
    else if (Group* found = FindGroup(group))
    {
        for (const Item& item : found->items)
            Deselect(item);
        // Groups 0 to 3 keep their maximum and keepOldest setting. From 4 on the Group itself is
        // destroyed, so its next use starts with default settings.
        if (group <= 3)
            found->items.clear();
        else
            m_groups[static_cast<size_t>(group)].reset();
    }
    PostChange();
}

void CSelectionManager::PostChange()
{
    CSceneEvent event;
    event.type = 2;
    event.id = 0;
    event.text = "event_type = 2; event_id = 0;";
    // A registered poster replaces the global registry; the event goes to one of them, not both.
    if (m_poster)
        m_poster->PostEvent(event, true);
    else
        CSceneEventRegistry::GetInstance().PostEvent(event, true);
}

} // namespace VornEngine
