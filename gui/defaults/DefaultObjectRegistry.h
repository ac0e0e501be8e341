#pragma once

// The process-wide prototypes by name ("default_CEventBinding", "default_CGUIButton"...): a
// new object copies its settings from the prototype of its class, and scripts restyle the
// prototypes to change every object made afterwards. The registry owns its prototypes; every
// operation holds its lock.

#include "gui/types/RefCounted.h"

#include <map>
#include <mutex>
#include <string>

namespace VornEngine
{

class DefaultObjectRegistry
{
public:
    // Created on first use, from any thread.
    static DefaultObjectRegistry& GetInstance();

    bool HasObject(const std::string& name) const;
    // The stored prototype itself (still owned by the registry), or null.
    CTypedObject* GetObject(const std::string& name) const;
    // A new clone of the prototype for the caller to own, or null.
    CTypedObject* CreateObject(const std::string& name) const;
    // Copies the prototype into target; nothing when the name is not stored.
    void CloneObject(const std::string& name, CTypedObject* target) const;
    // Stores a clone of object (the caller keeps its own), releasing the one stored before;
    // null just removes the name.
    void SetObject(const std::string& name, const CTypedObject* object);
    // Releases every prototype and forgets the names, so the next demand builds them again.
    void ReleaseAll();

    ~DefaultObjectRegistry();

private:
    DefaultObjectRegistry() = default;

    mutable std::mutex m_mutex;
    std::map<std::string, CTypedObject*> m_objects;
};

} // namespace VornEngine
