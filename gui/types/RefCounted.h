#pragma once

// The bases of the GUI object model. Controls, event bindings, event states and the
// prototypes of the default-object registry are typed objects: each has exactly one owner,
// which frees it with Release, and can be cloned whole or copied into another of its class.

#include <string>

namespace VornEngine
{

class CTypeDescriptor;

class CGUIRefCounted
{
public:
    CGUIRefCounted() = default;
    CGUIRefCounted(const CGUIRefCounted&) : m_refCount(1) {}
    CGUIRefCounted& operator=(const CGUIRefCounted&) { return *this; }

    // One reference less; frees the object when none is left (then returns 0).
    virtual int Release();
    virtual ~CGUIRefCounted() = default;

    void AddRef() { ++m_refCount; }
    int GetRefCount() const { return m_refCount; }

protected:
    int m_refCount = 1;
};

class CTypedObject : public CGUIRefCounted
{
public:
    // Frees the object at once, whatever the count: typed objects have one owner.
    int Release() override;
    ~CTypedObject() override = default;

    // A new object of the same class equal to this one (the owner releases it).
    virtual CTypedObject* Clone() const = 0;
    // Copies this object's state into target, an object of the same class; a target of
    // another class, or none, is left alone.
    virtual void CloneTo(CTypedObject* target) const = 0;
    // True only for this very object.
    virtual bool Equals(const CTypedObject* other) const { return other == this; }
    // The class's descriptor of the type manager, or null for classes that have none.
    virtual const CTypeDescriptor* GetType() const { return nullptr; }
    virtual std::string ToString() const { return std::string(); }
};

} // namespace VornEngine
