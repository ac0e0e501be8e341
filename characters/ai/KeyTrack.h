#pragma once

#include <algorithm>
#include <vector>

namespace VornEngine
{

// Timed keys of one kind with a cursor at the next key. Times normally rise; a later key
// followed by an earlier one marks a loop back to that earlier time.
template <typename T> class CKeyTrack
{
public:
    int Count() const { return static_cast<int>(m_times.size()); }
    int Cursor() const { return m_cursor; }
    float TimeAt(int index) const { return m_times[Clamp(index)]; }

    // Moves the cursor so that TimeAt(n - 1) <= time < TimeAt(n): n = 0 before the first key and
    // Count() after the last. Meeting the loop marker once sets time back to the marker's
    // time and scans again from the start.
    int UpdateCurrentKey(float& time)
    {
        m_cursor = Scan(time, true);
        return m_cursor;
    }

    // The value at the cursor plus offset, and at an absolute index, both clamped into the track.
    const T& GetValue(int offset) const { return m_values[Clamp(m_cursor + offset)]; }
    const T& GetKey(int index) const { return m_values[Clamp(index)]; }

    void AddKey(float time, const T& value)
    {
        m_times.push_back(time);
        m_values.push_back(value);
    }
    void SetKey(int index, float time, const T& value)
    {
        if (m_times.empty())
            return;
        const int i = Clamp(index);
        m_times[i] = time;
        m_values[i] = value;
    }
    // In time order: before the key the time falls under, else at the end.
    void InsertKey(float time, const T& value)
    {
        const int at = Scan(time, false);
        if (at >= 0 && at < Count())
        {
            m_times.insert(m_times.begin() + at, time);
            m_values.insert(m_values.begin() + at, value);
        }
        else
        {
            AddKey(time, value);
        }
    }
    // Removes every key from the one after time on; returns how many.
    int TrimAfter(float time)
    {
        const int n = UpdateCurrentKey(time);
        const int removed = Count() - n;
        m_times.resize(static_cast<size_t>(n));
        m_values.resize(static_cast<size_t>(n));
        return removed;
    }
    void Clear()
    {
        m_times.clear();
        m_values.clear();
        m_cursor = 0;
    }

private:
    int Clamp(int index) const { return std::clamp(index, 0, std::max(Count() - 1, 0)); }

    // With follow, the loop marker sends time back once; without, it gives -1.
    int Scan(float& time, bool follow) const
    {
        const int count = Count();
        int n = m_cursor;
        bool looped = false;
        for (int step = 0; step < count; ++step)
        {
            const float a = TimeAt(n - 1), b = TimeAt(n);
            if (a <= b)
            {
                if (a <= time && time < b)
                    break;
                if (b <= time)
                {
                    if (n == count)
                        break;
                    ++n;
                }
                else
                {
                    if (n <= 0)
                        break;
                    --n;
                }
            }
            else
            {
                if (!follow)
                    return -1;
                if (looped)
                    break;
                looped = true;
                time = b;
                n = 0;
            }
        }
        return n;
    }

    std::vector<float> m_times;
    std::vector<T> m_values;
    int m_cursor = 0;
};

} // namespace VornEngine
