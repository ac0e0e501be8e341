#pragma once

// Device resources are reference counted: the device, a texture's surfaces and every holder
// each keep a reference. RefPtr holds one for its lifetime.

#include "platform/render/RenderTypes.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace VornEngine
{

class IRenderResource
{
public:
    virtual uint32_t AddRef() = 0;
    // Drops one reference; the last one frees the resource. Returns the references left.
    virtual uint32_t Release() = 0;
    virtual ResourceKind GetKind() const = 0;
    virtual ResourcePool GetPool() const = 0;

protected:
    virtual ~IRenderResource() = default;
};

// An intrusive reference, like a shared pointer over AddRef and Release.
template <typename T> class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    explicit RefPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    // From a reference to a derived interface.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.Get()))
    {
    }
    ~RefPtr() { Reset(); }

    RefPtr& operator=(const RefPtr& o)
    {
        RefPtr(o).Swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        RefPtr(std::move(o)).Swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // Adopts a pointer whose reference the caller already owns.
    static RefPtr Adopt(T* p)
    {
        RefPtr r;
        r.m_p = p;
        return r;
    }

    void Reset()
    {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }
    void Swap(RefPtr& o) noexcept { std::swap(m_p, o.m_p); }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }
    bool operator!=(const RefPtr& o) const { return m_p != o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }
    bool operator!=(const T* p) const { return m_p != p; }

private:
    T* m_p = nullptr;
};

// The counting half of a resource, for backends to derive from.
template <typename Interface> class CRefCounted : public Interface
{
public:
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override
    {
        uint32_t left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    uint32_t GetRefCount() const { return m_refs; }

protected:
    std::atomic<uint32_t> m_refs{0};
};

} // namespace VornEngine
