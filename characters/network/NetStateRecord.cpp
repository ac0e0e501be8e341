/*
 * Looks up, creates and purges the records of last network values by character name. A stamp of -1
 * marks an empty entry, so a reset empties a record in place and the entry pointers in m_places
 * stay usable.
 */
#include "characters/network/NetStateRecord.h"

#include <algorithm>

namespace VornEngine
{

void NetStateRecord::Reset()
{
    position.Reset();
    facing.Reset();
    verticalSpeed.Reset();
    speed.Reset();
    animationId.Reset();
    walking.Reset();
    running.Reset();
    global.Reset();
    sizeScale.Reset();
    modelName.Reset();
    customizable.Reset();
    appearance.Reset();
    skin.Reset();
    std::fill(std::begin(sentFrames), std::end(sentFrames), -1);
    std::fill(std::begin(receivedFrames), std::end(receivedFrames), -1);
}

NetStateRecord* NetStateMap::GetRecord(const char* name)
{
    if (name == nullptr)
        return &m_default;
    const auto it = m_records.find(name);
    return it == m_records.end() ? nullptr : &it->second;
}

NetStateRecord& NetStateMap::CreateRecord(const char* name)
{
    if (name == nullptr)
    {
        m_default.Reset();
        return m_default;
    }
    NetStateRecord& record = m_records[name];
    record.Reset();
    return record;
}

NetStateRecord& NetStateMap::FindOrAddRecord(size_t place, const std::string& name)
{
    if (place >= m_places.size())
        m_places.resize(place + 1, nullptr);
    // The kept entry serves only while its key equals name: if place 2 held "a" and now gets "b",
    // it is looked up again. try_emplace leaves an existing record's state alone.
    auto*& entry = m_places[place];
    if (entry == nullptr || entry->first != name)
        entry = &*m_records.try_emplace(name).first;
    return entry->second;
}

int NetStateMap::Purge(int olderThan)
{
    // With olderThan 0, a record received in frame 1 is reset and one from frame 2 stays.
    const int threshold = std::max(olderThan, 1);
    int count = 0;
    auto purge = [&](NetStateRecord& record)
    {
        if (record.receivedFrames[0] <= threshold)
        {
            record.Reset();
            ++count;
        }
    };
    purge(m_default);
    for (auto& entry : m_records)
        purge(entry.second);
    return count;
}

} // namespace VornEngine
