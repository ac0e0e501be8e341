/*
 * Turns the bytes of an .X file into drawable geometry, a list of XRef records and one material
 * record per file material, then draws the result with or without an effect. Loading fills only
 * main memory; RestoreDeviceObjects must then copy the vertices and indices into buffers, and both
 * draw calls fail until it has. The draw calls walk the same ranges, look up the material by the
 * range's id and resolve its texture through the replaceable slots. Deleting the device objects
 * also drops geometry and materials, so a new load has to come before the next restore.
 */
#include "models/staticmesh/StaticMesh.h"

#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"
#include "platform/render/VertexFormat.h"
#include "platform/xfile/XFileObject.h"

#include <cstring>

namespace VornEngine
{

namespace
{

// Marks the top-level child whose raw bytes BuildFromFile hands to ReadXRefSection.
const XGuid kXRefSectionId = XGuid::FromString("10000000-1234-0001-0000-123456789000");
// Bytes of a record after its name: type 4, matrix 64, origin 12, animID 4, color 4 and four
// reserved values of 4 make 104.
constexpr size_t kXRefPackedSize = 104;

// The .X object to read through: the engine's, made when the asset manager has not made it.
const CXFile& XFileObject()
{
    // The second lookup below is needed because creating the engine's object may still leave none;
    // the local fallback then serves instead.
    if (!GetXFileObject())
        CreateEngineXFileObject();
    if (const CXFile* engine = GetXFileObject())
        return *engine;
    // Both statics are set up on the first fallback only, so the standard templates are registered
    // once and the returned reference stays valid for later calls.
    static CXFile standard;
    static const bool registered = standard.RegisterTemplates(GetStandardXTemplates());
    (void)registered;
    return standard;
}

// Whether the bound vertex layout reads inside a vertex of the stride: a mesh without normals
// under a layout that wants them is not drawn.
bool LayoutFits(const IRenderDevice* device, uint32_t stride)
{
    // With no layout bound there are no element offsets to check, so the mesh passes.
    const IRenderVertexLayout* layout = device->GetVertexLayout();
    if (!layout)
        return true;
    // Only stream 0 matters, as the mesh binds nothing else. A 12-byte normal at offset 12 ends at
    // 24, so it fits a stride of 32 but not one of 20.
    for (const VertexElement& e : layout->GetElements())
        if (e.stream == 0 && e.offset + VertexElementSize(e.type) > stride)
            return false;
    return true;
}

// Decides which ranges the first pass draws; those below full diffuse alpha are put off to the
// second. It looks at the diffuse alpha alone, not at the blend or test flags, so a blended
// material with alpha 1 is still drawn in the first pass.
bool IsOpaque(const StaticMeshMaterial& m)
{
    return m.material.diffuse.a >= 1.0f;
}

// Render states changed only on transitions, put back at the end.
struct SubsetStates
{
    // The flags below start false, which assumes that drawing begins with culling on, blending and
    // testing off and depth writes on. If a caller leaves other states set, Apply sees no
    // transition and does not correct them.
    IRenderDevice* device;
    EffectLibrary* library;
    CEffectFile* effect = nullptr;
    bool cullingOff = false, blending = false, testing = false, noDepthWrite = false;
    bool environment = false, reflection = false;

