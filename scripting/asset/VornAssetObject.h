#pragma once

#include "core/assets/AssetEntity.h"
#include "core/assets/StoreEntities.h"
#include "core/assets/TextureEntity.h"
#include "core/handles/WeakTarget.h"
#include "scripting/handles/InvalidHandle.h"

#include <string>

namespace VornScripting
{

using VornEngine::AssetEntity;
using VornEngine::AssetType;
using VornEngine::TextureEntity;

// The script handle of an asset. It holds no reference: loads give theirs back at once, so an
// asset only scripts use can be collected. A weak handle: once the entity is deleted every
// method gives its neutral result.
class VornAssetObject
{
public:
    VornAssetObject() = default;
    explicit VornAssetObject(AssetEntity* entity) : m_entity(entity) {}

    bool IsValid() const
    {
        AssetEntity* entity = m_entity.Get();
        return entity != nullptr && entity->IsValid();
    }
    bool equals(const VornAssetObject& other) const
    {
        return m_entity.Get() == other.m_entity.Get();
    }
    int GetType() const
    {
        AssetEntity* entity = Target("GetType");
        return entity != nullptr ? static_cast<int>(entity->GetType()) : -1;
    }
    std::string GetKeyName() const
    {
        AssetEntity* entity = Target("GetKeyName");
        return entity != nullptr ? entity->GetKey().ToString() : std::string();
    }
    int GetRefCount() const
    {
        AssetEntity* entity = Target("GetRefCount");
        return entity != nullptr ? entity->GetRefCount() : 0;
    }
    void LoadAsset()
    {
        if (AssetEntity* entity = Target("LoadAsset"))
            entity->LoadAsset();
    }
    void UnloadAsset()
    {
        if (AssetEntity* entity = Target("UnloadAsset"))
            entity->UnloadAsset();
    }
    bool Reload()
    {
        AssetEntity* entity = Target("Reload");
        if (entity == nullptr || entity->GetType() != AssetType::Mesh)
            return false;
        entity->UnloadAsset();
        entity->LoadAsset();
        return true;
    }
    void Release()
    {
        if (AssetEntity* entity = Target("Release"))
        {
            m_entity.Reset();
            entity->Release();
        }
    }
    void GarbageCollectMe()
    {
        AssetEntity* entity = Target("GarbageCollectMe");
        if (entity != nullptr && entity->GetRefCount() <= 0)
        {
            entity->UnloadAsset();
            entity->SetRefCount(0);
        }
    }
    int GetWidth() const
    {
        VornEngine::TextureInfo* info = Info("GetWidth");
        return info != nullptr ? info->width : 0;
    }
    int GetHeight() const
    {
        VornEngine::TextureInfo* info = Info("GetHeight");
        return info != nullptr ? info->height : 0;
    }
    int GetFrameCount() const
    {
        TextureEntity* texture = Texture("GetFrameCount");
        return texture != nullptr ? texture->GetFrameCount() : 0;
    }
    int GetCurrentFrameNumber() const
    {
        TextureEntity* texture = Texture("GetCurrentFrameNumber");
        return texture != nullptr ? texture->GetCurrentFrameNumber() : 0;
    }
    void SetCurrentFrameNumber(int frame)
    {
        if (TextureEntity* texture = Texture("SetCurrentFrameNumber"))
            texture->SetCurrentFrameNumber(frame);
    }
    void SetTextureFPS(float fps)
    {
        if (TextureEntity* texture = Texture("SetTextureFPS"))
            texture->SetTextureFPS(fps);
    }
    void EnableTextureAutoAnimation(bool on)
    {
        if (TextureEntity* texture = Texture("EnableTextureAutoAnimation"))
            texture->EnableAutoAnimation(on);
    }

    // Meshes only, their device objects loaded first.
    int GetNumReplaceableTextures()
    {
        VornEngine::IStaticMesh* mesh = Mesh("GetNumReplaceableTextures");
        return mesh != nullptr ? mesh->GetNumReplaceableTextures() : 0;
    }
    VornAssetObject GetDefaultReplaceableTexture(int index)
    {
        VornEngine::IStaticMesh* mesh = Mesh("GetDefaultReplaceableTexture");
        return VornAssetObject(mesh != nullptr ? mesh->GetDefaultReplaceableTexture(index)
                                               : nullptr);
    }

    AssetEntity* GetEntity() const { return m_entity.Get(); }

private:
    AssetEntity* Target(const char* method) const
    {
        AssetEntity* entity = m_entity.Get();
        if (entity == nullptr)
            WarnInvalidHandle("VornAssetObject", method);
        return entity;
    }
    VornEngine::IStaticMesh* Mesh(const char* method) const
    {
        AssetEntity* entity = Target(method);
        if (entity == nullptr || entity->GetType() != VornEngine::AssetType::Mesh)
            return nullptr;
        return static_cast<VornEngine::MeshEntity*>(entity)->GetMesh();
    }
    TextureEntity* Texture(const char* method) const
    {
        AssetEntity* entity = Target(method);
        return entity != nullptr && entity->GetType() == AssetType::Texture
                   ? static_cast<TextureEntity*>(entity)
                   : nullptr;
    }
    VornEngine::TextureInfo* Info(const char* method) const
    {
        TextureEntity* texture = Texture(method);
        return texture != nullptr ? texture->GetTextureInfo() : nullptr;
    }

    CScriptHandle<AssetEntity> m_entity;
};

} // namespace VornScripting
