#pragma once

// The copy-on-write holder of an event binding. Owners (the event states of controls) that
// were cloned from one another share one holder and its binding; an owner about to change
// its binding calls MakeUnique first, which gives it a copy of its own. A holder made
// unshareable is never shared again: assigning from its owner copies the binding.

#include "gui/events/EventBinding.h"

#include <cstdint>

namespace VornEngine
{

class CEventBindingRef
{
public:
    // The count of an unshareable holder.
    static constexpr int32_t kUnshareable = static_cast<int32_t>(0xF0000000u);

    // No holder: Get gives null.
    CEventBindingRef() = default;
    // A new holder with a copy of binding (the caller keeps binding).
    explicit CEventBindingRef(const CEventBinding& binding);
    CEventBindingRef(const CEventBindingRef& other) { Assign(other); }
    CEventBindingRef& operator=(const CEventBindingRef& other)
    {
        Assign(other);
        return *this;
    }
    ~CEventBindingRef() { Release(); }

    // Shares other's holder (a copy when it is unshareable); nothing when other is this or
    // holds nothing.
    void Assign(const CEventBindingRef& other);
    // Drops this owner's share; the binding goes with the last one.
    void Release();
    // Splits a shared holder off with a copy of the binding; the holder is then shareable
    // (count 1) or unshareable.
    void MakeUnique(bool shareable);

    CEventBinding* Get() { return m_holder ? m_holder->binding : nullptr; }
    const CEventBinding* Get() const { return m_holder ? m_holder->binding : nullptr; }
    // The holder's count (0 without one); kUnshareable for an unshareable holder.
    int32_t GetShareCount() const { return m_holder ? m_holder->count : 0; }
    bool Shares(const CEventBindingRef& other) const
    {
        return m_holder && m_holder == other.m_holder;
    }

private:
    struct Holder
    {
        int32_t count;
        CEventBinding* binding;
    };
    static Holder* NewHolder(const CEventBinding& binding);

    Holder* m_holder = nullptr;
};

} // namespace VornEngine
