#include "gui/defaults/DefaultObjectRegistry.h"

namespace VornEngine
{

DefaultObjectRegistry& DefaultObjectRegistry::GetInstance()
{
    static DefaultObjectRegistry registry;
    return registry;
}

DefaultObjectRegistry::~DefaultObjectRegistry()
{
    ReleaseAll();
}

bool DefaultObjectRegistry::HasObject(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_objects.count(name) != 0;
}

CTypedObject* DefaultObjectRegistry::GetObject(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_objects.find(name);
    return it == m_objects.end() ? nullptr : it->second;
}

CTypedObject* DefaultObjectRegistry::CreateObject(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_objects.find(name);
    return it == m_objects.end() ? nullptr : it->second->Clone();
}

void DefaultObjectRegistry::CloneObject(const std::string& name, CTypedObject* target) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_objects.find(name);
    if (it != m_objects.end() && target)
        it->second->CloneTo(target);
}

void DefaultObjectRegistry::SetObject(const std::string& name, const CTypedObject* object)
{
    CTypedObject* clone = object ? object->Clone() : nullptr;
    CTypedObject* previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_objects.find(name);
        if (it != m_objects.end())
        {
            previous = it->second;
            if (clone)
                it->second = clone;
            else
                m_objects.erase(it);
        }
        else if (clone)
            m_objects.emplace(name, clone);
    }
    // Outside the lock: a prototype's destructor may reach the registry itself.
    if (previous)
        previous->Release();
}

void DefaultObjectRegistry::ReleaseAll()
{
    std::map<std::string, CTypedObject*> objects;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        objects.swap(m_objects);
    }
    for (auto& entry : objects)
        entry.second->Release();
}

} // namespace VornEngine