    // Brings the device to the states a material's flags ask for, touching only those that differ
    // from the last call. The effect pointer is used only when withEffect is true, so a plain draw
    // may leave it null.
    void Apply(uint32_t flags, bool withEffect)
    {
        // Both blended and alpha-tested materials are drawn two-sided.
        const bool off = (flags & (MATERIAL_ALPHA_BLEND | MATERIAL_ALPHA_TEST)) != 0;
        if (off != cullingOff)
        {
            cullingOff = off;
            // Culling goes through the library when there is one, and straight to the device
            // otherwise.
            if (library)
                library->SetCullingMode(!off);
            else
                device->SetRenderState(RenderState::CullMode, off ? CULL_NONE : CULL_CCW);
        }
        const bool blend = (flags & MATERIAL_ALPHA_BLEND) != 0;
        if (blend != blending)
        {
            blending = blend;
            device->SetRenderState(RenderState::AlphaBlendEnable, blend);
            if (withEffect)
                effect->EnableAlphaBlending(blend);
        }
        const bool test = (flags & MATERIAL_ALPHA_TEST) != 0;
        if (test != testing)
        {
            testing = test;
            device->SetRenderState(RenderState::AlphaTestEnable, test);
            if (withEffect)
                effect->EnableAlphaTesting(test);
        }
        // Without an effect the depth-write flag is ignored, so ZWriteEnable is neither changed
        // nor in need of restoring.
        if (!withEffect)
            return;
        const bool noDepth = (flags & MATERIAL_NO_DEPTH_WRITE) != 0;
        if (noDepth != noDepthWrite)
        {
            noDepthWrite = noDepth;
            device->SetRenderState(RenderState::ZWriteEnable, !noDepth);
        }
    }

