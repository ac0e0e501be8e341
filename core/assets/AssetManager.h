#pragma once

// A keyed store of one entity type: the entities ordered by key, and the names callers ask
// for them by. The store owns its entities; other subsystems reuse it for their own types.

#include "core/assets/AssetEntity.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace VornEngine
{

template <typename T> class AssetManager
{
public:
    struct KeyLess
    {
        using is_transparent = void;
        bool operator()(const T* a, const T* b) const { return a->GetKey() < b->GetKey(); }
        bool operator()(const T* a, const AssetKey& b) const { return a->GetKey() < b; }
        bool operator()(const AssetKey& a, const T* b) const { return a < b->GetKey(); }
    };
    using KeySet = std::set<T*, KeyLess>;

    AssetManager() = default;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;
    virtual ~AssetManager() { Cleanup(); }

    // Cleans up and deletes every entity, in key order, and forgets every name.
    virtual void Cleanup()
    {
        KeySet entities;
        entities.swap(m_entities);
        m_names.clear();
        for (T* entity : entities)
        {
            entity->Cleanup();
            delete entity;
        }
    }

    // Drops one reference; at none left, the entity leaves the store, is unloaded, cleaned up
    // and deleted (true). An entity not in this store is left alone (false).
    virtual bool DeleteEntity(T* entity)
    {
        auto it = m_entities.find(entity);
        if (it == m_entities.end() || *it != entity)
            return false;
        if (entity->GetRefCount() - 1 >= 1)
        {
            entity->SetRefCount(entity->GetRefCount() - 1);
            return false;
        }
        m_entities.erase(it);
        for (auto n = m_names.begin(); n != m_names.end();)
            n = n->second == entity ? m_names.erase(n) : std::next(n);
        if (entity->IsLoaded())
        {
            entity->InvalidateDeviceObjects();
            entity->DeleteDeviceObjects();
            entity->SetLoaded(false);
        }
        entity->Cleanup();
        delete entity;
        return true;
    }

    virtual void InitDeviceObjects()
    {
        for (T* e : m_entities)
            e->InitDeviceObjects();
    }
    virtual void RestoreDeviceObjects()
    {
        for (T* e : m_entities)
            e->RestoreDeviceObjects();
    }
    virtual void InvalidateDeviceObjects()
    {
        for (T* e : m_entities)
            e->InvalidateDeviceObjects();
    }
    virtual void DeleteDeviceObjects()
    {
        for (T* e : m_entities)
            e->DeleteDeviceObjects();
    }

    // The entity of the key, created when absent (second = true). A non-empty name is bound
    // to it: always for a new entity, only when still free for a found one. Adds no reference.
    std::pair<T*, bool> GetOrCreate(const AssetKey& key, const std::string& name)
    {
        if (key.form == AssetKey::FormNone)
            return {nullptr, false};
        auto it = m_entities.find(key);
        if (it != m_entities.end())
        {
            if (!name.empty())
                m_names.emplace(name, *it);
            return {*it, false};
        }
        T* entity = new T(key);
        entity->SetHeldByStore(true);
        if (!name.empty())
            m_names[name] = entity;
        m_entities.insert(entity);
        return {entity, true};
    }

    T* Find(const AssetKey& key) const
    {
        auto it = m_entities.find(key);
        return it == m_entities.end() ? nullptr : *it;
    }

    T* GetEntity(const std::string& name) const
    {
        auto it = m_names.find(name);
        return it == m_names.end() ? nullptr : it->second;
    }

    // The entity bound to the name, else the one whose key is that text.
    T* Lookup(const std::string& nameOrKey) const
    {
        if (T* entity = GetEntity(nameOrKey))
            return entity;
        return nameOrKey.empty() ? nullptr : Find(AssetKey(nameOrKey));
    }

    // DeleteEntity of the entity under the name or key; false when there is none.
    bool DeleteEntityByKey(const std::string& nameOrKey)
    {
        T* entity = Lookup(nameOrKey);
        return entity && DeleteEntity(entity);
    }

    // Unloads every loaded entity.
    void UnloadAll()
    {
        for (T* e : m_entities)
            e->UnloadAsset();
    }

    // Unloads every entity no one references (count set to 0); deletes nothing.
    void GarbageCollect()
    {
        for (T* e : m_entities)
            if (e->GetRefCount() < 1)
            {
                e->UnloadAsset();
                e->SetRefCount(0);
            }
    }

    const KeySet& GetEntities() const { return m_entities; }
    const std::map<std::string, T*>& GetNames() const { return m_names; }

protected:
    std::map<std::string, T*> m_names;
    KeySet m_entities;
};

} // namespace VornEngine
