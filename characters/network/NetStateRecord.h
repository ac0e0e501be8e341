#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"

namespace VornEngine
{

// The last values of one kind, each stamped with the network frame it was pushed in. Only the
// newest entry is compared; older ones are kept.
template <typename T> class NetStateRing
{
public:
    explicit NetStateRing(int capacity) { SetCapacity(capacity); }

    void Push(int frame, const T& value)
    {
        m_index = m_index + 1 >= Capacity() ? 0 : m_index + 1;
        m_stamps[m_index] = frame;
        m_values[m_index] = value;
    }
    bool CurrentEquals(const T& value) const
    {
        return m_stamps[m_index] != -1 && m_values[m_index] == value;
    }
    bool HasCurrent() const { return m_stamps[m_index] != -1; }
    std::conditional_t<std::is_same<T, bool>::value, bool, const T&> Current() const
    {
        return m_values[m_index];
    }
    int CurrentStamp() const { return m_stamps[m_index]; }
    int Capacity() const { return static_cast<int>(m_stamps.size()); }
    void SetCapacity(int capacity)
    {
        if (capacity < 1)
            capacity = 1;
        m_stamps.resize(static_cast<size_t>(capacity), -1);
        m_values.resize(static_cast<size_t>(capacity));
        if (m_index >= capacity)
            m_index = 0;
    }
    void Reset()
    {
        m_stamps.assign(m_stamps.size(), -1);
        m_index = 0;
    }

private:
    std::vector<int> m_stamps;
    // Flags as bytes: std::vector<bool> packs them at a cost on every push.
    std::vector<std::conditional_t<std::is_same<T, bool>::value, unsigned char, T>> m_values;
    int m_index = 0;
};

// What a peer last sent or received of one character's network state.
struct NetStateRecord
{
    NetStateRing<Vector3> position{6};
    NetStateRing<float> facing{2};
    NetStateRing<float> verticalSpeed{2};
    NetStateRing<float> speed{2};
    NetStateRing<int> animationId{2};
    NetStateRing<bool> walking{2};
    NetStateRing<bool> running{2};
    NetStateRing<bool> global{2};
    NetStateRing<float> sizeScale{2};
    NetStateRing<std::string> modelName{2};
    NetStateRing<bool> customizable{2};
    NetStateRing<std::vector<uint8_t>> appearance{1};
    NetStateRing<int> skin{2};
    // Last network frame a record, its motion group and its looks group was sent / received.
    int sentFrames[3] = {-1, -1, -1};
    int receivedFrames[3] = {-1, -1, -1};

    void Reset();
};

// One default record (the object itself) and records of other characters by name.
class NetStateMap
{
public:
    NetStateMap() = default;
    virtual ~NetStateMap() = default;

    // The default record for a null name; else the named one or null.
    NetStateRecord* GetRecord(const char* name);
    // The default record or the named one, reset; a new one when the name is absent.
    NetStateRecord& CreateRecord(const char* name);
    // The named record; a new one (as reset) when the name is absent. A caller that asks for
    // the same names in the same order each frame passes each one's place in that order,
    // which skips the lookup while the name there stays the same.
    NetStateRecord& FindOrAddRecord(const std::string& name) { return m_records[name]; }
    NetStateRecord& FindOrAddRecord(size_t place, const std::string& name);
    // Resets every record whose receivedFrames[0] is not above olderThan (at least 1); records
    // are never removed. Returns how many were reset.
    int Purge(int olderThan);

    NetStateRecord& DefaultRecord() { return m_default; }
    int GetLastPurgeFrame() const { return m_lastPurgeFrame; }
    void SetLastPurgeFrame(int frame) { m_lastPurgeFrame = frame; }

private:
    int m_lastPurgeFrame = 0;
    NetStateRecord m_default;
    std::unordered_map<std::string, NetStateRecord> m_records;
    // Records are never removed, so their entries stay put.
    std::vector<std::unordered_map<std::string, NetStateRecord>::value_type*> m_places;
};

} // namespace VornEngine