    // Applying flags of 0 undoes just what was switched on, and costs no device call if nothing
    // was. Pass the same withEffect as the draw used, or depth writes and the effect's own
    // switches stay as the last range left them.
    void Restore(bool withEffect)
    {
        Apply(0, withEffect);
        if (environment)
            effect->EnableEnvironmentMapping(false);
        if (reflection)
            effect->EnableReflectionMapping(false);
        environment = reflection = false;
    }
};

} // namespace

// Decodes a little block of a 4-byte count followed by records, each a zero-terminated name and
// 104 packed bytes. On failure out is left empty, never half filled. Bytes after the last counted
// record are ignored.
bool ReadXRefSection(const uint8_t* data, size_t size, std::vector<XRefObjectRecord>& out)
{
    out.clear();
    if (size < 4)
        return false;
    uint32_t count;
    std::memcpy(&count, data, 4);
    size_t at = 4;
    // Each record takes at least its terminator and the packed members.
    if (count > (size - at) / (1 + kXRefPackedSize))
        return false;
    std::vector<XRefObjectRecord> records(count);
    for (XRefObjectRecord& r : records)
    {
        // The search stops at the end of the section; a name without a terminator, or no bytes
        // left at all, fails the whole read.
        const void* end = std::memchr(data + at, 0, size - at);
        if (!end)
            return false;
        const size_t length = static_cast<const uint8_t*>(end) - (data + at);
        r.fileName.assign(reinterpret_cast<const char*>(data + at), length);
        at += length + 1;
        // The position never passes size, so this subtraction cannot wrap.
        if (size - at < kXRefPackedSize)
            return false;
        // Members are copied one by one at fixed offsets because the packed bytes follow a name of
        // varying length and so have no alignment to rely on.
        const uint8_t* p = data + at;
        std::memcpy(&r.type, p, 4);
        std::memcpy(&r.localTransform.m[0][0], p + 4, 64);
        std::memcpy(&r.origin, p + 68, 12);
        std::memcpy(&r.animID, p + 80, 4);
        std::memcpy(&r.color, p + 84, 4);
        std::memcpy(&r.reserved0, p + 88, 4);
        std::memcpy(&r.reserved1, p + 92, 4);
        std::memcpy(&r.reserved2, p + 96, 4);
        std::memcpy(&r.reserved3, p + 100, 4);
        at += kXRefPackedSize;
    }
    out = std::move(records);
    return true;
}

CStaticMesh::CStaticMesh(std::string fileName) : m_fileName(std::move(fileName)) {}

CStaticMesh::~CStaticMesh()
{
    // Gives back the texture references held by the slots, which a plain vector of pointers would
    // not release.
    CStaticMesh::DeleteDeviceObjects();
}

// Prefers a Mesh at the top level and searches the Frames only if there is none. It sets error for
// its own failures and passes it on to BuildStaticMeshGeometry. After a failure xrefs may already
// hold records, so the caller has to clear them.
bool CStaticMesh::BuildFromFile(const CXFileEnumObject& file, StaticMeshGeometry& geometry,
                                std::vector<XRefObjectRecord>& xrefs, std::string& error)
{
    xrefs.clear();
    XMeshData last;
    bool topLevel = false;
    StaticMeshSource source;
    for (size_t i = 0; i < file.GetChildrenCount(); ++i)
    {
        CXFileData child = file.GetChild(i);
        // References are passed over, so only objects stored directly in the file count here.
        if (child.IsReference())
            continue;
        const XGuid id = child.GetTemplateId();
        if (id == kXRefSectionId)
        {
            if (!ReadXRefSection(child.GetData(), child.GetDataSize(), xrefs))
            {
                error = "the XRef section does not hold the records it counts";
                return false;
            }
        }
        else if (id == kXMeshId)
        {
            // A later Mesh replaces an earlier one.
            if (!ReadXMesh(child, last))
            {
                error = "a Mesh does not decode";
                return false;
            }
            topLevel = true;
            const uint32_t vertices = static_cast<uint32_t>(last.GetVertexCount());
            // Both sets are read from the same child as the mesh, with its vertex count, so they
            // are replaced together with it when a later Mesh takes over.
            source.declTexcoords = ReadDeclTexcoords(child, vertices, 0);
            source.secondTexcoords = ReadDeclTexcoords(child, vertices, 1);
        }
    }
    if (topLevel)
    {
        source.mesh = &last;
        return BuildStaticMeshGeometry({source}, geometry, error);
    }
    // No Mesh at the top: every Mesh inside the Frames, each placed by its frames.
    std::vector<XPlacedMesh> placed;
    if (!ReadXMeshes(file, placed))
    {
        error = "a Mesh does not decode";
        return false;
    }
    if (placed.empty())
    {
        error = "the file holds no Mesh";
        return false;
    }
    // The sources point into placed, which therefore must not grow or go away before the geometry
    // is built.
    std::vector<StaticMeshSource> sources(placed.size());
    for (size_t i = 0; i < placed.size(); ++i)
    {
        sources[i].mesh = &placed[i].mesh;
        sources[i].transform = placed[i].transform;
    }
    return BuildStaticMeshGeometry(sources, geometry, error);
}

// The device is not used: no buffer is made here. The name is stored first because error messages
// and texture name parsing in the later steps read it.
RenderResult CStaticMesh::Load(IRenderDevice* /*device*/, const std::string& fileName)
{
    m_fileName = fileName;
    CVornFile file(fileName.c_str());
    if (file.getSize() == 0 || !file.getBuffer())
    {
        OutputLog("error: cannot read the static mesh file %s\n", fileName.c_str());
        return RENDER_FAIL;
    }
    return LoadFromMemory(file.getBuffer(), file.getSize());
}

RenderResult CStaticMesh::LoadFromMemory(const void* data, size_t size)
{
    // The old mesh goes before the new one is parsed, so after a failed load the object is empty
    // rather than showing its former content. It also drops the buffers, which means a reload
    // needs another RestoreDeviceObjects.
    DeleteDeviceObjects();
    m_xrefs.clear();
    std::unique_ptr<CXFileEnumObject> file = XFileObject().CreateEnumObject(data, size);
    if (!file)
    {
        OutputLog("error: the static mesh file %s is not a readable .X file\n", m_fileName.c_str());
        return RENDER_FAIL;
    }
    // Built aside and moved into the member only on success, so m_mesh never holds a partly built
    // geometry.
    auto mesh = std::make_unique<StaticMeshGeometry>();
    std::string error;
    if (!BuildFromFile(*file, *mesh, m_xrefs, error))
    {
        OutputLog("error: the static mesh file %s is refused: %s\n", m_fileName.c_str(),
                  error.c_str());
        m_xrefs.clear();
        return RENDER_FAIL;
    }
    m_mesh = std::move(mesh);
    LoadMaterials();
    return RENDER_OK;
}

// Builds one record per file material, in file order and even for those without a texture. A
// texture that does not load does not fail the mesh. With texture loading off, or no asset
// manager, the records keep their colours and flags but get no textures or slots.
void CStaticMesh::LoadMaterials()
{
    ReleaseMaterials();
    WorldAssetManager* assets = m_loadTextures ? EngineGlobals::GetAssetManager() : nullptr;
    for (const XMeshMaterial& source : m_mesh->materials)
    {
        auto record = std::make_unique<StaticMeshMaterial>();
        float power = 0;
        // The file's power value carries the material flags as well; it is split here, and only
        // the remaining power goes into the material.
        SplitMaterialPower(source.power, record->flags, power);
        record->material = MaterialOfFile(source, power);
        if (!source.textureFileName.empty() && assets)
        {
            const TextureNameParts name = ParseTextureName(source.textureFileName, m_fileName);
            record->texture = assets->LoadTexture("", name.file, TextureEntity::KIND_FILE);
            if (name.slot >= 0)
            {
                record->replaceableSlot = name.slot;
                // The table grows to the highest slot named. If slot 3 is the first one met, slots
                // 0 to 2 are created as null.
                if (m_slots.size() < size_t(name.slot) + 1)
                    m_slots.resize(size_t(name.slot) + 1, nullptr);
                // The slot takes a reference of its own besides the record's pointer. When two
                // materials name the same slot, the later one's texture ends up in it.
                SetReplaceableTexture(name.slot, record->texture);
            }
            std::string second;
            int32_t kind = TextureEntity::KIND_FILE;
            // One second texture per material, chosen in this order: normal map, then second
            // texture, then environment. A second-texture material whose name has no suffix gets
            // none, while the environment case falls back to a derived name and loads a cube
            // texture.
            if (record->flags & MATERIAL_NORMAL_MAP)
                second = InsertBeforeExtension(name.file, "Norm");
            else if (record->flags & MATERIAL_SECOND_TEXTURE)
                second = name.suffix;
            else if (record->flags & MATERIAL_ENVIRONMENT)
            {
                second =
                    name.suffix.empty() ? InsertBeforeExtension(name.file, "Env") : name.suffix;
                kind = TextureEntity::KIND_CUBE;
            }
            if (!second.empty())
                record->secondTexture = assets->LoadTexture("", second, kind);
        }
        m_materials.push_back(std::move(record));
    }
}

// Also forgets textures put in with SetReplaceableTexture; after a reload a caller has to set them
// again.
void CStaticMesh::ReleaseMaterials()
{
    for (TextureEntity* slot : m_slots)
        if (slot)
            slot->Release();
    m_slots.clear();
    m_materials.clear();
}

// Copies the loaded geometry into managed buffers. It fails before a load and does nothing when
// the buffers exist, so it may be called repeatedly.
RenderResult CStaticMesh::RestoreDeviceObjects(IRenderDevice* device)
{
    if (!m_mesh || !device)
        return RENDER_FAIL;
    if (m_vertexBuffer)
        return RENDER_OK;
    // Vertices are stored as 4-byte floats and indices as 2-byte values, hence the factors. An
    // empty mesh reports success but gets no buffers, so drawing it afterwards still fails.
    const uint32_t vertexBytes = static_cast<uint32_t>(m_mesh->vertices.size() * 4);
    const uint32_t indexBytes = static_cast<uint32_t>(m_mesh->indices.size() * 2);
    if (vertexBytes == 0 || indexBytes == 0)
        return RENDER_OK; // nothing to draw
    // Local pointers hold the buffers until both are filled. If the index buffer fails, the vertex
    // buffer is released on return and the members stay null, so a later call can try again.
    RefPtr<IRenderVertexBuffer> vb;
    RefPtr<IRenderIndexBuffer> ib;
    void* p = nullptr;
    if (device->CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, m_mesh->GetVertexFormat(),
                                   ResourcePool::Managed, vb) != RENDER_OK ||
        vb->Lock(0, vertexBytes, &p, 0) != RENDER_OK)
        return RENDER_FAIL;
    std::memcpy(p, m_mesh->vertices.data(), vertexBytes);
    vb->Unlock();
    if (device->CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, ResourcePool::Managed, ib) !=
            RENDER_OK ||
        ib->Lock(0, indexBytes, &p, 0) != RENDER_OK)
        return RENDER_FAIL;
    std::memcpy(p, m_mesh->indices.data(), indexBytes);
    ib->Unlock();
    m_vertexBuffer = vb;
    m_indexBuffer = ib;
    return RENDER_OK;
}

