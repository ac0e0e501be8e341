#pragma once

// Every loaded asset: a reference-counted record with a key, two flag bits (device objects
// loaded, valid) and the device objects it makes on first use. Stores own entities; callers
// hold pointers and count references. Releasing the last reference of an entity a store holds
// does not delete it: only the store deletes (its garbage collection unloads it).

#include "core/assets/AssetKey.h"
#include "core/handles/WeakTarget.h"
#include "platform/render/RenderTypes.h"

namespace VornEngine
{

enum class AssetType : int32_t
{
    Base = 0,
    Buffer = 0,
    Texture = 1,
    Mesh = 2,
    Sprite = 4,
    Font = 5,
    MultiAnimation = 7,
    VornX = 8,
    Database = 9,
    Effect = 10,
    DllPlugIn = 11,
};

// Script handles on an asset turn invalid when it is deleted (CWeakTarget).
class AssetEntity : public VornScripting::CWeakTarget
{
public:
    enum Flags : uint8_t
    {
        FLAG_LOADED = 0x1,
        FLAG_VALID = 0x2,
    };

    AssetEntity() = default;
    explicit AssetEntity(const AssetKey& key) : m_key(key) {}
    AssetEntity(const AssetEntity&) = delete;
    AssetEntity& operator=(const AssetEntity&) = delete;

    virtual AssetType GetType() const { return AssetType::Base; }
    virtual ~AssetEntity() = default;
    // Drops one reference; an entity no store holds is cleaned up and deleted at 0.
    virtual int32_t Release();
    virtual RenderResult InitDeviceObjects();
    virtual RenderResult RestoreDeviceObjects() { return RENDER_OK; }
    virtual RenderResult InvalidateDeviceObjects() { return RENDER_OK; }
    virtual RenderResult DeleteDeviceObjects();
    virtual void Cleanup() {}

    int32_t AddRef() { return ++m_refCount; }
    int32_t GetRefCount() const { return m_refCount; }
    void SetRefCount(int32_t count) { m_refCount = count; }

    // Creates the device objects once: init, restore, then the loaded bit.
    void LoadAsset();
    // Releases them: invalidate, delete, then the loaded bit cleared.
    void UnloadAsset();

    bool IsLoaded() const { return (m_flags & FLAG_LOADED) != 0; }
    bool IsValid() const { return (m_flags & FLAG_VALID) != 0; }
    void SetLoaded(bool on) { SetFlag(FLAG_LOADED, on); }
    void SetValid(bool on) { SetFlag(FLAG_VALID, on); }
    uint8_t GetFlags() const { return m_flags; }

    const AssetKey& GetKey() const { return m_key; }
    void SetKey(const AssetKey& key) { m_key = key; }

    // Set by the store that holds the entity.
    bool IsHeldByStore() const { return m_heldByStore; }
    void SetHeldByStore(bool held) { m_heldByStore = held; }

protected:
    void SetFlag(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    int32_t m_refCount = 0;
    AssetKey m_key;
    uint8_t m_flags = FLAG_VALID;
    bool m_heldByStore = false;
};

} // namespace VornEngine
