#include "gui/events/EventBindingRef.h"

namespace VornEngine
{

CEventBindingRef::Holder* CEventBindingRef::NewHolder(const CEventBinding& binding)
{
    return new Holder{1, new CEventBinding(binding)};
}

CEventBindingRef::CEventBindingRef(const CEventBinding& binding) : m_holder(NewHolder(binding)) {}

void CEventBindingRef::Assign(const CEventBindingRef& other)
{
    if (&other == this || !other.m_holder || other.m_holder == m_holder)
        return;
    Release();
    if (other.m_holder->count == kUnshareable)
        m_holder = NewHolder(*other.m_holder->binding);
    else
    {
        m_holder = other.m_holder;
        ++m_holder->count;
    }
}

void CEventBindingRef::Release()
{
    if (!m_holder)
        return;
    Holder* holder = m_holder;
    m_holder = nullptr;
    if (holder->count != kUnshareable && --holder->count > 0)
        return;
    holder->binding->Release();
    delete holder;
}

void CEventBindingRef::MakeUnique(bool shareable)
{
    if (!m_holder)
        return;
    if (m_holder->count > 1)
    {
        Holder* shared = m_holder;
        m_holder = NewHolder(*shared->binding);
        --shared->count;
    }
    m_holder->count = shareable ? 1 : kUnshareable;
}

} // namespace VornEngine