RenderResult CStaticMesh::InvalidateDeviceObjects()
{
    // The buffers are managed: they outlive a reset, so only a delete drops them.
    return RENDER_OK;
}

// Goes further than the buffers: materials, slots and the geometry in memory go too. The XRef
// records stay until the next load.
RenderResult CStaticMesh::DeleteDeviceObjects()
{
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
    ReleaseMaterials();
    m_mesh.reset();
    return RENDER_OK;
}

// Finds the texture the file itself gave the slot, whatever has been set since. If several
// materials share the slot, the first one's is returned. No reference is added for the caller.
TextureEntity* CStaticMesh::GetDefaultReplaceableTexture(int slot) const
{
    if (slot < 0 || size_t(slot) >= m_slots.size())
        return nullptr;
    for (const auto& m : m_materials)
        if (m->replaceableSlot == slot)
            return m->texture;
    return nullptr;
}

TextureEntity* CStaticMesh::GetReplaceableTexture(int slot) const
{
    return slot >= 0 && size_t(slot) < m_slots.size() ? m_slots[size_t(slot)] : nullptr;
}

// Works only for slots created by the loaded materials, so it must follow a load. Null is accepted
// and makes drawing fall back to the material's own texture.
bool CStaticMesh::SetReplaceableTexture(int slot, TextureEntity* texture)
{
    if (slot < 0 || size_t(slot) >= m_slots.size())
        return false;
    TextureEntity*& current = m_slots[size_t(slot)];
    // The new reference is taken before the old one is dropped; setting the texture already in the
    // slot could otherwise destroy it in between.
    if (texture)
        texture->AddRef();
    if (current)
        current->Release();
    current = texture;
    return true;
}

