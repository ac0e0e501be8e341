#pragma once

// The one owner of every asset entity: a store per entity type, the shared dynamic vertex
// buffers and screen quad, the occlusion query ring and the asset file map of
// "temp/assetmap.txt". Loaders hand out entities by name and file name, one reference each.

#include "core/assets/AssetManager.h"
#include "core/assets/BufferEntity.h"
#include "core/assets/FontEntity.h"
#include "core/assets/SpriteEntity.h"
#include "core/assets/StoreEntities.h"
#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/render/DeviceObjectRegistry.h"
#include "core/render/OcclusionQueryRing.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class WorldAssetManager : public IDeviceObjectOwner
{
public:
    // Reads "temp/assetmap.txt" when it exists.
    WorldAssetManager();
    // Cleans up, deletes the temp "*.dds" files and writes the asset map back when it was
    // read at start.
    ~WorldAssetManager() override;
    WorldAssetManager(const WorldAssetManager&) = delete;
    WorldAssetManager& operator=(const WorldAssetManager&) = delete;

    // Loaders: the entity of the key, created and set up on first call; each call adds one
    // reference.
    TextureEntity* LoadTexture(const std::string& name, const std::string& fileName,
                               int32_t kind = TextureEntity::KIND_FILE);
    MeshEntity* LoadMesh(const std::string& name, const std::string& fileName);
    VornXEntity* LoadVornXModel(const std::string& name, const std::string& fileName);
    MultiAnimationEntity* LoadMultiAnimation(const std::string& name, const std::string& fileName,
                                             int32_t option);
    DatabaseEntity* LoadDatabase(const std::string& name, const std::string& fileName);
    CEffectFile* LoadEffectFile(const std::string& name, const std::string& fileName);
    SpriteEntity* LoadSprite(const std::string& name, int32_t frameCount, int32_t rows,
                             int32_t columns);
    FontEntity* LoadGUIFont(const std::string& name, const std::string& faceName, int32_t height,
                            bool bold);
    // One of the three built-in missile models, by index mod 3.
    VornXEntity* GetDefaultMissile(int32_t index);

    // Finders by name, then by key (no reference added), null when absent.
    TextureEntity* GetTexture(const std::string& name) const { return m_textures.Lookup(name); }
    MeshEntity* GetMesh(const std::string& name) const { return m_meshes.Lookup(name); }
    FontEntity* GetFont(const std::string& name) const { return m_fonts.Lookup(name); }
    SpriteEntity* GetSprite(const std::string& name) const { return m_sprites.Lookup(name); }
    VornXEntity* GetVornXModel(const std::string& name) const { return m_vornx.Lookup(name); }
    MultiAnimationEntity* GetMultiAnimation(const std::string& name) const
    {
        return m_mdx.Lookup(name);
    }
    DatabaseEntity* GetDatabase(const std::string& name) const { return m_databases.Lookup(name); }

    AssetManager<TextureEntity>& GetTextureManager() { return m_textures; }
    AssetManager<MeshEntity>& GetMeshManager() { return m_meshes; }
    AssetManager<FontEntity>& GetFontManager() { return m_fonts; }
    AssetManager<SpriteEntity>& GetSpriteManager() { return m_sprites; }
    AssetManager<VornXEntity>& GetVornXManager() { return m_vornx; }
    AssetManager<MultiAnimationEntity>& GetMultiAnimationManager() { return m_mdx; }
    AssetManager<DatabaseEntity>& GetDatabaseManager() { return m_databases; }
    // The effect library: the effect store, technique handles and effect levels.
    EffectLibrary& GetEffectManager() { return m_effects; }
    AssetManager<CEffectFile>& GetSecondEffectManager() { return m_secondEffects; }

    // Decodes an image file in memory into height x width x 4 (alpha) or x 3 bytes, rows from
    // the top, size rounded up to powers of two. False when it cannot be decoded.
    bool LoadImageFromMemory(const void* data, size_t size, int32_t& width, int32_t& height,
                             std::vector<uint8_t>& pixels, bool alpha);

    bool OpenArchive(const std::string& name, bool useRelativePath);
    void CloseArchive(const std::string& name);

    // The occlusion query ring for kind 1, else null (also null without occlusion queries).
    OcclusionQueryRing* GetQueryObject(int32_t kind) const;
    // The shared dynamic buffers of vertex kinds 0 to 3.
    BufferEntity* GetDynamicBuffer(int32_t kind);
    // Four pre-transformed vertices covering the viewport (position with reciprocal w, colour).
    IRenderVertexBuffer* GetScreenQuadBuffer() const { return m_screenQuad.Get(); }

    // Sets "mViewProj" and "lhtDir" on every effect of the second effect store. Answers 0.
    RenderResult SetEffectParameters(const RenderMatrix& viewProjection, const float lightDir[4]);

    void UnloadAll();
    void GarbageCollect();
    void FrameMove(float elapsed);
    void Cleanup();

    RenderResult InitDeviceObjects(IRenderDevice* device) override;
    RenderResult RestoreDeviceObjects(IRenderDevice* device) override;
    RenderResult InvalidateDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

    // The asset file map: file name to replacement, active only when read at start.
    bool IsAssetMapLoaded() const { return m_assetMapLoaded; }
    const std::map<std::string, std::string>& GetAssetFileMap() const { return m_assetMap; }
    // The file a mesh or model loader uses for fileName: itself when it exists, else the
    // mapped replacement, else a file of the same name found under slotDirectory.
    std::string ResolveMissingFile(const std::string& fileName, const std::string& slotDirectory);

    // Where the scene hooks in: its device objects before the stores are deleted, and its
    // asset clean-up at Cleanup.
    void SetSceneHooks(std::function<void()> deleteDeviceObjects, std::function<void()> cleanup);
    void SetFlashTextureProvider(IFlashTextureProvider* provider);
    // The Flash texture manager, owned from here on; it joins every per-frame, device-loss,
    // unloading and clean-up step.
    void AdoptFlashTextureProvider(std::unique_ptr<IFlashTextureProvider> provider);
    IFlashTextureProvider* GetFlashTextureProvider() const { return m_flash; }

    static const char* const kAssetMapFile;

private:
    void ReadAssetMap();
    void WriteAssetMap();
    // Every store, in the order of clean-up, unloading and garbage collection.
    template <typename Step> void ForEachStore(Step step)
    {
        step(m_mdx);
        step(m_meshes);
        step(m_vornx);
        step(m_secondEffects);
        step(m_sprites);
        step(m_fonts);
        step(m_effects);
        step(m_databases);
        step(m_textures);
    }

    BufferEntity m_buffers[4];
    RefPtr<IRenderVertexBuffer> m_screenQuad;
    RefPtr<IRenderQuery> m_query;
    std::unique_ptr<OcclusionQueryRing> m_queryRing;
    AssetManager<CEffectFile> m_secondEffects;
    AssetManager<MeshEntity> m_meshes;
    AssetManager<TextureEntity> m_textures;
    AssetManager<SpriteEntity> m_sprites;
    AssetManager<FontEntity> m_fonts;
    AssetManager<MultiAnimationEntity> m_mdx;
    AssetManager<VornXEntity> m_vornx;
    EffectLibrary m_effects;
    AssetManager<DatabaseEntity> m_databases;
    IFlashTextureProvider* m_flash = nullptr;
    std::unique_ptr<IFlashTextureProvider> m_ownedFlash;
    bool m_assetMapLoaded = false;
    std::map<std::string, std::string> m_assetMap;
    std::function<void()> m_sceneDeleteDeviceObjects;
    std::function<void()> m_sceneCleanup;
};

} // namespace VornEngine