// The pointer leads into the list itself and is invalid after the next load.
const XRefObjectRecord* CStaticMesh::GetXRefObject(int index) const
{
    return index >= 0 && size_t(index) < m_xrefs.size() ? &m_xrefs[size_t(index)] : nullptr;
}

// Tries the slot's texture first, then the material's own, so a slot that is null or has no device
// texture yet does not blank the range. A material without a texture of its own gives null even if
// its slot is filled.
IRenderBaseTexture* CStaticMesh::TextureOf(const StaticMeshMaterial& material) const
{
    if (!material.texture)
        return nullptr;
    if (material.replaceableSlot >= 0 && size_t(material.replaceableSlot) < m_slots.size())
        if (TextureEntity* slot = m_slots[size_t(material.replaceableSlot)])
            if (IRenderBaseTexture* texture = slot->GetTexture())
                return texture;
    return material.texture->GetTexture();
}

RenderResult CStaticMesh::Draw(IRenderDevice* device, bool drawOpaque, bool drawTransparent)
{
    if (!m_vertexBuffer || !device)
        return RENDER_FAIL;
    const Matrix4& world = EngineGlobals::GetWorldMatrixStack()->Top();
    // Set before the early return, so a call with drawOpaque false still changes the world
    // transform. It draws nothing, though, even with drawTransparent true.
    device->SetTransform(TransformKind::World, RenderMatrix::FromFloats(world.Data()));
    if (!drawOpaque)
        return RENDER_OK;
    device->SetVertexFormat(m_mesh->GetVertexFormat());
    device->SetStreamSource(0, m_vertexBuffer.Get(), 0, m_mesh->stride);
    device->SetIndices(m_indexBuffer.Get());
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    SubsetStates states{device, library};
    auto draw = [&](const StaticMeshRange& r)
    {
        // Ranges count triangles while the device wants an index position: a faceStart of 10
        // starts at index 30.
        device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, r.vertexStart, r.vertexCount,
                                     r.faceStart * 3, r.faceCount);
    };
    auto apply = [&](const MaterialDesc& m)
    {
        if (library)
            library->ApplyMaterial(m, false);
        else
            device->SetMaterial(m);
    };
    // Remembers that a translucent range was put off, so the second walk is made only when there
    // is something for it.
    bool skipped = false;
    for (const StaticMeshRange& r : m_mesh->ranges)
    {
        const StaticMeshMaterial* m = GetMaterial(r.attribId);
        if (!m)
            continue;
        IRenderBaseTexture* texture = TextureOf(*m);
        if (m_useMaterials)
        {
            if (!IsOpaque(*m))
            {
                skipped = true;
                continue;
            }
            if (!texture)
            {
                device->SetTexture(0, nullptr);
                continue;
            }
            apply(m->material);
            states.Apply(m->flags, false);
            device->SetTexture(0, texture);
        }
        // Even with materials switched off, a range without a texture is not drawn; the others
        // then use whatever texture and states the caller has set.
        if (texture)
            draw(r);
    }
    if (skipped && drawTransparent && m_useMaterials)
    {
        // Translucent ranges come after all opaque ones but in stored order, with no sorting by
        // depth.
        for (const StaticMeshRange& r : m_mesh->ranges)
        {
            const StaticMeshMaterial* m = GetMaterial(r.attribId);
            if (!m || m->material.diffuse.a == 1.0f)
                continue;
            IRenderBaseTexture* texture = TextureOf(*m);
            device->SetTexture(0, texture);
            if (!texture)
                continue;
            apply(m->material);
            draw(r);
        }
    }
    states.Restore(false);
    return RENDER_OK;
}

// Unlike Draw, this sets neither the world transform nor a vertex format: the caller must have set
// up the effect's matrices and a fitting vertex layout. The transparent walk depends on the opaque
// one, which alone sets skipped.
RenderResult CStaticMesh::DrawWithEffect(CEffectFile* effect, bool drawOpaque, bool drawTransparent)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!m_vertexBuffer || !effect || !device || !LayoutFits(device, m_mesh->stride))
        return RENDER_FAIL;
    device->SetStreamSource(0, m_vertexBuffer.Get(), 0, m_mesh->stride);
    device->SetIndices(m_indexBuffer.Get());
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    SubsetStates states{device, library, effect};
    auto draw = [&](const StaticMeshRange& r)
    {
        device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, r.vertexStart, r.vertexCount,
                                     r.faceStart * 3, r.faceCount);
    };
    bool skipped = false;
    if (drawOpaque && effect->Begin())
    {
        const int passes = effect->GetNumPasses();
        for (int pass = 0; pass < passes; ++pass)
        {
            effect->BeginPass(pass);
            if (library && library->IsShadowMapUsed())
                if (IEffectShadowMap* shadow = library->GetShadowMap())
                    shadow->SetShadowTexture(*effect, 2, false);
            for (const StaticMeshRange& r : m_mesh->ranges)
            {
                // Each range takes the material of its id; an id without one is skipped.
                const StaticMeshMaterial* m = GetMaterial(r.attribId);
                if (!m)
                    continue;
                if (m_useMaterials)
                {
                    if (!IsOpaque(*m))
                    {
                        skipped = true;
                        continue;
                    }
                    IRenderBaseTexture* texture = TextureOf(*m);
                    if (!texture)
                        continue;
                    effect->ApplyMaterial(m->material, true);
                    // The red part of the emissive colour doubles as the reflection strength for
                    // environment, reflection and second-texture materials.
                    const float reflect = m->material.emissive.r;
                    const bool environment = (m->flags & MATERIAL_ENVIRONMENT) != 0;
                    // The effect's switches, like the render states, are flipped only when a range
                    // differs from the one before.
                    if (environment != states.environment)
                    {
                        states.environment = environment;
                        effect->EnableEnvironmentMapping(environment);
                    }
                    if (environment)
                    {
                        effect->SetReflectFactor(reflect);
                        effect->SetTexture(2, m->secondTexture);
                    }
                    const bool reflection = (m->flags & MATERIAL_REFLECTION) != 0;
                    if (reflection != states.reflection)
                    {
                        states.reflection = reflection;
                        effect->EnableReflectionMapping(reflection);
                    }
                    if (reflection)
                        effect->SetReflectFactor(reflect);
                    if (m->flags & MATERIAL_NORMAL_MAP)
                        effect->SetTexture(1, m->secondTexture);
                    else if (m->flags & MATERIAL_SECOND_TEXTURE)
                    {
                        // Strengths below 0.99 are scaled by ten, so 0.05 becomes 0.5, while 1.0
                        // is passed unchanged.
                        effect->SetReflectFactor(reflect < 0.99f ? reflect * 10.0f : reflect);
                        effect->SetTexture(1, m->secondTexture);
                    }
                    states.Apply(m->flags, true);
                    effect->SetD3DTexture(0, texture);
                    // Has to come after all the setters above, since values changed inside an open
                    // pass do not reach the draw without it.
                    effect->CommitChanges();
                }
                draw(r);
            }
            effect->EndPass();
        }
        effect->End();
    }
    if (skipped && drawTransparent && m_useMaterials && effect->Begin())
    {
        const int passes = effect->GetNumPasses();
        for (int pass = 0; pass < passes; ++pass)
        {
            effect->BeginPass(pass);
            for (const StaticMeshRange& r : m_mesh->ranges)
            {
                const StaticMeshMaterial* m = GetMaterial(r.attribId);
                if (!m || m->material.diffuse.a == 1.0f)
                    continue;
                IRenderBaseTexture* texture = TextureOf(*m);
                if (!texture)
                    continue;
                effect->ApplyMaterial(m->material, true);
                effect->SetD3DTexture(0, texture);
                effect->CommitChanges();
                draw(r);
            }
            effect->EndPass();
        }
        effect->End();
    }
    // Runs after both walks because the switches stay as the last range left them. If the effect
    // never began, nothing was changed and this makes no calls.
    states.Restore(true);
    return RENDER_OK;
}

// Gives the triangles for physics, leaving out ranges whose material is flagged
// MATERIAL_NO_PHYSICS; a range without a material is kept. It needs only the loaded geometry, not
// the buffers. If no triangle remains, it succeeds with both lists empty.
RenderResult CStaticMesh::GetTriangleData(std::vector<float>& positions,
                                          std::vector<uint16_t>& indices)
{
    positions.clear();
    indices.clear();
    if (!m_mesh)
        return RENDER_FAIL;
    size_t triangles = 0;
    for (const StaticMeshRange& r : m_mesh->ranges)
    {
        const StaticMeshMaterial* m = GetMaterial(r.attribId);
        if (!m || !(m->flags & MATERIAL_NO_PHYSICS))
            triangles += r.faceCount;
    }
    if (triangles == 0)
        return RENDER_OK;
    const uint32_t vertices = m_mesh->GetVertexCount();
    const uint32_t floats = m_mesh->stride / 4;
    // All vertices are copied, even those of skipped ranges, so the stored indices stay right
    // without renumbering.
    positions.resize(size_t(vertices) * 3);
    for (uint32_t v = 0; v < vertices; ++v)
        std::memcpy(&positions[size_t(v) * 3], &m_mesh->vertices[size_t(v) * floats], 12);
    indices.reserve(triangles * 3);
    for (const StaticMeshRange& r : m_mesh->ranges)
    {
        const StaticMeshMaterial* m = GetMaterial(r.attribId);
        if (m && (m->flags & MATERIAL_NO_PHYSICS))
            continue;
        indices.insert(indices.end(), m_mesh->indices.begin() + size_t(r.faceStart) * 3,
                       m_mesh->indices.begin() + size_t(r.faceStart + r.faceCount) * 3);
    }
    return RENDER_OK;
}

} // namespace VornEngine
